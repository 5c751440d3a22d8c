/*
 * Keeps recent bakes in a list ordered by use and finds one by comparing its whole input bit for
 * bit. Find moves a hit to the front and Put drops the tail, so the entry unused for longest goes
 * first. Put does not look for an equal entry: call it after Find has missed.
 */
#include "engine/nav/NavMeshCache.h"

#include <cstring>

namespace engine {
namespace {

template <class T>
bool SameBits(const std::vector<T>& a, const std::vector<T>& b) {
  // An empty vector may give a null data(), which memcmp must not get even for zero bytes.
  return a.size() == b.size() && (a.empty() || std::memcmp(a.data(), b.data(), a.size() * sizeof(T)) == 0);
}

}  // namespace

void BakeSettingValues(const NavMeshBuildSettings& s, float out[kBakeSettingCount]) {
  const float values[kBakeSettingCount] = {s.agentRadius, s.agentHeight, s.agentClimb,  s.agentSlope,
                                           s.cellSize,    s.cellHeight,  s.minRegionArea};
  std::memcpy(out, values, sizeof values);
}

bool SameBakeInput(const float settingsA[kBakeSettingCount], const std::vector<float>& vertsA,
                   const std::vector<int>& trisA, const NavMeshBuildSettings& settingsB,
                   const std::vector<float>& vertsB, const std::vector<int>& trisB) {
  float b[kBakeSettingCount];
  BakeSettingValues(settingsB, b);
  return std::memcmp(settingsA, b, sizeof b) == 0 && SameBits(trisA, trisB) && SameBits(vertsA, vertsB);
}

const BakedNavMesh* NavMeshCache::Find(const NavMeshBuildSettings& settings, const std::vector<float>& verts,
                                       const std::vector<int>& tris) {
  for (auto it = entries_.begin(); it != entries_.end(); ++it)
    if (SameBakeInput(it->settings, it->verts, it->tris, settings, verts, tris)) {
      // splice relinks the node without copying its megabytes; the returned pointer lasts until
      // the entry is dropped.
      entries_.splice(entries_.begin(), entries_, it);
      return &entries_.front().baked;
    }
  return nullptr;
}

void NavMeshCache::Put(const NavMeshBuildSettings& settings, std::vector<float> verts, std::vector<int> tris,
                       BakedNavMesh baked) {
  Entry entry{{}, std::move(verts), std::move(tris), std::move(baked)};
  BakeSettingValues(settings, entry.settings);
  entries_.push_front(std::move(entry));
  if (entries_.size() > kMaxEntries) entries_.pop_back();
}

}  // namespace engine
