// Models: every committed file loads through the loader the game uses, ships and figures carry the
// nodes gameplay looks up, the space conversion keeps faces outward, damaged and missing files give
// one clear line, and a scene's "model" key places the hierarchy that clips then move.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "engine/anim/HumanBodyBones.h"
#include "engine/core/Assets.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/ProgramCaches.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "engine/io/AssetCheck.h"
#include "engine/io/SceneLoader.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Model.h"
#include "engine/render/ModelAnimation.h"
#include "engine/render/ModelFileCache.h"
#include "engine/render/SkinnedMesh.h"
#include "tests/support/TempDir.h"

namespace engine {
namespace {

// The build must define NAVAL_ASSETS_DIR as the path of the assets folder, or this file does not
// compile.
const std::filesystem::path kModels = std::filesystem::path(NAVAL_ASSETS_DIR) / "models";

std::vector<std::string> ModelNames() {
  std::vector<std::string> names;
  for (const auto& e : std::filesystem::directory_iterator(kModels))
    if (e.path().extension() == ".glb") names.push_back(e.path().stem().string());
  std::sort(names.begin(), names.end());
  return names;
}

// Six times the enclosed volume by the winding rule: positive when the faces point out.
double SignedVolume(const MeshData& d) {
  double v = 0;
  // The bound t + 2 skips an incomplete last triangle, and an empty mesh gives 0.
  for (std::size_t t = 0; t + 2 < d.indices.size(); t += 3) {
    const float* a = &d.positions[d.indices[t] * 3];
    const float* b = &d.positions[d.indices[t + 1] * 3];
    const float* c = &d.positions[d.indices[t + 2] * 3];
    // This is a . (b x c) written out. The division by 6 is left off because callers look only at
    // the sign.
    v += a[0] * (b[1] * c[2] - b[2] * c[1]) - a[1] * (b[0] * c[2] - b[2] * c[0]) + a[2] * (b[0] * c[1] - b[1] * c[0]);
  }
  return v;
}

// Assets are cached per world: one per test, as in the game.
class CommittedModel : public ::testing::TestWithParam<std::string> {
  World world_;
};

TEST_P(CommittedModel, LoadsWithDrawableMeshes) {
  std::string why;
  // The cast gives null both when loading failed and when the asset is of another type; in the
  // first case the reason is in why.
  const auto model = std::dynamic_pointer_cast<Model>(Assets::TryLoad("Model", GetParam(), why));
  ASSERT_TRUE(model) << why;
  EXPECT_FALSE(model->nodes.empty());
  ASSERT_FALSE(model->parts.empty());
  for (const ModelPart& p : model->parts) {
    const MeshData& d = p.mesh->data();
    EXPECT_TRUE(d.IsValid()) << p.name;
    EXPECT_FALSE(d.indices.empty()) << p.name;
    // Both streams hold three numbers per vertex, so equal sizes mean one normal for each
    // position.
    EXPECT_EQ(d.normals.size(), d.positions.size()) << p.name;
    EXPECT_TRUE(p.material->vertexColors) << p.name << ": the generator paints with vertex colours";
    // Compares pointers, not contents: a load by name has to return the very mesh the model holds,
    // not a second copy.
    EXPECT_EQ(Assets::Load<Mesh>(p.mesh->name), p.mesh) << "reachable by its asset name";
  }
}

// The list is read from the folder when the tests are registered, so a new .glb is tested without
// a change here. Its name becomes the test name, which limits it to letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(Assets, CommittedModel, ::testing::ValuesIn(ModelNames()), [](const auto& info) { return info.param; });

class Models : public ::testing::Test {
  World world_;
};

// The suite above runs over the files it finds, so a deleted model would simply drop out of it.
// This list makes such a loss a failure, while extra models are welcome.
TEST_F(Models, TheShipSelectionAndEveryEnemyClassAreThere) {
  const std::vector<std::string> names = ModelNames();
  for (const char* wanted : {"player_battleship", "player_cruiser", "player_frigate", "player_monitor", "player_submarine", "enemy_gunboat",
                             "enemy_destroyer", "enemy_cruiser", "enemy_flagship", "ally_freighter", "robot", "soldier", "gun_emplacement",
                             "island", "rock", "beach", "harbour_quay", "canal_block", "lighthouse", "buoy_red", "buoy_yellow", "gate"})
    EXPECT_NE(std::find(names.begin(), names.end(), wanted), names.end()) << wanted;
}

// Paths are compared whole, from the top node down. Moving a muzzle under another parent fails
// just as renaming it does, because a lookup by path would miss it either way.
TEST_F(Models, ShipsCarryTheNodesGameplayAimsAndSmokesFrom) {
  struct Case {
    const char* model;
    std::vector<const char*> paths;
  };
  const Case cases[] = {
      {"player_battleship", {"Hull/Turret1/Barrel/Muzzle", "Hull/Turret3/Barrel/Muzzle", "Hull/Funnel/SmokePoint", "Hull/Mast/RadarDish", "Hull/WakePoint"}},
      {"player_frigate", {"Hull/Turret1/Barrel/Muzzle", "Hull/MissileLauncher/MissilePoint", "Hull/BowPoint"}},
      {"player_submarine", {"Hull/Sail/SailPlanes", "Hull/DivingPlanes", "Hull/TorpedoTube/Muzzle", "Hull/WakePoint"}},
      {"enemy_gunboat", {"Hull/Turret1/Barrel/Muzzle", "Hull/WakePoint"}},
      {"enemy_flagship", {"Hull/Turret4/Barrel/Muzzle", "Hull/MissileLauncher/MissilePoint"}},
      {"gun_emplacement", {"Bunker/Turret/Barrel/Muzzle"}},
  };
  for (const Case& c : cases) {
    const auto model = Assets::Load<Model>(c.model);
    ASSERT_TRUE(model) << c.model;
    std::vector<std::string> paths;
    // NodePath takes an index, so the paths of all nodes are gathered first and each wanted one is
    // then searched for among them.
    for (std::size_t i = 0; i < model->nodes.size(); ++i) paths.push_back(model->NodePath(static_cast<int>(i)));
    for (const char* p : c.paths) EXPECT_NE(std::find(paths.begin(), paths.end(), p), paths.end()) << c.model << ": " << p;
  }
}

// A mirror turns every triangle inside out unless its winding is reversed too. Doing just one of
// the two would make the signed volume negative.
TEST_F(Models, HullsFaceOutwardAfterTheMirrorToTheEnginesSpace) {
  for (const char* name : {"player_battleship", "player_submarine", "enemy_destroyer"}) {
    const auto model = Assets::Load<Model>(name);
    ASSERT_TRUE(model);
    const ModelPart* hull = model->FindPart("Hull");
    ASSERT_NE(hull, nullptr) << name;
    EXPECT_GT(SignedVolume(hull->mesh->data()), 0) << name;
  }
  // The battleship's first turret stands forward (+Z) and its guns point forward.
  const auto bb = Assets::Load<Model>("player_battleship");
  const int muzzle = bb->FindNode("Muzzle");
  // A missing node gives a negative index. The test must stop here, since the cast to size_t below
  // would turn -1 into a huge subscript.
  ASSERT_GE(muzzle, 0);
  // The parent is itself an index into the same node list; it leads from the muzzle to the node
  // that carries it.
  EXPECT_GT(bb->nodes[static_cast<std::size_t>(bb->nodes[static_cast<std::size_t>(muzzle)].parent)].position.z, 0);
  EXPECT_GT(bb->nodes[static_cast<std::size_t>(muzzle)].position.z, 1);
}

TEST_F(Models, TheRobotHasAHumanoidRigAndItsFoldingClip) {
  const auto robot = Assets::Load<Model>("robot");
  ASSERT_TRUE(robot);
  // A selection from the spine, both arms and both legs. Nodes are found by the names
  // HumanBoneName gives, so the model file has to use exactly those.
  for (HumanBodyBones bone : {HumanBodyBones::Hips, HumanBodyBones::Spine, HumanBodyBones::Chest, HumanBodyBones::Neck, HumanBodyBones::Head,
                              HumanBodyBones::LeftUpperArm, HumanBodyBones::RightLowerArm, HumanBodyBones::LeftHand, HumanBodyBones::RightUpperLeg,
                              HumanBodyBones::LeftLowerLeg, HumanBodyBones::RightFoot, HumanBodyBones::LeftToes})
    EXPECT_GE(robot->FindNode(HumanBoneName(bone)), 0) << HumanBoneName(bone);
  ASSERT_EQ(robot->skins.size(), 1u);
  // Joints and inverse bind matrices are paired by index, so one missing matrix would leave a
  // joint without its rest pose.
  EXPECT_EQ(robot->skins[0].joints.size(), robot->skins[0].inverseBind.size());
  EXPECT_GE(robot->skins[0].joints.size(), 21u);
  const ModelClip* fold = robot->FindClip("Fold");
  ASSERT_NE(fold, nullptr);
  EXPECT_GT(fold->length, 1.0f);
  EXPECT_NE(robot->FindClip("Walk"), nullptr);
  EXPECT_GE(robot->FindNode("Muzzle"), 0);
}

// A throw-away assets folder with models/ and scenes/.
class ModelFolder : public ::testing::Test {
 protected:
  // The asset root is shared by the whole program. It has to be saved before SetRoot replaces it,
  // or TearDown would have nothing to restore.
  void SetUp() override {
    previous_ = Assets::Root();
    std::filesystem::create_directories(dir_.Path() / "models");
    std::filesystem::create_directories(dir_.Path() / "scenes");
    std::filesystem::create_directories(dir_.Path() / "prefabs");
    Assets::SetRoot(dir_.Path());
    SceneManager::ClearRegistry();
  }
  // Runs even when an ASSERT ended the test early, so later tests get the real assets folder and
  // an empty scene registry back.
  void TearDown() override {
    SceneManager::ClearRegistry();
    Assets::SetRoot(previous_);
  }
  // The stream is a temporary that closes at the end of the statement, so the file is complete
  // when Write returns. Binary mode keeps the bytes of a model unchanged. The folder must already
  // exist.
  void Write(const std::string& relative, const std::string& bytes) { std::ofstream(dir_.Path() / relative, std::ios::binary) << bytes; }
  void CopyModel(const std::string& name) { std::filesystem::copy_file(kModels / (name + ".glb"), dir_.Path() / "models" / (name + ".glb")); }
  // Takes the short way to a scene: registers a loader for the name and loads it at once. The
  // lambda copies the name because it is kept in the registry, and it asks for the current world
  // only when it runs.
  bool Load(const std::string& name) {
    SceneManager::Register(name, -1, [name](Scene& scene) { return World::Current().GetSystem<SceneLoader>().LoadScene(name, scene); });
    return world_.LoadSceneNow(name);
  }
  std::string Root() const { return dir_.Path().string(); }

