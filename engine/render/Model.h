#pragma once
// A model: meshes with their materials hung on a node hierarchy, the skins that bind meshes to bone
// nodes and the animation clips that move the nodes. Loaded by name from assets/models/<name>.glb
// (or .gltf) through GltfModelFile; a designer may replace any file with one from a modelling program.
//
// Names that reach a model's pieces: the mesh asset "<model>#<part>" and the material asset
// "<model>#<material>", so a scene can name them like any mesh or material. A scene object places
// the whole hierarchy with "model": "<model>" (engine/io/README.md).
//
// Space: glTF is right-handed and the engine left-handed; the file's X axis is mirrored on load
// (and on write, by the model generator), so +Y stays up and +Z forward.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/ModelTree.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Vector4.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

namespace engine {

struct ModelPart {
  std::string name;  // unique in the model: what follows '#' in the mesh asset name
  std::shared_ptr<Mesh> mesh;
  std::shared_ptr<Material> material;
  // Skinned meshes: four joints (indices into the node's skin) and weights per vertex; empty for
  // rigid ones.
  std::vector<std::uint16_t> joints;
  std::vector<float> weights;
};

struct ModelNode {
  std::string name;
  int parent = -1;
  Vector3 position;
  Quaternion rotation;
  Vector3 scale = Vector3::one();
  std::vector<int> parts;  // into Model::parts
  int skin = -1;           // into Model::skins
};

struct ModelSkin {
  std::string name;
  std::vector<int> joints;               // nodes
  std::vector<Matrix4x4> inverseBind;    // one per joint (identity when the file gives none)
};

// Keyframes of one node's translation, rotation or scale. Values: xyz (w unused) or a quaternion.
struct ModelChannel {
  enum class Path { Translation, Rotation, Scale };
  int node = 0;
  Path path = Path::Translation;
  bool step = false;  // hold each key until the next instead of blending
  std::vector<float> times;     // seconds, rising
  std::vector<Vector4> values;  // one per time
};

struct ModelClip {
  std::string name;
  float length = 0;  // seconds: the last key of any channel
  std::vector<ModelChannel> channels;
};

class Model final : public ModelTree {
 public:
  std::vector<ModelNode> nodes;  // parents before children
  std::vector<ModelPart> parts;
  std::vector<std::shared_ptr<Material>> materials;
  std::vector<ModelSkin> skins;
  std::vector<ModelClip> clips;

  // Reads assets/models/<name>.glb or .gltf; none with the reason in `error`. A world whose
  // program shares its caches gets a copy of a .glb file decoded before when the bytes are the same.
  static std::shared_ptr<Model> Read(const std::string& name, std::string* error);
  // A model of its own with the same pieces: new meshes, materials and textures (sharing among
  // parts kept), nodes, skins and clips.
  static std::shared_ptr<Model> Copy(const Model& original);

  const ModelPart* FindPart(std::string_view partName) const;
  std::shared_ptr<Material> FindMaterial(std::string_view materialName) const;
  const ModelClip* FindClip(std::string_view clipName) const;
  int FindNode(std::string_view nodeName) const;  // -1 when absent
  // Node path from the model's top ("Hull/Turret/Barrel"), as the scene objects carry it.
  std::string NodePath(int node) const;

  std::vector<ModelTreeNode> TreeNodes() const override;
  bool HasClips() const override { return !clips.empty(); }
};

// Splits "<model>#<piece>"; false when the name has no '#'.
bool SplitModelPieceName(std::string_view name, std::string& model, std::string& piece);

}  // namespace engine
