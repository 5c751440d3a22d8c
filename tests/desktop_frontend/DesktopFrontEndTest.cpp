// A world built from the engine's models, run and drawn by the desktop front end: what the models say
// is what the picture shows, where the models' own camera maths says it should be.
#include <SDL.h>
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/platform/Application.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/desktop/DesktopFrontEnd.h"
#include "engine/desktop/ImageFile.h"
#include "engine/desktop/Screenshot.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSettings.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/core/Assets.h"
#include "engine/render/VideoPlayer.h"
#include "../render/TestVideo.h"
#include <unistd.h>
#include <filesystem>
#include <fstream>

namespace engine {
namespace {

// One size serves the window, Screen, the canvases and the framebuffer reads, so a canvas unit is
// one picture pixel and no check has to scale.
constexpr int kW = 320, kH = 240;

// Opening a window is done once for the suite, while gtest builds a new fixture, and so a new
// World and camera, for each test. Tests fill the world, call Frame, which steps and draws it, and
// read single pixels of the picture that comes back.
class FrontEnd : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    FrontEndSettings s;
    s.window.width = kW;
    s.window.height = kH;
    s.window.hidden = true;
    s.window.vsync = false;
    s.window.resizable = false;
    // The raw static pointer takes over ownership until TearDownTestSuite deletes it. When Open
    // fails it is null and error_ keeps the reason for SetUp to print.
    front_ = DesktopFrontEnd::Open(s, &error_).release();
  }
  static void TearDownTestSuite() {
    delete front_;
    front_ = nullptr;
  }
  void SetUp() override {
    // A fatal failure in SetUp keeps the test body from running, so the tests use front_ without
    // checking it.
    ASSERT_NE(front_, nullptr) << error_;
    Screen::SetSize(kW, kH);  // as the front end tells the world at each frame
    GameObject* cam = GameObject::Create("Camera");
    cam->SetTag("MainCamera");
    // From 4 up and 12 back, looking at the origin, the origin falls in the middle of the picture
    // and negative x on its left.
    cam->transform()->SetPosition({0, 4, -12});
    cam->transform()->LookAt({0, 0, 0});
    camera = cam->AddComponent<Camera>();
    camera->clearFlags = CameraClearFlags::SolidColor;
    // On a black background a channel that reads 0 means that nothing with that colour was drawn
    // there.
    camera->backgroundColor = Color(0, 0, 0, 1);
  }

  MeshRenderer* Shape(const char* primitive, Vector3 at, Color color, int layer = 0) {
    GameObject* go = GameObject::Create(primitive);
    go->layer = layer;
    go->transform()->SetPosition(at);
    go->AddComponent<MeshFilter>()->mesh = Mesh::Primitive(primitive);
    auto* r = go->AddComponent<MeshRenderer>();
    auto m = Material::Create(std::string(primitive) + " paint");
    // Without lighting the material's colour reaches the picture unchanged, which lets tests ask
    // for exactly 255 or 0.
    m->lit = false;
    m->SetColor(color);
    r->SetSharedMaterial(m);
    return r;
  }
  ImageData Frame() {
    EXPECT_TRUE(front_->Frame(world, 1.0f / 60.0f));
    // The read has to come before Present: after a buffer swap the back buffer's contents are
    // undefined.
    ImageData img = ReadFramebuffer(kW, kH);
    front_->Present();
    return img;
  }
  // Where the model's camera puts a world point, in picture pixels (row 0 at the top).
  std::pair<int, int> PixelOf(Vector3 world) const {
    const Vector3 s = camera->WorldToScreenPoint(world);
    // Screen points count y from the bottom and pictures count rows from the top: y 0 becomes row
    // 239 and y 239 becomes row 0.
    return {static_cast<int>(s.x), kH - 1 - static_cast<int>(s.y)};
  }
  // The pointer leads into img, so it is good only as long as that image lives.
  static const std::uint8_t* At(const ImageData& img, std::pair<int, int> p) { return img.Pixel(p.first, p.second); }

  World world;
  Camera* camera = nullptr;
  static DesktopFrontEnd* front_;
  static std::string error_;
};
DesktopFrontEnd* FrontEnd::front_ = nullptr;
std::string FrontEnd::error_;

