#include "Figures.h"

#include <algorithm>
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

// A stride: legs swing `swing` degrees each way, the knee bends as the leg passes under the body,
// arms swing against the legs. `name` lets the robot's run reuse it with its own period and swing.
ClipPlan Walk(const Rig& r, float period, float swing, const std::string& name = "Walk") {
  ClipPlan c{name, {}};
  const std::vector<float> t = {0, period * 0.25f, period * 0.5f, period * 0.75f, period};
  const auto leg = [&](const std::string& n, float sign) {
    c.tracks.push_back(Rotations(r[n + "UpperLeg"], t, {{-swing * sign, 0, 0}, {0, 0, 0}, {swing * sign, 0, 0}, {0, 0, 0}, {-swing * sign, 0, 0}}));
    c.tracks.push_back(Rotations(r[n + "LowerLeg"], t, {{0, 0, 0}, {swing, 0, 0}, {0, 0, 0}, {swing * 0.3f, 0, 0}, {0, 0, 0}}));
    c.tracks.push_back(Rotations(r[n + "UpperArm"], t, {{swing * 0.6f * sign, 0, 0}, {0, 0, 0}, {-swing * 0.6f * sign, 0, 0}, {0, 0, 0}, {swing * 0.6f * sign, 0, 0}}));
  };
  leg("Left", 1);
  leg("Right", -1);
  return c;
}

