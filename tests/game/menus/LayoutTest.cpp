// The menu screens on the screens they are made for: 1280x720 and phones from 16:9 to 21:9, with
// and without a banner across the top. On every panel, each control the player can reach lies
// whole inside the safe area (clear of a notch or rounded corners at the sides, and below the
// banner) and no two of them overlap.
#include "MenuFixture.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Screen.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UINavigation.h"

namespace menu_test {
namespace {

struct ScreenSize {
  int width, height;
  int bannerDp = 0;  // a top banner this high, density-independent pixels
};

class MenuLayout : public MenuFlow, public ::testing::WithParamInterface<ScreenSize> {
 protected:
  void SetUp() override {
    MenuFlow::SetUp();
    engine::Screen::SetSize(GetParam().width, GetParam().height);
    engine::Screen::SetBannerStrips(static_cast<int>(GetParam().bannerDp * engine::Screen::Dpi() / 160.0f), 0);
  }
  // Checks the controls reachable now; `where` names the panel.
  void CheckReachable(const std::string& where) {
    const float w = static_cast<float>(GetParam().width);
    const float h = static_cast<float>(GetParam().height - engine::Screen::BannerTop());
    const float side = 0.03f * w, edge = 0.02f * h;
    const auto all = world->GetSystem<engine::UINavigation>().Reachable();
    ASSERT_FALSE(all.empty()) << where;
    for (size_t i = 0; i < all.size(); ++i) {
      const engine::UIRect r = engine::RectTransform::FrameOf(all[i]->gameObject()).rect;
      const std::string name = where + ": " + all[i]->gameObject()->name;
      EXPECT_GE(r.x, side) << name;
      EXPECT_LE(r.xMax(), w - side) << name;
      EXPECT_GE(r.y, edge) << name;
      EXPECT_LE(r.yMax(), h - edge) << name;
      for (size_t j = i + 1; j < all.size(); ++j) {
        const engine::UIRect o = engine::RectTransform::FrameOf(all[j]->gameObject()).rect;
        const bool apart = r.xMax() <= o.x || o.xMax() <= r.x || r.yMax() <= o.y || o.yMax() <= r.y;
        EXPECT_TRUE(apart) << name << " overlaps " << all[j]->gameObject()->name;
      }
    }
  }
};

TEST_P(MenuLayout, EveryPanelFitsTheSafeArea) {
  Open("MainMenu");
  CheckReachable("daily reward");
  ClaimDailyRewardIfShown();
  CheckReachable("main menu");
  Click("Canvas/QuitButton");
  CheckReachable("exit dialog");
  Click("Canvas/ExitDialog/Window/NoButton");
  Click("Canvas/SettingsButton");
  CheckReachable("settings");
  Click("Canvas/SettingsPanel/Window/ResetButton");
  CheckReachable("erase confirmation");
  Click("Canvas/SettingsPanel/ResetConfirm/Box/NoButton");
  Click("Canvas/SettingsPanel/Window/ControlsButton");
  CheckReachable("controls");

  Open("VehicleSelection");
  CheckReachable("ship 1");
  Click("Canvas/RightButton");
  CheckReachable("ship 2");
  Click("Canvas/WatchAdButton");
  CheckReachable("timed reward");

  Open("LevelSelect");
  CheckReachable("modes");
  Click("Canvas/ModePanel/Mode2Button");
  CheckReachable("difficulties");
  Click("Canvas/DifficultyPanel/EasyButton");
  CheckReachable("levels");
}

INSTANTIATE_TEST_SUITE_P(Screens, MenuLayout,
                         ::testing::Values(ScreenSize{1280, 720}, ScreenSize{1920, 1080}, ScreenSize{2340, 1080}, ScreenSize{2520, 1080},
                                           ScreenSize{1280, 720, 90}, ScreenSize{2520, 1080, 90}, ScreenSize{844, 390, 50}),
                         [](const auto& info) {
                           return std::to_string(info.param.width) + "x" + std::to_string(info.param.height) +
                                  (info.param.bannerDp ? "_banner" + std::to_string(info.param.bannerDp) : "");
                         });

}  // namespace
}  // namespace menu_test
