/*
 * Renders small scenes through the shared hidden window and compares single pixels with values
 * worked out by hand or with a second render. A test builds a RenderFrame from a plain starting
 * frame, adds what it wants to see, draws and reads pixels, often changing the same frame and
 * drawing again. The renderer and its resources outlive a test, so tests that create meshes or
 * textures destroy them at the end. Exact colours are asserted where no shading is involved;
 * elsewhere a tolerance or a comparison is used.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "GlTestWindow.h"
#include "engine/core/Log.h"
#include "engine/desktop/FrameMath.h"

namespace engine {
namespace {

using testing::At;
using testing::Distance;
using testing::GlTestWindow;
using testing::Rgb8;
using testing::ToRgb8;
namespace fm = frame_math;

constexpr int kCx = GlTestWindow::kWidth / 2, kCy = GlTestWindow::kHeight / 2;

class Renderer : public ::testing::Test {
 protected:
  // A failed ASSERT in SetUp keeps the test body from running, so the bodies can use the renderer
  // without checking it.
  void SetUp() override {
    gl_ = &GlTestWindow::Get();
    ASSERT_TRUE(gl_->renderer) << gl_->error;
  }
  GlRenderer& R() { return *gl_->renderer; }
  ImageData Draw(const RenderFrame& f) { return gl_->Draw(f); }

  // The eye at the origin looking along +Z, black background, no sky.
  static RenderFrame Looking() {
    RenderFrame f;
    f.camera.view = fm::LookAt({0, 0, 0}, {0, 0, 1});
    f.camera.projection = fm::Perspective(60, static_cast<float>(GlTestWindow::kWidth) / GlTestWindow::kHeight, 0.1f, 500);
    f.camera.background = {0, 0, 0, 1};
    f.sky.enabled = false;
    return f;
  }
  // Without lighting the given colour is what reaches the screen, which makes exact pixel values
  // possible.
  static MaterialDesc Unlit(Rgba c) {
    MaterialDesc m;
    m.lit = false;
    m.color = c;
    return m;
  }
  MeshDraw QuadAt(float distance, float size, MaterialDesc m) {
    return {R().Primitive(PrimitiveShape::Quad), fm::Placement({0, 0, distance}, 0, {size, size, 1}), m};
  }

  GlTestWindow* gl_ = nullptr;
};

TEST_F(Renderer, FrontFacesFollowTheLeftHandedWinding) {
  // The built-in quad faces -Z, towards this eye: it shows with clockwise front faces only.
  RenderFrame f = Looking();
  f.meshes.push_back(QuadAt(5, 2, Unlit({1, 0, 0, 1})));
  EXPECT_EQ(Distance(At(Draw(f), kCx, kCy), {255, 0, 0}), 0);
  EXPECT_EQ(Distance(At(Draw(f), 2, 2), {0, 0, 0}), 0) << "background";
  // Only the winding setting changes; the mesh and the eye stay put, so the quad's disappearance
  // is due to culling alone.
  f.camera.frontFaceClockwise = false;
  EXPECT_EQ(Distance(At(Draw(f), kCx, kCy), {0, 0, 0}), 0) << "seen as a back face and culled";
  f.meshes[0].material.doubleSided = true;
  EXPECT_EQ(Distance(At(Draw(f), kCx, kCy), {255, 0, 0}), 0) << "double-sided ignores culling";
}

TEST_F(Renderer, GradingChangesTheWorldButNotTheUi) {
  RenderFrame f = Looking();
  f.meshes.push_back(QuadAt(5, 2, Unlit({0.8f, 0.4f, 0.2f, 1})));
  // Has the same colour as the quad and sits in the corner, away from it, so one image shows the
  // graded and the ungraded result.
  UiDraw corner;
  corner.rect = {0, 0, 12, 12};
  corner.color = {0.8f, 0.4f, 0.2f, 1};
  f.ui.push_back(corner);
  // Tint multiplies: 0.8 * 0.5 = 0.4. Grey is the Rec. 709 brightness: 0.2126 * 0.8 + 0.7152 * 0.4
  // + 0.0722 * 0.2 = 0.4706. Contrast 2 stretches around 0.5: 0.8 gives 1.1, held at 1; 0.4 gives
  // 0.3; 0.2 gives -0.1, held at 0. Darker adds -0.1 to the channels. The first case has strong
  // settings but is switched off, so the colour must stay.
  const struct {
    const char* what;
    ColorGradingDesc grading;
    Rgba expected;  // worked out by hand from (0.8, 0.4, 0.2)
  } cases[] = {
      {"off", {false, {0.5f, 0.5f, 0.5f, 1}, 0, 2, 0.5f}, {0.8f, 0.4f, 0.2f, 1}},
      {"tint", {true, {0.5f, 1, 1, 1}, 1, 1, 0}, {0.4f, 0.4f, 0.2f, 1}},
      {"grey", {true, {1, 1, 1, 1}, 0, 1, 0}, {0.4706f, 0.4706f, 0.4706f, 1}},
      {"contrast", {true, {1, 1, 1, 1}, 1, 2, 0}, {1.0f, 0.3f, 0.0f, 1}},
      {"darker", {true, {1, 1, 1, 1}, 1, 1, -0.1f}, {0.7f, 0.3f, 0.1f, 1}},
  };
  for (const auto& c : cases) {
    f.grading = c.grading;
    const ImageData img = Draw(f);
    EXPECT_LE(Distance(At(img, kCx, kCy), ToRgb8(c.expected)), 2) << c.what;
    EXPECT_LE(Distance(At(img, 5, 5), ToRgb8({0.8f, 0.4f, 0.2f, 1})), 1) << c.what << ": the UI is not graded";
  }
}

// GL hands back rows from the bottom up while images and UI rectangles count from the top. If
// either were upside down, the green patch would turn up at the second pixel tested.
TEST_F(Renderer, ImagesStartAtTheTopRow) {
  RenderFrame f = Looking();
  UiDraw corner;
  corner.rect = {0, 0, 12, 12};
  corner.color = {0, 1, 0, 1};
  f.ui.push_back(corner);
  const ImageData img = Draw(f);
  EXPECT_EQ(Distance(At(img, 5, 5), {0, 255, 0}), 0);
  EXPECT_EQ(Distance(At(img, 5, GlTestWindow::kHeight - 5), {0, 0, 0}), 0);
}

// Values that a mode doesn't use are left at 0 in the cases below.
struct FogCase {
  const char* name;
  FogDesc::Mode mode;
  float density, start, end;
  // GoogleTest finds this by argument lookup and prints the name in failures; without it the
  // struct would appear as raw bytes.
  friend void PrintTo(const FogCase& c, std::ostream* os) { *os << c.name; }
};

class FogModes : public Renderer, public ::testing::WithParamInterface<FogCase> {};

TEST_P(FogModes, BlendTheSurfaceTowardsTheFogColourByDistance) {
  const FogCase& c = GetParam();
  const float distance = 60;
  RenderFrame f = Looking();
  f.fog.enabled = true;
  f.fog.mode = c.mode;
  f.fog.density = c.density;
  f.fog.start = c.start;
  f.fog.end = c.end;
  f.fog.color = {0, 0, 1, 1};
  f.meshes.push_back(QuadAt(distance, 200, Unlit({1, 1, 1, 1})));
  float keep = 0;  // how much of the surface's own colour survives
  // At distance 60 the cases keep: linear (120 - 60) / (120 - 20) = 0.6; past the end (50 - 60) /
  // 50 = -0.2, clamped to 0; exponential exp(-1.2) = 0.30; squared exp(-0.81) = 0.44.
  switch (c.mode) {
    case FogDesc::Mode::Linear: keep = (c.end - distance) / (c.end - c.start); break;
    case FogDesc::Mode::Exponential: keep = std::exp(-c.density * distance); break;
    case FogDesc::Mode::ExponentialSquared: keep = std::exp(-(c.density * distance) * (c.density * distance)); break;
  }
  keep = std::clamp(keep, 0.0f, 1.0f);
  // White blended into blue: red and green fall to keep, while blue is full in both colours and
  // stays at 1. Keeping 0.6 gives 153, 153, 255.
  const Rgb8 expected = ToRgb8({keep, keep, 1, 1});
  EXPECT_LE(Distance(At(Draw(f), kCx, kCy), expected), 2) << c.name << " keeps " << keep;
}

INSTANTIATE_TEST_SUITE_P(Modes, FogModes,
                         ::testing::Values(FogCase{"linear", FogDesc::Mode::Linear, 0, 20, 120},
                                           FogCase{"linear past the end", FogDesc::Mode::Linear, 0, 0, 50},
                                           FogCase{"exponential", FogDesc::Mode::Exponential, 0.02f, 0, 0},
                                           FogCase{"exponential squared", FogDesc::Mode::ExponentialSquared, 0.015f, 0, 0}),
                         [](const auto& info) {
                           // GoogleTest accepts only letters, digits and underscores in these
                           // names, so "linear past the end" becomes linear_past_the_end. The
                           // results must also differ from one another.
                           std::string n = info.param.name;
                           for (char& ch : n) ch = std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
                           return n;
                         });

TEST_F(Renderer, LightsShadeByAngleAndReach) {
  MaterialDesc grey;
  grey.color = {0.5f, 0.5f, 0.5f, 1};
  RenderFrame f = Looking();
  f.lighting.ambient = {0, 0, 0, 1};
  f.meshes.push_back(QuadAt(5, 4, grey));
  // Draws anew at every call, so it sees whatever was last changed in the frame.
  const auto centre = [&] { return At(Draw(f), kCx, kCy).r; };
  EXPECT_LE(centre(), 1) << "no light, no ambient: black";

  f.lighting.directional.push_back({{0, 0, 1}, {1, 1, 1, 1}, 1});  // travelling away from the eye, onto the face
  EXPECT_NEAR(centre(), 128, 2);
  // This vector is not of unit length. The expected value, 128 * 0.707 = 90.5, holds only if the
  // renderer normalises it; used as it is, the dot product would be 1 and the face fully lit.
  f.lighting.directional[0].direction = {1, 0, 1};  // 45 degrees
  EXPECT_NEAR(centre(), 128 * std::cos(std::numbers::pi / 4), 3);
  // Leaves the spot as the sole light, so the readings below are its own.
  f.lighting.directional.clear();

  SpotLightDesc spot;
  // The light is 4 units in front of the face at z = 5: within the range of 20, and outside the
  // range of 3 tried at the end.
  spot.position = {0, 0, 1};
  spot.direction = {0, 0, 1};
  spot.range = 20;
  spot.spotAngle = 40;
  f.lighting.spots.push_back(spot);
  const int lit = centre();
  EXPECT_GT(lit, 40) << "inside the cone and range";
  f.lighting.spots[0].direction = {0, 1, 0};
  EXPECT_LE(centre(), 1) << "outside the cone";
  // The direction still points upwards from the step before, so the face is lit again only if a
  // full angle switches the cone test off.
  f.lighting.spots[0].spotAngle = 360;
  EXPECT_NEAR(centre(), lit, 3) << "all around: a point light";
  f.lighting.spots[0].range = 3;
  EXPECT_LE(centre(), 1) << "out of reach";
}

TEST_F(Renderer, ProjectorAddsLightOnlyWithinItsFrame) {
  ImageData white;
  white.width = white.height = 4;
  // 4 by 4 pixels of 4 bytes. Plain white makes the projected light the same wherever the picture
  // falls.
  white.rgba.assign(4 * 4 * 4, 255);
  const TextureHandle tex = R().CreateTexture(white);
  MaterialDesc grey;
  grey.color = {0.5f, 0.5f, 0.5f, 1};
  RenderFrame f = Looking();
  f.lighting.ambient = {0.4f, 0.4f, 0.4f, 1};
  f.meshes.push_back(QuadAt(5, 8, grey));
  // Measured and not worked out, so the checks below concern just what the projector adds to the
  // ambient light.
  const int before = At(Draw(f), kCx, kCy).r;
  f.projector.enabled = true;
  f.projector.texture = tex;
  f.projector.intensity = 1;
  // A narrow projector from the eye along +Z: lights the middle, not the edges of the quad.
  f.projector.viewProjection = fm::Multiply(fm::Perspective(10, 1, 0.5f, 50), fm::LookAt({0, 0, 0}, {0, 0, 1}));
  const ImageData img = Draw(f);
  EXPECT_GT(At(img, kCx, kCy).r, before + 40);
  // A 10 degree projector reaches 5 * tan(5 degrees) = 0.44 units to either side at the quad,
  // which itself reaches 4. This pixel is therefore still on the quad but well outside the
  // projected frame.
  EXPECT_NEAR(At(img, kCx + 100, kCy).r, before, 2);
  // The renderer is shared with the other tests, so the texture would otherwise stay in it.
  R().DestroyTexture(tex);
}

TEST_F(Renderer, SeaFillsTheViewBelowTheHorizonWithItsColours) {
  RenderFrame f = Looking();
  // The view drops 2 units over 20, a slight downward tilt that keeps sky at the top of the image
  // and sea at the bottom. The eye is given in the matrix and again in camera.position, and a test
  // that moves it has to set both.
  f.camera.view = fm::LookAt({0, 8, 0}, {0, 6, 20});
  f.camera.position = {0, 8, 0};
  f.sky.enabled = true;
  f.lighting.directional.push_back({{0.2f, -1, 0.3f}, {1, 1, 1, 1}, 0.8f});
  f.sea.enabled = true;
  f.sea.opacity = 1;
  // Time is part of the frame and not read from a clock, so the waves can be drawn at chosen
  // moments.
  f.time = 3;
  const ImageData img = Draw(f);
  const Rgb8 low = At(img, kCx, GlTestWindow::kHeight - 10), sky = At(img, kCx, 5);
  EXPECT_GT(low.b, low.r + 30) << "sea blue at the bottom";
  EXPECT_GT(sky.r + sky.g + sky.b, low.r + low.g + low.b) << "the sky above is brighter than the sea";
  // The waves move: two moments differ somewhere along a row.
  f.time = 4.5f;
  const ImageData later = Draw(f);
  int changed = 0;
  // Small differences of up to 3 are ignored as rounding; more than 10 of the 320 pixels in the
  // row must change by more than that.
  for (int x = 0; x < GlTestWindow::kWidth; ++x) changed += Distance(At(img, x, 200), At(later, x, 200)) > 3;
  EXPECT_GT(changed, 10);
}

TEST_F(Renderer, BillboardsFaceTheEyeAndBlend) {
  RenderFrame f = Looking();
  BillboardDesc puff;
  puff.position = {0, 0, 5};
  puff.size = 2;
  puff.color = {1, 0, 0, 1};
  f.billboards.push_back(puff);
  const ImageData img = Draw(f);
  EXPECT_GT(At(img, kCx, kCy).r, 200) << "the puff is solid in its middle";
  EXPECT_LT(At(img, kCx + 60, kCy).r, 5) << "and gone beyond its radius";
  // Additive puffs add up where they overlap; alpha ones cover.
  f.billboards[0].color = {0.3f, 0, 0, 1};
  f.billboards[0].additive = true;
  const int one = At(Draw(f), kCx, kCy).r;
  f.billboards.push_back(f.billboards[0]);
  // Set a little further back on the same line of sight, so the two overlap in the middle of the
  // image.
  f.billboards.back().position = {0, 0, 6};
  EXPECT_GT(At(Draw(f), kCx, kCy).r, one + 40);
}

TEST_F(Renderer, LineStripsDrawARibbonAlongTheirPoints) {
  RenderFrame f = Looking();
  LineStripDesc line;
  // Both points are at the eye's height. A strip lying flat in that plane would be seen edge-on,
  // so it shows only if the ribbon is turned towards the eye.
  line.points = {{-3, 0, 5}, {3, 0, 5}};
  line.color = {0, 1, 0, 1};
  line.width = 0.2f;
  f.lines.push_back(line);
  const ImageData img = Draw(f);
  EXPECT_GT(At(img, kCx, kCy).g, 200);
  EXPECT_GT(At(img, kCx - 60, kCy).g, 200);
  EXPECT_LT(At(img, kCx, kCy - 30).g, 5);
}

TEST_F(Renderer, UiRectsUseTextureSubRectsAndClip) {
  ImageData halves;  // left half red, right half blue
  halves.width = 2;
  halves.height = 1;
  halves.rgba = {255, 0, 0, 255, 0, 0, 255, 255};
  const TextureHandle tex = R().CreateTexture(halves, {false, false, false});
  RenderFrame f = Looking();
  UiDraw image;
  image.rect = {10, 10, 100, 50};
  image.texture = tex;
  // Start and size, not two corners: it begins at half the width and covers the other half. The
  // checks allow no difference at all, so no red may bleed in from the neighbouring pixel.
  image.uv = {0.5f, 0, 0.5f, 1};  // only the blue half
  f.ui.push_back(image);
  UiDraw clipped;
  clipped.rect = {150, 10, 100, 100};
  clipped.color = {1, 1, 0, 1};
  clipped.clip = true;
  // The rectangle spans x 150 to 250 and y 10 to 110, the clip x 150 to 200 and y 10 to 60. The
  // pixels at (230, 20) and (160, 90) are inside the first and outside the second, so they are
  // black because of the clip alone.
  clipped.clipRect = {150, 10, 50, 50};
  f.ui.push_back(clipped);
  const ImageData img = Draw(f);
  EXPECT_EQ(Distance(At(img, 20, 20), {0, 0, 255}), 0);
  EXPECT_EQ(Distance(At(img, 100, 50), {0, 0, 255}), 0);
  EXPECT_EQ(Distance(At(img, 160, 20), {255, 255, 0}), 0);
  EXPECT_EQ(Distance(At(img, 230, 20), {0, 0, 0}), 0) << "right of the clip";
  EXPECT_EQ(Distance(At(img, 160, 90), {0, 0, 0}), 0) << "below the clip";
  R().DestroyTexture(tex);
}

TEST_F(Renderer, RadialFillsSweepFromTheirOriginEdge) {
  // The centre is at (60, 60), so the sample pixels fall into the four quarters around it.
  const PixelRect box{10, 10, 100, 100};
  // Clockwise is as seen on the screen. From the bottom it runs through the left side to the top,
  // so half a turn fills the left half and the reverse fills the right. Three quarters from the
  // left pass the top, the right and the bottom, leaving the lower left quarter empty. The full
  // case tests the corners because the fill covers the whole rectangle and not an inscribed
  // circle.
  const struct {
    const char* what;
    float amount;
    RadialFill::Origin origin;
    bool clockwise;
    std::vector<std::pair<int, int>> filled, empty;  // pixels
  } cases[] = {
      {"quarter from the top, clockwise", 0.25f, RadialFill::Origin::Top, true, {{85, 35}}, {{35, 35}, {85, 85}, {35, 85}}},
      {"half from the bottom, clockwise", 0.5f, RadialFill::Origin::Bottom, true, {{30, 30}, {30, 90}}, {{90, 30}, {90, 90}}},
      {"half from the bottom, anticlockwise", 0.5f, RadialFill::Origin::Bottom, false, {{90, 30}, {90, 90}}, {{30, 30}, {30, 90}}},
      {"three quarters from the left", 0.75f, RadialFill::Origin::Left, true, {{30, 30}, {90, 30}, {90, 90}}, {{30, 90}}},
      {"full, corners included", 1.0f, RadialFill::Origin::Right, true, {{12, 12}, {108, 12}, {108, 108}, {12, 108}}, {}},
      {"empty", 0.0f, RadialFill::Origin::Bottom, true, {}, {{60, 60}, {30, 30}}},
  };
  for (const auto& c : cases) {
    RenderFrame f = Looking();
    UiDraw dial;
    dial.rect = box;
    dial.color = {1, 0, 0, 1};
    dial.radial = {true, c.amount, c.origin, c.clockwise};
    f.ui.push_back(dial);
    const ImageData img = Draw(f);
    for (auto [x, y] : c.filled) EXPECT_EQ(At(img, x, y).r, 255) << c.what << " at " << x << "," << y;
    for (auto [x, y] : c.empty) EXPECT_EQ(At(img, x, y).r, 0) << c.what << " at " << x << "," << y;
  }
}

// Bounding box of the bright pixels of a picture.
struct Box {
  // Starts inside out, so the first bright pixel replaces all four values through min and max.
  // While none has been found x1 stays -1, which is what Empty looks for. The bounds include the
  // last bright pixel.
  int x0 = 1 << 20, y0 = 1 << 20, x1 = -1, y1 = -1;
  bool Empty() const { return x1 < 0; }
};
Box BrightBox(const ImageData& img) {
  Box b;
  for (int y = 0; y < img.height; ++y)
    for (int x = 0; x < img.width; ++x)
      if (At(img, x, y).r > 128) b = {std::min(b.x0, x), std::min(b.y0, y), std::max(b.x1, x), std::max(b.y1, y)};
  return b;
}

TEST_F(Renderer, TextIsDrawnWhereItsAlignmentPutsIt) {
  ASSERT_TRUE(R().HasFont());
  const PixelRect box{20, 20, 280, 200};
  // Draws the word alone in a fresh frame, so the box found belongs to this alignment and nothing
  // else.
  const auto drawText = [&](UiTextAlign align) {
    RenderFrame f = Looking();
    UiDraw t;
    t.kind = UiDraw::Kind::Text;
    t.rect = box;
    t.text = "Fire!";
    t.fontSize = 28;
    t.align = align;
    f.ui.push_back(t);
    return BrightBox(Draw(f));
  };
  const TextSize size = R().MeasureText("Fire!", 28);
  const Box centred = drawText(UiTextAlign::MiddleCenter);
  ASSERT_FALSE(centred.Empty());
  // The bright pixels show just the ink, while the layout places whole lines with the space around
  // their letters. The tolerances cover that gap and are wider vertically, where a line has room
  // above the capitals and below the baseline.
  EXPECT_NEAR((centred.x0 + centred.x1) / 2.0, box.x + box.width / 2, 4);
  EXPECT_NEAR((centred.y0 + centred.y1) / 2.0, box.y + box.height / 2, 6);
  EXPECT_NEAR(centred.x1 - centred.x0, size.width, 8);
  const Box upperLeft = drawText(UiTextAlign::UpperLeft);
  EXPECT_NEAR(upperLeft.x0, box.x, 4);
  EXPECT_NEAR(upperLeft.y0, box.y, 12);
  const Box lowerRight = drawText(UiTextAlign::LowerRight);
  EXPECT_NEAR(lowerRight.x1, box.x + box.width, 7);
  EXPECT_LE(lowerRight.y1, box.y + box.height);
  // No letter of this word goes below the baseline, so the ink ends somewhat above the bottom
  // edge.
  EXPECT_GT(lowerRight.y1, box.y + box.height - 14);
}

TEST_F(Renderer, HandlesOfDestroyedResourcesDrawNothing) {
  MeshHandle quad = R().CreateMesh(MakeQuad(), "test quad");
  ASSERT_TRUE(R().IsAlive(quad));
  RenderFrame f = Looking();
  f.meshes.push_back({quad, fm::Placement({0, 0, 5}, 0, {2, 2, 1}), Unlit({1, 1, 1, 1})});
  EXPECT_GT(At(Draw(f), kCx, kCy).r, 250);
  R().DestroyMesh(quad);
  EXPECT_FALSE(R().IsAlive(quad));
  // The frame still holds the old handle. Drawing it has to skip the mesh and leave the
  // background.
  EXPECT_LT(At(Draw(f), kCx, kCy).r, 5);
  // A new mesh reusing the slot does not bring the old handle back.
  const MeshHandle reused = R().CreateMesh(MakeCube(), "test cube");
  // Makes sure the slot really is used again; otherwise the checks below would pass without
  // testing anything. With equal indices, the handle must carry something more to tell old from
  // new.
  EXPECT_EQ(reused.index, quad.index);
  EXPECT_FALSE(R().IsAlive(quad));
  R().DestroyMesh(quad);
  EXPECT_TRUE(R().IsAlive(reused)) << "destroying the stale handle leaves the new mesh alone";
  R().DestroyMesh(reused);
}

TEST_F(Renderer, BadMeshDataIsRefusedWithItsName) {
  // Collects the log messages searched below. Quiet mode is global and is switched off again at
  // the end, so the checks in between are EXPECTs, which don't leave the test early.
  LogCapture log;
  Log::SetQuiet(true);
  MeshData broken = MakeQuad();
  // Three indices are added so that the count still makes whole triangles; the fault is the index
  // 99, far beyond the quad's vertices.
  broken.indices.push_back(99);
  broken.indices.push_back(0);
  broken.indices.push_back(1);
  EXPECT_TRUE(R().CreateMesh(broken, "wreck").IsNone());
  EXPECT_TRUE(log.HasFragment("mesh wreck"));
  const MeshHandle ok = R().CreateMesh(MakeQuad(), "hull");
  EXPECT_FALSE(R().UpdateMesh(ok, broken));
  EXPECT_TRUE(R().IsAlive(ok)) << "the old shape stays";
  EXPECT_TRUE(log.HasFragment("mesh hull"));
  ImageData bad;
  // Gives a width but no pixels to go with it.
  bad.width = 3;
  EXPECT_TRUE(R().CreateTexture(bad, {}, "flag").IsNone());
  EXPECT_TRUE(log.HasFragment("texture flag"));
  Log::SetQuiet(false);
  R().DestroyMesh(ok);
}

TEST_F(Renderer, CountsDrawCallsAndTriangles) {
  RenderFrame f = Looking();
  f.meshes.push_back(QuadAt(5, 2, Unlit({1, 1, 1, 1})));
  f.meshes.push_back(QuadAt(6, 2, Unlit({1, 1, 1, 1})));
  Draw(f);
  // The quads are identical and the second is hidden behind the first, yet both count: equal
  // meshes are not merged and covered ones are not skipped. Two triangles a quad make 4.
  EXPECT_EQ(R().LastStats().drawCalls, 2);
  EXPECT_EQ(R().LastStats().triangles, 4);
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {

// A lit floor seen from above, a box between it and the sun straight overhead.
class Surfaces : public ::testing::Test {
 protected:
  void SetUp() override {
    gl_ = &testing::GlTestWindow::Get();
    ASSERT_TRUE(gl_->renderer) << gl_->error;
  }
  // The floor is a cube 1 high centred at y = -0.5, so its top lies at y = 0. The box is 2 wide
  // centred at (3, 4, 0), which puts it at x 2 to 4 and y 3 to 5. The floor is added first, and a
  // caller relies on that order to drop the box.
  RenderFrame FloorUnderABox(bool shadows) {
    RenderFrame f;
    f.camera.view = frame_math::LookAt({0, 20, -0.01f}, {0, 0, 0}, {0, 0, 1});
    f.camera.projection = frame_math::Perspective(50, static_cast<float>(testing::GlTestWindow::kWidth) / testing::GlTestWindow::kHeight, 0.1f, 100);
    f.camera.position = {0, 20, -0.01f};
    f.sky.enabled = false;
    f.lighting.ambient = {0.2f, 0.2f, 0.2f, 1};
    f.lighting.directional.push_back({{0, -1, 0}, {1, 1, 1, 1}, 0.8f});
    f.quality = GraphicsQuality::High;
    f.shadows.enabled = shadows;
    f.shadows.distance = 40;
    f.shadows.strength = 1;
    MaterialDesc grey;
    grey.color = {0.6f, 0.6f, 0.6f, 1};
    f.meshes.push_back({gl_->renderer->Primitive(PrimitiveShape::Cube), frame_math::Placement({0, -0.5f, 0}, 0, {30, 1, 30}), grey});
    MaterialDesc red = grey;
    red.color = {0.8f, 0.1f, 0.1f, 1};
    f.meshes.push_back({gl_->renderer->Primitive(PrimitiveShape::Cube), frame_math::Placement({3, 4, 0}, 0, {2, 2, 2}), red});
    return f;
  }
  testing::GlTestWindow* gl_ = nullptr;
};

TEST_F(Surfaces, TheSunCastsShadowsOnlyWhereSomethingBlocksIt) {
  // The sun slants down towards +X: the box 4 above the floor throws its shadow 4 to +X.
  const auto draw = [&](bool shadows) {
    RenderFrame f = FloorUnderABox(shadows);
    // At 45 degrees a point moves as far along X as it falls. The box at x 2 to 4 and y 3 to 5
    // therefore shades the floor from x = 5 to 9, and its centre falls on x = 7.
    f.lighting.directional[0].direction = {1, -1, 0};
    return std::make_pair(gl_->Draw(f), frame_math::Multiply(f.camera.projection, f.camera.view));
  };
  const auto [off, viewProjection] = draw(false);
  const auto [on, unused] = draw(true);
  // Finds the pixel of a floor point. The matrix is stored by columns, and the column for y is
  // left out because the floor is at y = 0. After the division by w, -1..1 is mapped to the image
  // size, with y turned over because rows count downwards.
  const auto pixel = [&, vp = viewProjection](float x, float z) {
    const Float4x4& m = vp;
    const float cx = m[0] * x + m[8] * z + m[12], cy = m[1] * x + m[9] * z + m[13], cw = m[3] * x + m[11] * z + m[15];
    return std::pair<int, int>{static_cast<int>((cx / cw * 0.5f + 0.5f) * testing::GlTestWindow::kWidth),
                               static_cast<int>((0.5f - cy / cw * 0.5f) * testing::GlTestWindow::kHeight)};
  };
  // From 20 units up, the top edge of the box at x = 4, y = 5 hides the floor out to 4 * 20 / 15 =
  // 5.3, so the floor at 7 is in plain view.
  const auto [sx, sy] = pixel(7, 0);   // in the shadow
  const auto [lx, ly] = pixel(-4, 0);  // open floor
  EXPECT_LT(testing::At(on, sx, sy).r + 30, testing::At(off, sx, sy).r) << "shadowed floor is darker";
  EXPECT_NEAR(testing::At(on, lx, ly).r, testing::At(off, lx, ly).r, 3) << "open floor keeps its light";
}

TEST_F(Surfaces, HighlightsAndReliefNeedTheirMaterialSwitches) {
  RenderFrame f = FloorUnderABox(false);
  // Keeps the floor and removes the box.
  f.meshes.resize(1);
  // Near the right edge but still on the floor, which reaches 15 units each way. It is away from
  // the middle, where a sun straight overhead mirrors back to the eye.
  const int cx = testing::GlTestWindow::kWidth - 20, cy = testing::GlTestWindow::kHeight / 2;
  // The same pixel before the specular setting is changed; the later reading is compared with it,
  // so the basic shading cancels out.
  const int plain = testing::At(gl_->Draw(f), cx, cy).r;
  f.meshes[0].material.specular = 1;
  f.meshes[0].material.glossiness = 0;
  EXPECT_GT(testing::At(gl_->Draw(f), cx, cy).r, plain + 5) << "the sun glints off the floor";
}

}  // namespace
}  // namespace engine
