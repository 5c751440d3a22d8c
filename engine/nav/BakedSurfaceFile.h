#pragma once
// Walkable surfaces baked ahead of time, as level data: assets/navmeshes/<name>.navmesh holds the
// bake's whole input (the build settings and every vertex and triangle of the walkable geometry)
// and the Detour tile data it baked to. A level whose geometry is exactly what a file recorded
// loads the tile data instead of baking at run time; any other geometry (a level edited since)
// bakes as before, so a file out of date costs time, never a different surface.
// tools/bake-walkable-surfaces writes the files (naval --bake-surfaces DIR while the bot plays).
//
// The file name is a digest of the input, only to find the file; the input itself is compared.
// Layout (host byte order, this game's own): the line "naval walkable surface 1\n", then the
// settings (7 floats), the vertices and the triangles (a 64-bit count each, then the values), the
// bake's warning and the tile data (a 64-bit length each, then the bytes).
#include <filesystem>
#include <string>
#include <vector>

#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshCache.h"

namespace engine::BakedSurfaceFile {

// "surface-<16 hex digits>.navmesh"
std::string NameFor(const NavMeshBuildSettings& settings, const std::vector<float>& verts, const std::vector<int>& tris);

// The surface baked from exactly this input, read from `file`. False when there is no such file or
// it was baked from other input; false with `problem` set when the file is damaged.
bool Read(const std::filesystem::path& file, const NavMeshBuildSettings& settings, const std::vector<float>& verts,
          const std::vector<int>& tris, BakedNavMesh& out, std::string& problem);
bool Write(const std::filesystem::path& file, const NavMeshBuildSettings& settings, const std::vector<float>& verts,
           const std::vector<int>& tris, const BakedNavMesh& baked, std::string& problem);

}  // namespace engine::BakedSurfaceFile