  // Members are destroyed in reverse order, so the world is gone before the folder its assets came
  // from.
  test_support::TempDir dir_;
  World world_;
  std::filesystem::path previous_;
};

TEST_F(ModelFolder, ADamagedOrMissingModelGetsOneClearLine) {
  std::ifstream real(kModels / "buoy_red.glb", std::ios::binary);
  // The extra parentheses around the first iterator matter: without them the line would declare a
  // function instead of reading the file.
  const std::string bytes((std::istreambuf_iterator<char>(real)), std::istreambuf_iterator<char>());
  Write("models/garbage.glb", "this is not a model");
  // Half a real file begins like a proper model and then breaks off, which a check of the first
  // bytes alone would miss.
  Write("models/cut.glb", bytes.substr(0, bytes.size() / 2));
  struct Case {
    const char* name;
    const char* starts;
  };
  for (const Case& c : {Case{"garbage", "Model \"garbage\": not a readable glTF file: "}, Case{"cut", "Model \"cut\": not a readable glTF file: "},
                        Case{"absent", "Model \"absent\" not found in "}}) {
    std::string why;
    EXPECT_EQ(Assets::TryLoad("Model", c.name, why), nullptr) << c.name;
    // rfind with position 0 can match only at the very start, so this tests for a prefix.
    EXPECT_EQ(why.rfind(c.starts, 0), 0u) << why;
    EXPECT_EQ(why.find('\n'), std::string::npos) << "one line: " << why;
  }
  // With no scenes listed, the problems below come from the model files. The absent model has no
  // file to check and adds none.
  Write("scenes/build.json", R"({"scenes": []})");
  Log::SetQuiet(true);
  const AssetCheckReport report = CheckAssets();
  Log::SetQuiet(false);
  // Must stop the test on a wrong count, since the next lines index into the list. The report has
  // "cut" before "garbage", though they were written the other way round.
  ASSERT_EQ(report.problems.size(), 2u);
  EXPECT_EQ(report.problems[0].rfind("assets/models/cut.glb: Model \"cut\": not a readable glTF file", 0), 0u) << report.problems[0];
  EXPECT_EQ(report.problems[1].rfind("assets/models/garbage.glb: Model \"garbage\": ", 0), 0u) << report.problems[1];
}

// Mech takes the animation player that comes with the model, while Walker declares its own. The
// two objects together cover both ways a model with clips can get one.
TEST_F(ModelFolder, ASceneObjectCarriesTheModelsNodesAndPlaysItsClips) {
  CopyModel("robot");
  Write("scenes/Yard.json", R"({"objects": [
    {"name": "Mech", "model": "robot", "transform": {"position": [5, 0, 0]},
     "children": [{"name": "Marker"}]},
    {"name": "Walker", "model": "robot", "components": [{"type": "ModelAnimation", "fields": {"clip": "Walk", "loop": true}}]}]})");
  ASSERT_TRUE(Load("Yard"));
  // The model's top nodes hang directly under the scene object, with no extra node for the model
  // between Mech and Hips.
  GameObject* chest = GameObject::Find("Mech/Hips/Spine/Chest");
  ASSERT_NE(chest, nullptr);
  const MeshFilter* filter = chest->GetComponent<MeshFilter>();
  ASSERT_NE(filter, nullptr);
  ASSERT_TRUE(filter->mesh);
  // A part's mesh is named after the model and the part, joined by '#'.
  EXPECT_EQ(filter->mesh->name, "robot#Chest");
  ASSERT_NE(chest->GetComponent<MeshRenderer>(), nullptr);
  EXPECT_NE(GameObject::Find("Mech/Marker"), nullptr) << "the scene's own children stay";
  EXPECT_NE(GameObject::Find("Mech/Hips/Spine/Chest/RightShoulder/RightUpperArm/RightLowerArm/ArmCannon/Muzzle"), nullptr);

