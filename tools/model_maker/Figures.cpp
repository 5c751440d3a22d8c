/*
 * Builds three figures out of simple solids: a robot, a soldier and a gun emplacement. Each
 * builder fills a ModelPlan with nodes placed relative to their parents, coloured meshes and, for
 * the two humanoids, key-framed clips. The humanoids share BuildHumanoid, which returns a Rig
 * mapping bone names to node indices; the builders use it to hang on equipment and to aim
 * animation tracks. Up is +y, forward is +z and the right side is +x.
 */
#include "Figures.h"

#include <cmath>
#include <map>
#include <string>

namespace model_maker {
namespace {

struct Palette {
  Rgb armour, accent, joint, visor;
};

// The bones of a humanoid rig, named as engine/anim/HumanBodyBones names them, at `scale` of a
// 10-unit robot; each bone carries its plate (or the soldier's cloth) as its own mesh.
struct Rig {
  std::map<std::string, int> bone;
  // at throws on a misspelt bone name, so a typing error stops the tool instead of animating the
  // wrong node.
  int operator[](const std::string& name) const { return bone.at(name); }
};

// Builds the skeleton first and the meshes second. s scales both offsets and sizes, while robot
// only chooses the surface.
Rig BuildHumanoid(ModelPlan& m, float s, const Palette& p, bool robot) {
  Rig r;
  const auto add = [&](const std::string& name, const std::string& parent, Vector3 at) {
    // The parent is looked up by name, so it must have been added before its children; an empty
    // parent name makes a root.
    const int node = m.Add(name, parent.empty() ? -1 : r[parent], at * s, robot ? Surface::Painted : Surface::Rough);
    r.bone[name] = node;
    // Only bones added here become joints. Equipment that the builders add later through m.Add
    // does not.
    m.joints.push_back(node);
    return node;
  };
  // Chosen to suit the leg offsets: 5.4 - 0.3 - 2.3 - 2.3 - 0.5 = 0 puts the toes at ground level.
  // Change them together.
  const float hipHeight = 5.4f;
  add("Hips", "", {0, hipHeight, 0});
  add("Spine", "Hips", {0, 0.9f, 0});
  add("Chest", "Spine", {0, 1.2f, 0});
  add("Neck", "Chest", {0, 1.7f, 0});
  add("Head", "Neck", {0, 0.45f, 0});
  for (int side = 0; side < 2; ++side) {
    const std::string n = side ? "Right" : "Left";
    const float x = side ? 1.0f : -1.0f;
    add(n + "Shoulder", "Chest", {x * 1.0f, 1.3f, 0});
    add(n + "UpperArm", n + "Shoulder", {x * 0.9f, 0, 0});
    add(n + "LowerArm", n + "UpperArm", {0, -1.8f, 0});
    add(n + "Hand", n + "LowerArm", {0, -1.6f, 0});
    add(n + "UpperLeg", "Hips", {x * 0.75f, -0.3f, 0});
    add(n + "LowerLeg", n + "UpperLeg", {0, -2.3f, 0});
    add(n + "Foot", n + "LowerLeg", {0, -2.3f, 0});
    add(n + "Toes", n + "Foot", {0, -0.5f, 0.6f});
  }
  const auto mesh = [&](const std::string& b) -> MeshBuilder& { return m.Mesh(r[b]); };
  const float k = s;
  // Pelvis, belly, chest: stacked plates; the chest is the widest, like a ship's superstructure.
  mesh("Hips").Wedge(Vector3{0, 0, 0} * k, Vector3{2.2f, 1.0f, 1.4f} * k, 1.1f, 1.0f, 0, p.armour);
  mesh("Spine").Box(Vector3{0, 0.6f, 0} * k, Vector3{1.6f, 1.2f, 1.1f} * k, p.joint);
  // The two factors 1.25 and 1.1 are ratios and stay unscaled; the last number is a length and
  // needs k, or the soldier's chest would be out of shape.
  mesh("Chest").Wedge(Vector3{0, 0.9f, 0.05f} * k, Vector3{2.4f, 1.8f, 1.6f} * k, 1.25f, 1.1f, 0.05f * k, p.armour);
  mesh("Chest").Box(Vector3{0, 1.1f, 0.86f} * k, Vector3{1.2f, 0.6f, 0.12f} * k, p.accent);
  // The direction is a unit vector and is not scaled; length and radii are.
  mesh("Neck").Cylinder({0, 0, 0}, {0, 1, 0}, 0.45f * k, 0.3f * k, 0.28f * k, 8, p.joint);
  mesh("Head").Wedge(Vector3{0, 0.42f, 0} * k, Vector3{0.9f, 0.8f, 0.95f} * k, 0.85f, 0.9f, 0, p.armour);
  mesh("Head").Box(Vector3{0, 0.5f, 0.47f} * k, Vector3{0.7f, 0.18f, 0.06f} * k, p.visor);
  for (int side = 0; side < 2; ++side) {
    const std::string n = side ? "Right" : "Left";
    const float x = side ? 1.0f : -1.0f;
    mesh(n + "Shoulder").Sphere({0, 0, 0}, Vector3{0.5f, 0.5f, 0.5f} * k, 4, 8, p.joint);
    mesh(n + "UpperArm").Wedge(Vector3{x * 0.05f, -0.3f, 0} * k, Vector3{1.1f, 0.9f, 1.1f} * k, 0.9f, 0.9f, 0, p.accent);  // pauldron
    mesh(n + "UpperArm").Box(Vector3{0, -1.0f, 0} * k, Vector3{0.6f, 1.6f, 0.6f} * k, p.joint);
    mesh(n + "LowerArm").Wedge(Vector3{0, -0.8f, 0} * k, Vector3{0.75f, 1.6f, 0.8f} * k, 1.1f, 1.1f, 0, p.armour);
    mesh(n + "Hand").Box(Vector3{0, -0.3f, 0.05f} * k, Vector3{0.5f, 0.6f, 0.55f} * k, p.joint);
    mesh(n + "UpperLeg").Wedge(Vector3{0, -1.1f, 0} * k, Vector3{0.95f, 2.1f, 1.0f} * k, 1.15f, 1.1f, 0, p.armour);
    mesh(n + "LowerLeg").Wedge(Vector3{0, -1.2f, 0.05f} * k, Vector3{0.9f, 2.2f, 1.05f} * k, 1.15f, 1.15f, 0.05f * k, p.armour);
    mesh(n + "LowerLeg").Box(Vector3{0, -0.3f, 0.55f} * k, Vector3{0.6f, 0.5f, 0.14f} * k, p.accent);  // knee plate
    mesh(n + "Foot").Wedge(Vector3{0, -0.3f, 0.25f} * k, Vector3{0.9f, 0.5f, 1.6f} * k, 0.8f, 0.7f, -0.1f * k, p.joint);
    mesh(n + "Toes").Box(Vector3{0, 0.05f, 0.1f} * k, Vector3{0.8f, 0.3f, 0.5f} * k, p.joint);
  }
  return r;
}

// Makes a rotation track from angles in degrees. Entry i of eulers belongs to entry i of times, so
// both lists need the same length.
TrackPlan Rotations(int node, std::vector<float> times, std::vector<Vector3> eulers) {
  TrackPlan t;
  t.node = node;
  t.path = TrackPlan::Path::Rotation;
  t.times = std::move(times);
  for (const Vector3& e : eulers) t.rotations.push_back(Quaternion::Euler(e));
  return t;
}

// Positions are relative to the parent and replace the node's offset rather than adding to it.
// They are used as given, so a scaled figure must scale them itself.
TrackPlan Moves(int node, std::vector<float> times, std::vector<Vector3> at) {
  TrackPlan t;
  t.node = node;
  t.path = TrackPlan::Path::Translation;
  t.times = std::move(times);
  t.vectors = std::move(at);
  return t;
}

ClipPlan Walk(const Rig& r, float period, float swing) {
  ClipPlan c{"Walk", {}};
  // Five keys a quarter period apart; the first and last poses are equal, so the clip loops
  // without a jump. A period of 1.1 gives 0, 0.275, 0.55, 0.825 and 1.1.
  const std::vector<float> t = {0, period * 0.25f, period * 0.5f, period * 0.75f, period};
  const auto leg = [&](const std::string& n, float sign) {
    // sign sets the legs against each other: with a swing of 28 the left thigh starts at -28,
    // which is forward, and the right at 28.
    c.tracks.push_back(Rotations(r[n + "UpperLeg"], t, {{-swing * sign, 0, 0}, {0, 0, 0}, {swing * sign, 0, 0}, {0, 0, 0}, {-swing * sign, 0, 0}}));
    c.tracks.push_back(Rotations(r[n + "LowerLeg"], t, {{0, 0, 0}, {swing, 0, 0}, {0, 0, 0}, {swing * 0.3f, 0, 0}, {0, 0, 0}}));
    // Each arm swings against the leg on its own side, at 0.6 of the angle: 16.8 degrees for a
    // swing of 28.
    c.tracks.push_back(Rotations(r[n + "UpperArm"], t, {{swing * 0.6f * sign, 0, 0}, {0, 0, 0}, {-swing * 0.6f * sign, 0, 0}, {0, 0, 0}, {swing * 0.6f * sign, 0, 0}}));
  };
  leg("Left", 1);
  leg("Right", -1);
  return c;
}

ModelPlan BuildRobot() {
  ModelPlan m;
  m.name = "robot";
  const Palette p{{0.45f, 0.49f, 0.53f}, {0.85f, 0.55f, 0.12f}, {0.22f, 0.23f, 0.25f}, {0.2f, 0.9f, 1.0f}};
  const Rig r = BuildHumanoid(m, 1.0f, p, true);
  // The ship's pieces the robot wears: a bow plate on the chest, deck plates on the back, a gun on
  // the right forearm with its muzzle.
  const int bow = m.Add("BowPlate", r["Chest"], {0, 1.0f, 0.9f});
  m.Mesh(bow).Wedge({0, 0, 0.2f}, {2.0f, 1.6f, 0.4f}, 0.4f, 1.0f, 0.3f, p.armour);
  const int back = m.Add("DeckPlates", r["Chest"], {0, 1.0f, -0.9f});
  m.Mesh(back).Box({-0.7f, 0.4f, -0.2f}, {1.1f, 2.6f, 0.25f}, {0.50f, 0.42f, 0.30f});
  m.Mesh(back).Box({0.7f, 0.4f, -0.2f}, {1.1f, 2.6f, 0.25f}, {0.50f, 0.42f, 0.30f});
  const int gun = m.Add("ArmCannon", r["RightLowerArm"], {0.45f, -0.9f, 0.2f}, Surface::Metal);
  m.Mesh(gun).Box({0, 0, 0}, {0.5f, 0.5f, 1.2f}, p.joint);
  m.Mesh(gun).Cylinder({0, 0, 0.5f}, {0, 0, 1}, 1.6f, 0.16f, 0.12f, 8, {0.3f, 0.31f, 0.33f});
  // The barrel starts at 0.5 and is 1.6 long, so it ends at 2.1; the muzzle point sits just in
  // front of it.
  m.Add("Muzzle", gun, {0, 0, 2.2f});
  // Markers without a mesh. The foot bone is 0.5 above the ground, so these lie at ground level.
  m.Add("LeftFootStep", r["LeftFoot"], {0, -0.5f, 0.3f});
  m.Add("RightFootStep", r["RightFoot"], {0, -0.5f, 0.3f});

  // Fold: 0 s is the ship form (the body lies flat along the sea, limbs tucked in, the bow plate
  // forward like a stem), 1.6 s the robot standing. Played backwards it folds into the ship again.
  ClipPlan fold{"Fold", {}};
  const std::vector<float> t = {0, 0.6f, 1.1f, 1.6f};
  // The last key is the hips' rest position from BuildHumanoid. If hipHeight changes, this must
  // follow, or the robot ends the fold at the wrong height.
  fold.tracks.push_back(Moves(r["Hips"], t, {{0, 1.2f, -3.0f}, {0, 2.2f, -2.0f}, {0, 4.4f, -0.4f}, {0, 5.4f, 0}}));
  fold.tracks.push_back(Rotations(r["Hips"], t, {{90, 0, 0}, {75, 0, 0}, {25, 0, 0}, {0, 0, 0}}));
  fold.tracks.push_back(Rotations(r["Chest"], t, {{0, 0, 0}, {-10, 0, 0}, {-5, 0, 0}, {0, 0, 0}}));
  // Starts sunk below the neck joint and ends at 0.45, the head's rest offset.
  fold.tracks.push_back(Moves(r["Head"], t, {{0, -0.5f, -0.2f}, {0, -0.4f, -0.1f}, {0, 0.2f, 0}, {0, 0.45f, 0}}));
  fold.tracks.push_back(Rotations(bow, t, {{-80, 0, 0}, {-60, 0, 0}, {-15, 0, 0}, {0, 0, 0}}));
  fold.tracks.push_back(Rotations(back, t, {{0, 0, 0}, {-20, 0, 0}, {-45, 0, 0}, {-30, 0, 0}}));
  for (int side = 0; side < 2; ++side) {
    const std::string n = side ? "Right" : "Left";
    const float x = side ? 1.0f : -1.0f;
    // x mirrors the sideways angle, so the arms end 8 degrees off straight in opposite directions.
    fold.tracks.push_back(Rotations(r[n + "UpperArm"], t, {{-170, 0, 0}, {-150, 0, x * 10}, {-40, 0, x * 15}, {0, 0, x * 8}}));
    fold.tracks.push_back(Rotations(r[n + "LowerArm"], t, {{0, 0, 0}, {-30, 0, 0}, {-60, 0, 0}, {-15, 0, 0}}));
    fold.tracks.push_back(Rotations(r[n + "UpperLeg"], t, {{0, 0, 0}, {-30, 0, 0}, {-40, 0, 0}, {0, 0, 0}}));
    fold.tracks.push_back(Rotations(r[n + "LowerLeg"], t, {{0, 0, 0}, {60, 0, 0}, {50, 0, 0}, {0, 0, 0}}));
    fold.tracks.push_back(Rotations(r[n + "Foot"], t, {{80, 0, 0}, {40, 0, 0}, {-10, 0, 0}, {0, 0, 0}}));
  }
  ClipPlan idle{"Idle", {}};
  // The keys at 0 and 3 seconds are equal, so the idle clip can repeat smoothly.
  idle.tracks.push_back(Rotations(r["Chest"], {0, 1.5f, 3}, {{0, 0, 0}, {-3, 2, 0}, {0, 0, 0}}));
  idle.tracks.push_back(Rotations(r["Head"], {0, 1.5f, 3}, {{0, -8, 0}, {2, 8, 0}, {0, -8, 0}}));
  m.clips = {fold, Walk(r, 1.1f, 28), idle};
  return m;
}

ModelPlan BuildSoldier() {
  ModelPlan m;
  m.name = "soldier";
  const Palette p{{0.33f, 0.36f, 0.24f}, {0.55f, 0.12f, 0.10f}, {0.22f, 0.20f, 0.16f}, {0.1f, 0.1f, 0.1f}};
  // 0.18 of a 10-unit figure is about 1.8 units. The equipment below is written in final sizes and
  // takes no further scaling.
  const Rig r = BuildHumanoid(m, 0.18f, p, false);
  const int helmet = m.Add("Helmet", r["Head"], {0, 0.11f, 0});
  m.Mesh(helmet).Sphere({0, 0, 0}, {0.14f, 0.09f, 0.16f}, 4, 8, {0.28f, 0.31f, 0.20f});
  const int rifle = m.Add("Rifle", r["RightHand"], {0, -0.05f, 0.1f}, Surface::Metal);
  m.Mesh(rifle).Box({0, 0, 0.25f}, {0.06f, 0.1f, 0.8f}, {0.15f, 0.14f, 0.13f});
  m.Mesh(rifle).Box({0, -0.06f, -0.1f}, {0.05f, 0.14f, 0.25f}, {0.35f, 0.22f, 0.12f});
  // The rifle's long box reaches from -0.15 to 0.65, so this point is just past its end.
  m.Add("Muzzle", rifle, {0, 0, 0.7f});
  ClipPlan aim{"Aim", {}};
  // Turns only the upper arms, from hanging to raised forward, and ends there; unlike Walk it does
  // not return to its first pose.
  aim.tracks.push_back(Rotations(r["RightUpperArm"], {0, 0.3f}, {{0, 0, 0}, {-80, 0, 0}}));
  aim.tracks.push_back(Rotations(r["LeftUpperArm"], {0, 0.3f}, {{0, 0, 0}, {-70, 30, 0}}));
  ClipPlan die{"Die", {}};
  die.tracks.push_back(Rotations(r["Hips"], {0, 0.5f, 0.8f}, {{0, 0, 0}, {-60, 0, 0}, {-90, 0, 0}}));
  // Scaled by hand because Moves does not scale: the hips start at their rest height, 5.4 * 0.18 =
  // 0.972, and end at 0.144, having moved 0.36 back as the body falls on its back.
  die.tracks.push_back(Moves(r["Hips"], {0, 0.5f, 0.8f}, {Vector3{0, 5.4f, 0} * 0.18f, Vector3{0, 3.0f, -1.0f} * 0.18f, Vector3{0, 0.8f, -2.0f} * 0.18f}));
  m.clips = {Walk(r, 0.7f, 32), aim, die};
  return m;
}

ModelPlan BuildEmplacement() {
  ModelPlan m;
  m.name = "gun_emplacement";
  const int base = m.Add("Bunker", -1, {}, Surface::Rough);
  MeshBuilder& b = m.Mesh(base);
  b.Cylinder({0, 0, 0}, {0, 1, 0}, 1.6f, 4.2f, 3.6f, 10, {0.55f, 0.54f, 0.50f});
  b.Cylinder({0, 1.6f, 0}, {0, 1, 0}, 0.3f, 3.6f, 3.4f, 10, {0.45f, 0.44f, 0.41f});
  for (int i = 0; i < 6; ++i) {  // sandbags round the rim
    // A sixth of a turn per bag. For i = 1 the angle is 60 degrees, which puts the bag at about x
    // 2.15, z 3.72.
    const float a = 6.2831853f * static_cast<float>(i) / 6.0f;
    b.Sphere({std::cos(a) * 4.3f, 0.3f, std::sin(a) * 4.3f}, {0.9f, 0.35f, 0.5f}, 3, 6, {0.62f, 0.55f, 0.38f});
  }
  // 1.9 is the top of the two stacked cylinders, 1.6 + 0.3. Turret and barrel are separate nodes,
  // so the turret can turn on the bunker and the barrel can tilt on the turret.
  const int turret = m.Add("Turret", base, {0, 1.9f, 0}, Surface::Painted);
  m.Mesh(turret).Wedge({0, 0.6f, -0.3f}, {2.6f, 1.2f, 3.0f}, 0.8f, 0.65f, -0.3f, {0.36f, 0.38f, 0.32f});
  const int barrel = m.Add("Barrel", turret, {0, 0.7f, 1.0f}, Surface::Metal);
  m.Mesh(barrel).Cylinder({0, 0, 0}, {0, 0, 1}, 4.0f, 0.22f, 0.16f, 8, {0.25f, 0.26f, 0.24f});
  // The barrel is 4 long, so the muzzle point lies 0.2 beyond its end.
  m.Add("Muzzle", barrel, {0, 0, 4.2f});
  return m;
}

}  // namespace

std::vector<ModelPlan> MakeFigures() { return {BuildRobot(), BuildSoldier(), BuildEmplacement()}; }

}  // namespace model_maker
