// The level's HUD as the player reads it: the count of what is left in the level's own words, the
// sound and notice as one is done, the marker on the next objective, the controls of the form in
// play only, and every panel clear of the others and of a banner, from 16:9 to 21:9 and on phones.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "LevelFixture.h"
#include "engine/audio/AudioSource.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/naval/BattleShip.h"
#include "game/naval/Health.h"
#include "game/state/Checkpoints.h"
#include "game/naval/ObjectiveCounter.h"
#include "game/transformer/ObjectiveMarker.h"

namespace level_test {
namespace {

using engine::GameObject;

std::string TextAt(const char* path) {
  GameObject* go = GameObject::Find(path);
  engine::Text* text = go ? go->GetComponent<engine::Text>() : nullptr;
  return text ? text->text : "<none>";
}
engine::UIRect RectOf(GameObject* go) { return engine::RectTransform::FrameOf(go).rect; }

class LevelHud : public LevelFlow {
 protected:
  void TearDown() override {
    engine::Screen::Reset();
    LevelFlow::TearDown();
  }
};

TEST_F(LevelHud, TheCountSaysWhatIsLeftInTheLevelsWordsWithASoundAndANoticeForEachDone) {
  Play(1, 0, 1);
  StartPlaying();
  Frames(2);
  EXPECT_EQ(TextAt("Canvas/HUD/ObjectivesText"), "BUOYS 5/5");
  EXPECT_FALSE(Shown("Canvas/HUD/ObjectiveNotice"));
  GameObject* mission = GameObject::Find("Levels/Mode1/Level1");
  GameObject* ship = GameObject::Find("Player/Ship1");
  ASSERT_TRUE(mission && ship);

  // The marker is on the nearest buoy still to pass.
  auto* marker = GameObject::Find("Canvas/HUD/ObjectiveMarker")->GetComponent<ObjectiveMarker>();
  Frames(1);
  ASSERT_TRUE(marker->target());
  EXPECT_TRUE(marker->target()->GetComponent<Checkpoints>());
  EXPECT_NE(TextAt("Canvas/HUD/ObjectiveMarker/Label").find(" m"), std::string::npos);

  // Through a buoy.
  GameObject* buoy = marker->target();
  ship->transform()->SetPosition(buoy->transform()->position());
  Frames(3);
  EXPECT_EQ(level().Objectives, 7);
  EXPECT_EQ(TextAt("Canvas/HUD/ObjectivesText"), "BUOYS 4/5");
  EXPECT_TRUE(Shown("Canvas/HUD/ObjectiveNotice"));
  EXPECT_EQ(TextAt("Canvas/HUD/ObjectiveNotice/Text"), "BUOY PASSED - 7 TO GO");
  EXPECT_TRUE(GameObject::Find("Audio/Objective")->GetComponent<engine::AudioSource>()->isPlaying());
  EXPECT_NE(marker->target(), buoy) << "on to the next one";

  // A practice target sunk while buoys remain counts as a target, not a buoy.
  BattleShip* target = nullptr;
  for (BattleShip* s : mission->GetComponentsInChildren<BattleShip>())
    if (s->Type == BattleShip::ShipType::Enemy) target = s;
  ASSERT_TRUE(target);
  target->GetComponent<Health>()->TakeDamage(1e6f);
  Frames(2);
  EXPECT_EQ(level().Objectives, 6);
  EXPECT_EQ(TextAt("Canvas/HUD/ObjectivesText"), "BUOYS 4/5");
  EXPECT_EQ(TextAt("Canvas/HUD/ObjectiveNotice/Text"), "TARGET SUNK - 6 TO GO");
  // The notice goes after a moment.
  Seconds(3);
  EXPECT_FALSE(Shown("Canvas/HUD/ObjectiveNotice"));
}

TEST_F(LevelHud, TheThrottleAndMissilesShowForTheSubmarineOnlyAndTheGunsForTheSeaFormsOnly) {
  Play(1, 0, 3, true, /*ship=*/1);
  StartPlaying();
  Frames(2);
  EXPECT_FALSE(Shown("Canvas/HUD/Throttle")) << "the battleship has no throttle";
  EXPECT_TRUE(Shown("Canvas/HUD/WeaponPanel"));
  EXPECT_EQ(TextAt("Canvas/HUD/WeaponPanel/Name"), "MAIN GUNS");
  EXPECT_EQ(TextAt("Canvas/HUD/WeaponPanel/State"), "LOADING") << "the guns load as the level starts";
  Seconds(3.5f);
  EXPECT_EQ(TextAt("Canvas/HUD/WeaponPanel/State"), "READY");
  EXPECT_EQ(TextAt("Canvas/HUD/ObjectivesText"), "BUOYS 3/3");

  Play(1, 0, 3, true, /*ship=*/2);
  StartPlaying();
  Frames(2);
  EXPECT_TRUE(Shown("Canvas/HUD/Throttle"));
  EXPECT_EQ(TextAt("Canvas/HUD/WeaponPanel/Name"), "MISSILES");

  // A city level's craft carries no weapons.
  Play(1, 0, 2, true, /*ship=*/1);
  StartPlaying();
  Frames(2);
  EXPECT_FALSE(Shown("Canvas/HUD/WeaponPanel"));
  EXPECT_FALSE(Shown("Canvas/HUD/Throttle"));
  EXPECT_EQ(TextAt("Canvas/HUD/ObjectivesText"), "GATES 4/4");

  // A fight whose level offers the missile button: only the submarine has missiles to launch.
  auto missiles = [] { return GameObject::Find("Canvas/HUD/MissileButton")->GetComponent<engine::CanvasGroup>(); };
  Play(2, 0, 4, true, /*ship=*/1);
  StartPlaying();
  Frames(2);
  EXPECT_EQ(missiles()->alpha, 0) << "the battleship carries no missiles";
  EXPECT_FALSE(missiles()->interactable);
  Play(2, 0, 4, true, /*ship=*/2);
  StartPlaying();
  Frames(2);
  EXPECT_EQ(missiles()->alpha, 1);
  EXPECT_TRUE(missiles()->interactable);
}

struct HudScreen {
  int width, height, bannerDp;
};

class HudLayout : public LevelHud, public ::testing::WithParamInterface<HudScreen> {};

// Every panel and control of the HUD lies on the screen, below the banner's strip, and apart from
// every other; the radar draws exactly in its frame.
TEST_P(HudLayout, EveryPanelIsClearOfTheBannerAndOfTheOthers) {
  const HudScreen screen = GetParam();
  engine::Screen::SetSize(screen.width, screen.height);
  const int strip = static_cast<int>(screen.bannerDp * engine::Screen::Dpi() / 160.0f);
  engine::Screen::SetBannerStrips(strip, 0);
  // A submarine in a timed mode-2 fight: the throttle, the clock and the missile button all show.
  Play(2, 0, 4, true, /*ship=*/2);
  StartPlaying();
  Frames(2);
  const char* panels[] = {"Canvas/HUD/HullPanel",   "Canvas/HUD/EnemyHealth", "Canvas/HUD/MissionPanel",
                          "Canvas/HUD/RadarFrame",  "Canvas/HUD/PauseButton", "Canvas/HUD/MiniMap",
                          "Canvas/HUD/Throttle",    "Canvas/HUD/WeaponPanel", "Canvas/HUD/MissileButton",
                          "Canvas/HUD/TransformerHUD/SeaControls/TransformButton"};
  std::vector<std::pair<std::string, engine::UIRect>> shown;
  for (const char* path : panels) {
    GameObject* go = GameObject::Find(path);
    ASSERT_TRUE(go) << path;
    if (!go->activeInHierarchy()) continue;
    shown.emplace_back(path, RectOf(go));
  }
  EXPECT_GE(shown.size(), 9u);
  const float w = static_cast<float>(screen.width), top = static_cast<float>(screen.height - strip);
  for (size_t i = 0; i < shown.size(); ++i) {
    const auto& [name, r] = shown[i];
    EXPECT_GE(r.x, 0) << name;
    EXPECT_LE(r.xMax(), w) << name;
    EXPECT_GE(r.y, 0) << name;
    EXPECT_LE(r.yMax(), top + 0.5f) << name << " under the banner";
    for (size_t j = i + 1; j < shown.size(); ++j) {
      const engine::UIRect& o = shown[j].second;
      const bool apart = r.xMax() <= o.x || o.xMax() <= r.x || r.yMax() <= o.y || o.yMax() <= r.y;
      EXPECT_TRUE(apart) << name << " overlaps " << shown[j].first;
    }
  }
  // The clock sits in the mission panel.
  const engine::UIRect clock = RectOf(GameObject::Find("Canvas/TimerPanel"));
  const engine::UIRect mission = RectOf(GameObject::Find("Canvas/HUD/MissionPanel"));
  EXPECT_TRUE(Shown("Canvas/TimerPanel"));
  EXPECT_GE(clock.x, mission.x);
  EXPECT_LE(clock.xMax(), mission.xMax());
  // The radar camera draws in its frame.
  const engine::UIRect frame = RectOf(GameObject::Find("Canvas/HUD/RadarFrame"));
  const engine::Vector4 view = GameObject::Find("Radar/RadarCamera")->GetComponent<engine::Camera>()->pixelRect();
  EXPECT_NEAR(view.x, frame.x, 1.0f);
  EXPECT_NEAR(view.y, frame.y, 1.0f);
  EXPECT_NEAR(view.z, frame.width, 1.0f);
  EXPECT_NEAR(view.w, frame.height, 1.0f);
}

INSTANTIATE_TEST_SUITE_P(Screens, HudLayout,
                         ::testing::Values(HudScreen{1280, 720, 0}, HudScreen{1280, 720, 90}, HudScreen{1680, 720, 90},
                                           HudScreen{2520, 1080, 90}, HudScreen{844, 390, 0}, HudScreen{844, 390, 50}),
                         [](const auto& info) {
                           return std::to_string(info.param.width) + "x" + std::to_string(info.param.height) + "_banner" +
                                  std::to_string(info.param.bannerDp);
                         });

}  // namespace
}  // namespace level_test