  auto* animation = GameObject::Find("Mech")->GetComponent<ModelAnimation>();
  ASSERT_NE(animation, nullptr) << "a model with clips brings its player";
  Transform* hips = GameObject::Find("Mech/Hips")->transform();
  // Copied before the first Sample, which writes the pose straight into these transforms and would
  // overwrite the rest rotation.
  const Quaternion rest = hips->localRotation();
  ASSERT_TRUE(animation->Sample("Fold", 0));
  EXPECT_GT(Quaternion::Angle(hips->localRotation(), rest), 80.0f) << "folded: lying along the sea";
  // Time 100 lies beyond the end of the clip and has to give its last pose, not wrap round to the
  // folded one.
  ASSERT_TRUE(animation->Sample("Fold", 100));
  EXPECT_LT(Quaternion::Angle(hips->localRotation(), rest), 1.0f) << "unfolded: standing as built";
  // An unknown clip is reported by the return value.
  EXPECT_FALSE(animation->Sample("Dance", 0));

  // A scene's own ModelAnimation replaces the model's, and plays the model's clips.
  const auto players = GameObject::Find("Walker")->GetComponents<ModelAnimation>();
  // Exactly one: a second player left beside the scene's own would drive the same nodes.
  ASSERT_EQ(players.size(), 1u);
  EXPECT_EQ(players[0]->clip, "Walk");
  ASSERT_TRUE(players[0]->model);
  EXPECT_EQ(players[0]->model->name, "robot");
}

