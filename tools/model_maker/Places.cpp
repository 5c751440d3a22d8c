/*
 * Builds the scenery as ModelPlans, one function per place, out of boxes, wedges, cylinders,
 * spheres and height grids. A node has one surface kind, so glowing parts such as lamps and
 * windows sit in nodes of their own beside the walls or posts they belong to. Where a place needs
 * chance it owns a Dice with a fixed seed; its draws come in sequence, so adding or dropping one
 * changes the shapes that follow in that place but not in the others. MakePlaces collects the
 * results.
 */
#include "Places.h"

#include <algorithm>
#include <cmath>

namespace model_maker {
namespace {

constexpr float kTau = 6.2831853f;
const Rgb kSand{0.86f, 0.78f, 0.56f}, kGrass{0.30f, 0.50f, 0.22f}, kRock{0.45f, 0.43f, 0.40f}, kConcrete{0.62f, 0.61f, 0.58f};

// A heightfield on a radial grid: `height(r, a)` over rings out to `radius`, coloured by height.
void RadialTerrain(MeshBuilder& mesh, float radius, int rings, int sides, float seaFloor, Dice& dice, float peak, float lumpiness) {
  // One bump per direction, reused on every ring, so the coast bulges and dents along whole spokes
  // instead of jittering ring by ring.
  std::vector<float> bumps(static_cast<std::size_t>(sides));
  for (float& b : bumps) b = dice.Range(1.0f - lumpiness, 1.0f + lumpiness);
  std::vector<std::vector<Vector3>> grid;
  std::vector<std::vector<Rgb>> colors;
  for (int i = 0; i <= rings; ++i) {
    const float u = static_cast<float>(i) / static_cast<float>(rings);
    std::vector<Vector3> row;
    std::vector<Rgb> rc;
    for (int j = 0; j <= sides; ++j) {
      const float a = kTau * static_cast<float>(j) / static_cast<float>(sides);
      // The last column repeats the angle of the first, and the modulo gives it the same bump and
      // so the same radius.
      const float wobble = bumps[static_cast<std::size_t>(j % sides)];
      // Ring 0 shrinks to the centre; the lower bound keeps later rings off it even if a bump were
      // close to zero.
      const float r = std::max(u * radius * wobble, 0.01f * static_cast<float>(i));
      // A dome that falls off to the sea floor past the shore.
      const float shore = 0.72f;
      // With peak 9 the centre stands at 9.6, and halfway to the shore (u = 0.36) the ground is at
      // about 3.4 + 0.3 = 3.7.
      float h = u < shore ? peak * std::pow(1.0f - u / shore, 1.4f) + 0.6f * (1.0f - u / shore) : 0;
      // Runs from 0 at the shore to the full depth at the rim: with a floor of -6, u = 0.86 lies
      // at -3.
      if (u >= shore) h = seaFloor * (u - shore) / (1.0f - shore);
      // Roughness stops well inside the shore, leaving the waterline even. For peak 9 it is at
      // most 0.29 up or down.
      if (u < shore * 0.8f) h += dice.Range(-0.4f, 0.4f) * peak * 0.08f;
      row.push_back({r * std::cos(a), h, r * std::sin(a)});
      // For peak 9: rock above 7.2, grass above 2.2, sand down to -0.5 and darker sand below that.
      rc.push_back(h > 2.2f ? (h > peak * 0.8f ? kRock : kGrass) : h > -0.5f ? kSand : Shade(kSand, 0.7f));
    }
    grid.push_back(row);
    colors.push_back(rc);
  }
  mesh.Grid(grid, colors, {0, 1, 0}, {});
}

ModelPlan Island() {
  ModelPlan m{"island", {}, {}, {}};
  Dice dice(11);
  const int ground = m.Add("Ground", -1, {}, Surface::Rough);
  RadialTerrain(m.Mesh(ground), 40, 10, 28, -6, dice, 9, 0.18f);
  const int trees = m.Add("Trees", ground, {}, Surface::Rough);
  for (int i = 0; i < 14; ++i) {
    const float a = dice.Range(0, kTau), r = dice.Range(4, 20);
    // Follows RadialTerrain's dome by hand: 9 is the peak and 28.8 is radius 40 times the shore at
    // 0.72. Change them together, or the trees float or sink. At r = 14.4 the trunk starts at
    // about 3.6.
    const Vector3 p = {r * std::cos(a), 9.0f * std::pow(1.0f - r / 28.8f, 1.4f) + 0.2f, r * std::sin(a)};
    m.Mesh(trees).Cylinder(p, {0, 1, 0}, 2.0f, 0.25f, 0.2f, 5, {0.38f, 0.26f, 0.16f});
    m.Mesh(trees).Cylinder(p + Vector3{0, 1.6f, 0}, {0, 1, 0}, 3.5f, 1.6f, 0, 6, {0.18f, 0.38f, 0.18f});
  }
  return m;
}

ModelPlan Rock() {
  ModelPlan m{"rock", {}, {}, {}};
  Dice dice(5);
  const int rock = m.Add("Rock", -1, {}, Surface::Rough);
  MeshBuilder& r = m.Mesh(rock);
  // Four coarse ellipsoids with centres close to the origin and radii of 2 to 4.5 make up one
  // lumpy mass.
  for (int i = 0; i < 4; ++i)
    r.Sphere({dice.Range(-2, 2), dice.Range(-0.5f, 1.5f), dice.Range(-2, 2)}, {dice.Range(2, 3.5f), dice.Range(2.5f, 4.5f), dice.Range(2, 3.5f)}, 4, 7,
             Shade(kRock, dice.Range(0.8f, 1.1f)));
  return m;
}

ModelPlan Beach() {
  ModelPlan m{"beach", {}, {}, {}};
  const int ground = m.Add("Sand", -1, {}, Surface::Rough);
  std::vector<std::vector<Vector3>> grid;
  std::vector<std::vector<Rgb>> colors;
  Dice dice(3);
  for (int i = 0; i <= 8; ++i) {
    std::vector<Vector3> row;
    std::vector<Rgb> rc;
    const float z = -20 + 5.0f * static_cast<float>(i);  // from the sea (-z) up to the dunes (+z)
    for (int j = 0; j <= 12; ++j) {
      const float x = -30 + 5.0f * static_cast<float>(j);
      // A steady slope from -3 at z = -20 through 0 at z = -5 to 5 at z = 20; the last three rows
      // are raised by up to 1.5 for uneven dunes.
      const float y = -3.0f + 0.2f * (z + 20) + (i > 5 ? dice.Range(0, 1.5f) : 0);
      row.push_back({x, y, z});
      // Rows 0 to 2 lie under water and are darker, rows 3 to 6 are dry sand, and the last two are
      // grass.
      rc.push_back(y < -0.3f ? Shade(kSand, 0.75f) : i > 6 ? kGrass : kSand);
    }
    grid.push_back(row);
    colors.push_back(rc);
  }
  m.Mesh(ground).Grid(grid, colors, {0, 1, 0}, {});
  return m;
}

ModelPlan Quay() {
  ModelPlan m{"harbour_quay", {}, {}, {}};
  const int quay = m.Add("Quay", -1, {}, Surface::Rough);
  // This reference points into the plan's node vector, so it must not be used after the next Add,
  // which may move the nodes. Finish drawing here before adding the sheds.
  MeshBuilder& q = m.Mesh(quay);
  // Spans y from -4 to 1, so the quay's top is at y = 1, the height the other parts stand on. The
  // berth side is at z = -7.
  q.Box({0, -1.5f, 0}, {60, 5, 14}, kConcrete);
  q.Box({0, 1.05f, -6.8f}, {60, 0.1f, 0.4f}, {0.85f, 0.75f, 0.15f});  // the painted edge
  for (int i = 0; i < 7; ++i) {
    const float x = -27 + 9.0f * static_cast<float>(i);
    q.Cylinder({x, 1, -6.2f}, {0, 1, 0}, 0.7f, 0.35f, 0.3f, 8, {0.2f, 0.2f, 0.22f});  // bollards
    q.Box({x + 4.5f, -1.0f, -7.1f}, {1.2f, 2.4f, 0.6f}, {0.12f, 0.12f, 0.12f});            // fenders
  }
  // The node sits on the quay's top, so heights in its mesh count from there: a wall 6 high is
  // centred at 3.
  const int sheds = m.Add("Warehouses", quay, {0, 1, 3}, Surface::Painted);
  for (int i = 0; i < 3; ++i) {
    const Rgb wall = i == 1 ? Rgb{0.62f, 0.30f, 0.22f} : Rgb{0.45f, 0.52f, 0.58f};
    m.Mesh(sheds).Box({-18 + 18.0f * static_cast<float>(i), 3, 1}, {14, 6, 8}, wall);
    // Starts at the wall top (6.8 - 0.8 = 6) and narrows to a tenth in z, giving a ridge along x;
    // the extra 0.4 makes eaves.
    m.Mesh(sheds).Wedge({-18 + 18.0f * static_cast<float>(i), 6.8f, 1}, {14.4f, 1.6f, 8.4f}, 1.0f, 0.1f, 0, Shade(wall, 0.7f));
  }
  const int crane = m.Add("Crane", quay, {20, 1, -3}, Surface::Metal);
  MeshBuilder& c = m.Mesh(crane);
  const Rgb yellow{0.9f, 0.7f, 0.1f};
  for (int k = 0; k < 4; ++k) c.Box({(k & 1) ? 2.0f : -2.0f, 6, (k & 2) ? 2.0f : -2.0f}, {0.5f, 12, 0.5f}, yellow);
  // Reaches from z = -14 to 6 in the crane's space, that is -17 to 3 on the quay, so it hangs 10
  // units out over the water.
  c.Box({0, 12.5f, -4}, {1.2f, 1.2f, 20}, yellow);
  c.Box({0, 11.0f, 4}, {3, 3, 3}, Shade(yellow, 0.8f));
  c.Box({0, 8.5f, -12}, {0.1f, 7, 0.1f}, {0.1f, 0.1f, 0.1f});
  const int lamps = m.Add("Lamps", quay, {}, Surface::Glow);
  // Uses the same x steps as the posts below; the posts end at y = 6, where the globes sit. Move
  // both together.
  for (int i = 0; i < 4; ++i) m.Mesh(lamps).Sphere({-24 + 16.0f * static_cast<float>(i), 6.2f, -4}, {0.35f, 0.35f, 0.35f}, 3, 6, {1.0f, 0.85f, 0.5f});
  const int posts = m.Add("LampPosts", quay, {}, Surface::Metal);
  for (int i = 0; i < 4; ++i) m.Mesh(posts).Cylinder({-24 + 16.0f * static_cast<float>(i), 1, -4}, {0, 1, 0}, 5, 0.12f, 0.1f, 6, {0.2f, 0.2f, 0.2f});
  // A node without a mesh: it only marks a position, 7 units off the quay's edge.
  m.Add("BerthPoint", quay, {0, 0, -14});
  return m;
}

ModelPlan CanalBlock() {
  ModelPlan m{"canal_block", {}, {}, {}};
  Dice dice(17);
  const int bank = m.Add("Embankment", -1, {}, Surface::Rough);
  m.Mesh(bank).Box({0, -1.2f, 0}, {40, 3.6f, 24}, Shade(kConcrete, 0.85f));
  m.Mesh(bank).Box({0, 0.7f, -11.6f}, {40, 0.4f, 0.8f}, kConcrete);  // railing kerb on the canal side
  const int houses = m.Add("Houses", bank, {}, Surface::Painted);
  const int windows = m.Add("Windows", bank, {}, Surface::Glow);
  const Rgb walls[] = {{0.78f, 0.55f, 0.38f}, {0.85f, 0.80f, 0.66f}, {0.60f, 0.32f, 0.26f}, {0.72f, 0.70f, 0.62f}, {0.55f, 0.60f, 0.62f}};
  // `x` is the left edge of the next house and moves on by each width, so the row has no set
  // number of houses.
  float x = -18;
  for (int i = 0; x < 18; ++i) {
    const float w = dice.Range(5, 8), h = dice.Range(8, 16), d = dice.Range(10, 16);
    const Rgb wall = walls[i % 5];
    // Deeper houses grow backwards: the front stays at z = -10, where the windows are placed, and
    // the foot at 0.6, the embankment's top.
    const Vector3 c = {x + w * 0.5f, 0.6f + h * 0.5f, -10 + d * 0.5f};
    m.Mesh(houses).Box(c, {w - 0.2f, h, d}, wall);
    m.Mesh(houses).Wedge({c.x, 0.6f + h + 1.2f, c.z}, {w, 2.4f, d}, 1.0f, 0.15f, 0, {0.45f, 0.22f, 0.16f});  // pitched roof
    // Whole storeys and columns only: a house 10 high and 6 wide gets 3 rows of 2 windows, centred
    // at heights 2.6, 5.8 and 9.
    for (int fl = 0; fl < static_cast<int>(h / 3.2f); ++fl)
      for (int col = 0; col < static_cast<int>(w / 2.2f); ++col) {
        const float wx = x + 1.2f + 2.2f * static_cast<float>(col), wy = 2.6f + 3.2f * static_cast<float>(fl);
        // Some windows are lit at night (the Glow surface), the others dark glass on the wall.
        if (dice.Next() < 0.4f) m.Mesh(windows).Box({wx, wy, -10.05f}, {1.0f, 1.4f, 0.1f}, {1.0f, 0.82f, 0.45f});
        else m.Mesh(houses).Box({wx, wy, -10.05f}, {1.0f, 1.4f, 0.1f}, {0.12f, 0.16f, 0.22f});
      }
    x += w;
  }
  return m;
}

ModelPlan Lighthouse() {
  ModelPlan m{"lighthouse", {}, {}, {}};
  const int rock = m.Add("Base", -1, {}, Surface::Rough);
  m.Mesh(rock).Cylinder({0, -3, 0}, {0, 1, 0}, 4, 7, 5.5f, 9, kRock);
  const int tower = m.Add("Tower", rock, {0, 1, 0}, Surface::Painted);
  for (int band = 0; band < 5; ++band) {
    // A band's top radius equals the next one's bottom radius (2.4 to 2.22, then 2.22 to 2.04), so
    // the tower tapers without steps. Five bands of 2.8 end at 14, where the gallery starts.
    const float y0 = 2.8f * static_cast<float>(band), r0 = 2.4f - 0.18f * static_cast<float>(band), r1 = r0 - 0.18f;
    m.Mesh(tower).Cylinder({0, y0, 0}, {0, 1, 0}, 2.8f, r0, r1, 14, band % 2 ? Rgb{0.80f, 0.12f, 0.10f} : Rgb{0.95f, 0.95f, 0.93f});
  }
  m.Mesh(tower).Cylinder({0, 14, 0}, {0, 1, 0}, 0.4f, 2.2f, 2.2f, 14, {0.2f, 0.2f, 0.2f});  // gallery
  m.Mesh(tower).Cylinder({0, 16.6f, 0}, {0, 1, 0}, 1.4f, 1.5f, 0.1f, 12, {0.75f, 0.1f, 0.08f});  // cap
  const int lamp = m.Add("Lamp", tower, {0, 15.5f, 0}, Surface::Glow);
  // Built around the node's own origin so it turns in place; it fills the space between the
  // gallery's top at 14.4 and the cap at 16.6.
  m.Mesh(lamp).Cylinder({0, -1.1f, 0}, {0, 1, 0}, 2.2f, 1.2f, 1.2f, 10, {1.0f, 0.95f, 0.7f});
  ClipPlan sweep{"Beacon", {}};
  TrackPlan t;
  t.node = lamp;
  // Quarter turns every 1.5 seconds make a full turn in 6. With only the first and last key, which
  // are the same orientation, the lamp would stand still.
  for (int k = 0; k <= 4; ++k) {
    t.times.push_back(static_cast<float>(k) * 1.5f);
    t.rotations.push_back(Quaternion::Euler(0, 90.0f * static_cast<float>(k), 0));
  }
  sweep.tracks.push_back(t);
  m.clips.push_back(sweep);
  return m;
}

// The origin is at mid-float, with 0.8 below it and 0.8 above; the mast ends at 2.8, inside the
// light.
ModelPlan Buoy(const char* name, Rgb paint) {
  ModelPlan m{name, {}, {}, {}};
  const int body = m.Add("Buoy", -1, {}, Surface::Painted);
  MeshBuilder& b = m.Mesh(body);
  b.Cylinder({0, -0.8f, 0}, {0, 1, 0}, 1.6f, 1.1f, 0.9f, 12, paint);
  b.Cylinder({0, 0.8f, 0}, {0, 1, 0}, 2.0f, 0.35f, 0.2f, 6, Shade(paint, 0.8f));
  b.Box({0, 1.1f, 0}, {1.2f, 0.2f, 0.2f}, Shade(paint, 0.8f));
  const int light = m.Add("Light", body, {0, 3.0f, 0}, Surface::Glow);
  m.Mesh(light).Sphere({0, 0, 0}, {0.3f, 0.3f, 0.3f}, 3, 6, Shade(paint, 1.3f));
  return m;
}

ModelPlan Gate() {
  ModelPlan m{"gate", {}, {}, {}};
  const int frame = m.Add("Frame", -1, {}, Surface::Painted);
  MeshBuilder& f = m.Mesh(frame);
  const Rgb orange{0.95f, 0.45f, 0.08f}, white{0.95f, 0.95f, 0.95f};
  for (float x : {-9.0f, 9.0f}) {
    f.Cylinder({x, -2, 0}, {0, 1, 0}, 2.2f, 1.4f, 1.2f, 10, orange);  // floats
    // Five segments of 1.6 climb from the float's top at 0.2 to 8.2, just inside the crossbar,
    // whose underside is at 8.1.
    for (int s = 0; s < 5; ++s) f.Cylinder({x, 0.2f + 1.6f * static_cast<float>(s), 0}, {0, 1, 0}, 1.6f, 0.45f, 0.45f, 8, s % 2 ? white : orange);
  }
  f.Box({0, 8.6f, 0}, {19, 1.0f, 0.5f}, orange);
  const int banner = m.Add("Banner", frame, {0, 7.4f, 0}, Surface::Glow);
  for (int k = 0; k < 8; ++k) m.Mesh(banner).Box({-7.0f + 2.0f * static_cast<float>(k), 0, 0}, {1.6f, 1.2f, 0.2f}, k % 2 ? white : Rgb{0.2f, 0.9f, 0.4f});
  // A bare marker midway between the posts, at the height of the model's origin.
  m.Add("PassPoint", frame, {0, 0, 0});
  return m;
}

}  // namespace

// The two buoys share a builder and differ only in model name and paint.
std::vector<ModelPlan> MakePlaces() {
  return {Island(), Rock(), Beach(), Quay(), CanalBlock(), Lighthouse(), Buoy("buoy_red", {0.85f, 0.12f, 0.10f}),
          Buoy("buoy_yellow", {0.95f, 0.80f, 0.10f}), Gate()};
}

}  // namespace model_maker
