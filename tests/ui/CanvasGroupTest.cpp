// Canvas groups fade, lock and open up whole subtrees: alphas multiply, interactable and
// blocks-raycasts must hold all the way up (unless a group ignores its parents).
#include <gtest/gtest.h>

#include <functional>

#include "UITestScene.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/UILayout.h"

using namespace engine;

// The front button sits inside two nested groups, with a larger button behind it outside both. All
// are centred, so one tap in the middle shows whether the front button takes it, swallows it or
// lets it through.
TEST(CanvasGroups, TableOfNestedGroups) {
  struct Case {
    const char* name;
    std::function<void(CanvasGroup& outer, CanvasGroup& inner)> set;
    float drawnAlpha;   // of the front button's image (its own alpha is 0.8, halved when disabled)
    bool interactable;  // the front button
    bool frontClicked, backClicked;
  };
  const std::vector<Case> cases = {
      {"defaults", [](CanvasGroup&, CanvasGroup&) {}, 0.8f, true, true, false},
      {"alphas multiply",
       [](CanvasGroup& o, CanvasGroup& i) {
         // The drawn alpha is 0.8 x 0.5 x 0.5 = 0.2.
         o.alpha = 0.5f;
         i.alpha = 0.5f;
       },
       0.2f, true, true, false},
      {"outer not interactable: no click, and the touch is still caught",
       [](CanvasGroup& o, CanvasGroup&) { o.interactable = false; }, 0.4f, false, false, false},
      {"outer lets touches through to what lies behind",
       [](CanvasGroup& o, CanvasGroup&) { o.blocksRaycasts = false; }, 0.8f, true, false, true},
      {"inner ignores its parents",
       [](CanvasGroup& o, CanvasGroup& i) {
         // Were the outer group counted, its alpha and the disabled tint would bring 0.8 down to
         // 0.2 and the click would be lost.
         o.alpha = 0.5f;
         o.interactable = false;
         i.ignoreParentGroups = true;
       },
       0.8f, true, true, false},
      {"invisible is not the same as locked", [](CanvasGroup& o, CanvasGroup&) { o.alpha = 0; }, 0, true, true, false},
      {"a disabled group has no effect",
       [](CanvasGroup& o, CanvasGroup&) {
         o.alpha = 0.5f;
         o.interactable = false;
         o.SetEnabled(false);
       },
       0.8f, true, true, false},
      {"alpha outside 0..1 is clamped", [](CanvasGroup& o, CanvasGroup&) { o.alpha = 3; }, 0.8f, true, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    test::Hud hud;
    GameObject* canvas = hud.MakeCanvas();
    int backClicks = 0, frontClicks = 0;
    auto* back = hud.MakeControl<Button>(canvas, "Back", {0, 0}, {300, 300});
    back->onClick.AddListener([&] { ++backClicks; });
    GameObject* outer = hud.MakeBox(canvas, "Outer", {0, 0}, {800, 600});
    GameObject* inner = hud.MakeBox(outer, "Inner", {0, 0}, {800, 600});
    auto* front = hud.MakeControl<Button>(inner, "Front", {0, 0}, {100, 100});
    front->GetComponent<Image>()->color.a = 0.8f;
    front->onClick.AddListener([&] { ++frontClicks; });
    // Both groups are present in every row, so "defaults" also shows that untouched groups change
    // nothing.
    c.set(*outer->AddComponent<CanvasGroup>(), *inner->AddComponent<CanvasGroup>());
    hud.Step();

    // No row expects -1, so the check fails if the front image is not collected at all. Even the
    // row with alpha 0 needs it in the list.
    float alpha = -1;
    for (const UIElement& e : UILayout::Collect())
      if (e.graphic == front->GetComponent<Image>()) alpha = e.color.a;
    EXPECT_FLOAT_EQ(alpha, c.drawnAlpha);
    EXPECT_EQ(front->IsInteractable(), c.interactable);
    hud.Tap({400, 300});
    // Both counts are checked, because a locked front button must catch the touch without a click
    // on either button, while one that lets touches through must pass it to the back.
    EXPECT_EQ(frontClicks, c.frontClicked ? 1 : 0);
    EXPECT_EQ(backClicks, c.backClicked ? 1 : 0);
  }
}