TEST_F(ModelFolder, AModelFromAModellingProgramLoadsWithItsPicture) {
  // A text .gltf as exporters write it: right-handed, a triangle with UVs and a 2 x 1 picture
  // (red, blue) inside, a node placed 2 along the file's +X.
  Write("models/sign.gltf", R"({"asset": {"version": "2.0"}, "scene": 0, "scenes": [{"nodes": [0]}], "nodes": [{"name": "Sign", "mesh": 0, "translation": [2, 0, 0]}], "meshes": [{"name": "Sign", "primitives": [{"attributes": {"POSITION": 0, "TEXCOORD_0": 1}, "material": 0}]}], "materials": [{"name": "Paint", "pbrMetallicRoughness": {"baseColorTexture": {"index": 0}}}], "textures": [{"source": 0}], "images": [{"uri": "data:image/png;base64,iVBORw0KGgoAAAANSUhEUgAAAAIAAAABCAYAAAD0In+KAAAADklEQVR4nGP4z8AAQv8BD/kD/YURmXYAAAAASUVORK5CYII="}], "buffers": [{"byteLength": 60, "uri": "data:application/octet-stream;base64,AAAAAAAAAAAAAAAAAACAPwAAAAAAAAAAAAAAAAAAgD8AAAAAAAAAAAAAAAAAAIA/AAAAAAAAAAAAAIA/"}], "bufferViews": [{"buffer": 0, "byteOffset": 0, "byteLength": 36}, {"buffer": 0, "byteOffset": 36, "byteLength": 24}], "accessors": [{"bufferView": 0, "componentType": 5126, "count": 3, "type": "VEC3", "min": [0, 0, 0], "max": [1, 1, 0]}, {"bufferView": 1, "componentType": 5126, "count": 3, "type": "VEC2"}]})");
  const auto sign = Assets::Load<Model>("sign");
  ASSERT_TRUE(sign);
  ASSERT_EQ(sign->nodes.size(), 1u);
  // The file is right-handed, so x changes sign on the way in: 2 becomes -2.
  EXPECT_FLOAT_EQ(sign->nodes[0].position.x, -2.0f) << "mirrored into the engine's left-handed space";
  const ModelPart* part = sign->FindPart("Sign");
  ASSERT_NE(part, nullptr);
  // Element 3 is the x of the second vertex. The mirror has to reach the vertices as well as the
  // nodes, or the mesh would sit wrongly within its own node.
  EXPECT_FLOAT_EQ(part->mesh->data().positions[3], -1.0f);
  // Three vertices with two coordinates each.
  ASSERT_EQ(part->mesh->data().uvs.size(), 6u);
  const auto picture = part->material->mainTexture();
  ASSERT_TRUE(picture);
  ASSERT_TRUE(picture->pixels());
  EXPECT_EQ(picture->width(), 2);
  // Pixel gives the channels in the order red, green, blue, so index 0 is red and index 2 is blue.
  // Checking both pixels also shows that the row was not reversed.
  EXPECT_EQ(picture->pixels()->Pixel(0, 0)[0], 255) << "red first";
  EXPECT_EQ(picture->pixels()->Pixel(1, 0)[2], 255) << "then blue";
}

