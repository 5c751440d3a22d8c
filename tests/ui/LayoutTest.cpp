// Rectangles on the screen from canvas scaling, anchors, pivots and parent scale; draw order and
// which graphic a touch hits; image fill geometry.
#include <gtest/gtest.h>

#include <cmath>

#include "UITestScene.h"
#include "engine/platform/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/UIInput.h"
#include "engine/ui/UILayout.h"

using namespace engine;

// Rectangles are in pixels with y pointing up. In the first row the centre (400, 300) plus (10,
// 20) puts the pivot at (410, 320), and taking off half the size gives (360, 295). In the
// top-right row the pivot is the box's own corner at (790, 590), so its origin is (690, 550).
TEST(Layout, ScreenRectanglesFromCanvasScaleAnchorsAndPivots) {
  struct Case {
    const char* name;
    int screenW, screenH;
    CanvasScaleMode mode;
    float match, constantScale;
    Vector2 anchorMin, anchorMax, pivot, position, size;
    float parentScale;  // localScale of a 100 x 100 parent box centred on the canvas (0: no parent)
    UIRect expected;
  };
  const Vector2 mid{0.5f, 0.5f};
  const std::vector<Case> cases = {
      {"reference size, centred box", 800, 600, CanvasScaleMode::ScaleWithScreenSize, 0, 1, mid, mid, mid, {10, 20},
       {100, 50}, 0, {360, 295, 100, 50}},
      {"twice the reference size doubles everything", 1600, 1200, CanvasScaleMode::ScaleWithScreenSize, 0, 1, mid, mid,
       mid, {10, 20}, {100, 50}, 0, {720, 590, 200, 100}},
      {"stretched with margins", 800, 600, CanvasScaleMode::ScaleWithScreenSize, 0, 1, {0, 0}, {1, 1}, mid, {0, 0},
       {-20, -40}, 0, {10, 20, 780, 560}},
      {"bottom-left corner", 800, 600, CanvasScaleMode::ScaleWithScreenSize, 0, 1, {0, 0}, {0, 0}, {0, 0}, {5, 5},
       {50, 50}, 0, {5, 5, 50, 50}},
      {"top-right corner", 800, 600, CanvasScaleMode::ScaleWithScreenSize, 0, 1, {1, 1}, {1, 1}, {1, 1}, {-10, -10},
       {100, 40}, 0, {690, 550, 100, 40}},
      {"wide screen matched on height keeps unit size", 1600, 600, CanvasScaleMode::ScaleWithScreenSize, 1, 1, mid, mid,
       mid, {0, 0}, {100, 100}, 0, {750, 250, 100, 100}},
      {"constant pixel size", 800, 600, CanvasScaleMode::ConstantPixelSize, 0, 1.5f, mid, mid, mid, {0, 0}, {100, 100},
       0, {325, 225, 150, 150}},
      {"in a parent scaled twice, at its top-right corner", 800, 600, CanvasScaleMode::ScaleWithScreenSize, 0, 1, {1, 1},
       {1, 1}, mid, {0, 0}, {10, 10}, 2, {490, 390, 20, 20}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    test::Hud hud;
    // The screen size is static state, so each row sets its own.
    Screen::SetSize(c.screenW, c.screenH);
    GameObject* canvas = hud.MakeCanvas();
    auto* cv = canvas->GetComponent<Canvas>();
    cv->uiScaleMode = c.mode;
    cv->matchWidthOrHeight = c.match;
    cv->scaleFactor = c.constantScale;
    GameObject* parent = canvas;
    // With scale 2 the 100 x 100 parent covers x 300 to 500 and y 200 to 400. A 10 x 10 child
    // centred on its top-right corner is drawn 20 x 20 from (490, 390).
    if (c.parentScale != 0) {
      parent = hud.MakeBox(canvas, "Parent", {0, 0}, {100, 100});
      parent->transform()->SetLocalScale({c.parentScale, c.parentScale, 1});
    }
    auto* rt = hud.MakeBox(parent, "Box", {0, 0}, {0, 0})->GetComponent<RectTransform>();
    rt->anchorMin = c.anchorMin;
    rt->anchorMax = c.anchorMax;
    rt->pivot = c.pivot;
    rt->anchoredPosition = c.position;
    rt->sizeDelta = c.size;
    // No frame runs between the assignments and this call, so the rectangle has to follow from the
    // current field values.
    UIRect r = rt->ScreenRect();
    EXPECT_NEAR(r.x, c.expected.x, 1e-3f);
    EXPECT_NEAR(r.y, c.expected.y, 1e-3f);
    EXPECT_NEAR(r.width, c.expected.width, 1e-3f);
    EXPECT_NEAR(r.height, c.expected.height, 1e-3f);
  }
}

TEST(Layout, HalfwayMatchBlendsWidthAndHeightScalesGeometrically) {
  test::Hud hud;
  Screen::SetSize(1600, 600);  // width says 2, height says 1
  auto* c = hud.MakeCanvas()->GetComponent<Canvas>();
  c->matchWidthOrHeight = 0.5f;
  // A geometric blend gives 2^0.5 x 1^0.5, about 1.414, where a plain average would give 1.5.
  EXPECT_NEAR(c->ScaleFactor(), std::sqrt(2.0f), 1e-5f);
  EXPECT_NEAR(c->CanvasSize().x, 1600 / std::sqrt(2.0f), 1e-3f);
}

TEST(Layout, DrawOrderFollowsSortingOrderThenHierarchyAndTouchesHitTheTopmost) {
  test::Hud hud;
  // The canvas with the higher sorting order is created first, so creation order alone would give
  // the wrong result.
  GameObject* top = hud.MakeCanvas("Top", 5);
  GameObject* hudCanvas = hud.MakeCanvas("Hud", 0);
  auto image = [&](GameObject* parent, const char* name) {
    GameObject* go = hud.MakeBox(parent, name, {0, 0}, {200, 200});
    test::AddImage(go);
    return go;
  };
  GameObject* popup = image(top, "Popup");
  GameObject* panel = image(hudCanvas, "Panel");
  GameObject* icon = image(panel, "Icon");
  GameObject* label = image(hudCanvas, "Label");
  // Sorting order 9 would put this canvas in front of everything, so its absence from both lists
  // shows that a disabled canvas neither draws nor catches touches.
  GameObject* hidden = hud.MakeCanvas("Hidden", 9);
  image(hidden, "Secret");
  hidden->GetComponent<Canvas>()->SetEnabled(false);
  GameObject* nested = hud.MakeBox(hudCanvas, "Nested", {0, 0}, {10, 10});
  // The same must hold for a disabled canvas nested in an enabled one: its child image drops out
  // while the rest of Hud stays.
  nested->AddComponent<Canvas>()->SetEnabled(false);
  image(nested, "InsideNested");

  std::vector<std::string> order;
  for (const UIElement& e : UILayout::Collect()) order.push_back(e.graphic->gameObject()->name);
  // Hud comes first with order 0: Panel, then its child Icon, then the sibling Label. Popup
  // follows from the canvas with order 5.
  EXPECT_EQ(order, (std::vector<std::string>{"Panel", "Icon", "Label", "Popup"}));

  std::vector<std::string> hits;
  for (const UIElement& e : UILayout::RaycastAll({400, 300})) hits.push_back(e.graphic->gameObject()->name);
  // Hits run front to back, the exact reverse of the drawing order, so front() is the graphic that
  // gets the touch.
  EXPECT_EQ(hits, (std::vector<std::string>{"Popup", "Label", "Icon", "Panel"}));
  popup->SetActive(false);
  EXPECT_EQ(UILayout::RaycastAll({400, 300}).front().graphic->gameObject(), label);
  // The images cover x 300 to 500 and y 200 to 400, so nothing lies under this corner point.
  EXPECT_TRUE(UILayout::RaycastAll({10, 10}).empty());
  (void)icon;
}

TEST(Layout, FilledImagesShowTheirShareAndClampTheAmount) {
  test::Hud hud;
  auto* img = static_cast<Image*>(test::AddImage(hud.MakeBox(hud.MakeCanvas(), "Bar", {0, 0}, {200, 20})));
  const UIRect r{100, 50, 200, 20};
  struct Case {
    FillMethod method;
    int origin;
    float amount;
    UIRect rect, uv;
  };
  // A quarter of the 200 pixel width is 50. Origin 0 keeps the left end, while origin 1 starts at
  // 100 + 200 - 50 = 250 with the texture from 0.75, so the picture is cut and not squeezed.
  // Amounts of 1.5 and -0.2 act as 1 and 0, and a radial fill returns the full rectangle.
  const Case cases[] = {
      {FillMethod::Horizontal, 0, 0.25f, {100, 50, 50, 20}, {0, 0, 0.25f, 1}},
      {FillMethod::Horizontal, 1, 0.25f, {250, 50, 50, 20}, {0.75f, 0, 0.25f, 1}},
      {FillMethod::Vertical, 0, 0.5f, {100, 50, 200, 10}, {0, 0, 1, 0.5f}},
      {FillMethod::Vertical, 1, 0.5f, {100, 60, 200, 10}, {0, 0.5f, 1, 0.5f}},
      {FillMethod::Horizontal, 0, 1.5f, {100, 50, 200, 20}, {0, 0, 1, 1}},
      {FillMethod::Horizontal, 0, -0.2f, {100, 50, 0, 20}, {0, 0, 0, 1}},
      {FillMethod::Radial360, 0, 0.3f, {100, 50, 200, 20}, {0, 0, 1, 1}},
  };
  img->imageType = ImageType::Filled;
  for (const Case& c : cases) {
    img->fillMethod = c.method;
    img->fillOrigin = c.origin;
    img->SetFillAmount(c.amount);
    Image::FillGeometry g = img->Fill(r);
    EXPECT_EQ(g.rect, c.rect) << c.amount;
    EXPECT_EQ(g.uv, c.uv) << c.amount;
  }
  img->SetFillAmount(0.6f);
  // NaN compares false with every number, so it can slip through a plain range clamp. The setter
  // has to leave the last good amount in place.
  img->SetFillAmount(std::nanf(""));
  EXPECT_FLOAT_EQ(img->fillAmount(), 0.6f);
}

// This test sets up a World without test::Hud and adds only a Canvas. Both services must be there
// before the first step.
TEST(Layout, ACanvasAloneBringsUpTheUIAndInputServices) {
  World world;
  Screen::SetSize(800, 600);
  GameObject::Create("Canvas")->AddComponent<Canvas>();
  EXPECT_NE(world.FindSystem<UIInput>(), nullptr);
  EXPECT_NE(world.FindSystem<InputSystem>(), nullptr);
  // Nothing is asserted after this frame; it only has to run through with the services in place.
  world.Step(1.0f / 60);
}