TEST_F(FrontEnd, ShapesAppearWhereTheCameraModelProjectsThem) {
  Shape("Cube", {-3, 0, 0}, Color(1, 0, 0, 1));
  Shape("Sphere", {3, 0, 0}, Color(0, 1, 0, 1));
  const ImageData img = Frame();
  const auto cube = PixelOf({-3, 0, 0}), ball = PixelOf({3, 0, 0});
  EXPECT_LT(cube.first, ball.first) << "the cube is on the left";
  EXPECT_EQ(At(img, cube)[0], 255);
  EXPECT_EQ(At(img, cube)[1], 0);
  EXPECT_EQ(At(img, ball)[1], 255);
  EXPECT_EQ(At(img, PixelOf({0, 0, 0}))[0], 0) << "nothing between them";
}

TEST_F(FrontEnd, CullingMaskAndDisabledRenderersHideShapes) {
  MeshRenderer* hidden = Shape("Cube", {-3, 0, 0}, Color(1, 0, 0, 1), 5);
  MeshRenderer* off = Shape("Cube", {3, 0, 0}, Color(1, 0, 0, 1));
  camera->cullingMask = LayerMask::Everything();
  // Clears bit 5 alone, so the second cube, on layer 0, is still in the mask and can be missing
  // only because its renderer is disabled.
  camera->cullingMask.value &= ~(1u << 5);
  off->SetEnabled(false);
  const ImageData img = Frame();
  EXPECT_EQ(At(img, PixelOf({-3, 0, 0}))[0], 0);
  EXPECT_EQ(At(img, PixelOf({3, 0, 0}))[0], 0);
  (void)hidden;
}

TEST_F(FrontEnd, RunTimeMeshEditsAreDrawnTheNextFrame) {
  MeshRenderer* r = Shape("Quad", {0, 0, 0}, Color(1, 1, 1, 1));
  r->transform()->SetPosition({0, 0, 0});
  r->transform()->LookAt({0, 4, -12});  // face the camera (the quad faces its -Z... turned below)
  // LookAt points +Z at the camera; the half turn brings round -Z, the side the quad is seen from.
  r->transform()->Rotate(Vector3::up(), 180);
  r->transform()->SetLocalScale({4, 4, 1});
  // The colours go on a mesh made here from the primitive's vertices and triangles, so the one
  // Mesh::Primitive returns is not written to.
  auto mesh = Mesh::Create("recoloured");
  mesh->SetVertices(Mesh::Primitive("Quad")->vertices());
  mesh->SetTriangles(Mesh::Primitive("Quad")->triangles());
  r->GetComponent<MeshFilter>()->mesh = mesh;
  r->sharedMaterial()->vertexColors = true;
  // One colour for each of the quad's four vertices; the material itself is white, so it does not
  // tint them.
  mesh->SetColors(std::vector<Color>(4, Color(0, 0, 1, 1)));
  // The temporary image lives until the whole comparison is done, so the pointer from At is still
  // good here.
  EXPECT_EQ(At(Frame(), PixelOf({0, 0, 0}))[2], 255);
  // Blue to yellow turns red on and blue off, so a picture still drawn from the old colours fails
  // both checks below.
  mesh->SetColors(std::vector<Color>(4, Color(1, 1, 0, 1)));
  const ImageData img = Frame();
  EXPECT_EQ(At(img, PixelOf({0, 0, 0}))[0], 255);
  EXPECT_EQ(At(img, PixelOf({0, 0, 0}))[2], 0);
}