// A program playing world after world decodes a model file once and gives each world a model of
// its own: the same pieces, none of them shared, so one game's paint stays in that game.
TEST_F(ModelFolder, AProgramsWorldsEachGetTheirOwnCopyOfAModelDecodedOnce) {
  CopyModel("buoy_red");
  // Declared outside the loop, so it outlives both worlds and carries the decoded file from the
  // first to the second.
  ProgramCaches caches;
  std::vector<std::shared_ptr<Model>> models;
  std::vector<Color> painted;
  for (int i = 0; i < 2; ++i) {
    World world;
    // Has to come before the load, so that the load can use the shared cache.
    caches.ShareWith(world);
    models.push_back(Assets::Load<Model>("buoy_red"));
    ASSERT_TRUE(models.back());
    // The colour is noted before the repaint below. In the second round it would already be green
    // if the two worlds shared a material.
    painted.push_back(models.back()->parts.front().material->color());
    models.back()->parts.front().material->SetColor(Color(0, 1, 0, 1));  // this game repaints its buoy
  }
  EXPECT_EQ(painted[1], painted[0]) << "the first game's paint reached the second";
  // Two loads in two worlds leave one entry, because both asked for the same file.
  EXPECT_EQ(caches.Get<ModelFileCache>().size(), 1u);
  // This world is given no shared caches, so its model is an independent reference for the copy.
  World alone;
  const auto fresh = Assets::Load<Model>("buoy_red");
  ASSERT_TRUE(fresh);
  const Model& copy = *models[1];
  ASSERT_EQ(copy.nodes.size(), fresh->nodes.size());
  ASSERT_EQ(copy.parts.size(), fresh->parts.size());
  for (size_t i = 0; i < copy.parts.size(); ++i) {
    // Different mesh objects with equal contents: the copy is separate from the first world's
    // model, yet nothing was lost in making it.
    EXPECT_NE(copy.parts[i].mesh, models[0]->parts[i].mesh);
    EXPECT_EQ(copy.parts[i].mesh->data().positions, fresh->parts[i].mesh->data().positions);
    EXPECT_EQ(copy.parts[i].mesh->data().indices, fresh->parts[i].mesh->data().indices);
    // Parts keep pointing at their model's own materials.
    EXPECT_NE(std::find(copy.materials.begin(), copy.materials.end(), copy.parts[i].material), copy.materials.end());
  }
  // A model loaded afresh has the original colour, so what the first world saw was the file's own
  // paint.
  EXPECT_EQ(fresh->parts.front().material->color(), painted[0]);
}

