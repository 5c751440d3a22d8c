// The world's UI drawn by the desktop renderer: each kind of graphic lands where its layout puts it,
// in the colours and fills the models hold.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/desktop/DesktopTextureCache.h"
#include "engine/desktop/DesktopWindow.h"
#include "engine/desktop/FrameMath.h"
#include "engine/desktop/Screenshot.h"
#include "engine/desktop/UiFrameBuilder.h"
#include "engine/platform/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace engine {
namespace {

// Equal to the canvas's reference resolution, so layout units in these tests are picture pixels.
constexpr int kW = 320, kH = 240;

// The window and renderer are shared by the suite; each test has its own World, canvas and texture
// cache. Draw takes the UI through its whole path: step the world, build the draw list, render it,
// read the picture. Tests check both the pixels and the list kept in draws.
class UiDrawing : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    WindowSettings s;
    s.width = kW;
    s.height = kH;
    s.hidden = true;
    s.vsync = false;
    s.resizable = false;
    window_ = DesktopWindow::Open(s, &error_).release();
    // The renderer needs the window's GL context, so it is made second and only if the window
    // opened. If either fails renderer_ stays null, and SetUp reports error_.
    if (window_) renderer_ = GlRenderer::Create(kDefaultFontDirectory, &error_).release();
  }
  static void TearDownTestSuite() {
    // The reverse of the order of creation: the renderer goes while the window's context still
    // exists.
    delete renderer_;
    delete window_;
  }
  void SetUp() override {
    ASSERT_NE(renderer_, nullptr) << error_;
    // A new cache for each test, so neither loaded pictures nor names already reported as bad
    // carry over.
    cache = std::make_unique<DesktopTextureCache>(*renderer_);
    Screen::SetSize(kW, kH);
    canvas = GameObject::Create("Canvas");
    auto* c = canvas->AddComponent<Canvas>();
    c->referenceResolution = {kW, kH};
  }
  void TearDown() override { cache.reset(); }

  // A box `size` canvas units across, its centre `center` units from the screen's centre (y up).
  GameObject* Box(Vector2 center, Vector2 size) {
    GameObject* go = GameObject::Create("Box");
    go->transform()->SetParent(canvas->transform(), false);
    // The anchor is the middle of the canvas, so center is an offset from there.
    go->AddComponent<RectTransform>()->Place({0.5f, 0.5f}, center, size);
    return go;
  }
  ImageData Draw() {
    world.Step(1.0f / 60.0f);
    UiFrameBuilder builder(*renderer_, *cache);
    RenderFrame f;
    // With no sky and a black background, a red value of 0 means no graphic covers that pixel.
    f.sky.enabled = false;
    f.camera.background = {0, 0, 0, 1};
    builder.Build(f.ui, kH);
    // A copy of the list, so tests can look at the number of draws and the chosen font sizes after
    // the frame is gone.
    draws = f.ui;
    renderer_->Render(f, kW, kH);
    // Read before the swap, which leaves the back buffer undefined.
    ImageData img = ReadFramebuffer(kW, kH);
    window_->SwapBuffers();
    return img;
  }
  static int Red(const ImageData& img, int x, int y) { return img.Pixel(x, y)[0]; }

  World world;
  std::unique_ptr<DesktopTextureCache> cache;
  GameObject* canvas = nullptr;
  std::vector<UiDraw> draws;
  static DesktopWindow* window_;
  static GlRenderer* renderer_;
  static std::string error_;
};
DesktopWindow* UiDrawing::window_ = nullptr;
GlRenderer* UiDrawing::renderer_ = nullptr;
std::string UiDrawing::error_;

TEST_F(UiDrawing, PanelsLandWhereTheLayoutPutsThem) {
  Box({-100, 80}, {40, 20})->AddComponent<Image>()->color = Color(1, 0, 0, 1);  // upper left of the screen
  const ImageData img = Draw();
  ASSERT_EQ(draws.size(), 1u);
  // Centre at (160 - 100, 120 + 80) from the bottom-left: (60, 40) from the top-left.
  EXPECT_EQ(Red(img, 60, 40), 255);
  EXPECT_EQ(Red(img, 60, 240 - 40), 0) << "not mirrored";
  // The panel is 40 wide about column 60 and ends at column 80; column 85 is just outside it.
  EXPECT_EQ(Red(img, 60 + 25, 40), 0);
}

