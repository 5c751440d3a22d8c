#include "HullLoft.h"

#include <algorithm>
#include <cmath>

namespace model_maker {
namespace {

float Along(const HullShape& s, float z) { return std::clamp(z / s.length + 0.5f, 0.0f, 1.0f); }  // 0 stern .. 1 stem

}  // namespace

float HalfBreadthAt(const HullShape& s, float z) {
  const float t = Along(s, z);
  float f = 1.0f;
  if (t > s.bowStart) {
    const float u = (t - s.bowStart) / (1.0f - s.bowStart);
    f = std::pow(std::max(0.0f, 1.0f - u * u), 0.75f);
  } else if (t < 0.18f) {
    const float u = t / 0.18f;
    f = s.sternWidth + (1.0f - s.sternWidth) * std::sqrt(u);
  }
  return std::max(0.0f, f * s.beam * 0.5f);
}

float DeckHeightAt(const HullShape& s, float z) {
  const float t = Along(s, z);
  const float rise = std::max(0.0f, (t - 0.55f) / 0.45f);
  return s.freeboard + s.bowSheer * rise * rise + 0.15f * (0.5f - t) * (0.5f - t);
}

void LoftHull(MeshBuilder& mesh, const HullShape& s) {
  const int stations = s.stations, points = s.points;
  std::vector<std::vector<Vector3>> grid;
  std::vector<std::vector<Rgb>> colors;
  std::vector<float> zs;
  for (int i = 0; i <= stations; ++i) {
    const float t = static_cast<float>(i) / static_cast<float>(stations);
    zs.push_back((t - 0.5f) * s.length);
  }
  for (float z : zs) {
    const float t = Along(s, z);
    const float half = HalfBreadthAt(s, z);
    const float top = DeckHeightAt(s, z);
    // The keel rises towards the stem (forefoot) and a little at the stern (run).
    const float keel = -s.draft * (t > 0.8f ? std::max(0.15f, 1.0f - (t - 0.8f) / 0.2f * 0.85f) : t < 0.1f ? 0.75f + 0.25f * t / 0.1f : 1.0f);
    // The section: V near the bow, U amidships.
    const float k = t > s.bowStart ? 1.2f + (s.fullness - 1.2f) * (1.0f - (t - s.bowStart) / (1.0f - s.bowStart)) : s.fullness;
    std::vector<Vector3> row;
    std::vector<Rgb> rowColors;
    std::vector<Vector3> side;
    for (int j = 0; j <= points; ++j) {
      const float u = static_cast<float>(j) / static_cast<float>(points);
      const float y = keel + (top - keel) * u;
      float x = half * std::pow(1.0f - std::pow(1.0f - std::min(1.0f, u * 1.25f), k), 1.0f / k);
      if (y > 0 && s.tumblehome > 0) x *= 1.0f - s.tumblehome * std::pow(y / std::max(top, 0.01f), 2.0f) * 0.6f;
      side.push_back({x, y, z});
    }
    // Port from the deck edge down to the keel, then starboard back up.
    for (int j = points; j >= 1; --j) row.push_back({-side[static_cast<std::size_t>(j)].x, side[static_cast<std::size_t>(j)].y, z});
    for (int j = 0; j <= points; ++j) row.push_back(side[static_cast<std::size_t>(j)]);
    for (const Vector3& p : row) rowColors.push_back(p.y < -0.05f ? s.bottom : p.y < 0.25f ? Rgb{0.08f, 0.08f, 0.09f} : s.topsides);
    grid.push_back(row);
    colors.push_back(rowColors);
  }
  mesh.Grid(grid, colors, {}, {0, -s.draft * 0.3f, 0});
  // Which way is out was judged from one facet; check the starboard side amidships faces +X.
  // (Grid orients from the inside point, which lies on the centreline: always inside the hull.)

  // The deck: strips across between the deck edges, a flat-shaded skin over the loft's top.
  for (std::size_t i = 0; i + 1 < zs.size(); ++i) {
    const Vector3 a = grid[i].front(), b = grid[i].back(), c = grid[i + 1].back(), d = grid[i + 1].front();
    const Vector3 mid0 = (a + b) * 0.5f + Vector3{0, 0.08f, 0}, mid1 = (c + d) * 0.5f + Vector3{0, 0.08f, 0};
    const std::size_t first = mesh.indices.size();
    mesh.Quad(a, mid0, mid1, d, s.deck);
    mesh.Quad(mid0, b, c, mid1, s.deck);
    // Decks face up.
    for (std::size_t t = first; t < mesh.indices.size(); t += 3) {
      const auto p = [&](std::size_t k) {
        const std::uint32_t v = mesh.indices[t + k];
        return Vector3{mesh.positions[v * 3], mesh.positions[v * 3 + 1], mesh.positions[v * 3 + 2]};
      };
      if (Vector3::Cross(p(1) - p(0), p(2) - p(0)).y < 0) {
        std::swap(mesh.indices[t + 1], mesh.indices[t + 2]);
        for (std::size_t k = 0; k < 3; ++k)
          for (std::uint32_t j = 0; j < 3; ++j) mesh.normals[mesh.indices[t + k] * 3 + j] = -mesh.normals[mesh.indices[t + k] * 3 + j];
      }
    }
  }
  // The transom: a flat fan over the stern station, facing aft.
  const std::vector<Vector3>& stern = grid.front();
  const Vector3 centre = {0, (stern.front().y + stern[stern.size() / 2].y) * 0.5f, stern.front().z};
  const std::size_t first = mesh.indices.size();
  for (std::size_t j = 0; j + 1 < stern.size(); ++j) mesh.Triangle(centre, stern[j], stern[j + 1], stern[j].y < -0.05f ? s.bottom : s.topsides);
  mesh.Triangle(centre, stern.back(), stern.front(), s.topsides);
  mesh.FaceOutFrom(first, centre + Vector3{0, 0, 1});
}

}  // namespace model_maker
