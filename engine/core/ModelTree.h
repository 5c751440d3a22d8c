#pragma once
// A model's node hierarchy as plain data, so that a scene or template object can carry a model
// ("model": "ship_destroyer" in a scene file, engine/io/README.md) without the scene reader knowing
// the model file format. The render module's Model asset answers it; the reader turns each node into
// an object with a MeshFilter and a MeshRenderer naming the node's mesh and materials.
#include <string>
#include <vector>

#include "engine/core/Assets.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace engine {

struct ModelTreeNode {
  std::string name;
  int parent = -1;  // index of the parent node in the list; -1: a child of the object carrying the model
  Vector3 position;  // local pose, world units
  Quaternion rotation;
  Vector3 scale = Vector3::one();
  std::string mesh;                    // a mesh asset name ("model#part"); empty: an empty node (a bone, a muzzle)
  std::vector<std::string> materials;  // material asset names, one per mesh part
  bool skinned = false;                // the mesh bends with the model's bones (a SkinnedMesh)
};

class ModelTree : public Asset {
 public:
  static const char* AssetTypeName() { return "Model"; }
  // Parents come before their children.
  virtual std::vector<ModelTreeNode> TreeNodes() const = 0;
  // Whether the model holds animation clips (the reader then adds a ModelAnimation to the object).
  virtual bool HasClips() const = 0;
};

}  // namespace engine
