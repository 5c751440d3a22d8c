/*
 * Turns a ModelPlan into a tinygltf model and saves it as one binary file. One pass over the nodes
 * writes their meshes, makes a material the first time a surface kind turns up, and notes which
 * node is whose child; the scene, the skin and the clips follow. Geometry, bind matrices and
 * animation keys go through Buffer into a single block of bytes, which must be closed after the
 * last of them and before the write. Nodes keep their plan index, so parents, joints and tracks
 * need no remapping.
 */
#include "GltfWriter.h"

#include <tiny_gltf.h>

#include <cstring>
#include <map>

namespace model_maker {
namespace {

// Metallic and roughness become standard glTF factors; the two detail values have no core glTF
// field and travel in the material's extras.
struct SurfaceLook {
  const char* name;
  double metallic, roughness, detailStrength, detailScale;
  bool unlit;
};

SurfaceLook Look(Surface s) {
  switch (s) {
    case Surface::Painted: return {"Painted", 0.25, 0.45, 0.35, 1.5, false};
    case Surface::Metal: return {"Metal", 0.8, 0.3, 0.15, 4.0, false};
    case Surface::Rough: return {"Rough", 0.0, 0.95, 0.8, 0.6, false};
    case Surface::Glow: return {"Glow", 0.0, 1.0, 0.0, 1.0, true};
    case Surface::Water: return {"Water", 0.1, 0.1, 0.2, 1.0, false};
  }
  // Reached only by a value outside the enum, which then gets the Painted look.
  return {"Painted", 0.25, 0.45, 0.35, 1.5, false};
}

// Views and accessors go into the model at once, while the bytes collect here. The views already
// name buffer 0, so Finish must run once, after the last Add and before any other buffer is added.
class Buffer {
 public:
  explicit Buffer(tinygltf::Model& m) : m_(m) {}
  // Appends raw data as a buffer view and an accessor; returns the accessor.
  int Add(const void* data, std::size_t bytes, int componentType, int type, std::size_t count, int target,
          const std::vector<double>& min = {}, const std::vector<double>& max = {}) {
    while (data_.size() % 4) data_.push_back(0);
    tinygltf::BufferView view;
    view.buffer = 0;
    // Read after the padding, so the offset is a multiple of 4, as glTF asks for floats and 32-bit
    // indices: after 10 bytes the next block starts at 12.
    view.byteOffset = data_.size();
    view.byteLength = bytes;
    // Zero leaves the target unset, as fits bind matrices and animation keys, which are neither
    // vertex nor index data.
    if (target) view.target = target;
    const auto* p = static_cast<const unsigned char*>(data);
    data_.insert(data_.end(), p, p + bytes);
    m_.bufferViews.push_back(view);
    tinygltf::Accessor a;
    a.bufferView = static_cast<int>(m_.bufferViews.size()) - 1;
    a.componentType = componentType;
    a.type = type;
    a.count = count;
    // glTF demands bounds for POSITION and for animation times; the other callers leave them
    // empty.
    a.minValues = min;
    a.maxValues = max;
    m_.accessors.push_back(a);
    return static_cast<int>(m_.accessors.size()) - 1;
  }
  void Finish() {
    tinygltf::Buffer b;
    b.data = std::move(data_);
    m_.buffers.push_back(std::move(b));
  }