// The robot's own clips, each named as the animator state (or layer) that plays it. Times are in
// seconds; angles in degrees (negative X raises a limb forward, positive X bends a knee back).
void AddRobotClips(ModelPlan& m, const Rig& r, int bow, int back, int cannon) {
  const float hip = 5.4f;
  // Walk: the stride of the older clip with the hips bobbing twice a period and the chest turning
  // against the legs.
  ClipPlan walk = Walk(r, 1.1f, 28);
  walk.tracks.push_back(Moves(r["Hips"], {0, 0.275f, 0.55f, 0.825f, 1.1f}, {{0, hip - 0.15f, 0}, {0, hip + 0.05f, 0}, {0, hip - 0.15f, 0}, {0, hip + 0.05f, 0}, {0, hip - 0.15f, 0}}));
  walk.tracks.push_back(Rotations(r["Chest"], {0, 0.55f, 1.1f}, {{-2, -5, 0}, {-2, 5, 0}, {-2, -5, 0}}));
  for (const char* n : {"LeftLowerArm", "RightLowerArm"}) walk.tracks.push_back(Rotations(r[n], {0, 1.1f}, {{-20, 0, 0}, {-20, 0, 0}}));

  // Run: a longer, faster stride, the body leaning into it, forearms bent, a harder bob.
  ClipPlan run = Walk(r, 0.7f, 46, "Run");
  run.tracks.push_back(Moves(r["Hips"], {0, 0.175f, 0.35f, 0.525f, 0.7f}, {{0, hip - 0.4f, 0}, {0, hip + 0.1f, 0}, {0, hip - 0.4f, 0}, {0, hip + 0.1f, 0}, {0, hip - 0.4f, 0}}));
  run.tracks.push_back(Rotations(r["Spine"], {0, 0.7f}, {{14, 0, 0}, {14, 0, 0}}));
  run.tracks.push_back(Rotations(r["Chest"], {0, 0.35f, 0.7f}, {{4, -8, 0}, {4, 8, 0}, {4, -8, 0}}));
  run.tracks.push_back(Rotations(r["Head"], {0, 0.7f}, {{-12, 0, 0}, {-12, 0, 0}}));
  for (const char* n : {"LeftLowerArm", "RightLowerArm"}) run.tracks.push_back(Rotations(r[n], {0, 0.7f}, {{-75, 0, 0}, {-75, 0, 0}}));

  // Idle: breathing chest, a look around, arms hanging a little out from the body.
  ClipPlan idle{"Idle", {}};
  idle.tracks.push_back(Rotations(r["Chest"], {0, 1.5f, 3}, {{0, 0, 0}, {-3, 2, 0}, {0, 0, 0}}));
  idle.tracks.push_back(Rotations(r["Head"], {0, 1.5f, 3}, {{0, -8, 0}, {2, 8, 0}, {0, -8, 0}}));
  idle.tracks.push_back(Rotations(r["LeftUpperArm"], {0, 1.5f, 3}, {{0, 0, -6}, {-3, 0, -8}, {0, 0, -6}}));
  idle.tracks.push_back(Rotations(r["RightUpperArm"], {0, 1.5f, 3}, {{0, 0, 6}, {-3, 0, 8}, {0, 0, 6}}));

  // Aim, upper body only (legs keep walking): the rifle raised to the shoulder, the left hand under
  // the barrel, the chest squared to the target, the arm cannon turned down along the forearm so
  // it points where the arm does. Held at its last key.
  ClipPlan aim{"Aim", {}};
  aim.tracks.push_back(Rotations(r["Chest"], {0, 0.25f}, {{0, 0, 0}, {-4, -12, 0}}));
  aim.tracks.push_back(Rotations(r["RightUpperArm"], {0, 0.25f}, {{0, 0, 0}, {-80, 0, 8}}));
  aim.tracks.push_back(Rotations(r["RightLowerArm"], {0, 0.25f}, {{0, 0, 0}, {-20, 0, 0}}));
  aim.tracks.push_back(Rotations(r["LeftUpperArm"], {0, 0.25f}, {{0, 0, 0}, {-70, 35, 0}}));
  aim.tracks.push_back(Rotations(r["LeftLowerArm"], {0, 0.25f}, {{0, 0, 0}, {-45, 0, 0}}));
  aim.tracks.push_back(Rotations(r["Head"], {0, 0.25f}, {{0, 0, 0}, {4, 10, 0}}));
  aim.tracks.push_back(Rotations(cannon, {0, 0.25f}, {{0, 0, 0}, {90, 0, 0}}));

  // Firing from the aim: the laser rifle's short kick, the plasma cannon's heavy shove that rocks
  // the chest back before it settles; both end in the aim pose again.
  const auto fire = [&](const std::string& name, float length, float kick) {
    ClipPlan c{name, {}};
    const std::vector<float> t = {0, length * 0.15f, length};
    c.tracks.push_back(Rotations(r["Chest"], t, {{-4, -12, 0}, {-4 - kick * 0.4f, -12, 0}, {-4, -12, 0}}));
    c.tracks.push_back(Rotations(r["RightUpperArm"], t, {{-80, 0, 8}, {-80 - kick * 0.5f, 0, 8}, {-80, 0, 8}}));
    c.tracks.push_back(Rotations(r["RightLowerArm"], t, {{-20, 0, 0}, {-20 - kick * 0.5f, 0, 0}, {-20, 0, 0}}));
    c.tracks.push_back(Rotations(r["LeftUpperArm"], t, {{-70, 35, 0}, {-70 - kick * 0.5f, 35, 0}, {-70, 35, 0}}));
    c.tracks.push_back(Rotations(r["LeftLowerArm"], t, {{-45, 0, 0}, {-45, 0, 0}, {-45, 0, 0}}));
    c.tracks.push_back(Rotations(r["Head"], t, {{4, 10, 0}, {4 - kick * 0.3f, 10, 0}, {4, 10, 0}}));
    c.tracks.push_back(Rotations(cannon, t, {{90, 0, 0}, {90, 0, 0}, {90, 0, 0}}));
    return c;
  };
  // The shoulder guns' recoil: the shoulder under the gun kicked back and up, the chest turned by it.
  const auto recoil = [&](const std::string& name, const std::string& side, float length, float kick) {
    ClipPlan c{name, {}};
    const float turn = side == "Right" ? -kick * 0.3f : kick * 0.3f;
    const std::vector<float> t = {0, length * 0.2f, length};
    c.tracks.push_back(Rotations(r[side + "Shoulder"], t, {{0, 0, 0}, {kick, 0, 0}, {0, 0, 0}}));
    c.tracks.push_back(Rotations(r["Chest"], t, {{0, 0, 0}, {-kick * 0.2f, turn, 0}, {0, 0, 0}}));
    return c;
  };

  // Swim: the body lies forward in the water, arms crawl overhead in turn, legs flutter.
  ClipPlan swim{"Swim", {}};
  const std::vector<float> st = {0, 0.35f, 0.7f, 1.05f, 1.4f};
  swim.tracks.push_back(Rotations(r["Hips"], {0, 1.4f}, {{65, 0, 0}, {65, 0, 0}}));
  swim.tracks.push_back(Moves(r["Hips"], st, {{0, hip - 1.5f, 0}, {0, hip - 1.3f, 0}, {0, hip - 1.5f, 0}, {0, hip - 1.3f, 0}, {0, hip - 1.5f, 0}}));
  swim.tracks.push_back(Rotations(r["Head"], {0, 1.4f}, {{-45, 0, 0}, {-45, 0, 0}}));
  swim.tracks.push_back(Rotations(r["LeftUpperArm"], st, {{-180, 0, 0}, {-90, 0, 0}, {0, 0, -10}, {-90, 0, -30}, {-180, 0, 0}}));
  swim.tracks.push_back(Rotations(r["RightUpperArm"], st, {{0, 0, 10}, {-90, 0, 30}, {-180, 0, 0}, {-90, 0, 0}, {0, 0, 10}}));
  swim.tracks.push_back(Rotations(r["LeftUpperLeg"], st, {{-12, 0, 0}, {12, 0, 0}, {-12, 0, 0}, {12, 0, 0}, {-12, 0, 0}}));
  swim.tracks.push_back(Rotations(r["RightUpperLeg"], st, {{12, 0, 0}, {-12, 0, 0}, {12, 0, 0}, {-12, 0, 0}, {12, 0, 0}}));
  swim.tracks.push_back(Rotations(r["LeftFoot"], {0, 1.4f}, {{50, 0, 0}, {50, 0, 0}}));
  swim.tracks.push_back(Rotations(r["RightFoot"], {0, 1.4f}, {{50, 0, 0}, {50, 0, 0}}));

  // Hit: the chest and head thrown back by the blow, the arms out, then recovering.
  ClipPlan hit{"Hit", {}};
  const std::vector<float> ht = {0, 0.08f, 0.4f};
  hit.tracks.push_back(Rotations(r["Spine"], ht, {{0, 0, 0}, {-12, 0, 4}, {0, 0, 0}}));
  hit.tracks.push_back(Rotations(r["Chest"], ht, {{0, 0, 0}, {-10, 8, 0}, {0, 0, 0}}));
  hit.tracks.push_back(Rotations(r["Head"], ht, {{0, 0, 0}, {-18, 0, 0}, {0, 0, 0}}));
  hit.tracks.push_back(Rotations(r["LeftUpperArm"], ht, {{0, 0, 0}, {10, 0, -25}, {0, 0, 0}}));
  hit.tracks.push_back(Rotations(r["RightUpperArm"], ht, {{0, 0, 0}, {10, 0, 25}, {0, 0, 0}}));

  // Death (the 1.5 s of its state): the knees give, the body topples backwards and lies on its back.
  ClipPlan death{"Death", {}};
  const std::vector<float> dt = {0, 0.35f, 0.9f, 1.2f, 1.5f};
  death.tracks.push_back(Moves(r["Hips"], dt, {{0, hip, 0}, {0, hip - 1.2f, 0.2f}, {0, 2.4f, -1.8f}, {0, 1.1f, -2.6f}, {0, 1.2f, -2.6f}}));
  death.tracks.push_back(Rotations(r["Hips"], dt, {{0, 0, 0}, {-8, 0, 0}, {-60, 0, 6}, {-88, 0, 8}, {-90, 0, 8}}));
  death.tracks.push_back(Rotations(r["Head"], dt, {{0, 0, 0}, {10, 0, 0}, {-25, 15, 0}, {-10, 25, 0}, {-10, 25, 0}}));
  for (int side = 0; side < 2; ++side) {
    const std::string n = side ? "Right" : "Left";
    const float x = side ? 1.0f : -1.0f;
    death.tracks.push_back(Rotations(r[n + "UpperLeg"], dt, {{0, 0, 0}, {-35, 0, 0}, {-50, 0, x * 6}, {-20, 0, x * 10}, {-18, 0, x * 10}}));
    death.tracks.push_back(Rotations(r[n + "LowerLeg"], dt, {{0, 0, 0}, {60, 0, 0}, {45, 0, 0}, {15, 0, 0}, {12, 0, 0}}));
    death.tracks.push_back(Rotations(r[n + "UpperArm"], dt, {{0, 0, 0}, {-30, 0, x * 20}, {-100, 0, x * 50}, {-40, 0, x * 70}, {-35, 0, x * 72}}));
  }

  // Switch (0.45 s): the right hand goes down to the hip for the other gun and comes back up.
  ClipPlan sw{"Switch", {}};
  sw.tracks.push_back(Rotations(r["RightUpperArm"], {0, 0.2f, 0.45f}, {{0, 0, 0}, {20, 0, 25}, {0, 0, 0}}));
  sw.tracks.push_back(Rotations(r["RightLowerArm"], {0, 0.2f, 0.45f}, {{0, 0, 0}, {-70, 0, 0}, {0, 0, 0}}));
  sw.tracks.push_back(Rotations(r["Head"], {0, 0.2f, 0.45f}, {{0, 0, 0}, {15, 20, 0}, {0, 0, 0}}));

  // Fold (1.6 s): 0 s is the ship form (the body lies flat along the sea, limbs tucked in, the bow
  // plate forward like a stem), the end the robot standing. ShipToRobot is the same unfolding under
  // its state's name, RobotToShip the same keys run backwards (standing robot to ship).
  ClipPlan fold{"Fold", {}};
  const std::vector<float> t = {0, 0.6f, 1.1f, 1.6f};
  fold.tracks.push_back(Moves(r["Hips"], t, {{0, 1.2f, -3.0f}, {0, 2.2f, -2.0f}, {0, 4.4f, -0.4f}, {0, hip, 0}}));
  fold.tracks.push_back(Rotations(r["Hips"], t, {{90, 0, 0}, {75, 0, 0}, {25, 0, 0}, {0, 0, 0}}));
  fold.tracks.push_back(Rotations(r["Chest"], t, {{0, 0, 0}, {-10, 0, 0}, {-5, 0, 0}, {0, 0, 0}}));
  fold.tracks.push_back(Moves(r["Head"], t, {{0, -0.5f, -0.2f}, {0, -0.4f, -0.1f}, {0, 0.2f, 0}, {0, 0.45f, 0}}));
  fold.tracks.push_back(Rotations(bow, t, {{-80, 0, 0}, {-60, 0, 0}, {-15, 0, 0}, {0, 0, 0}}));
  fold.tracks.push_back(Rotations(back, t, {{0, 0, 0}, {-20, 0, 0}, {-45, 0, 0}, {-30, 0, 0}}));
  for (int side = 0; side < 2; ++side) {
    const std::string n = side ? "Right" : "Left";
    const float x = side ? 1.0f : -1.0f;
    fold.tracks.push_back(Rotations(r[n + "UpperArm"], t, {{-170, 0, 0}, {-150, 0, x * 10}, {-40, 0, x * 15}, {0, 0, x * 8}}));
    fold.tracks.push_back(Rotations(r[n + "LowerArm"], t, {{0, 0, 0}, {-30, 0, 0}, {-60, 0, 0}, {-15, 0, 0}}));
    fold.tracks.push_back(Rotations(r[n + "UpperLeg"], t, {{0, 0, 0}, {-30, 0, 0}, {-40, 0, 0}, {0, 0, 0}}));
    fold.tracks.push_back(Rotations(r[n + "LowerLeg"], t, {{0, 0, 0}, {60, 0, 0}, {50, 0, 0}, {0, 0, 0}}));
    fold.tracks.push_back(Rotations(r[n + "Foot"], t, {{80, 0, 0}, {40, 0, 0}, {-10, 0, 0}, {0, 0, 0}}));
  }
  ClipPlan shipToRobot = fold;
  shipToRobot.name = "ShipToRobot";
  ClipPlan robotToShip = fold;
  robotToShip.name = "RobotToShip";
  for (TrackPlan& track : robotToShip.tracks) {
    const float end = track.times.back();
    std::reverse(track.times.begin(), track.times.end());
    for (float& time : track.times) time = end - time;
    std::reverse(track.vectors.begin(), track.vectors.end());
    std::reverse(track.rotations.begin(), track.rotations.end());
  }

  m.clips = {fold, walk, idle, run, aim, fire("FireLaser", 0.25f, 14), fire("FirePlasma", 0.7f, 30),
             recoil("RecoilRight", "Right", 0.2f, 14), recoil("RecoilLeft", "Left", 0.6f, 26), swim, hit, death, sw,
             shipToRobot, robotToShip};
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
  m.Add("Muzzle", gun, {0, 0, 2.2f});
  m.Add("LeftFootStep", r["LeftFoot"], {0, -0.5f, 0.3f});
  m.Add("RightFootStep", r["RightFoot"], {0, -0.5f, 0.3f});

  AddRobotClips(m, r, bow, back, gun);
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
