// The level's dressing: the volumetric cone, the caustics loop, the water effect trigger and the
// night switch.
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/render/ColorCorrectionCurves.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/Projector.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Texture.h"
#include "game/transformer/ManageWaterEffect.h"
#include "game/transformer/NightVision.h"
#include "game/transformer/ProjctorCaustics.h"
#include "game/transformer/VolumtericLightMesh.h"

namespace {

// The apex is vertex 0 and the four base corners are 1 to 4. A 90° light spreads 45° to each side,
// so at range 10 the corners lie 10 from the axis.
TEST(VolumetricCone, BuildsAnOpenPyramidFadingFromTheApex) {
  auto mesh = VolumtericLightMesh::BuildCone(90, 10, engine::Color(1, 0.5f, 0, 1), 0.25f);
  auto v = mesh->vertices();
  ASSERT_EQ(v.size(), 5u);
  EXPECT_NEAR(v[1].x, 10, 1e-4f) << "tan(45°) x range";
  EXPECT_EQ(v[3].z, 10);
  // Four side triangles share the apex, and the last one wraps from corner 4 back to 1. No
  // triangle joins the corners alone, which leaves the base open.
  EXPECT_EQ(mesh->triangles(), (std::vector<int>{0, 1, 2, 0, 2, 3, 0, 3, 4, 0, 4, 1}));
  auto c = mesh->colors();
  // The apex takes its alpha from the last argument, 0.25, and not from the colour's own 1. The
  // base has alpha 0 but keeps the colour, here green 0.5, so only the opacity fades.
  EXPECT_FLOAT_EQ(c[0].a, 0.25f);
  EXPECT_EQ(c[2].a, 0);
  EXPECT_EQ(c[2].g, 0.5f);

  // The tangent of 0 is 0, so the corners collapse onto the axis in x while the vertex count stays
  // at five.
  auto flat = VolumtericLightMesh::BuildCone(0, 10, engine::Color::white(), 0.25f);
  ASSERT_EQ(flat->vertexCount(), 5) << "a 0° light still gets its mesh";
  for (auto p : flat->vertices()) EXPECT_EQ(p.x, 0);
}

TEST(VolumetricCone, FollowsItsSpotLightEveryFrameAndMakesAnyLightASpot) {
  engine::World world;
  engine::GameObject* go = engine::GameObject::Create("Beam");
  auto* light = go->AddComponent<engine::Light>();
  // The light starts as a point light so that the change to a spot can be seen.
  light->lightType = engine::LightType::Point;
  light->range = 4;
  go->AddComponent<VolumtericLightMesh>();
  world.Step(0.02f);
  EXPECT_EQ(light->lightType, engine::LightType::Spot);
  auto* filter = go->GetComponent<engine::MeshFilter>();
  // The test adds no mesh filter itself. Both the filter and its mesh must exist before the
  // vertices are read through them.
  ASSERT_TRUE(filter && filter->mesh);
  EXPECT_EQ(filter->mesh->vertices()[1].z, 4);
  // The base lies at the light's range, so its depth must go from 4 to 8 in one step. The mesh is
  // fetched through the filter again, which holds whether it was refilled or replaced.
  light->range = 8;
  world.Step(0.02f);
  EXPECT_EQ(filter->mesh->vertices()[1].z, 8);
}

TEST(Caustics, LoopThroughTheFramesAtTheirRate) {
  engine::World world;
  engine::GameObject* go = engine::GameObject::Create("Caustics");
  auto* projector = go->AddComponent<engine::Projector>();
  auto* caustics = go->AddComponent<ProjctorCaustics>();
  auto a = engine::Texture::FromPixels("A", {});
  auto b = engine::Texture::FromPixels("B", {});
  caustics->frames = {a, b};
  // At 10 frames a second each texture lasts 0.1 s, which is ten steps of 0.01 s. Two textures
  // therefore come round again after twenty.
  caustics->fps = 10;
  world.Step(0.01f);
  EXPECT_EQ(projector->material->GetTexture("_ShadowTex"), a);
  world.Run(10, 0.01f);  // 0.1 s: the next frame
  EXPECT_EQ(projector->material->GetTexture("_ShadowTex"), b);
  world.Run(10, 0.01f);
  EXPECT_EQ(projector->material->GetTexture("_ShadowTex"), a) << "loops";

  // The list shrinks while the loop is running, so an index that was in range for two textures has
  // to come back to 0, the only valid one left.
  caustics->frames = {b};
  world.Run(20, 0.01f);
  EXPECT_EQ(projector->material->GetTexture("_ShadowTex"), b) << "one frame: the same texture every step";
  EXPECT_EQ(caustics->frameIndex, 0);
}

TEST(WaterEffect, HiddenWhileTheSubmarineIsInsideAndOnlyForIt) {
  engine::LogCapture log;
  engine::World world;
  engine::GameObject* spray = engine::GameObject::Create("Spray");
  engine::GameObject* zone = engine::GameObject::Create("Zone");
  auto* box = zone->AddComponent<engine::BoxCollider>();
  box->SetSize({10, 10, 10});
  box->SetIsTrigger(true);
  zone->AddComponent<ManageWaterEffect>()->waterEffect = spray;

  // Builds a vessel that starts 40 units out, well clear of the zone, which reaches 5 from its
  // centre. The zone has no rigidbody, so the vessel brings one, and without gravity it stays
  // where the test puts it.
  auto mover = [](const char* name, const char* tag) {
    engine::GameObject* go = engine::GameObject::Create(name);
    go->SetTag(tag);
    go->transform()->SetPosition({40, 0, 0});
    go->AddComponent<engine::SphereCollider>();
    auto* rb = go->AddComponent<engine::Rigidbody>();
    rb->SetUseGravity(false);
    return go;
  };
  engine::GameObject* boat = mover("Boat", "Untagged");
  engine::GameObject* sub = mover("Sub", "Submarine");
  // Both vessels spend two steps outside first, so that the later moves count as entering.
  world.Run(2, 0.02f);

  // The boat goes in alone, and the effect must stay on. It remains inside while the submarine
  // enters, so the two cases are told apart by tag and not by whether the zone is empty.
  boat->transform()->SetPosition({0, 0, 0});
  world.Run(2, 0.02f);
  EXPECT_TRUE(spray->activeSelf()) << "another vessel changes nothing";
  sub->transform()->SetPosition({0, 0, 0});
  world.Run(2, 0.02f);
  EXPECT_FALSE(spray->activeSelf());
  EXPECT_TRUE(log.Has("trigger enter Sub"));
  spray->SetActive(false);
  // The submarine is still inside when the boat leaves, so an exit that ignored the tag would
  // switch the effect on too early.
  boat->transform()->SetPosition({40, 0, 0});
  world.Run(2, 0.02f);
  EXPECT_FALSE(spray->activeSelf()) << "a non-submarine leaving does not bring the effect back";
  sub->transform()->SetPosition({40, 0, 0});
  world.Run(2, 0.02f);
  EXPECT_TRUE(spray->activeSelf());
  EXPECT_TRUE(log.Has("trigger exit Sub"));
}

TEST(Night, SwapsSkyLightsGradingAndTheDrawnLayers) {
  engine::World world;
  engine::GameObject* cam = engine::GameObject::Create("LevelCamera");
  auto* camera = cam->AddComponent<engine::Camera>();
  auto* grading = cam->AddComponent<engine::ColorCorrectionCurves>();
  // Grading and moon start off and the sun starts on, the reverse of the night state, so each
  // check below needs an actual switch.
  grading->SetEnabled(false);
  engine::GameObject* moon = engine::GameObject::Create("Moon");
  moon->SetActive(false);
  engine::GameObject* sun = engine::GameObject::Create("Sun");
  auto* night = engine::GameObject::Create("Night")->AddComponent<NightVision>();
  night->nightSkybox = std::make_shared<engine::Material>();
  // The night switch is given the camera's object and not its components; the grading and the
  // culling mask checked below both sit on that object.
  night->MainCam = cam;
  night->light = moon;
  night->DirectionalLight = sun;
  world.Step(0.02f);
  EXPECT_EQ(engine::RenderSettings::skybox.get(), night->nightSkybox);
  EXPECT_TRUE(grading->enabled());
  EXPECT_TRUE(moon->activeSelf());
  EXPECT_FALSE(sun->activeSelf());
  auto mask = camera->cullingMask;
  for (const char* layer : {"Default", "Water", "Body", "Radar", "UI"})
    EXPECT_TRUE(mask.Contains(engine::LayerMask::NameToLayer(layer))) << layer;
  // One layer that must be missing shows that the mask is limited to chosen layers; a mask that
  // drew everything would pass the loop above.
  EXPECT_FALSE(mask.Contains(engine::LayerMask::NameToLayer("Obstical")));
}

}  // namespace
