// Surfaces and scene looks: run-time meshes (the light cone built every frame), primitives,
// materials and their per-renderer copies, material and texture files, fog and sky settings, lines,
// the projector and the colour grading.
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/render/ColorCorrectionCurves.h"
#include "engine/render/Light.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Projector.h"
#include "engine/render/RenderSettings.h"

using namespace engine;

namespace {
class Surfaces : public ::testing::Test {
 protected:
  // Several tests provoke errors on purpose, so the log is kept quiet while LogCapture records the
  // lines they look for. The setting is global, hence the reset in the destructor.
  Surfaces() { Log::SetQuiet(true); }
  ~Surfaces() override { Log::SetQuiet(false); }
  LogCapture log;
  World world;
};
}  // namespace

TEST_F(Surfaces, ALightConeMeshIsRebuiltFromVerticesColoursAndTriangles) {
  auto* filter = GameObject::Create("cone")->AddComponent<MeshFilter>();
  // At a = 0 the four rim points fall together at (0, 0, 10). The sides lose their area, but every
  // index still names an existing vertex, so the mesh counts as valid.
  for (float a : {0.0f, 1.5f}) {  // a spot angle of 0 gives a degenerate cone, still built
    auto mesh = Mesh::Create("cone");
    // Vertices go in first, because colours and triangles are checked against their number. Index
    // 0 is the tip of the cone and 1 to 4 are the corners of the far end.
    mesh->SetVertices({{0, 0, 0}, {a, a, 10}, {-a, a, 10}, {-a, -a, 10}, {a, -a, 10}});
    // Only the tip has any alpha, so the beam fades from 0.25 to nothing along its length.
    mesh->SetColors({{1, 1, 1, 0.25f}, {1, 1, 1, 0}, {1, 1, 1, 0}, {1, 1, 1, 0}, {1, 1, 1, 0}});
    // Four sides fan out from the tip, and the last one wraps from corner 4 back to 1. The far end
    // has no cap, which gives the four triangles counted below.
    mesh->SetTriangles({0, 1, 2, 0, 2, 3, 0, 3, 4, 0, 4, 1});
    filter->mesh = mesh;
    EXPECT_TRUE(filter->mesh->data().IsValid());
    EXPECT_EQ(filter->mesh->data().TriangleCount(), 4u);
    EXPECT_EQ(filter->mesh->colors()[0].a, 0.25f);
  }
  EXPECT_EQ(log.ErrorCount(), 0);
}