TEST_F(ModelFolder, ASkinnedMeshBendsWithItsBones) {
  // Two joints, Root and Tip one above it; the triangle's top corner is bound to Tip.
  Write("models/bend.gltf", R"({"asset": {"version": "2.0"}, "scene": 0, "scenes": [{"nodes": [0, 3]}], "nodes": [{"name": "Rig", "children": [1]}, {"name": "Root", "children": [2]}, {"name": "Tip", "translation": [0, 1, 0]}, {"name": "Skin", "mesh": 0, "skin": 0}], "skins": [{"joints": [1, 2], "inverseBindMatrices": 3}], "meshes": [{"name": "Skin", "primitives": [{"attributes": {"POSITION": 0, "JOINTS_0": 1, "WEIGHTS_0": 2}}]}], "buffers": [{"byteLength": 224, "uri": "data:application/octet-stream;base64,AAAAAAAAAAAAAAAAAACAPwAAAAAAAAAAAAAAAAAAAEAAAAAAAAAAAAAAAAABAAAAAACAPwAAAAAAAAAAAAAAAAAAgD8AAAAAAAAAAAAAAAAAAIA/AAAAAAAAAAAAAAAAAACAPwAAAAAAAAAAAAAAAAAAAAAAAIA/AAAAAAAAAAAAAAAAAAAAAAAAgD8AAAAAAAAAAAAAAAAAAAAAAACAPwAAgD8AAAAAAAAAAAAAAAAAAAAAAACAPwAAAAAAAAAAAAAAAAAAAAAAAIA/AAAAAAAAAAAAAIC/AAAAAAAAgD8="}], "bufferViews": [{"buffer": 0, "byteOffset": 0, "byteLength": 36}, {"buffer": 0, "byteOffset": 36, "byteLength": 12}, {"buffer": 0, "byteOffset": 48, "byteLength": 48}, {"buffer": 0, "byteOffset": 96, "byteLength": 128}], "accessors": [{"bufferView": 0, "componentType": 5126, "count": 3, "type": "VEC3", "min": [0, 0, 0], "max": [1, 2, 0]}, {"bufferView": 1, "componentType": 5121, "count": 3, "type": "VEC4"}, {"bufferView": 2, "componentType": 5126, "count": 3, "type": "VEC4"}, {"bufferView": 3, "componentType": 5126, "count": 2, "type": "MAT4"}]})");
  Write("scenes/Bend.json", R"({"objects": [{"name": "Thing", "model": "bend"}]})");
  ASSERT_TRUE(Load("Bend"));
  GameObject* skin = GameObject::Find("Thing/Skin");
  ASSERT_NE(skin, nullptr);
  auto* bending = skin->GetComponent<SkinnedMesh>();
  ASSERT_NE(bending, nullptr) << "the reader adds it to skinned meshes";
  // The bent mesh is worked out during a step, so each change of a bone below is followed by one
  // before the corners are read.
  world_.Step(1.0f / 60.0f);
  ASSERT_TRUE(bending->bentMesh());
  // The filter has to hold the bent mesh, or the object would go on showing the rest shape.
  EXPECT_EQ(skin->GetComponent<MeshFilter>()->mesh, bending->bentMesh());
  // Asks for the bent mesh on each call, so it reads the current shape even after further steps.
  const auto corner = [&](int v) { return bending->bentMesh()->vertices()[static_cast<std::size_t>(v)]; };
  EXPECT_NEAR(corner(2).y, 2.0f, 1e-5f) << "at rest as modelled";
  // Tip rests at (0, 1, 0), so this moves it by 1 along x. The corner bound to it goes from (0, 2)
  // to (1, 2), while the corners bound to Root stay.
  GameObject::Find("Thing/Rig/Root/Tip")->transform()->SetLocalPosition({1, 1, 0});
  world_.Step(1.0f / 60.0f);
  EXPECT_NEAR(corner(2).x, 1.0f, 1e-5f) << "the top follows Tip";
  EXPECT_NEAR(corner(2).y, 2.0f, 1e-5f);
  EXPECT_NEAR(corner(0).x, 0.0f, 1e-5f) << "the foot stays with Root";
  GameObject::Find("Thing/Rig/Root")->transform()->SetLocalRotation(Quaternion::Euler(0, 0, 90));
  world_.Step(1.0f / 60.0f);
  // The corner started one unit out along x. An unchanged distance shows that it was turned and
  // not stretched.
  EXPECT_NEAR(Vector3::Distance(corner(1), Vector3::zero()), 1.0f, 1e-4f) << "turning Root swings the whole triangle";
  // A quarter turn about z brings the corner onto the y axis. The absolute value accepts either
  // direction, as the mirror on loading also decides which side it started on.
  EXPECT_GT(std::abs(corner(1).y), 0.99f);
}

TEST_F(ModelFolder, ASceneNamingAMissingModelStillLoadsAndSaysSo) {
  Write("scenes/Bay.json", R"({"objects": [{"name": "Ghost", "model": "nowhere", "children": [{"name": "Keel"}]}]})");
  // Must exist before the scene loads, because it is what collects the lines logged meanwhile.
  LogCapture capture;
  ASSERT_TRUE(Load("Bay"));
  // The object and its own child are still built, so one missing model does not cost the scene its
  // other contents.
  EXPECT_NE(GameObject::Find("Ghost/Keel"), nullptr);
  bool said = false;
  // Searches within each line, so text around the message does no harm. The message has to name
  // the scene file, the object, the key and the folder searched.
  for (const LogLine& l : capture.Lines())
    said |= l.text.find("assets/scenes/Bay.json: Ghost: model: Model \"nowhere\" not found in " + Root()) != std::string::npos;
  EXPECT_TRUE(said);
}

}  // namespace
}  // namespace engine
