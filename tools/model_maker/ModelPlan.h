#pragma once
// A model as the generator builds it, before it is written: named nodes with their meshes, the
// material each mesh uses (one of the generator's surface kinds), joints of a rig and clips.
#include <string>
#include <vector>

#include "MeshBuilder.h"

namespace model_maker {

// The surface kinds every model shares; their look is set in GltfWriter.cpp.
enum class Surface { Painted, Metal, Rough, Glow, Water };

struct NodePlan {
  std::string name;
  int parent = -1;
  Vector3 position;
  Quaternion rotation;
  Vector3 scale = Vector3::one();
  MeshBuilder mesh;
  Surface surface = Surface::Painted;
};

struct TrackPlan {
  enum class Path { Translation, Rotation, Scale };
  int node = 0;
  Path path = Path::Rotation;
  std::vector<float> times;
  std::vector<Vector3> vectors;       // translation and scale keys
  std::vector<Quaternion> rotations;  // rotation keys
};

struct ClipPlan {
  std::string name;
  std::vector<TrackPlan> tracks;
};

struct ModelPlan {
  std::string name;
  std::vector<NodePlan> nodes;  // parents before children
  std::vector<ClipPlan> clips;
  std::vector<int> joints;  // a rig: these nodes are written as the joints of one skin

  int Add(std::string nodeName, int parent, Vector3 position, Surface surface = Surface::Painted) {
    NodePlan n;
    n.name = std::move(nodeName);
    n.parent = parent;
    n.position = position;
    n.surface = surface;
    nodes.push_back(std::move(n));
    return static_cast<int>(nodes.size()) - 1;
  }
  MeshBuilder& Mesh(int node) { return nodes[static_cast<std::size_t>(node)].mesh; }
};

}  // namespace model_maker