TEST_F(FrontEnd, SeaFogLightsParticlesAndUiTogether) {
  camera->clearFlags = CameraClearFlags::Skybox;
  GameObject* sea = GameObject::Create("Sea");
  auto* seaRenderer = sea->AddComponent<MeshRenderer>();
  auto seaPaint = Material::Create("sea", "Sea");
  seaPaint->SetColor(Color(0.05f, 0.25f, 0.45f, 1));
  seaRenderer->SetSharedMaterial(seaPaint);
  GameObject* sun = GameObject::Create("Sun");
  sun->transform()->SetEulerAngles({50, 30, 0});
  sun->AddComponent<Light>()->lightType = LightType::Directional;
  RenderSettings::fog = true;
  RenderSettings::fogDensity = 0.01f;

  GameObject* burst = GameObject::Create("Burst");
  burst->transform()->SetPosition({0, 3, 0});
  auto* ps = burst->AddComponent<ParticleSystem>();
  ps->additive = true;
  ps->main.startColor = Color(1, 0.6f, 0.1f, 1);
  // Emitting by hand puts particles in the world before its first step, so a single frame is
  // enough to see them.
  ps->Emit(30);

  GameObject* canvas = GameObject::Create("Canvas");
  canvas->AddComponent<Canvas>()->referenceResolution = {kW, kH};
  GameObject* barObject = GameObject::Create("Bar");
  barObject->transform()->SetParent(canvas->transform(), false);
  barObject->AddComponent<RectTransform>()->Place({0, 1}, {20, -20}, {100, 10});  // near the top-left corner
  auto* bar = barObject->AddComponent<Image>();
  bar->color = Color(1, 0.5f, 0, 1);
  bar->imageType = ImageType::Filled;
  bar->SetFillAmount(0.5f);

  const ImageData img = Frame();
  // Row 235, close to the bottom edge, where the camera looks down on the water. The check
  // compares blue with red, since light, fog and the sea's own shading alter the exact colour.
  const std::uint8_t* low = img.Pixel(kW / 2, kH - 5);
  EXPECT_GT(low[2], low[0] + 30) << "the sea fills the bottom";
  // With its top-left corner at (20, 20) the bar ends at column 120 and its half fill at column
  // 70, so column 40 is filled and column 100 is not. The row works out as 20 + 5 - 5 = 20.
  const std::uint8_t* fill = img.Pixel(20 + 20, 20 + 5 - 10 / 2);
  EXPECT_EQ(fill[0], 255);
  // Green 0.5 of 255 is 127.5, which rounds to 128.
  EXPECT_EQ(fill[1], 128);
  const std::uint8_t* empty = img.Pixel(20 + 80, 20 + 5 - 10 / 2);
  EXPECT_NE(empty[1], 128) << "the unfilled half shows what is behind";
  const std::uint8_t* glow = At(img, PixelOf({0, 3, 0}));
  EXPECT_GT(glow[0], 200) << "the burst glows orange";
}

TEST_F(FrontEnd, LosingFocusHoldsTheWorldUntilItComesBack) {
  // Puts a focus event in SDL's queue, as the window system would for a visible window. SDL copies
  // the event, so the local may go; the front end meets it in the next Frame.
  const auto focus = [](bool gained) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = gained ? SDL_WINDOWEVENT_FOCUS_GAINED : SDL_WINDOWEVENT_FOCUS_LOST;
    SDL_PushEvent(&e);
  };
  Frame();
  // Read after one normal frame, so the clock is known to have been through a step before focus is
  // lost.
  const float before = Time::time();
  focus(false);
  Frame();
  // Two frames would add 2/60 s if the world still ran, so the time can be compared for exact
  // equality.
  Frame();
  EXPECT_FALSE(front_->IsFocused());
  EXPECT_FALSE(Application::IsFocused());
  EXPECT_EQ(Time::time(), before) << "no game time passes while the player is away";
  // This also gives focus back to the front end that later tests share.
  focus(true);
  Frame();
  EXPECT_TRUE(Application::IsFocused());
  EXPECT_GT(Time::time(), before);
}

