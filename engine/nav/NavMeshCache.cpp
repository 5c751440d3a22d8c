#include "engine/nav/NavMeshCache.h"

#include <cstring>

namespace engine {
namespace {

bool SameSettings(const NavMeshBuildSettings& a, const NavMeshBuildSettings& b) {
  return a.agentRadius == b.agentRadius && a.agentHeight == b.agentHeight && a.agentClimb == b.agentClimb &&
         a.agentSlope == b.agentSlope && a.cellSize == b.cellSize && a.cellHeight == b.cellHeight &&
         a.minRegionArea == b.minRegionArea;
}

// Bit for bit: the bake saw exactly these numbers (a -0 or a NaN would not compare as it bakes).
template <class T>
bool SameBits(const std::vector<T>& a, const std::vector<T>& b) {
  return a.size() == b.size() && (a.empty() || std::memcmp(a.data(), b.data(), a.size() * sizeof(T)) == 0);
}

}  // namespace

const BakedNavMesh* NavMeshCache::Find(const NavMeshBuildSettings& settings, const std::vector<float>& verts,
                                       const std::vector<int>& tris) {
  for (auto it = entries_.begin(); it != entries_.end(); ++it)
    if (SameSettings(it->settings, settings) && SameBits(it->tris, tris) && SameBits(it->verts, verts)) {
      entries_.splice(entries_.begin(), entries_, it);
      return &entries_.front().baked;
    }
  return nullptr;
}

void NavMeshCache::Put(const NavMeshBuildSettings& settings, std::vector<float> verts, std::vector<int> tris,
                       BakedNavMesh baked) {
  entries_.push_front({settings, std::move(verts), std::move(tris), std::move(baked)});
  if (entries_.size() > kMaxEntries) entries_.pop_back();
}

}  // namespace engine
