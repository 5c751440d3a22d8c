/*
 * Appends shapes to flat arrays: 3 floats per vertex for position and normal, 4 for colour, and
 * three indices per triangle. Solids note the index count, emit facets without care for their
 * winding, then let FaceOutFrom turn the wrong ones, using a point inside the solid. Grid goes its
 * own way, with shared vertices, averaged normals and one winding decision for the whole surface.
 * The arrays must grow in step, because new vertex numbers are derived from the length of the
 * positions.
 */
#include "MeshBuilder.h"

#include <algorithm>
#include <cmath>

namespace model_maker {
namespace {
constexpr float kPi = 3.14159265358979f;

Vector3 At(const std::vector<float>& p, std::uint32_t i) { return {p[i * 3], p[i * 3 + 1], p[i * 3 + 2]}; }
}  // namespace

// Factors above 1 lighten, and each channel stops at 1: (0.95, 0.8, 0.1) at 1.3 gives (1, 1,
// 0.13).
Rgb Shade(Rgb c, float f) { return {std::min(1.0f, c.r * f), std::min(1.0f, c.g * f), std::min(1.0f, c.b * f)}; }

// The three corners are fresh vertices sharing the facet's normal, which lets FaceOutFrom turn one
// facet without touching its neighbours.
void MeshBuilder::Triangle(Vector3 a, Vector3 b, Vector3 c, Rgb color) {
  const Vector3 n = Vector3::Cross(b - a, c - a).normalized();
  for (const Vector3& p : {a, b, c}) {
    const auto index = static_cast<std::uint32_t>(positions.size() / 3);
    positions.insert(positions.end(), {p.x, p.y, p.z});
    normals.insert(normals.end(), {n.x, n.y, n.z});
    colors.insert(colors.end(), {color.r, color.g, color.b, 1.0f});
    indices.push_back(index);
  }
}

// The corners must run round the edge in order; the split is along a-c, so both halves face the
// same way.
void MeshBuilder::Quad(Vector3 a, Vector3 b, Vector3 c, Vector3 d, Rgb color) {
  Triangle(a, b, c, color);
  Triangle(a, c, d, color);
}

// `first` is the index count from before the piece was added. Do not use it on Grid output, where
// a shared vertex would have its normal flipped once per turned facet.
void MeshBuilder::FaceOutFrom(std::size_t first, Vector3 centre) {
  for (std::size_t t = first; t + 2 < indices.size(); t += 3) {
    const Vector3 a = At(positions, indices[t]), b = At(positions, indices[t + 1]), c = At(positions, indices[t + 2]);
    const Vector3 n = Vector3::Cross(b - a, c - a);
    // Compares the facet's normal with the direction from the centre to the facet's middle. Facets
    // of no area give 0 and stay as they are.
    if (Vector3::Dot(n, (a + b + c) * (1.0f / 3.0f) - centre) >= 0) continue;
    std::swap(indices[t + 1], indices[t + 2]);
    // Facets own their corners (Triangle): turn their normals too.
    for (int k = 0; k < 3; ++k) {
      const std::uint32_t v = indices[t + static_cast<std::size_t>(k)];
      for (std::uint32_t j = 0; j < 3; ++j) normals[v * 3 + j] = -normals[v * 3 + j];
    }
  }
}

// Expects rows of equal length and a colour for each point. With fewer than two rows or columns
// nothing is appended.
void MeshBuilder::Grid(const std::vector<std::vector<Vector3>>& pts, const std::vector<std::vector<Rgb>>& cols, Vector3 outsideHint,
                       Vector3 insidePoint) {
  const std::size_t rows = pts.size(), columns = rows ? pts[0].size() : 0;
  if (rows < 2 || columns < 2) return;
  // Triangles are first numbered from 0 within the grid, so they can look up `pts`; this base is
  // added only when they enter `indices`.
  const auto base = static_cast<std::uint32_t>(positions.size() / 3);
  std::vector<Vector3> accum(rows * columns);
  for (std::size_t r = 0; r < rows; ++r)
    for (std::size_t c = 0; c < columns; ++c) {
      const Vector3& p = pts[r][c];
      positions.insert(positions.end(), {p.x, p.y, p.z});
      const Rgb& k = cols[r][c];
      colors.insert(colors.end(), {k.r, k.g, k.b, 1.0f});
    }
  std::vector<std::uint32_t> tris;
  for (std::size_t r = 0; r + 1 < rows; ++r)
    for (std::size_t c = 0; c + 1 < columns; ++c) {
      const auto i = [&](std::size_t rr, std::size_t cc) { return static_cast<std::uint32_t>(rr * columns + cc); };
      tris.insert(tris.end(), {i(r, c), i(r + 1, c), i(r + 1, c + 1), i(r, c), i(r + 1, c + 1), i(r, c + 1)});
    }
  // Which way the first sizeable facet faces decides for all (the grid is consistently wound).
  bool flip = false;
  for (std::size_t t = 0; t < tris.size(); t += 3) {
    const Vector3 a = pts[tris[t] / columns][tris[t] % columns], b = pts[tris[t + 1] / columns][tris[t + 1] % columns],
                  c = pts[tris[t + 2] / columns][tris[t + 2] % columns];
    const Vector3 n = Vector3::Cross(b - a, c - a);
    // Where points coincide, as at a pole or a pointed end, the facet has no direction to judge
    // by, so the search moves on.
    if (n.sqrMagnitude() < 1e-8f) continue;
    // Without a hint, z is left out so that only the offset from the line through `insidePoint`
    // counts.
    const Vector3 out = outsideHint.sqrMagnitude() > 0 ? outsideHint : Vector3{a.x - insidePoint.x, a.y - insidePoint.y, 0};
    flip = Vector3::Dot(n, out) < 0;
    break;
  }
  for (std::size_t t = 0; t < tris.size(); t += 3) {
    if (flip) std::swap(tris[t + 1], tris[t + 2]);
    const Vector3 a = pts[tris[t] / columns][tris[t] % columns], b = pts[tris[t + 1] / columns][tris[t + 1] % columns],
                  c = pts[tris[t + 2] / columns][tris[t + 2] % columns];
    const Vector3 n = Vector3::Cross(b - a, c - a);
    // The cross product is as long as twice the facet's area, so large facets weigh more in the
    // average than slivers.
    for (int k = 0; k < 3; ++k) accum[tris[t + static_cast<std::size_t>(k)]] = accum[tris[t + static_cast<std::size_t>(k)]] + n;
    for (int k = 0; k < 3; ++k) indices.push_back(base + tris[t + static_cast<std::size_t>(k)]);
  }
  for (const Vector3& n : accum) {
    // A vertex touched only by facets of no area has nothing to average and gets an upward normal.
    const Vector3 u = n.sqrMagnitude() > 1e-12f ? n.normalized() : Vector3{0, 1, 0};
    normals.insert(normals.end(), {u.x, u.y, u.z});
  }
}

void MeshBuilder::Box(Vector3 c, Vector3 s, Rgb color, Quaternion q) {
  const std::size_t first = indices.size();
  const Vector3 h = s * 0.5f;
  Vector3 v[8];
  for (int i = 0; i < 8; ++i) v[i] = c + q * Vector3{(i & 1) ? h.x : -h.x, (i & 2) ? h.y : -h.y, (i & 4) ? h.z : -h.z};
  // Bits of a corner's number pick its side: 1 for +x, 2 for +y, 4 for +z. Corner 5 is thus +x,
  // -y, +z, and 2, 3, 7, 6 is the top.
  const int faces[6][4] = {{0, 1, 3, 2}, {4, 5, 7, 6}, {0, 1, 5, 4}, {2, 3, 7, 6}, {0, 2, 6, 4}, {1, 3, 7, 5}};
  for (const auto& f : faces) {
    // Tops a touch lighter, undersides darker: reads as light from above even when flat-lit.
    const float tone = (f[0] == 2 && f[1] == 3) ? 1.06f : (f[0] == 0 && f[1] == 1 && f[2] == 5) ? 0.9f : 1.0f;
    Quad(v[f[0]], v[f[1]], v[f[2]], v[f[3]], Shade(color, tone));
  }
  // The table winds its faces both ways: 0, 1, 3, 2 at -z comes out facing +z and is turned, while
  // its partner at +z is kept.
  FaceOutFrom(first, c);
}

void MeshBuilder::Wedge(Vector3 c, Vector3 s, float topX, float topZ, float shiftZ, Rgb color) {
  const std::size_t first = indices.size();
  const Vector3 h = s * 0.5f;
  Vector3 v[8];
  for (int i = 0; i < 8; ++i) {
    const bool top = (i & 2) != 0;
    const float sx = top ? topX : 1.0f, sz = top ? topZ : 1.0f;
    v[i] = c + Vector3{((i & 1) ? h.x : -h.x) * sx, top ? h.y : -h.y, ((i & 4) ? h.z : -h.z) * sz + (top ? shiftZ : 0.0f)};
  }
  const int faces[6][4] = {{0, 1, 3, 2}, {4, 5, 7, 6}, {0, 1, 5, 4}, {2, 3, 7, 6}, {0, 2, 6, 4}, {1, 3, 7, 5}};
  for (const auto& f : faces) Quad(v[f[0]], v[f[1]], v[f[2]], v[f[3]], color);
  // The reference point moves by half the top's shift, keeping it in the middle of the leaning
  // solid.
  FaceOutFrom(first, c + Vector3{0, 0, shiftZ * 0.5f});
}

void MeshBuilder::Cylinder(Vector3 base, Vector3 axis, float length, float r0, float r1, int sides, Rgb color) {
  const std::size_t first = indices.size();
  axis = axis.normalized();
  // The helper must not be parallel to the axis, or the cross product vanishes; upright cylinders
  // therefore use X.
  const Vector3 helper = std::abs(axis.y) < 0.9f ? Vector3{0, 1, 0} : Vector3{1, 0, 0};
  const Vector3 u = Vector3::Cross(axis, helper).normalized(), w = Vector3::Cross(axis, u);
  const Vector3 top = base + axis * length;
  for (int i = 0; i < sides; ++i) {
    const float a0 = 2 * kPi * static_cast<float>(i) / static_cast<float>(sides), a1 = 2 * kPi * static_cast<float>(i + 1) / static_cast<float>(sides);
    const Vector3 d0 = u * std::cos(a0) + w * std::sin(a0), d1 = u * std::cos(a1) + w * std::sin(a1);
    const Vector3 b0 = base + d0 * r0, b1 = base + d1 * r0, t0 = top + d0 * r1, t1 = top + d1 * r1;
    // A top radius near zero makes a cone: one triangle per side instead of a quad, and no top
    // cap.
    if (r1 > 1e-4f) Quad(b0, b1, t1, t0, color);
    else Triangle(b0, b1, top, color);
    if (r0 > 1e-4f) Triangle(base, b1, b0, Shade(color, 0.85f));
    if (r1 > 1e-4f) Triangle(top, t0, t1, Shade(color, 1.05f));
  }
  // A point inside the solid: halfway up, or a quarter of the way for a cone, whose bulk lies low.
  FaceOutFrom(first, base + axis * (length * (r1 > 1e-4f ? 0.5f : 0.25f)));
}

void MeshBuilder::Sphere(Vector3 c, Vector3 r, int rings, int sides, Rgb color) {
  const std::size_t first = indices.size();
  const auto point = [&](int ring, int side) {
    const float th = kPi * static_cast<float>(ring) / static_cast<float>(rings), ph = 2 * kPi * static_cast<float>(side) / static_cast<float>(sides);
    return c + Vector3{r.x * std::sin(th) * std::cos(ph), r.y * std::cos(th), r.z * std::sin(th) * std::sin(ph)};
  };
  for (int i = 0; i < rings; ++i)
    for (int j = 0; j < sides; ++j) {
      const Vector3 a = point(i, j), b = point(i + 1, j), cc = point(i + 1, j + 1), d = point(i, j + 1);
      // At the poles two corners of the patch coincide, so one triangle replaces the quad. With 4
      // rings and 7 sides that makes 7 + 28 + 7 = 42 triangles.
      if (i == 0) Triangle(a, b, cc, color);
      else if (i == rings - 1) Triangle(a, b, d, color);
      else Quad(a, b, cc, d, color);
    }
  FaceOutFrom(first, c);
}

// Turns about the other mesh's origin, then moves; normals only turn. `o` must not be this mesh,
// whose arrays grow while it is read.
void MeshBuilder::Append(const MeshBuilder& o, Vector3 offset, Quaternion q) {
  const auto base = static_cast<std::uint32_t>(positions.size() / 3);
  for (std::size_t i = 0; i < o.positions.size() / 3; ++i) {
    const Vector3 p = q * Vector3{o.positions[i * 3], o.positions[i * 3 + 1], o.positions[i * 3 + 2]} + offset;
    const Vector3 n = q * Vector3{o.normals[i * 3], o.normals[i * 3 + 1], o.normals[i * 3 + 2]};
    positions.insert(positions.end(), {p.x, p.y, p.z});
    normals.insert(normals.end(), {n.x, n.y, n.z});
  }
  colors.insert(colors.end(), o.colors.begin(), o.colors.end());
  // Index 5 appended behind 24 existing vertices becomes 29.
  for (std::uint32_t i : o.indices) indices.push_back(base + i);
}

}  // namespace model_maker