TEST_F(UiDrawing, FilledImagesShowTheirShare) {
  auto* bar = Box({0, 60}, {100, 20})->AddComponent<Image>();
  bar->color = Color(1, 0, 0, 1);
  bar->imageType = ImageType::Filled;
  bar->fillMethod = FillMethod::Horizontal;
  bar->SetFillAmount(0.5f);
  auto* dial = Box({0, -60}, {60, 60})->AddComponent<Image>();
  dial->color = Color(1, 0, 0, 1);
  dial->imageType = ImageType::Filled;
  dial->fillMethod = FillMethod::Radial360;
  dial->fillOrigin = 2;  // top
  dial->SetFillAmount(0.25f);
  const ImageData img = Draw();
  // The bar: x 110..210, left half shown; its row is 60 from the top.
  EXPECT_EQ(Red(img, 130, 60), 255);
  // Half of 100 is filled, from column 110 to 160, so column 190 is in the empty half.
  EXPECT_EQ(Red(img, 190, 60), 0);
  // The dial: centred 180 from the top, a quarter clockwise from the top is its upper right.
  EXPECT_EQ(Red(img, 175, 170), 255);
  // About the dial's centre (160, 180), this point is upper left and the next is lower right; only
  // the upper right quarter may be red.
  EXPECT_EQ(Red(img, 145, 170), 0);
  EXPECT_EQ(Red(img, 175, 190), 0);
}

TEST_F(UiDrawing, TextsAndRawImagesDraw) {
  auto* label = Box({0, 0}, {200, 40})->AddComponent<Text>();
  label->text = "MISSION";
  label->fontSize = 30;
  label->color = Color(1, 1, 1, 1);
  label->alignment = TextAnchor::MiddleCenter;
  auto* raw = Box({-120, -90}, {20, 20})->AddComponent<RawImage>();
  ImageData green;
  green.width = green.height = 2;
  // Four opaque green pixels of four bytes each, to match the 2 x 2 size.
  green.rgba = {0, 255, 0, 255, 0, 255, 0, 255, 0, 255, 0, 255, 0, 255, 0, 255};
  raw->pixels = std::make_shared<ImageData>(green);
  const ImageData img = Draw();
  // Counts bright pixels over the label's box, columns 60 to 260 and rows 100 to 140, since exact
  // glyph shapes depend on the font.
  int bright = 0;
  for (int y = 100; y < 140; ++y)
    for (int x = 60; x < 260; ++x) bright += img.Pixel(x, y)[0] > 200;
  EXPECT_GT(bright, 150) << "the text's glyphs";
  // The picture's centre: 160 - 120 = 40 across and 120 + 90 = 210 down.
  const std::uint8_t* p = img.Pixel(40, 210);
  EXPECT_EQ(p[1], 255);
  EXPECT_EQ(p[0], 0);
}

TEST_F(UiDrawing, BestFitShrinksTextIntoItsBox) {
  auto* label = Box({0, 0}, {120, 30})->AddComponent<Text>();
  label->text = "Enemy fleet sighted";
  label->bestFit = true;
  label->resizeTextMinSize = 8;
  label->resizeTextMaxSize = 60;
  // Without wrapping the text stays on one line, so it must shrink to fit the width of 120.
  label->wrap = false;
  Draw();
  ASSERT_EQ(draws.size(), 1u);
  // Measured again at the size the builder chose. The bounds on the width show that it fits, with
  // half a unit for rounding, and that it did not shrink much further than needed.
  const TextSize s = renderer_->MeasureText(label->text, draws[0].fontSize);
  EXPECT_LE(s.width, 120.5f);
  EXPECT_GT(s.width, 100.0f) << "as large as fits";
  EXPECT_LT(draws[0].fontSize, 60);
}

TEST_F(UiDrawing, MissingSpriteIsAPlainPanelWithOneErrorLine) {
  LogCapture log;
  // The quiet setting is shared by the process, so it is turned off again below; the capture still
  // counts errors meanwhile.
  Log::SetQuiet(true);
  auto* panel = Box({0, 0}, {40, 40})->AddComponent<Image>();
  panel->sprite = "no_such_sprite";
  panel->color = Color(1, 0, 0, 1);
  auto* escape = Box({60, 0}, {20, 20})->AddComponent<Image>();
  escape->sprite = "../../etc/passwd";
  const ImageData img = Draw();
  // A second frame with the same cache: reporting on every frame would give 4 errors instead of 2.
  Draw();
  Log::SetQuiet(false);
  // Without its picture the panel is still drawn, in its plain colour.
  EXPECT_EQ(Red(img, 160, 120), 255);
  EXPECT_EQ(log.ErrorCount(), 2) << "each bad name once, not every frame";
  EXPECT_TRUE(log.HasFragment("sprite 'no_such_sprite'"));
  EXPECT_TRUE(log.HasFragment("not a picture name"));
}

}  // namespace
}  // namespace engine
