#include "Vessels.h"

#include <cmath>
#include <string>

#include "HullLoft.h"

namespace model_maker {
namespace {

// The designs fill this by position, so the field order matters: to give raise, a row must also
// spell out aft, as in {9.5f, 1.5f, 3, 8, false, 1.6f}. gunLength is in world units and is not
// multiplied by size.
struct TurretPlan {
  float z;          // along the hull, world units from amidships
  float size = 1;   // scale of the house
  int barrels = 2;
  float gunLength = 5;
  bool aft = false;  // faces the stern at rest
  float raise = 0;   // superfiring: stands this much higher
};
struct BlockPlan {
  // centre.y is the height of the block's underside above the deck, not of its middle; AddBlock
  // adds half of size.y. To stack a block, set its centre.y to the total height of those below, as
  // the battleship does with 0, 2.6 and 5.0 over blocks 2.6 and 2.4 high.
  Vector3 centre, size;  // on deck: y from the deck
  float taper = 0.85f;
};
struct FunnelPlan {
  // height counts from the deck even where a block stands at the same z, so a funnel inside the
  // house must be taller than the house to show.
  float z, radius, height, rake = 8;  // rake in degrees, leaning aft
};
struct MastPlan {
  // height counts from the deck as well: the battleship's 12-unit mast at z = 4.5 rises through
  // the blocks around it.
  float z, height;
  bool radar = true;
};

struct ShipDesign {
  // Also becomes the file name of the written model, so it must differ from the name of every
  // other model.
  std::string name;
  HullShape hull;
  Rgb house{0.70f, 0.72f, 0.74f};
  Rgb gun{0.38f, 0.40f, 0.42f};
  std::vector<TurretPlan> turrets;
  std::vector<BlockPlan> blocks;
  std::vector<FunnelPlan> funnels;
  std::vector<MastPlan> masts;
  int launchers = 0;     // missile cells amidships
  // Place of the first row of cells; further rows follow towards the bow. It is read only when
  // launchers is above zero.
  float launcherZ = 0;
  int stripes = 0;       // hull bands that mark a class (enemy red, ally green ...)
  Rgb stripe{0.8f, 0.1f, 0.1f};
};

constexpr Rgb kWindow{0.10f, 0.14f, 0.20f};

// A turret: the house turns about Y ("TurretN"), the guns pitch about X ("Barrel"), shots leave
// from "Muzzle" at the tip of the middle gun.
void AddTurret(ModelPlan& m, int hull, const ShipDesign& d, const TurretPlan& t, int number) {
  const float deck = DeckHeightAt(d.hull, t.z) + t.raise;
  const int turret = m.Add("Turret" + std::to_string(number), hull, {0, deck, t.z});
  // Turning the whole node carries the guns and the muzzle round with it, so everything below is
  // built facing +Z for fore and aft turrets alike.
  if (t.aft) m.nodes[static_cast<std::size_t>(turret)].rotation = Quaternion::Euler(0, 180, 0);
  const float s = t.size;
  MeshBuilder& house = m.Mesh(turret);
  // The node already stands at the raised height, so the pedestal hangs below it: with raise 1.6
  // the box is centred at -0.8 and reaches from the house down to the deck.
  if (t.raise > 0) house.Box({0, -t.raise * 0.5f, 0}, {s * 2.0f, t.raise, s * 2.0f}, Shade(d.house, 0.85f));
  house.Cylinder({0, 0, 0}, {0, 1, 0}, s * 0.4f, s * 1.5f, s * 1.45f, 12, Shade(d.gun, 1.1f));
  house.Wedge({0, s * 0.75f, -s * 0.1f}, {s * 2.4f, s * 0.7f, s * 2.6f}, 0.85f, 0.7f, -s * 0.2f, d.gun);
  // Every turret uses the same names for its Barrel and Muzzle, so they can be told apart only
  // through their parent, the numbered turret.
  const int barrel = m.Add("Barrel", turret, {0, s * 0.8f, s * 1.1f}, Surface::Metal);
  MeshBuilder& guns = m.Mesh(barrel);
  const float spread = s * 0.55f;
  for (int b = 0; b < t.barrels; ++b) {
    // Centres the row of guns on x = 0. Three guns at size 1.5 have a spread of 0.825 and stand at
    // -0.825, 0 and 0.825; two guns at size 1 stand at -0.275 and 0.275.
    const float x = (static_cast<float>(b) - static_cast<float>(t.barrels - 1) * 0.5f) * spread;
    guns.Cylinder({x, 0, 0}, {0, 0, 1}, t.gunLength, s * 0.17f, s * 0.12f, 8, Shade(d.gun, 0.8f));
    guns.Cylinder({x, 0, t.gunLength - s * 0.4f}, {0, 0, 1}, s * 0.4f, s * 0.16f, s * 0.16f, 8, Shade(d.gun, 0.65f));
  }
  guns.Box({0, 0, s * 0.2f}, {spread * static_cast<float>(t.barrels) + s * 0.2f, s * 0.45f, s * 0.6f}, Shade(d.gun, 0.9f));
  // Stays on the centre line just beyond the tips, so with two guns it lies between them. As a
  // child of Barrel it follows both the turn and the pitch.
  m.Add("Muzzle", barrel, {0, 0, t.gunLength + 0.2f});
}

void AddFunnel(ModelPlan& m, int hull, const ShipDesign& d, const FunnelPlan& f, int number) {
  const float deck = DeckHeightAt(d.hull, f.z);
  // The first funnel has no number and the second is Funnel2; masts follow the same rule, while
  // turrets are numbered from Turret1.
  const int node = m.Add(number == 1 ? "Funnel" : "Funnel" + std::to_string(number), hull, {0, deck, f.z});
  // The negative angle about X tips the top towards -Z, the stern. SmokePoint is a child of this
  // node and leans with it.
  m.nodes[static_cast<std::size_t>(node)].rotation = Quaternion::Euler(-f.rake, 0, 0);
  MeshBuilder& mesh = m.Mesh(node);
  // An oval stack: a cylinder squashed along the beam, with a black cap band.
  MeshBuilder stack;
  stack.Cylinder({0, 0, 0}, {0, 1, 0}, f.height * 0.85f, f.radius, f.radius * 0.92f, 14, Shade(d.house, 0.95f));
  stack.Cylinder({0, f.height * 0.85f, 0}, {0, 1, 0}, f.height * 0.15f, f.radius * 0.92f, f.radius * 0.9f, 14, {0.1f, 0.1f, 0.1f});
  // positions is a flat list of x, y, z, so every third value from 0 is an x. The squash works
  // about x = 0, which is why the stack is built on its own axis in a separate builder; a radius
  // of 1.4 becomes a half width of 0.98.
  for (std::size_t v = 0; v < stack.positions.size() / 3; ++v) stack.positions[v * 3] *= 0.7f;
  mesh.Append(stack, {});
  m.Add("SmokePoint", node, {0, f.height + 0.3f, 0});
}

void AddMast(ModelPlan& m, int hull, const ShipDesign& d, const MastPlan& s, int number) {
  const float deck = DeckHeightAt(d.hull, s.z);
  const int mast = m.Add(number == 1 ? "Mast" : "Mast" + std::to_string(number), hull, {0, deck, s.z}, Surface::Metal);
  MeshBuilder& mesh = m.Mesh(mast);
  mesh.Cylinder({0, 0, 0}, {0, 1, 0}, s.height, 0.22f, 0.08f, 6, Shade(d.house, 0.6f));
  mesh.Box({0, s.height * 0.7f, 0}, {3.2f, 0.12f, 0.12f}, Shade(d.house, 0.6f));  // yardarm
  mesh.Cylinder({-0.9f, 0, 1.2f}, Vector3{0.3f, 1, -0.4f}.normalized(), s.height * 0.7f, 0.1f, 0.06f, 5, Shade(d.house, 0.6f));
  mesh.Cylinder({0.9f, 0, 1.2f}, Vector3{-0.3f, 1, -0.4f}.normalized(), s.height * 0.7f, 0.1f, 0.06f, 5, Shade(d.house, 0.6f));
  if (!s.radar) return;
  // The dish takes its mast's number, not a count of dishes: the freighter's first mast has no
  // radar, so its only dish is RadarDish2. BuildShip finds the dishes by the start of this name,
  // so a new name here must be changed there too.
  const int dish = m.Add(number == 1 ? "RadarDish" : "RadarDish" + std::to_string(number), mast, {0, s.height * 0.85f, 0}, Surface::Metal);
  MeshBuilder& r = m.Mesh(dish);
  r.Box({0, 0.35f, 0}, {2.6f, 0.5f, 0.12f}, {0.82f, 0.84f, 0.86f});
  r.Cylinder({0, 0, 0}, {0, 1, 0}, 0.3f, 0.12f, 0.12f, 6, {0.3f, 0.3f, 0.3f});
}

void AddBlock(MeshBuilder& mesh, const ShipDesign& d, const BlockPlan& b, float baseY) {
  const Vector3 c = {b.centre.x, baseY + b.centre.y + b.size.y * 0.5f, b.centre.z};
  mesh.Wedge(c, b.size, b.taper, b.taper, 0, d.house);
  // A band of windows along the front and the sides near the top.
  const float wy = c.y + b.size.y * 0.28f;
  // The factor 0.5 + 0.5 * taper lies halfway between the full size and the tapered one. For a
  // depth of 10 and a taper of 0.85 the strip is centred at 5 * 0.925 + 0.02 = 4.645 ahead of the
  // block's middle.
  mesh.Box({c.x, wy, c.z + b.size.z * 0.5f * (0.5f + 0.5f * b.taper) + 0.02f}, {b.size.x * b.taper * 0.85f, b.size.y * 0.14f, 0.06f}, kWindow);
  // One box runs right through the block and shows on both sides, because it is 0.06 wider than
  // the block's middle width.
  mesh.Box({c.x, wy, c.z}, {b.size.x * (0.5f + 0.5f * b.taper) + 0.06f, b.size.y * 0.12f, b.size.z * b.taper * 0.7f}, kWindow);
}

ModelPlan BuildShip(const ShipDesign& d) {
  ModelPlan m;
  m.name = d.name;
  const int hull = m.Add("Hull", -1, {});
  LoftHull(m.Mesh(hull), d.hull);
  MeshBuilder& hm = m.Mesh(hull);
  // Each further band sits 0.035 of the length nearer the stern: on the 44-unit destroyer they are
  // at z = 13.2 and 11.66. A band covers 0.35 to 0.85 of the deck height there.
  for (int s = 0; s < d.stripes; ++s) {
    // Class bands painted round the bow.
    const float z = d.hull.length * (0.30f - 0.035f * static_cast<float>(s));
    const float half = HalfBreadthAt(d.hull, z);
    const float y = DeckHeightAt(d.hull, z) * 0.6f;
    hm.Box({half * 0.98f, y, z}, {0.08f, DeckHeightAt(d.hull, z) * 0.5f, 0.9f}, d.stripe);
    hm.Box({-half * 0.98f, y, z}, {0.08f, DeckHeightAt(d.hull, z) * 0.5f, 0.9f}, d.stripe);
  }
  if (!d.blocks.empty()) {
    const int sup = m.Add("Superstructure", hull, {});
    // All blocks share one mesh and node, but each takes the deck height at its own centre, so a
    // stacked block does not take its base from the block below.
    for (const BlockPlan& b : d.blocks) AddBlock(m.Mesh(sup), d, b, DeckHeightAt(d.hull, b.centre.z));
  }
  int n = 1;
  for (const TurretPlan& t : d.turrets) AddTurret(m, hull, d, t, n++);
  n = 1;
  for (const FunnelPlan& f : d.funnels) AddFunnel(m, hull, d, f, n++);
  n = 1;
  for (const MastPlan& s : d.masts) AddMast(m, hull, d, s, n++);
  if (d.launchers > 0) {
    const int launcher = m.Add("MissileLauncher", hull, {0, DeckHeightAt(d.hull, d.launcherZ), d.launcherZ}, Surface::Metal);
    MeshBuilder& l = m.Mesh(launcher);
    // Rows are rounded up and always filled, so an odd count draws one cell more: 3 launchers give
    // 2 rows and 4 cells. The frigate's 8 give 4 rows.
    const int cols = 2, rows = (d.launchers + 1) / 2;
    for (int r = 0; r < rows; ++r)
      for (int c = 0; c < cols; ++c)
        l.Box({(static_cast<float>(c) - 0.5f) * 1.1f, 0.3f, static_cast<float>(r) * 1.1f}, {1.0f, 0.6f, 1.0f}, Shade(d.gun, 0.9f));
    m.Add("MissilePoint", launcher, {0, 1.0f, static_cast<float>(rows) * 0.5f});
  }
  // Where the wake leaves the stern and the bow wave meets the stem, at the waterline.
  m.Add("WakePoint", hull, {0, 0, -d.hull.length * 0.5f});
  m.Add("BowPoint", hull, {0, 0, d.hull.length * 0.5f});
  // The radar turns: a looping clip the scene starts with {"clip": "Radar", "loop": true}.
  ClipPlan radar{"Radar", {}};
  // Runs after the masts are added, since it searches the finished node list. The position in that
  // list is the index the track needs.
  for (std::size_t i = 0; i < m.nodes.size(); ++i)
    if (m.nodes[i].name.rfind("RadarDish", 0) == 0) {
      TrackPlan t;
      t.node = static_cast<int>(i);
      // Quarter-turn keys are needed because a rotation blended between two quaternions takes the
      // short way round: keys at 0 and 360 degrees alone are the same pose and would not turn. The
      // last key matches the first, so the loop has no jump.
      for (int k = 0; k <= 4; ++k) {
        t.times.push_back(static_cast<float>(k));
        t.rotations.push_back(Quaternion::Euler(0, 90.0f * static_cast<float>(k), 0));
      }
      radar.tracks.push_back(t);
    }
  if (!radar.tracks.empty()) m.clips.push_back(radar);
  return m;
}

ModelPlan BuildSubmarine() {
  ModelPlan m;
  m.name = "player_submarine";
  const int hull = m.Add("Hull", -1, {});
  MeshBuilder& h = m.Mesh(hull);
  // A spindle of revolution: a blunt bow, a long parallel body, a tapering tail.
  const float length = 48, radius = 3.2f;
  std::vector<std::vector<Vector3>> grid;
  std::vector<std::vector<Rgb>> colors;
  const int stations = 30, sides = 18;
  for (int i = 0; i <= stations; ++i) {
    const float t = static_cast<float>(i) / static_cast<float>(stations);
    const float z = (t - 0.5f) * length;
    // Full radius holds from t = 0.4 to 0.85, with t = 0 at the stern, and both end curves meet it
    // there without a step. The bow is a quarter ellipse that closes to zero at t = 1; the max
    // keeps rounding from handing sqrt a negative number. The tail narrows to 0.12 of the radius,
    // 0.384, and at t = 0.2 it is about 2.24.
    float r = radius;
    if (t > 0.85f) r *= std::sqrt(std::max(0.0f, 1.0f - std::pow((t - 0.85f) / 0.15f, 2.0f)));
    else if (t < 0.4f) r *= 0.12f + 0.88f * std::pow(t / 0.4f, 0.6f);
    std::vector<Vector3> row;
    std::vector<Rgb> rc;
    // Runs to sides inclusive, giving 19 points, so the last point falls back on the first and
    // closes the ring.
    for (int j = 0; j <= sides; ++j) {
      const float a = 6.2831853f * static_cast<float>(j) / static_cast<float>(sides);
      // The axis lies 0.6 below the waterline and the section is slightly flattened, so the hull's
      // top is at y = 2.44. The fittings on the axis below use the same -0.6.
      const Vector3 p = {r * std::sin(a), -0.6f + r * std::cos(a) * 0.95f, z};
      row.push_back(p);
      rc.push_back(p.y < -0.9f ? Rgb{0.12f, 0.13f, 0.14f} : Rgb{0.16f, 0.18f, 0.20f});
    }
    grid.push_back(row);
    colors.push_back(rc);
  }
  h.Grid(grid, colors, {}, {0, -0.6f, 0});
  // The sail (conning tower) and its planes, the tail planes and the screw.
  const int sail = m.Add("Sail", hull, {0, 2.2f, 6}, Surface::Painted);
  // The underside reaches 0.1 below the node, to y = 2.1, which sinks it into the hull's top at
  // 2.44 and leaves no gap. The roof is at 3.7 in the sail's frame, where the periscope starts.
  m.Mesh(sail).Wedge({0, 1.8f, 0}, {2.2f, 3.8f, 7.0f}, 0.8f, 0.75f, -0.6f, {0.18f, 0.20f, 0.22f});
  m.Mesh(sail).Cylinder({0, 3.7f, -1.2f}, {0, 1, 0}, 2.2f, 0.14f, 0.1f, 6, {0.3f, 0.3f, 0.3f});  // periscope
  // Marks the top of the periscope tube: 3.7 + 2.2 = 5.9. Move it along with the cylinder above.
  m.Add("Periscope", sail, {0, 5.9f, -1.2f});
  const int sailPlanes = m.Add("SailPlanes", sail, {0, 2.4f, 0.8f}, Surface::Painted);
  m.Mesh(sailPlanes).Box({0, 0, 0}, {6.5f, 0.18f, 1.5f}, {0.20f, 0.22f, 0.24f});
  const int sternPlanes = m.Add("DivingPlanes", hull, {0, -0.6f, -length * 0.4f}, Surface::Painted);
  m.Mesh(sternPlanes).Box({0, 0, 0}, {8.5f, 0.2f, 2.0f}, {0.20f, 0.22f, 0.24f});
  m.Mesh(sternPlanes).Box({0, 0, 0}, {0.2f, 6.5f, 2.0f}, {0.20f, 0.22f, 0.24f});
  const int screw = m.Add("Propeller", hull, {0, -0.6f, -length * 0.5f - 0.6f}, Surface::Metal);
  for (int b = 0; b < 5; ++b)
    m.Mesh(screw).Box({0, 0, 0}, {0.3f, 2.6f, 0.12f}, {0.55f, 0.45f, 0.25f}, Quaternion::Euler(20, 0, 72.0f * static_cast<float>(b)));
  const int tube = m.Add("TorpedoTube", hull, {0, -0.6f, length * 0.5f - 1.0f});
  // Lies at z = 24.5 on the hull, half a unit ahead of the bow at 24, so that shots start clear of
  // the mesh.
  m.Add("Muzzle", tube, {0, 0, 1.5f});
  m.Add("WakePoint", hull, {0, 0, -length * 0.5f});
  m.Add("BowPoint", hull, {0, 0, length * 0.5f});
  // The planes dive and rise, the screw turns.
  ClipPlan dive{"Dive", {}};
  TrackPlan planes;
  planes.node = sternPlanes;
  planes.times = {0, 1};
  planes.rotations = {Quaternion::identity(), Quaternion::Euler(18, 0, 0)};
  // Copies the keys and then changes only the node, so both sets of planes move in step from level
  // to 18 degrees.
  TrackPlan sailTrack = planes;
  sailTrack.node = sailPlanes;
  dive.tracks = {planes, sailTrack};
  ClipPlan spin{"Propeller", {}};
  TrackPlan s;
  s.node = screw;
  for (int k = 0; k <= 4; ++k) {
    // Quarter turns again, for the reason given at the radar clip, but four times as fast: one
    // turn per unit of time.
    s.times.push_back(static_cast<float>(k) * 0.25f);
    s.rotations.push_back(Quaternion::Euler(0, 0, 90.0f * static_cast<float>(k)));
  }
  spin.tracks = {s};
  m.clips = {dive, spin};
  return m;
}

}  // namespace

std::vector<ModelPlan> MakeVessels() {
  std::vector<ModelPlan> out;
  const Rgb navyGrey{0.45f, 0.49f, 0.53f}, enemy{0.28f, 0.26f, 0.25f};

  // The player's battleship: long, three big turrets, a tower bridge, two funnels.
  ShipDesign bb{"player_battleship", {}};
  bb.hull = {72, 11, 3.6f, 2.8f, 1.6f, 0.64f, 0.72f, 3.2f, 0, navyGrey};
  bb.turrets = {{18, 1.5f, 3, 8}, {9.5f, 1.5f, 3, 8, false, 1.6f}, {-20, 1.5f, 3, 8, true}};
  bb.blocks = {{{0, 0, 1}, {7, 2.6f, 10}}, {{0, 2.6f, 2.5f}, {5, 2.4f, 5}}, {{0, 5.0f, 3.2f}, {3, 2.2f, 2.6f}}, {{0, 0, -11}, {5, 1.8f, 4}}};
  bb.funnels = {{-1.5f, 1.4f, 5.5f}, {-6.5f, 1.4f, 5.0f}};
  bb.masts = {{4.5f, 12}};
  out.push_back(BuildShip(bb));

  // The fast cruiser: slim, a sharp raked bow, two twin turrets forward, one tall funnel.
  ShipDesign cr{"player_cruiser", {}};
  cr.hull = {58, 7.2f, 2.6f, 2.4f, 2.0f, 0.55f, 0.55f, 2.4f, 0, {0.56f, 0.60f, 0.64f}};
  cr.house = {0.80f, 0.82f, 0.84f};
  cr.turrets = {{14, 1.0f, 2, 5.5f}, {7.5f, 1.0f, 2, 5.5f, false, 1.2f}};
  cr.blocks = {{{0, 0, 1}, {5, 2.4f, 7}}, {{0, 2.4f, 1.8f}, {3.6f, 2.2f, 3.6f}}};
  cr.funnels = {{-5, 1.3f, 7.5f, 14}};
  cr.masts = {{3, 14}, {-14, 8, false}};
  out.push_back(BuildShip(cr));

  // The missile frigate: a stealthy angular house, missile cells, one small gun, no funnel.
  ShipDesign fr{"player_frigate", {}};
  fr.hull = {52, 8, 2.6f, 3.0f, 0.9f, 0.6f, 0.85f, 2.8f, 0, {0.52f, 0.55f, 0.58f}};
  fr.house = {0.60f, 0.63f, 0.66f};
  fr.turrets = {{17, 0.8f, 1, 4.5f}};
  fr.blocks = {{{0, 0, 0}, {7, 4.2f, 16}, 0.6f}, {{0, 4.2f, 2}, {4, 3.2f, 5}, 0.55f}};
  fr.masts = {{1.5f, 8}};
  fr.launchers = 8;
  fr.launcherZ = 10;
  out.push_back(BuildShip(fr));

  // The monitor: short, very broad, one huge twin turret forward and a squat house aft.
  ShipDesign mo{"player_monitor", {}};
  mo.hull = {46, 14, 3.0f, 1.6f, 0.5f, 0.7f, 0.9f, 4.0f, 0, {0.40f, 0.44f, 0.38f}};
  mo.house = {0.55f, 0.58f, 0.50f};
  mo.gun = {0.32f, 0.34f, 0.30f};
  mo.turrets = {{8, 2.4f, 2, 11}};
  mo.blocks = {{{0, 0, -9}, {8, 3.0f, 8}}, {{0, 3.0f, -9}, {4, 2.4f, 3.6f}}};
  mo.funnels = {{-15, 1.6f, 4.0f, 0}};
  mo.masts = {{-6, 9}};
  out.push_back(BuildShip(mo));

  out.push_back(BuildSubmarine());

  // Enemies wear dark grey with red bands; size and turret count tell the classes apart.
  ShipDesign gb{"enemy_gunboat", {}};
  gb.hull = {22, 5, 1.4f, 1.5f, 0.8f, 0.6f, 0.8f, 2.5f, 0, enemy};
  gb.house = {0.40f, 0.38f, 0.36f};
  gb.turrets = {{6, 0.6f, 1, 3}};
  gb.blocks = {{{0, 0, -1.5f}, {3.2f, 1.8f, 4.5f}}};
  gb.masts = {{-1, 5}};
  gb.stripes = 1;
  out.push_back(BuildShip(gb));

  ShipDesign dd{"enemy_destroyer", {}};
  dd.hull = {44, 5.6f, 2.0f, 2.0f, 1.4f, 0.58f, 0.6f, 2.4f, 0, enemy};
  dd.house = {0.42f, 0.40f, 0.38f};
  dd.turrets = {{12, 0.8f, 1, 4}, {-14, 0.8f, 1, 4, true}};
  dd.blocks = {{{0, 0, 4}, {4, 2.2f, 6}}, {{0, 2.2f, 4.5f}, {3, 1.6f, 3}}};
  dd.funnels = {{-2, 1.0f, 4.0f}, {-6, 1.0f, 4.0f}};
  dd.masts = {{1.5f, 9}};
  dd.launchers = 2;
  dd.launcherZ = -9;
  dd.stripes = 2;
  out.push_back(BuildShip(dd));

  ShipDesign ec{"enemy_cruiser", {}};
  ec.hull = {60, 8, 2.8f, 2.5f, 1.3f, 0.6f, 0.7f, 2.8f, 0, enemy};
  ec.house = {0.44f, 0.42f, 0.40f};
  ec.turrets = {{16, 1.1f, 2, 6}, {-17, 1.1f, 2, 6, true}, {-10, 1.1f, 2, 6, true, 1.3f}};
  ec.blocks = {{{0, 0, 3}, {5.5f, 2.6f, 9}}, {{0, 2.6f, 4}, {4, 2.4f, 4}}};
  ec.funnels = {{-2.5f, 1.3f, 5.0f}};
  ec.masts = {{6.5f, 12}};
  ec.stripes = 2;
  out.push_back(BuildShip(ec));

  ShipDesign fl{"enemy_flagship", {}};
  fl.hull = {84, 12.5f, 4.0f, 3.2f, 1.8f, 0.64f, 0.75f, 3.2f, 0, {0.22f, 0.21f, 0.21f}};
  fl.house = {0.36f, 0.34f, 0.33f};
  fl.turrets = {{24, 1.7f, 3, 9}, {14, 1.7f, 3, 9, false, 1.8f}, {-24, 1.7f, 3, 9, true}, {-14, 1.7f, 3, 9, true, 1.8f}};
  fl.blocks = {{{0, 0, 2}, {8, 3, 12}}, {{0, 3, 3.5f}, {6, 3, 6}}, {{0, 6, 4}, {3.6f, 4, 3}}};
  fl.funnels = {{-3, 1.8f, 6.5f}};
  fl.masts = {{6.5f, 16}, {-7, 10}};
  fl.launchers = 4;
  fl.launcherZ = -4;
  fl.stripes = 3;
  fl.stripe = {0.85f, 0.65f, 0.1f};
  out.push_back(BuildShip(fl));

  // The ally to escort: a freighter, white house aft, green bands, cargo holds and derricks.
  ShipDesign al{"ally_freighter", {}};
  al.hull = {56, 9, 3.0f, 2.4f, 1.0f, 0.7f, 0.85f, 4.0f, 0, {0.20f, 0.34f, 0.24f}};
  al.hull.deck = {0.36f, 0.30f, 0.26f};
  al.house = {0.92f, 0.92f, 0.90f};
  al.blocks = {{{0, 0, -18}, {8, 3, 8}}, {{0, 3, -18}, {6.5f, 2.6f, 6}}, {{0, 0, 12}, {6, 1.2f, 8}, 0.95f}, {{0, 0, 0}, {6, 1.2f, 8}, 0.95f}};
  al.funnels = {{-23, 1.5f, 4.0f, 4}};
  al.masts = {{6, 10, false}, {18, 9}};
  al.stripes = 2;
  al.stripe = {0.1f, 0.75f, 0.3f};
  out.push_back(BuildShip(al));

  // The city's craft, which carry the player through the docks and canals. The water bus: a long
  // boxy launch under a glass saloon, the canal's commuter boat.
  ShipDesign wb{"city_water_bus", {}};
  wb.hull = {18, 4.6f, 0.9f, 1.0f, 0.3f, 0.75f, 0.85f, 4.5f, 0, {0.90f, 0.88f, 0.80f}};
  wb.hull.bottom = {0.12f, 0.30f, 0.55f};
  wb.hull.deck = {0.55f, 0.45f, 0.32f};
  wb.house = {0.20f, 0.45f, 0.70f};
  wb.blocks = {{{0, 0, -0.5f}, {3.8f, 2.0f, 12}, 0.95f}, {{0, 2.0f, -0.5f}, {3.9f, 0.25f, 12.4f}, 1.0f}};
  wb.masts = {{5.5f, 2.5f, false}};
  wb.stripes = 1;
  wb.stripe = {0.95f, 0.75f, 0.10f};
  out.push_back(BuildShip(wb));

  // The water limousine: a low, long varnished launch with a short cabin aft, for guests.
  ShipDesign wl{"city_water_limousine", {}};
  wl.hull = {13, 3.0f, 0.7f, 0.9f, 0.5f, 0.55f, 0.7f, 2.5f, 0, {0.42f, 0.22f, 0.12f}};
  wl.hull.bottom = {0.12f, 0.10f, 0.10f};
  wl.hull.deck = {0.62f, 0.40f, 0.22f};
  wl.house = {0.12f, 0.12f, 0.14f};
  wl.blocks = {{{0, 0, -1.5f}, {2.4f, 1.1f, 5}, 0.8f}};
  wl.stripes = 1;
  wl.stripe = {0.85f, 0.70f, 0.30f};
  out.push_back(BuildShip(wl));

  // The amphibious car: a small, high-sided tub with a car's cabin and a windscreen.
  ShipDesign ac{"city_amphibious_car", {}};
  ac.hull = {6, 2.4f, 0.6f, 0.9f, 0.2f, 0.6f, 0.9f, 6.0f, 0, {0.80f, 0.16f, 0.12f}};
  ac.hull.bottom = {0.15f, 0.15f, 0.15f};
  ac.hull.deck = {0.80f, 0.16f, 0.12f};
  ac.house = {0.85f, 0.85f, 0.88f};
  ac.blocks = {{{0, 0, -0.6f}, {2.0f, 0.9f, 2.6f}, 0.75f}};
  ModelPlan car = BuildShip(ac);
  MeshBuilder& body = car.Mesh(0);
  for (float side : {-1.0f, 1.0f})
    for (float z : {-1.6f, 1.6f}) body.Cylinder({side * 1.2f, 0.15f, z}, {side, 0, 0}, 0.35f, 0.5f, 0.5f, 12, {0.08f, 0.08f, 0.08f});
  out.push_back(car);
  return out;
}

}  // namespace model_maker