 private:
  tinygltf::Model& m_;
  std::vector<unsigned char> data_;
};

std::vector<double> Mirrored(Vector3 v) { return {-v.x, v.y, v.z}; }
// Mirroring in X keeps turns about X and reverses those about Y and Z: 30 degrees about Y becomes
// -30.
std::vector<double> MirroredRotation(Quaternion q) { return {q.x, -q.y, -q.z, q.w}; }

}  // namespace

// Needs parents before children in the plan. Returns false when the write fails, with the reason
// in `error` unless that is null.
bool WriteGlb(const ModelPlan& model, const std::filesystem::path& file, std::string* error) {
  tinygltf::Model m;
  m.asset.version = "2.0";
  m.asset.generator = "naval model_maker";
  Buffer buffer(m);

  std::map<Surface, int> materials;
  const auto material = [&](Surface s) {
    if (auto it = materials.find(s); it != materials.end()) return it->second;
    const SurfaceLook look = Look(s);
    tinygltf::Material mat;
    mat.name = look.name;
    // White, because glTF multiplies this factor with the vertex colours, which carry the paint.
    mat.pbrMetallicRoughness.baseColorFactor = {1, 1, 1, 1};
    mat.pbrMetallicRoughness.metallicFactor = look.metallic;
    mat.pbrMetallicRoughness.roughnessFactor = look.roughness;
    if (look.unlit) {
      // Unlit already shows the painted colour at full strength, day or night.
      mat.extensions["KHR_materials_unlit"] = tinygltf::Value(tinygltf::Value::Object{});
    }
    tinygltf::Value::Object extras;
    extras["_DetailStrength"] = tinygltf::Value(look.detailStrength);
    extras["_DetailScale"] = tinygltf::Value(look.detailScale);
    mat.extras = tinygltf::Value(extras);
    m.materials.push_back(mat);
    return materials[s] = static_cast<int>(m.materials.size()) - 1;
  };

  // The plan stores each node's parent but glTF wants lists of children, so they are gathered here
  // and handed out once the nodes exist.
  std::vector<std::vector<int>> children(model.nodes.size());
  for (std::size_t i = 0; i < model.nodes.size(); ++i) {
    const NodePlan& n = model.nodes[i];
    tinygltf::Node node;
    node.name = n.name;
    if (n.position.sqrMagnitude() > 0) node.translation = Mirrored(n.position);
    if (!(n.rotation == Quaternion::identity())) node.rotation = MirroredRotation(n.rotation);
    // Scale runs along the axes, so the mirror leaves it as it is.
    if (!(n.scale == Vector3::one())) node.scale = {n.scale.x, n.scale.y, n.scale.z};
    if (!n.mesh.empty()) {
      const MeshBuilder& b = n.mesh;
      const std::size_t count = b.positions.size() / 3;
      std::vector<float> pos = b.positions, nor = b.normals;
      // The bounds are taken from the mirrored positions, since they have to match what the file
      // holds.
      std::vector<double> lo = {1e30, 1e30, 1e30}, hi = {-1e30, -1e30, -1e30};
      for (std::size_t v = 0; v < count; ++v) {
        pos[v * 3] = -pos[v * 3];
        nor[v * 3] = -nor[v * 3];
        for (std::size_t k = 0; k < 3; ++k) {
          lo[k] = std::min(lo[k], static_cast<double>(pos[v * 3 + k]));
          hi[k] = std::max(hi[k], static_cast<double>(pos[v * 3 + k]));
        }
      }
      std::vector<std::uint32_t> idx = b.indices;
      for (std::size_t t = 0; t + 2 < idx.size(); t += 3) std::swap(idx[t + 1], idx[t + 2]);  // the mirror turns the winding
      tinygltf::Primitive prim;
      prim.mode = TINYGLTF_MODE_TRIANGLES;
      // Sizes are in bytes, 4 to a float, while `count` is in vertices: 24 vertices are 72 floats
      // and 288 bytes.
      prim.attributes["POSITION"] = buffer.Add(pos.data(), pos.size() * 4, TINYGLTF_COMPONENT_TYPE_FLOAT, TINYGLTF_TYPE_VEC3, count,
                                               TINYGLTF_TARGET_ARRAY_BUFFER, lo, hi);
      prim.attributes["NORMAL"] =
          buffer.Add(nor.data(), nor.size() * 4, TINYGLTF_COMPONENT_TYPE_FLOAT, TINYGLTF_TYPE_VEC3, count, TINYGLTF_TARGET_ARRAY_BUFFER);
      prim.attributes["COLOR_0"] = buffer.Add(b.colors.data(), b.colors.size() * 4, TINYGLTF_COMPONENT_TYPE_FLOAT, TINYGLTF_TYPE_VEC4,
                                              count, TINYGLTF_TARGET_ARRAY_BUFFER);
      prim.indices = buffer.Add(idx.data(), idx.size() * 4, TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT, TINYGLTF_TYPE_SCALAR, idx.size(),
                                TINYGLTF_TARGET_ELEMENT_ARRAY_BUFFER);
      prim.material = material(n.surface);
      tinygltf::Mesh mesh;
      mesh.name = n.name;
      mesh.primitives.push_back(prim);
      m.meshes.push_back(mesh);
      node.mesh = static_cast<int>(m.meshes.size()) - 1;
    }
    // Pushed even without a mesh, so that index i means the same node in the plan and in the file.
    m.nodes.push_back(node);
    if (n.parent >= 0) children[static_cast<std::size_t>(n.parent)].push_back(static_cast<int>(i));
  }
  tinygltf::Scene scene;
  scene.name = model.name;
  for (std::size_t i = 0; i < model.nodes.size(); ++i) {
    m.nodes[i].children = children[i];
    if (model.nodes[i].parent < 0) scene.nodes.push_back(static_cast<int>(i));
  }
  m.scenes.push_back(scene);
  m.defaultScene = 0;

  if (!model.joints.empty()) {
    // Rigid armour on each bone: the skin names the rig; its bind pose is the rest pose as built.
    std::vector<Vector3> world(model.nodes.size());
    // One pass is enough because parents come first. Only positions are summed, so the rest pose
    // of a rig has to be free of rotation and scale.
    for (std::size_t i = 0; i < model.nodes.size(); ++i) {
      const NodePlan& n = model.nodes[i];
      world[i] = n.parent >= 0 ? world[static_cast<std::size_t>(n.parent)] + n.position : n.position;
    }
    std::vector<float> binds;
    tinygltf::Skin skin;
    skin.name = model.name + " rig";
    for (int j : model.joints) {
      skin.joints.push_back(j);
      const Vector3 w = world[static_cast<std::size_t>(j)];
      // Column by column, with the translation last. A joint at (2, 5, 1) is written at (-2, 5,
      // 1), so its inverse moves by (2, -5, -1).
      const float mat[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, w.x, -w.y, -w.z, 1};  // inverse of the mirrored translation
      binds.insert(binds.end(), mat, mat + 16);
    }
    skin.inverseBindMatrices =
        buffer.Add(binds.data(), binds.size() * 4, TINYGLTF_COMPONENT_TYPE_FLOAT, TINYGLTF_TYPE_MAT4, model.joints.size(), 0);
    // glTF expects this node to be a root above the joints, so the rig's root belongs first in the
    // list.
    skin.skeleton = model.joints.front();
    m.skins.push_back(skin);
  }

  for (const ClipPlan& c : model.clips) {
    tinygltf::Animation anim;
    anim.name = c.name;
    for (const TrackPlan& t : c.tracks) {
      tinygltf::AnimationSampler s;
      s.interpolation = "LINEAR";
      // Key times must ascend: the first and last serve as the accessor's minimum and maximum.
      double last = t.times.empty() ? 0 : t.times.back();
      s.input = buffer.Add(t.times.data(), t.times.size() * 4, TINYGLTF_COMPONENT_TYPE_FLOAT, TINYGLTF_TYPE_SCALAR, t.times.size(), 0,
                           {t.times.empty() ? 0.0 : t.times.front()}, {last});
      std::vector<float> values;
      if (t.path == TrackPlan::Path::Rotation) {
        for (const Quaternion& q : t.rotations) values.insert(values.end(), {q.x, -q.y, -q.z, q.w});
        s.output = buffer.Add(values.data(), values.size() * 4, TINYGLTF_COMPONENT_TYPE_FLOAT, TINYGLTF_TYPE_VEC4, t.rotations.size(), 0);
      } else {
        const bool translation = t.path == TrackPlan::Path::Translation;
        // Only translation keys are mirrored; a negated scale key would turn the part inside out.
        for (const Vector3& v : t.vectors) values.insert(values.end(), {translation ? -v.x : v.x, v.y, v.z});
        s.output = buffer.Add(values.data(), values.size() * 4, TINYGLTF_COMPONENT_TYPE_FLOAT, TINYGLTF_TYPE_VEC3, t.vectors.size(), 0);
      }
      anim.samplers.push_back(s);
      tinygltf::AnimationChannel ch;
      // Sampler numbers count within their own animation, not across the model.
      ch.sampler = static_cast<int>(anim.samplers.size()) - 1;
      ch.target_node = t.node;
      ch.target_path = t.path == TrackPlan::Path::Rotation ? "rotation" : t.path == TrackPlan::Path::Scale ? "scale" : "translation";
      anim.channels.push_back(ch);
    }
    m.animations.push_back(anim);
  }
  buffer.Finish();
  // glTF requires used extensions to be listed, and only the Glow material carries this one.
  if (!materials.empty() && materials.count(Surface::Glow)) m.extensionsUsed.push_back("KHR_materials_unlit");

  tinygltf::TinyGLTF writer;
  // The flags embed images and buffers, skip pretty printing and choose the binary form.
  if (!writer.WriteGltfSceneToFile(&m, file.string(), true, true, false, true)) {
    if (error) *error = "could not write " + file.string();
    return false;
  }
  return true;
}

}  // namespace model_maker
