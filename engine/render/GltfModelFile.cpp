/*
 * Loads a glTF file with tinygltf and rebuilds it as a Model: materials, mesh parts, nodes, skins,
 * then animation clips. The order matters, because later stages refer to earlier ones by index,
 * and fileToModel turns the file's node numbers into the model's. Everything spatial is mirrored
 * in X on the way: positions, normals, node poses, bind matrices and animation keys must all
 * agree, or skinned and animated parts come apart. Bad data stops the load with a message naming
 * the place.
 */
#include "engine/render/GltfModelFile.h"

#include <tiny_gltf.h>

#include <algorithm>
#include <cstring>
#include <map>
#include <set>

namespace engine {
namespace {

// Reads accessor `index` as `width` floats per element (normalised integers become 0..1).
bool ReadFloats(const tinygltf::Model& m, int index, int width, std::vector<float>& out, std::string& error) {
  // The comma form sets the message and returns false in one statement; the other checks here do
  // the same.
  if (index < 0 || index >= static_cast<int>(m.accessors.size())) return error = "accessor " + std::to_string(index) + " missing", false;
  const tinygltf::Accessor& a = m.accessors[static_cast<std::size_t>(index)];
  const int components = tinygltf::GetNumComponentsInType(static_cast<std::uint32_t>(a.type));
  if (components < 1) return error = "accessor " + std::to_string(index) + " has an unknown type", false;
  // Sized by the width asked for, not by what the file holds: missing components stay 0 and
  // surplus ones are dropped by take below.
  out.assign(a.count * static_cast<std::size_t>(width), 0.0f);
  if (a.bufferView < 0) return true;  // all zeros, as the format says
  if (a.bufferView >= static_cast<int>(m.bufferViews.size())) return error = "accessor " + std::to_string(index) + ": no buffer view", false;
  const tinygltf::BufferView& view = m.bufferViews[static_cast<std::size_t>(a.bufferView)];
  if (view.buffer < 0 || view.buffer >= static_cast<int>(m.buffers.size())) return error = "buffer view without a buffer", false;
  const std::vector<unsigned char>& data = m.buffers[static_cast<std::size_t>(view.buffer)].data;
  const int size = tinygltf::GetComponentSizeInBytes(static_cast<std::uint32_t>(a.componentType));
  if (size < 1) return error = "accessor " + std::to_string(index) + " has an unknown component type", false;
  // A byteStride of 0 means tightly packed: three floats make a stride of 12 bytes.
  const std::size_t stride = view.byteStride ? view.byteStride : static_cast<std::size_t>(size * components);
  const std::size_t start = view.byteOffset + a.byteOffset;
  // The last element needs only its own bytes, not a whole stride. Three 12-byte elements at
  // stride 16 need start + 32 + 12, so interleaved data may end right after its last value.
  const std::size_t need = a.count == 0 ? 0 : start + stride * (a.count - 1) + static_cast<std::size_t>(size * components);
  if (need > data.size() || need > view.byteOffset + view.byteLength)
    return error = "accessor " + std::to_string(index) + " runs past the end of its buffer", false;
  const int take = std::min(width, components);
  for (std::size_t i = 0; i < a.count; ++i) {
    const unsigned char* e = data.data() + start + stride * i;
    for (int c = 0; c < take; ++c) {
      const unsigned char* p = e + c * size;
      float v = 0;
      switch (a.componentType) {
        // Copied with memcpy because the bytes in the buffer need not be aligned for a float.
        case TINYGLTF_COMPONENT_TYPE_FLOAT: std::memcpy(&v, p, 4); break;
        case TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE: v = a.normalized ? *p / 255.0f : *p; break;
        // Signed values map to -1..1; -128 / 127 falls just below -1, hence the clamp.
        case TINYGLTF_COMPONENT_TYPE_BYTE: v = a.normalized ? std::max(static_cast<signed char>(*p) / 127.0f, -1.0f) : static_cast<signed char>(*p); break;
        case TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT: {
          std::uint16_t s;
          std::memcpy(&s, p, 2);
          v = a.normalized ? s / 65535.0f : s;
          break;
        }
        case TINYGLTF_COMPONENT_TYPE_SHORT: {
          std::int16_t s;
          std::memcpy(&s, p, 2);
          v = a.normalized ? std::max(s / 32767.0f, -1.0f) : s;
          break;
        }
        case TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT: {
          std::uint32_t s;
          std::memcpy(&s, p, 4);
          v = static_cast<float>(s);
          break;
        }
        default: return error = "accessor " + std::to_string(index) + " has an unknown component type", false;
      }
      // Infinities are refused as well, so code further on can count on finite numbers.
      if (!std::isfinite(v)) return error = "accessor " + std::to_string(index) + " holds a value that is not a number", false;
      out[i * static_cast<std::size_t>(width) + static_cast<std::size_t>(c)] = v;
    }
    if (width == 4 && components == 3) out[i * 4 + 3] = 1.0f;  // rgb colours: opaque
  }
  return true;
}

// Reads a triangle list through ReadFloats and checks each index against the vertex count, so a
// mesh built from it cannot point past its own vertices. With 24 vertices, 23 passes and 24 fails.
bool ReadIndices(const tinygltf::Model& m, int index, std::size_t vertices, std::vector<std::uint32_t>& out, std::string& error) {
  std::vector<float> raw;
  if (!ReadFloats(m, index, 1, raw, error)) return false;
  // Float storage holds 32-bit indices exactly only below 2^24; meshes are far smaller.
  out.resize(raw.size());
  for (std::size_t i = 0; i < raw.size(); ++i) {
    if (raw[i] < 0 || raw[i] >= static_cast<float>(vertices)) return error = "a triangle index is out of range", false;
    out[i] = static_cast<std::uint32_t>(raw[i]);
  }
  return true;
}

// Mirrors X: the file's right-handed space to the engine's left-handed one.
Vector3 Mirror(const std::vector<double>& v) { return v.size() == 3 ? Vector3{static_cast<float>(-v[0]), static_cast<float>(v[1]), static_cast<float>(v[2])} : Vector3{}; }
// A mirror in X keeps turns about X and reverses those about Y and Z. A quarter turn about Y, (0,
// 0.707, 0, 0.707), becomes (0, -0.707, 0, 0.707).
Quaternion MirrorRotation(float x, float y, float z, float w) { return {x, -y, -z, w}; }

Matrix4x4 MirrorMatrix(const Matrix4x4& m) {
  // S * M * S with S = diag(-1, 1, 1, 1): negate row 0 and column 0, the corner twice (stays).
  Matrix4x4 r = m;
  for (int i = 0; i < 4; ++i) {
    r.at(0, i) = -r.at(0, i);
    r.at(i, 0) = -r.at(i, 0);
  }
  return r;
}

// Decomposes a rigid or scaled pose matrix into translation, rotation and scale.
void Decompose(const Matrix4x4& m, Vector3& t, Quaternion& r, Vector3& s) {
  t = {m.at(0, 3), m.at(1, 3), m.at(2, 3)};
  Vector3 cols[3];
  for (int c = 0; c < 3; ++c) cols[c] = {m.at(0, c), m.at(1, c), m.at(2, c)};
  // The length of each column is the scale along that axis; dividing it out leaves pure rotation
  // axes.
  const float len[3] = {cols[0].magnitude(), cols[1].magnitude(), cols[2].magnitude()};
  s = {len[0], len[1], len[2]};
  // An axis scaled to almost nothing is left as it is, to avoid dividing by zero.
  for (int c = 0; c < 3; ++c)
    if (len[c] > 1e-8f) cols[c] = cols[c] * (1.0f / len[c]);
  // The rotation is rebuilt from the Z column as forward and the Y column as up; the X column
  // plays no part.
  r = Quaternion::LookRotation(cols[2], cols[1]);
}

// Makes a name that is not yet in taken and records it there. Three meshes called "gun" become
// "gun", "gun~2" and "gun~3"; an empty name uses the fallback, and "a/b" turns into "a_b" before
// the comparison, so the result never holds a slash unless the fallback adds none of its own
// either.
std::string Unique(std::string name, std::set<std::string>& taken, const std::string& fallback) {
  if (name.empty()) name = fallback;
  std::replace(name.begin(), name.end(), '/', '_');
  std::string candidate = name;
  for (int k = 2; taken.count(candidate); ++k) candidate = name + "~" + std::to_string(k);
  taken.insert(candidate);
  return candidate;
}

std::shared_ptr<Material> MakeMaterial(const tinygltf::Material& src, const std::string& name) {
  auto mat = Material::Create(name, "Standard");
  const auto& pbr = src.pbrMetallicRoughness;
  // Reads component i, or the default d when the file's list is too short.
  const auto f = [](const std::vector<double>& v, std::size_t i, double d) { return static_cast<float>(i < v.size() ? v[i] : d); };
  mat->SetColor(Color{f(pbr.baseColorFactor, 0, 1), f(pbr.baseColorFactor, 1, 1), f(pbr.baseColorFactor, 2, 1), f(pbr.baseColorFactor, 3, 1)});
  mat->SetColor("_EmissionColor", Color{f(src.emissiveFactor, 0, 0), f(src.emissiveFactor, 1, 0), f(src.emissiveFactor, 2, 0), 1});
  mat->SetFloat("_Metallic", static_cast<float>(pbr.metallicFactor));
  // Glossiness is the opposite of roughness: roughness 0.25 gives 0.75.
  mat->SetFloat("_Glossiness", 1.0f - static_cast<float>(pbr.roughnessFactor));
  mat->transparent = src.alphaMode == "BLEND";
  mat->doubleSided = src.doubleSided;
  // Surface detail the generator writes as extras: strength and size of the procedural relief.
  if (src.extras.IsObject()) {
    for (const char* key : {"_DetailStrength", "_DetailScale"}) {
      // A missing key yields a value that is not a number, so the material keeps its own setting.
      const tinygltf::Value& v = src.extras.Get(key);
      if (v.IsNumber()) mat->SetFloat(key, static_cast<float>(v.GetNumberAsDouble()));
    }
    const tinygltf::Value& unlit = src.extras.Get("unlit");
    if (unlit.IsBool()) mat->lit = !unlit.Get<bool>();
  }
  // Checked last, so the extension wins even over an extra that says "unlit": false.
  if (src.extensions.count("KHR_materials_unlit")) mat->lit = false;
  return mat;
}

}  // namespace

// Appends to out, which must come in empty: material and skin numbers from the file are used
// directly as indices into its lists. On failure out may be left partly filled, so the caller
// should discard it. errorOut may be null.
bool ReadGltfModel(const std::filesystem::path& file, const std::string& modelName, Model& out, std::string* errorOut) {
  std::string error;
  const auto fail = [&](const std::string& why) {
    if (errorOut) *errorOut = why;
    return false;
  };
  tinygltf::TinyGLTF reader;
  tinygltf::Model m;
  std::string warning;
  // Picks the reader: exactly ".glb" is read as binary, anything else as JSON text.
  const bool binary = file.extension() == ".glb";
  const bool ok = binary ? reader.LoadBinaryFromFile(&m, &error, &warning, file.string())
                         : reader.LoadASCIIFromFile(&m, &error, &warning, file.string());
  if (!ok) {
    while (!error.empty() && (error.back() == '\n' || error.back() == '\r')) error.pop_back();
    return fail("not a readable glTF file: " + (error.empty() ? std::string("unknown reason") : error));
  }

  // Pictures inside the file (decoded by the reader), each made a texture once.
  std::vector<std::shared_ptr<Texture>> pictures(m.images.size());
  // Gives the texture for a glTF texture number, or null if there is none to use. Results are kept
  // per source image, so textures that share an image also share one Texture.
  const auto picture = [&](int textureIndex) -> std::shared_ptr<Texture> {
    if (textureIndex < 0 || textureIndex >= static_cast<int>(m.textures.size())) return nullptr;
    const int source = m.textures[static_cast<std::size_t>(textureIndex)].source;
    if (source < 0 || source >= static_cast<int>(m.images.size())) return nullptr;
    std::shared_ptr<Texture>& made = pictures[static_cast<std::size_t>(source)];
    if (made) return made;
    const tinygltf::Image& img = m.images[static_cast<std::size_t>(source)];
    if (img.bits != 8 || (img.component != 3 && img.component != 4) || img.width <= 0 || img.height <= 0 ||
        img.image.size() != static_cast<std::size_t>(img.width) * img.height * img.component)
      return nullptr;  // 16-bit or odd pictures: the material keeps its colour
    ImageData pixels;
    pixels.width = img.width;
    pixels.height = img.height;
    // Filled with 255 first, so a three-component picture, which writes no alpha below, comes out
    // opaque.
    pixels.rgba.resize(static_cast<std::size_t>(img.width) * img.height * 4, 255);
    for (std::size_t p = 0; p < static_cast<std::size_t>(img.width) * img.height; ++p)
      for (int c = 0; c < img.component; ++c) pixels.rgba[p * 4 + static_cast<std::size_t>(c)] = img.image[p * img.component + static_cast<std::size_t>(c)];
    made = Texture::FromPixels(modelName + "#image" + std::to_string(source), std::move(pixels));
    return made;
  };

  // Materials first: parts point at them.
  std::set<std::string> materialNames;
  // One material is added per file material, in file order, so prim.material can index
  // out.materials directly. Do not skip or reorder entries here.
  for (std::size_t i = 0; i < m.materials.size(); ++i) {
    const std::string name = Unique(m.materials[i].name, materialNames, "material" + std::to_string(i));
    out.materials.push_back(MakeMaterial(m.materials[i], modelName + "#" + name));
    if (auto texture = picture(m.materials[i].pbrMetallicRoughness.baseColorTexture.index)) out.materials.back()->SetMainTexture(texture);
  }
  std::shared_ptr<Material> fallback;

  // Meshes: one part per primitive.
  std::set<std::string> partNames;
  std::vector<std::vector<int>> meshParts(m.meshes.size());
  for (std::size_t mi = 0; mi < m.meshes.size(); ++mi) {
    const tinygltf::Mesh& mesh = m.meshes[mi];
    for (std::size_t pi = 0; pi < mesh.primitives.size(); ++pi) {
      const tinygltf::Primitive& prim = mesh.primitives[pi];
      const std::string where = "mesh \"" + mesh.name + "\"";
      // Mode -1 is the reader's mark for an unset mode, and the format's default is triangles.
      if (prim.mode != TINYGLTF_MODE_TRIANGLES && prim.mode != -1) return fail(where + ": only triangles are drawn");
      const auto position = prim.attributes.find("POSITION");
      if (position == prim.attributes.end()) return fail(where + ": a primitive without positions");
      MeshData data;
      if (!ReadFloats(m, position->second, 3, data.positions, error)) return fail(where + ": " + error);
      if (auto n = prim.attributes.find("NORMAL"); n != prim.attributes.end() && !ReadFloats(m, n->second, 3, data.normals, error))
        return fail(where + ": " + error);
      if (auto t = prim.attributes.find("TEXCOORD_0"); t != prim.attributes.end() && !ReadFloats(m, t->second, 2, data.uvs, error))
        return fail(where + ": " + error);
      if (auto c = prim.attributes.find("COLOR_0"); c != prim.attributes.end() && !ReadFloats(m, c->second, 4, data.colors, error))
        return fail(where + ": " + error);
      const std::size_t vertices = data.VertexCount();
      if (prim.indices >= 0) {
        if (!ReadIndices(m, prim.indices, vertices, data.indices, error)) return fail(where + ": " + error);
      } else {
        // Without an index list the vertices are used in order, three to a triangle: 0, 1, 2, then
        // 3, 4, 5.
        for (std::uint32_t v = 0; v < vertices; ++v) data.indices.push_back(v);
      }
      if (data.indices.size() % 3) return fail(where + ": triangle indices not in threes");
      for (std::size_t v = 0; v < vertices; ++v) data.positions[v * 3] = -data.positions[v * 3];
      // Loops over the normals' own length, because the streams are not checked against each other
      // until IsValid below.
      for (std::size_t v = 0; v < data.normals.size() / 3; ++v) data.normals[v * 3] = -data.normals[v * 3];
      // Mirroring turns the winding; swap two corners so front faces stay in front.
      for (std::size_t t = 0; t + 2 < data.indices.size(); t += 3) std::swap(data.indices[t + 1], data.indices[t + 2]);
      if (!data.IsValid()) return fail(where + ": vertex streams of different lengths");
      std::vector<float> joints, weights;
      const auto j = prim.attributes.find("JOINTS_0"), w = prim.attributes.find("WEIGHTS_0");
      if (j != prim.attributes.end() && w != prim.attributes.end()) {
        // Joint numbers pass through floats without loss, since a float holds every 16-bit integer
        // exactly.
        if (!ReadFloats(m, j->second, 4, joints, error) || !ReadFloats(m, w->second, 4, weights, error)) return fail(where + ": " + error);
        if (joints.size() != vertices * 4 || weights.size() != vertices * 4) return fail(where + ": joints and weights for every vertex expected");
      }

      std::string partName = mesh.name.empty() ? "mesh" + std::to_string(mi) : mesh.name;
      // A mesh "hull" with two primitives gives the parts "hull.0" and "hull.1"; with only one it
      // stays "hull".
      if (mesh.primitives.size() > 1) partName += "." + std::to_string(pi);
      ModelPart part;
      part.name = Unique(partName, partNames, "mesh" + std::to_string(mi));
      part.mesh = Mesh::FromData(modelName + "#" + part.name, std::move(data));
      part.weights = std::move(weights);
      for (float v : joints) part.joints.push_back(static_cast<std::uint16_t>(std::clamp(v, 0.0f, 65535.0f)));
      if (prim.material >= 0 && prim.material < static_cast<int>(out.materials.size())) {
        part.material = out.materials[static_cast<std::size_t>(prim.material)];
      } else {
        // Made only when a primitive first needs it and shared by the rest. It goes after the
        // file's materials, so their indices do not shift.
        if (!fallback) {
          fallback = Material::Create(modelName + "#default");
          out.materials.push_back(fallback);
        }
        part.material = fallback;
      }
      if (!part.mesh->data().colors.empty()) part.material->vertexColors = true;
      // Records which parts belong to this mesh, so several nodes can show the same mesh without
      // copying it.
      meshParts[mi].push_back(static_cast<int>(out.parts.size()));
      out.parts.push_back(std::move(part));
    }
  }

  // Nodes, parents first: walk the default scene (or every root) depth first.
  std::vector<int> parentOf(m.nodes.size(), -1);
  for (std::size_t i = 0; i < m.nodes.size(); ++i)
    for (int c : m.nodes[i].children) {
      // Each node may be listed as a child only once, and not by itself. A longer loop can pass
      // this check; the walk below stops at it when it meets a node already placed.
      if (c < 0 || c >= static_cast<int>(m.nodes.size()) || parentOf[static_cast<std::size_t>(c)] != -1 || c == static_cast<int>(i))
        return fail("node \"" + m.nodes[i].name + "\": a child that is missing or has two parents");
      parentOf[static_cast<std::size_t>(c)] = static_cast<int>(i);
    }
  std::vector<int> roots;
  if (m.defaultScene >= 0 && m.defaultScene < static_cast<int>(m.scenes.size())) roots = m.scenes[static_cast<std::size_t>(m.defaultScene)].nodes;
  else if (!m.scenes.empty()) roots = m.scenes[0].nodes;
  else
    for (std::size_t i = 0; i < m.nodes.size(); ++i)
      if (parentOf[i] == -1) roots.push_back(static_cast<int>(i));
  // Stays -1 for nodes outside the chosen scene; skins and clips that refer to such a node are
  // refused.
  std::vector<int> fileToModel(m.nodes.size(), -1);
  std::vector<std::pair<int, int>> stack;  // file node, model parent
  // Pushed in reverse because the stack hands back the last entry first: roots 4 and 7 are pushed
  // as 7, 4 and visited as 4, 7. Children are treated the same way.
  for (auto it = roots.rbegin(); it != roots.rend(); ++it) stack.push_back({*it, -1});
  while (!stack.empty()) {
    const auto [fileIndex, parent] = stack.back();
    stack.pop_back();
    if (fileIndex < 0 || fileIndex >= static_cast<int>(m.nodes.size()) || fileToModel[static_cast<std::size_t>(fileIndex)] != -1)
      return fail("the scene names a node that is missing or placed twice");
    const tinygltf::Node& src = m.nodes[static_cast<std::size_t>(fileIndex)];
    ModelNode node;
    node.name = src.name.empty() ? "node" + std::to_string(fileIndex) : src.name;
    std::replace(node.name.begin(), node.name.end(), '/', '_');
    node.parent = parent;
    if (src.matrix.size() == 16) {
      Matrix4x4 mat;
      // The sixteen numbers are copied in the file's column-by-column order.
      for (int k = 0; k < 16; ++k) mat.m[k] = static_cast<float>(src.matrix[static_cast<std::size_t>(k)]);
      Decompose(MirrorMatrix(mat), node.position, node.rotation, node.scale);
    } else {
      node.position = Mirror(src.translation);
      // A translation, rotation or scale is taken only when it has the right number of components.
      // Scale needs no mirroring, as negating a diagonal entry's row and column leaves it
      // unchanged.
      if (src.rotation.size() == 4)
        node.rotation = MirrorRotation(static_cast<float>(src.rotation[0]), static_cast<float>(src.rotation[1]),
                                       static_cast<float>(src.rotation[2]), static_cast<float>(src.rotation[3]));
      if (src.scale.size() == 3) node.scale = {static_cast<float>(src.scale[0]), static_cast<float>(src.scale[1]), static_cast<float>(src.scale[2])};
    }
    if (src.mesh >= 0) {
      if (src.mesh >= static_cast<int>(m.meshes.size())) return fail("node \"" + node.name + "\": its mesh is missing");
      node.parts = meshParts[static_cast<std::size_t>(src.mesh)];
    }
    // A skin number out of range becomes -1, which the joint check below passes over.
    node.skin = src.skin >= 0 && src.skin < static_cast<int>(m.skins.size()) ? src.skin : -1;
    // Taken before the children are stacked, so a parent's index is always lower than its
    // children's and one forward pass can build world poses.
    const int index = static_cast<int>(out.nodes.size());
    fileToModel[static_cast<std::size_t>(fileIndex)] = index;
    out.nodes.push_back(std::move(node));
    for (auto c = src.children.rbegin(); c != src.children.rend(); ++c) stack.push_back({*c, index});
  }

  for (const tinygltf::Skin& s : m.skins) {
    ModelSkin skin;
    skin.name = s.name;
    for (int j : s.joints) {
      if (j < 0 || j >= static_cast<int>(m.nodes.size()) || fileToModel[static_cast<std::size_t>(j)] < 0)
        return fail("skin \"" + s.name + "\": a joint that is not in the scene");
      // Joints are stored as model node indices, in the file's joint order, because vertices refer
      // to them by position in this list.
      skin.joints.push_back(fileToModel[static_cast<std::size_t>(j)]);
    }
    std::vector<float> binds;
    if (s.inverseBindMatrices >= 0) {
      if (!ReadFloats(m, s.inverseBindMatrices, 16, binds, error)) return fail("skin \"" + s.name + "\": " + error);
      if (binds.size() != skin.joints.size() * 16) return fail("skin \"" + s.name + "\": one inverse bind matrix per joint expected");
    }
    for (std::size_t j = 0; j < skin.joints.size(); ++j) {
      Matrix4x4 b;
      if (!binds.empty()) std::copy(binds.begin() + static_cast<long>(j * 16), binds.begin() + static_cast<long>(j * 16 + 16), b.m);
      // Bind matrices get the same mirror as the nodes. As S * S is the identity, the mirrored
      // product equals the product of the mirrored matrices, so skinning still lines up.
      skin.inverseBind.push_back(MirrorMatrix(b));
    }
    out.skins.push_back(std::move(skin));
  }
  // Every skinned part's joint numbers must name joints of the skin of each node that shows it.
  for (const ModelNode& n : out.nodes) {
    if (n.skin < 0) continue;
    // Checked per node, since the same part can be shown with different skins. With 20 joints,
    // number 19 is the highest allowed.
    const std::size_t count = out.skins[static_cast<std::size_t>(n.skin)].joints.size();
    for (int p : n.parts)
      for (std::uint16_t j : out.parts[static_cast<std::size_t>(p)].joints)
        if (j >= count) return fail("node \"" + n.name + "\": a vertex bound to a joint its skin does not have");
  }

  for (std::size_t ai = 0; ai < m.animations.size(); ++ai) {
    const tinygltf::Animation& a = m.animations[ai];
    ModelClip clip;
    clip.name = a.name.empty() ? "clip" + std::to_string(ai) : a.name;
    for (const tinygltf::AnimationChannel& c : a.channels) {
      if (c.target_path == "weights") continue;  // morph targets are not drawn
      if (c.sampler < 0 || c.sampler >= static_cast<int>(a.samplers.size()) || c.target_node < 0 ||
          c.target_node >= static_cast<int>(m.nodes.size()) || fileToModel[static_cast<std::size_t>(c.target_node)] < 0)
        return fail("clip \"" + clip.name + "\": a channel without its sampler or node");
      const tinygltf::AnimationSampler& s = a.samplers[static_cast<std::size_t>(c.sampler)];
      ModelChannel ch;
      ch.node = fileToModel[static_cast<std::size_t>(c.target_node)];
      // Any path other than rotation or scale is taken as translation; "weights" was skipped
      // above.
      ch.path = c.target_path == "rotation" ? ModelChannel::Path::Rotation
                : c.target_path == "scale"  ? ModelChannel::Path::Scale
                                            : ModelChannel::Path::Translation;
      ch.step = s.interpolation == "STEP";
      const bool cubic = s.interpolation == "CUBICSPLINE";
      std::vector<float> values;
      if (!ReadFloats(m, s.input, 1, ch.times, error) || !ReadFloats(m, s.output, ch.path == ModelChannel::Path::Rotation ? 4 : 3, values, error))
        return fail("clip \"" + clip.name + "\": " + error);
      const std::size_t width = ch.path == ModelChannel::Path::Rotation ? 4 : 3, per = cubic ? 3 : 1;
      // A cubic key stores an in-tangent, a value and an out-tangent, so five cubic rotation keys
      // need 5 * 4 * 3 = 60 floats, and five plain ones 20.
      if (values.size() != ch.times.size() * width * per) return fail("clip \"" + clip.name + "\": keys and values do not match");
      for (std::size_t k = 0; k < ch.times.size(); ++k) {
        // For key 2 of a rotation this starts at float 8, or at (2 * 3 + 1) * 4 = 28 when cubic.
        // The tangents are dropped.
        const float* v = &values[(k * per + (cubic ? 1 : 0)) * width];  // cubic keys: the value between the tangents
        if (ch.path == ModelChannel::Path::Rotation) {
          const Quaternion q = MirrorRotation(v[0], v[1], v[2], v[3]);
          ch.values.push_back({q.x, q.y, q.z, q.w});
        } else if (ch.path == ModelChannel::Path::Translation) {
          // Mirrored as the node's own position is, or an animated node would jump to the other
          // side.
          ch.values.push_back({-v[0], v[1], v[2], 0});
        } else {
          ch.values.push_back({v[0], v[1], v[2], 0});
        }
        // Equal neighbouring times are allowed; only a step backwards fails.
        if (k > 0 && ch.times[k] < ch.times[k - 1]) return fail("clip \"" + clip.name + "\": key times go backwards");
      }
      // Times never decrease, so the last is the channel's end, and the clip lasts as long as its
      // longest channel: ends at 1.2 and 2.0 give 2.0.
      if (!ch.times.empty()) clip.length = std::max(clip.length, ch.times.back());
      clip.channels.push_back(std::move(ch));
    }
    out.clips.push_back(std::move(clip));
  }
  return true;
}

}  // namespace engine
