/*
 * Loads models by name, copies them and answers lookups on their parts, materials, clips and
 * nodes. Model::Read finds the file, reuses an earlier decoding of the same bytes where the world
 * has program caches, and otherwise runs the glTF reader. Models that enter or leave the cache
 * pass through Copy, so nobody edits the cached one. TreeNodes flattens the hierarchy into the
 * list from which scene objects can be made, and NodePath gives the path by which such an object
 * is found again.
 */
#include "engine/render/Model.h"

#include <cstdint>
#include <filesystem>
#include <limits>
#include <map>

#include "engine/core/AssetFiles.h"
#include "engine/core/ProgramCaches.h"
#include "engine/render/GltfModelFile.h"
#include "engine/render/ModelFileCache.h"

namespace engine {
namespace {

std::shared_ptr<Asset> LoadModel(const std::string& name, std::string& why) { return Model::Read(name, &why); }

[[maybe_unused]] const bool registered = [] {
  Assets::RegisterCheckedLoader(Model::AssetTypeName(), &LoadModel);
  return true;
}();

}  // namespace

// Splits at the first '#', so "a#b#c" gives "a" and "b#c". Without a '#' both outputs keep their
// old values.
bool SplitModelPieceName(std::string_view name, std::string& model, std::string& piece) {
  const std::size_t hash = name.find('#');
  if (hash == std::string_view::npos) return false;
  model = name.substr(0, hash);
  piece = name.substr(hash + 1);
  return true;
}

std::shared_ptr<Model> Model::Read(const std::string& name, std::string* error) {
  // The order matters: when both files exist, the .glb is taken.
  for (const char* extension : {".glb", ".gltf"}) {
    const std::optional<std::filesystem::path> file = AssetFiles::PathFor("model", "models", name + extension);
    if (!file) return nullptr;  // an unsafe name, reported by PathFor
    std::error_code ec;
    // The overload with an error code does not throw; a path that cannot be examined counts as
    // absent and the next extension is tried.
    if (!std::filesystem::is_regular_file(*file, ec)) continue;
    // A binary file holds the whole model: a program reading it again for another world copies
    // what it decoded the first time.
    ProgramCaches* caches = extension == std::string_view(".glb") ? ProgramCaches::OfCurrentWorld() : nullptr;
    std::string bytes;
    if (caches) {
      // Models have no size limit of their own: the reader takes any file it can decode.
      bytes = AssetFiles::ReadText(*file, std::numeric_limits<std::uintmax_t>::max()).value_or("");
      if (bytes.empty()) caches = nullptr;  // unreadable here: the reader says why
    }
    if (caches)
      if (const Model* read = caches->Get<ModelFileCache>().Find(file->string(), bytes)) return Copy(*read);
    auto model = std::make_shared<Model>();
    model->name = name;
    if (!ReadGltfModel(*file, name, *model, error)) return nullptr;
    // The cache gets a copy because the caller may change the model returned below.
    if (caches) caches->Get<ModelFileCache>().Put(file->string(), std::move(bytes), Copy(*model));
    return model;
  }
  if (error) error->clear();  // missing: the asset registry names it
  return nullptr;
}

// Copying the struct duplicates the vectors, but their shared pointers still lead to the
// original's meshes and materials; the loops below replace them. The two maps go from original to
// copy, so two parts that shared one material share one new material afterwards.
std::shared_ptr<Model> Model::Copy(const Model& original) {
  auto copy = std::make_shared<Model>(original);
  std::map<const Texture*, std::shared_ptr<Texture>> textures;
  std::map<const Material*, std::shared_ptr<Material>> materials;
  const auto material = [&](const std::shared_ptr<Material>& m) -> std::shared_ptr<Material> {
    if (!m) return nullptr;
    // A reference into the map: the slot is null the first time a material is seen, and assigning
    // to it records the copy for later parts.
    std::shared_ptr<Material>& made = materials[m.get()];
    if (made) return made;
    made = Material::Copy(*m);
    // The reader gives a material at most its main picture.
    if (const std::shared_ptr<Texture> picture = m->mainTexture()) {
      std::shared_ptr<Texture>& texture = textures[picture.get()];
      if (!texture && picture->pixels()) {
        texture = Texture::FromPixels(picture->name, *picture->pixels());
        texture->file = picture->file;
      }
      if (!texture) texture = picture;  // a picture drawn on demand holds no pixels to copy
      made->SetMainTexture(texture);
    }
    return made;
  };
  for (std::shared_ptr<Material>& m : copy->materials) m = material(m);
  for (ModelPart& part : copy->parts) {
    if (part.mesh) part.mesh = std::make_shared<Mesh>(*part.mesh);
    part.material = material(part.material);
  }
  return copy;
}

// The first match wins. The pointer leads into the parts vector, so it lasts only while the model
// lives and that vector is not changed.
const ModelPart* Model::FindPart(std::string_view partName) const {
  for (const ModelPart& p : parts)
    if (p.name == partName) return &p;
  return nullptr;
}

// Compares only what follows the '#' in the material's name; a material whose name has no '#' is
// not found.
std::shared_ptr<Material> Model::FindMaterial(std::string_view materialName) const {
  for (const auto& m : materials) {
    std::string model, piece;
    if (SplitModelPieceName(m->name, model, piece) && piece == materialName) return m;
  }
  return nullptr;
}

const ModelClip* Model::FindClip(std::string_view clipName) const {
  for (const ModelClip& c : clips)
    if (c.name == clipName) return &c;
  return nullptr;
}

int Model::FindNode(std::string_view nodeName) const {
  for (std::size_t i = 0; i < nodes.size(); ++i)
    if (nodes[i].name == nodeName) return static_cast<int>(i);
  return -1;
}

// Climbs from the node to its root and puts each name in front: "Barrel", then "Turret/Barrel",
// then "Hull/Turret/Barrel". A negative node gives an empty path.
std::string Model::NodePath(int node) const {
  std::string path;
  for (int n = node; n >= 0; n = nodes[static_cast<std::size_t>(n)].parent)
    path = path.empty() ? nodes[static_cast<std::size_t>(n)].name : nodes[static_cast<std::size_t>(n)].name + "/" + path;
  return path;
}

// Extra parts take places in the output, so node numbers and output positions drift apart, and
// index translates between them. If node 0 has three parts it fills outputs 0 to 2 and node 1
// lands at 3; children of node 1 then get parent 3. This relies on parents coming before children,
// since a parent not yet visited would still read as -1, a root.
std::vector<ModelTreeNode> Model::TreeNodes() const {
  std::vector<ModelTreeNode> out;
  std::vector<int> index(nodes.size(), -1);
  for (std::size_t i = 0; i < nodes.size(); ++i) {
    const ModelNode& n = nodes[i];
    ModelTreeNode t;
    t.name = n.name;
    t.parent = n.parent >= 0 ? index[static_cast<std::size_t>(n.parent)] : -1;
    t.position = n.position;
    t.rotation = n.rotation;
    t.scale = n.scale;
    // A node shows its first part; further parts (primitives of other materials) hang under it
    // at its origin, as objects of their own.
    if (!n.parts.empty()) {
      const ModelPart& p = parts[static_cast<std::size_t>(n.parts[0])];
      t.mesh = p.mesh->name;
      t.materials = {p.material->name};
      t.skinned = n.skin >= 0 && !p.joints.empty();
    }
    index[i] = static_cast<int>(out.size());
    out.push_back(std::move(t));
    for (std::size_t k = 1; k < n.parts.size(); ++k) {
      const ModelPart& p = parts[static_cast<std::size_t>(n.parts[k])];
      ModelTreeNode extra;
      // Numbered from 2, as the node itself shows the first part: the second part of "Hull"
      // becomes "Hull part 2".
      extra.name = n.name + " part " + std::to_string(k + 1);
      extra.parent = index[i];
      extra.mesh = p.mesh->name;
      extra.materials = {p.material->name};
      extra.skinned = n.skin >= 0 && !p.joints.empty();
      out.push_back(std::move(extra));
    }
  }
  return out;
}

}  // namespace engine