TEST_F(FrontEnd, APlayingFilmCoversEverythingUntilItEnds) {
  // The process id keeps test runs going on at the same time out of each other's folders.
  const std::filesystem::path root = std::filesystem::temp_directory_path() / ("naval_film_" + std::to_string(getpid()));
  std::filesystem::create_directories(root / "video");
  std::string error;
  ASSERT_TRUE(test::WriteGreyRampVideo(root / "video" / "Intro.mp4", 10, 10, &error)) << error;  // 1 s, 64 x 48
  // The asset root is shared by the whole process, so it is kept here and put back at the end.
  const std::filesystem::path oldRoot = Assets::Root();
  Assets::SetRoot(root);
  Shape("Cube", {0, 0, 0}, Color(1, 0, 0, 1));
  GameObject* go = GameObject::Create("Film");
  // Held inactive while the component is added, so the player has its clip before it first becomes
  // active.
  go->SetActive(false);
  go->AddComponent<VideoPlayer>()->clip = "Intro.mp4";
  go->SetActive(true);
  ImageData img;
  // Each picture lasts 0.1 s, so 0.55 s is the middle of the one with index 5 and a small rounding
  // of the clock cannot tip it into a neighbour.
  for (int i = 0; i < 33; ++i) img = Frame();  // 0.55 s in: the sixth picture
  const std::uint8_t* centre = img.Pixel(kW / 2, kH / 2);
  // The film is compressed with loss, hence the tolerance. Near-equal red and green then show
  // grey, where the cube would give 255 and 0.
  EXPECT_NEAR(centre[0], test::GreyRampLevel(5), 12) << "the film's picture, not the red cube";
  EXPECT_NEAR(centre[1], centre[0], 3);
  // 73 frames in all, about 1.22 s, against a film of 1 s.
  for (int i = 0; i < 40; ++i) img = Frame();  // past its end
  EXPECT_EQ(img.Pixel(kW / 2, kH / 2)[0], 255) << "the scene is back";
  Assets::SetRoot(oldRoot);
  std::filesystem::remove_all(root);
}

TEST_F(FrontEnd, NoCameraStillShowsTheUi) {
  // With its only camera disabled the world has no view to draw, and the stretched panel must
  // still fill the window.
  camera->SetEnabled(false);
  GameObject* canvas = GameObject::Create("Canvas");
  canvas->AddComponent<Canvas>()->referenceResolution = {kW, kH};
  GameObject* panel = GameObject::Create("Panel");
  panel->transform()->SetParent(canvas->transform(), false);
  panel->AddComponent<RectTransform>()->Stretch();
  panel->AddComponent<Image>()->color = Color(0, 0, 1, 1);
  const ImageData img = Frame();
  EXPECT_EQ(img.Pixel(kW / 2, kH / 2)[2], 255);
}

TEST_F(FrontEnd, WatchedSceneFilesWithProblemsAreListedOverThePicture) {
  const std::filesystem::path root = std::filesystem::temp_directory_path() / ("naval_watch_" + std::to_string(getpid()));
  std::filesystem::create_directories(root / "scenes");
  std::filesystem::create_directories(root / "prefabs");
  const std::filesystem::path oldRoot = Assets::Root();
  Assets::SetRoot(root);
  const std::filesystem::path shot = root / "shot.png";
  // The panel's red top edge, across the top of the window, or the camera's black background.
  auto topEdgeRed = [&]() -> int {
    FrontEndRun run;
    // Run returns after this one frame, leaving its picture in the screenshot file, which is then
    // loaded back to read the edge.
    run.frames = 1;
    run.screenshot = shot.string();
    run.watchSceneFiles = true;
    LogCapture quiet;
    EXPECT_EQ(front_->Run(world, run), 0);
    ImageData img;
    std::string error;
    EXPECT_TRUE(LoadImageFile(shot, img, error)) << error;
    // -1 stands for no picture; the load check above has already recorded that failure.
    return img.IsValid() ? img.Pixel(kW / 2, 10)[0] : -1;
  };
  // The text breaks off inside the object, so it is not valid JSON. The temporary stream closes at
  // the end of the statement, so the file is fully written before Run looks at it.
  std::ofstream(root / "scenes" / "Dock.json") << R"({"objects": [{"name": "Dock",)";
  EXPECT_GT(topEdgeRed(), 200);
  // Opening the stream again empties the file first, so the whole object replaces the broken text.
  std::ofstream(root / "scenes" / "Dock.json") << R"({"objects": [{"name": "Dock"}]})";
  EXPECT_LT(topEdgeRed(), 30);
  Assets::SetRoot(oldRoot);
  std::filesystem::remove_all(root);
}

}  // namespace
}  // namespace engine
