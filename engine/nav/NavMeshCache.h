#pragma once
// Navigation meshes baked before, by what they were baked from: the build settings and every
// vertex and triangle of the walkable geometry, compared whole. A program that plays the same
// level in world after world (engine/core/ProgramCaches.h) bakes its surface once; the same input
// always bakes to the same bytes, so a copy of them is the mesh the build would have made.
#include <cstddef>
#include <filesystem>
#include <list>
#include <string>
#include <vector>

#include "engine/nav/NavMesh.h"

namespace engine {

// The build settings as the bake reads them, in their order (for comparing and storing them).
constexpr size_t kBakeSettingCount = 7;
void BakeSettingValues(const NavMeshBuildSettings& s, float out[kBakeSettingCount]);
// Whether two bakes were given the same input, bit for bit: the bake saw exactly these numbers (a
// -0 or a NaN would not compare as it bakes).
bool SameBakeInput(const float settingsA[kBakeSettingCount], const std::vector<float>& vertsA,
                   const std::vector<int>& trisA, const NavMeshBuildSettings& settingsB,
                   const std::vector<float>& vertsB, const std::vector<int>& trisB);

struct BakedNavMesh {
  std::vector<unsigned char> data;  // Detour's tile data, as dtCreateNavMeshData packed it
  std::string warning;              // what the build said about the level (empty: nothing)
};

class NavMeshCache {
 public:
  // The mesh baked from exactly this input, or null.
  const BakedNavMesh* Find(const NavMeshBuildSettings& settings, const std::vector<float>& verts,
                           const std::vector<int>& tris);
  void Put(const NavMeshBuildSettings& settings, std::vector<float> verts, std::vector<int> tris, BakedNavMesh baked);
  size_t size() const { return entries_.size(); }

  // A level's geometry runs to megabytes: only the last few levels' meshes are kept.
  static constexpr size_t kMaxEntries = 8;

  // Where surfaces baked while the level loads are also written as files (BakedSurfaceFile.h),
  // for a program baking them ahead of time (naval --bake-surfaces); empty: nowhere.
  std::filesystem::path bakeFolder;

 private:
  struct Entry {
    float settings[kBakeSettingCount];
    std::vector<float> verts;
    std::vector<int> tris;
    BakedNavMesh baked;
  };
  std::list<Entry> entries_;  // most recently used first
};

}  // namespace engine