TEST_F(Surfaces, BadMeshEditsAreRefusedWithANamedLineAndKeepTheOldData) {
  struct Case {
    const char* name;
    std::function<void(Mesh&)> edit;
    const char* line;
  };
  // Each edit is applied to a mesh of three vertices, so valid indices run from 0 to 2 and a
  // colour list must hold exactly three entries.
  const std::vector<Case> cases = {
      {"index past the vertices", [](Mesh& m) { m.SetTriangles({0, 1, 3}); },
       "Mesh 'quad': triangle index 3 is outside the 3 vertices; the triangles are unchanged"},
      {"negative index", [](Mesh& m) { m.SetTriangles({0, -1, 2}); }, "Mesh 'quad': triangle index -1 is outside"},
      {"not whole triangles", [](Mesh& m) { m.SetTriangles({0, 1}); }, "2 triangle indices is not a multiple of 3"},
      {"colours of another count", [](Mesh& m) { m.SetColors({Color::red()}); }, "1 colours for 3 vertices"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Clearing the log here means a matching line can only come from this case and not from an
    // earlier one.
    log.Clear();
    auto m = Mesh::Create("quad");
    m->SetVertices({{0, 0, 0}, {0, 1, 0}, {1, 1, 0}});
    m->SetTriangles({0, 1, 2});
    m->SetColors({Color::white(), Color::white(), Color::white()});
    // The version is taken after the setup calls, so any change seen later would be due to the
    // edit under test.
    auto before = m->version();
    c.edit(*m);
    EXPECT_TRUE(log.HasFragment(c.line));
    EXPECT_EQ(m->triangles(), (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(m->colors().size(), 3u);
    EXPECT_EQ(m->version(), before) << "nothing for the renderer to upload";
  }
  // Fewer vertices than the triangles use: the triangles go, the mesh stays drawable.
  auto m = Mesh::Create("shrink");
  m->SetVertices({{0, 0, 0}, {0, 1, 0}, {1, 1, 0}});
  m->SetTriangles({0, 1, 2});
  // Vertices are the one list that may shrink under the others. Indices 1 and 2 would now point at
  // nothing, so the triangles are dropped and the new vertices stand, unlike the refused edits
  // above.
  m->SetVertices({{0, 0, 0}});
  EXPECT_TRUE(m->triangles().empty());
  EXPECT_TRUE(m->data().IsValid());
}

TEST_F(Surfaces, NormalsFollowTheWindingAndPrimitivesComeByName) {
  auto quad = Mesh::Create("quad");
  quad->SetVertices({{0, 0, 0}, {0, 1, 0}, {1, 1, 0}, {1, 0, 0}});
  // The first triangle has edges (0, 1, 0) and (1, 1, 0), whose cross product has z = 0 x 1 - 1 x
  // 1 = -1. Reversing the index order would turn the normals to +Z.
  quad->SetTriangles({0, 1, 2, 0, 2, 3});
  quad->RecalculateNormals();
  for (Vector3 n : quad->normals()) {
    EXPECT_NEAR(n.z, -1, 1e-5) << "faces a camera looking along +Z";
  }
  auto cube = Mesh::Primitive("Cube");
  ASSERT_TRUE(cube);
  // Six faces with four corners each. The eight corners are not shared between faces, so each face
  // can keep its own flat normal.
  EXPECT_EQ(cube->vertexCount(), 24);
  EXPECT_EQ(Mesh::Primitive("Cube"), cube) << "one shared copy";
  // An unknown name gives an empty result and a log line, so callers have to test what they get.
  EXPECT_FALSE(Mesh::Primitive("Torus"));
  EXPECT_TRUE(log.HasFragment("Mesh \"Torus\" not found"));
}

TEST_F(Surfaces, MaterialsKeepNamedPropertiesAndRenderersGetTheirOwnCopy) {
  auto shared = Material::Create("hull");
  EXPECT_EQ(shared->color(), Color::white());
  EXPECT_EQ(shared->GetFloat("_Glossiness"), 0) << "unset properties read as zero";
  EXPECT_FALSE(shared->GetTexture("_ShadowTex"));
  auto frame = Assets::Load<Texture>("caustics_03");
  ASSERT_TRUE(frame);
  EXPECT_EQ(frame->width(), 128);
  ASSERT_TRUE(frame->pixels()) << "a built-in picture is made when first asked for";
  EXPECT_EQ(frame->pixels()->width, 128);
  EXPECT_TRUE(frame->pixels()->IsValid());
  shared->SetTexture("_ShadowTex", frame);
  shared->SetVector("_CustomUVS", {0.25f, 0.5f, 0.75f, 1});
  EXPECT_EQ(shared->GetTexture("_ShadowTex"), frame);
  EXPECT_EQ(shared->GetVector("_CustomUVS"), Vector4(0.25f, 0.5f, 0.75f, 1));
  EXPECT_TRUE(shared->HasProperty("_CustomUVS"));

  auto* a = GameObject::Create("a")->AddComponent<MeshRenderer>();
  auto* b = GameObject::Create("b")->AddComponent<MeshRenderer>();
  a->SetSharedMaterial(shared);
  b->SetSharedMaterial(shared);
  // The first call to material() gives this renderer its own copy, and the colour is written
  // there. Writing through sharedMaterial() would recolour every renderer that uses the material.
  a->material()->SetColor(Color::red());
  EXPECT_EQ(a->material()->color(), Color::red());
  EXPECT_EQ(shared->color(), Color::white()) << "the shared material is untouched";
  EXPECT_EQ(b->sharedMaterial()->color(), Color::white());
  EXPECT_EQ(a->material()->GetTexture("_ShadowTex"), frame) << "the copy keeps the properties";
  // Later calls return the same copy, so edits made one after another add up.
  EXPECT_EQ(a->material(), a->material()) << "one copy per renderer";
  // The copy also takes the place of the shared material on this renderer, which the changed name
  // shows.
  EXPECT_EQ(a->sharedMaterial()->name, "hull (Instance)");
}

TEST_F(Surfaces, MaterialAndTextureFilesLoadByNameWithNamedFaults) {
  // The process id in the folder name keeps test runs going on at the same time out of each
  // other's files.
  const auto root = std::filesystem::temp_directory_path() / ("naval_render_assets_" + std::to_string(::getpid()));
  std::filesystem::remove_all(root);
  std::filesystem::create_directories(root / "materials");
  std::filesystem::create_directories(root / "textures");
  // These bytes are not a picture. The material must therefore load from the texture's name and
  // path alone, without decoding the image.
  std::ofstream(root / "textures" / "sky_night.png") << "png bytes";
  // Good entries are mixed with two bad ones: "_V" has two numbers instead of four and "glow" is
  // no known key. The tint has three numbers, so its alpha must default to 1.
  std::ofstream(root / "materials" / "NightSky.json")
      << R"({"shader": "Skybox", "floats": {"_Night": 1}, "textures": {"_MainTex": "sky_night"},
            "colors": {"_Tint": [0, 0, 1]}, "vectors": {"_V": [1, 2]}, "glow": true})";
  const auto old = Assets::Root();
  Assets::SetRoot(root);

  auto night = Assets::Load<Material>("NightSky");
  // The bad entries are reported one by one but do not cost the material, which keeps the rest.
  ASSERT_TRUE(night);
  EXPECT_EQ(night->shader, "Skybox");
  EXPECT_EQ(night->GetFloat("_Night"), 1);
  ASSERT_TRUE(night->mainTexture());
  EXPECT_EQ(night->mainTexture()->file, root / "textures" / "sky_night.png");
  EXPECT_EQ(night->GetColor("_Tint"), Color(0, 0, 1, 1));
  EXPECT_TRUE(log.HasFragment("(" + (root / "materials" / "NightSky.json").string() + "): vectors._V: expected four numbers"));
  EXPECT_TRUE(log.HasFragment("NightSky.json): glow: unknown key"));
  EXPECT_FALSE(Assets::Load<Material>("DaySky"));
  EXPECT_TRUE(log.HasFragment("Material \"DaySky\" not found"));
  // Seen from the textures folder this path leads to a file that exists, so it is refused for its
  // form and not because nothing was found.
  EXPECT_FALSE(Assets::Load<Texture>("../materials/NightSky.json"));
  EXPECT_TRUE(log.HasFragment("must be a plain path inside assets/textures"));

  // The night mode: a skybox material with "_Night" set draws the night sky.
  EXPECT_FALSE(RenderSettings::nightSky());
  RenderSettings::skybox = night;
  EXPECT_TRUE(RenderSettings::nightSky());
  // The root goes back before the folder is deleted, so it never names a missing directory.
  Assets::SetRoot(old);
  std::filesystem::remove_all(root);
}

TEST_F(Surfaces, SceneFogIsAppliedWhenTheSceneWakesAndWrittenByCode) {
  GameObject* holder = GameObject::Create("settings");
  // The component applies its values on waking, so they must all be set while the object is
  // inactive. Until then the global settings stay as they were, as the check before activation
  // shows.
  holder->SetActive(false);
  auto* scene = holder->AddComponent<SceneRenderSettings>();
  scene->fog = true;
  scene->fogMode = FogMode::Exponential;
  scene->fogDensity = 0.0015f;
  EXPECT_FALSE(RenderSettings::fog);
  holder->SetActive(true);
  EXPECT_TRUE(RenderSettings::fog);
  EXPECT_EQ(RenderSettings::fogMode, FogMode::Exponential);
  EXPECT_FLOAT_EQ(RenderSettings::fogDensity, 0.0015f);
  RenderSettings::fogDensity = 0.01f;  // the follow camera under water
  EXPECT_FLOAT_EQ(RenderSettings::fogDensity, 0.01f);
}

TEST_F(Surfaces, LinesProjectorAndGrading) {
  GameObject* gun = GameObject::Create("gun");
  gun->transform()->SetPosition({0, 2, 0});
  auto* laser = gun->AddComponent<LineRenderer>();
  // Two points allow indices 0 and 1. The write to index 2 below is logged and does not lengthen
  // the line.
  laser->SetPositionCount(2);
  laser->SetPosition(1, {0, 0, 30});
  laser->SetPosition(2, {1, 1, 1});
  EXPECT_TRUE(log.Has("LineRenderer on 'gun': SetPosition index 2 is outside the 2 points"));
  EXPECT_EQ(laser->GetPosition(1), Vector3(0, 0, 30));
  // Points are taken as world positions by default, so the gun's height of 2 is not added until
  // useWorldSpace is turned off.
  EXPECT_EQ(laser->WorldPositions()[1], Vector3(0, 0, 30));
  laser->useWorldSpace = false;
  EXPECT_EQ(laser->WorldPositions()[1], Vector3(0, 2, 30));

  // A caustics projector 20 up, looking straight down, covering 20 x 20 units.
  auto* projector = GameObject::Create("caustics")->AddComponent<Projector>();
  projector->transform()->SetPosition({0, 20, 0});
  projector->transform()->SetEulerAngles({90, 0, 0});
  projector->farClipPlane = 30;
  // Half the covered width is 10, so x = 10 lands on the edge at 1 and z = 5 halfway at 0.5.
  // Looking straight down turns the projector's up axis to +Z, which is why world z becomes the
  // picture's y. The ground is 20 away, inside the far plane of 30, so the depth stays between -1
  // and 1.
  Vector3 edge = projector->viewProjection().MultiplyPoint({10, 0, 5});
  EXPECT_NEAR(edge.x, 1, 1e-4);
  EXPECT_NEAR(edge.y, 0.5f, 1e-4);
  EXPECT_GT(edge.z, -1);
  EXPECT_LT(edge.z, 1);

  auto& grade = *GameObject::Create("camera")->AddComponent<ColorCorrectionCurves>();
  // Without saturation each channel becomes the luminance. Pure red yields its Rec. 709 weight,
  // 0.2126, while alpha passes through.
  grade.saturation = 0;
  Color grey = grade.Apply({1, 0, 0, 0.5f});
  EXPECT_NEAR(grey.r, 0.2126f, 1e-4);
  EXPECT_NEAR(grey.g, 0.2126f, 1e-4);
  EXPECT_EQ(grey.a, 0.5f);
  // Full saturation is restored first, so the tint alone accounts for the halved red.
  grade.saturation = 1;
  grade.tint = {0.5f, 0.5f, 1, 1};
  EXPECT_NEAR(grade.Apply({1, 1, 1, 1}).r, 0.5f, 1e-5);
}
