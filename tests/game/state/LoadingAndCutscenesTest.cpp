// The loading screen's tips and bar on their clock, and the level's cutscenes: held by the
// instruction freeze, giving control back, and an end cutscene completing the level.
#include <gtest/gtest.h>

#include "LevelFixture.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/state/AssetsLoadingScript.h"
#include "game/state/CutScene.h"
#include "game/state/CutsceneSkip.h"
#include "game/state/GameManager.h"
#include "game/state/cutSceneScript.h"

namespace level_test {
namespace {

// Builds the loading screen from three bare objects instead of a scene file: a tip text, a bar and
// the loader that drives both. The fixture sets the loader's references itself, so a field added
// to AssetsLoadingScript that it depends on has to be set here too.
class LoadingScreen : public LevelFlow {
 protected:
  void SetUp() override {
    LevelFlow::SetUp();
    // The name matters: the test compares the active scene with it to see that the menu has not
    // opened yet.
    world.CreateScene("Loading", 0);
    text = engine::GameObject::Create("Tip")->AddComponent<engine::Text>();
    bar = engine::GameObject::Create("Bar")->AddComponent<engine::Image>();
    // The 0.9 s sample expects a fill of exactly 0, before loading has begun.
    bar->SetFillAmount(0);
    auto* loader = engine::GameObject::Create("Loader")->AddComponent<AssetsLoadingScript>();
    loader->Instructions = {"Aim with the mouse", "Dive to dodge missiles", "Transform on land"};
    loader->ShowText = text;
    loader->FillBar = bar;
  }
  // Runs frames of 0.05 s up to `seconds` after the scene started.
  void Until(double seconds) {
    while (engine::Time::time() < seconds - 1e-6) world.Step(0.05f);
  }
  engine::Text* text = nullptr;
  engine::Image* bar = nullptr;
};

TEST_F(LoadingScreen, ThreeTipsTwoSecondsApartThenTheBarFillsAndTheMenuOpens) {
  // Loading starts one second after the scene: tips at 1, 3 and 5 s of the scene's clock.
  struct Moment {
    double at;
    const char* tip;
    // Inclusive bounds on the fill, where 1 is a full bar.
    float barAtLeast, barAtMost;
  };
  // Samples sit just either side of a change: 2.95 and 3.05 s bracket the second tip at 3 s. The
  // bounds fit a steady fill from 1 s to 7 s, so 5.05 s gives about 4.05 / 6 = 0.675, with slack
  // for a frame or so of lag.
  const Moment moments[] = {
      {0.9, "", 0, 0},  // banners only
      {1.05, "Aim with the mouse", 0, 0.001f},
      {2.95, "Aim with the mouse", 0.29f, 0.33f},
      {3.05, "Dive to dodge missiles", 0.32f, 0.35f},
      {5.05, "Transform on land", 0.65f, 0.69f},
      {7.05, "Transform on land", 0.999f, 1},
  };
  for (const Moment& m : moments) {
    // Until takes a time on the clock, not a duration, so the rows must stay in ascending order;
    // an earlier time would run no frames.
    Until(m.at);
    EXPECT_EQ(text->text, m.tip) << "at " << m.at << " s";
    EXPECT_GE(bar->fillAmount(), m.barAtLeast) << "at " << m.at << " s";
    EXPECT_LE(bar->fillAmount(), m.barAtMost) << "at " << m.at << " s";
    EXPECT_EQ(engine::SceneManager::GetActiveScene()->name, "Loading");
  }
  Until(8.95);
  EXPECT_EQ(engine::SceneManager::GetActiveScene()->name, "Loading");
  Until(9.1);
  EXPECT_EQ(engine::SceneManager::GetActiveScene()->name, "MainMenu") << "the menu 8 s into loading, 4 s after the last tip";
}

class Cutscenes : public LevelFlow {
 protected:
  // A cutscene object built into the running level, with one UI group and one camera it hides.
  cutSceneScript* AddCutscene(float seconds, bool endScene) {
    hud = engine::GameObject::Create("CutHud")->AddComponent<engine::CanvasGroup>();
    camera = engine::GameObject::Create("CutCamera");
    item = engine::GameObject::Create("CutItem");
    // Starts off, so finding it on later proves that the cutscene switched it on.
    item->SetActive(false);
    auto* cut = engine::GameObject::Create("Cutscene")->AddComponent<cutSceneScript>();
    // The fields are filled in before another frame runs, so callers must not step the world until
    // this returns.
    cut->cutSceneTime = seconds;
    cut->isEndScene = endScene;
    cut->OnItem = item;
    cut->ItemsOffBeforCutScene = {hud};
    cut->CameraOffBeforCutScene = {camera};
    return cut;
  }
  // Null until AddCutscene runs; a second call points them at the newer cutscene's objects.
  engine::CanvasGroup* hud = nullptr;
  engine::GameObject* camera = nullptr;
  engine::GameObject* item = nullptr;
};

TEST_F(Cutscenes, HeldByTheInstructionThenGivesControlBack) {
  Play(1, 0, 1);
  cutSceneScript* cut = AddCutscene(2, false);
  // The 5 s outlast the 2 s cutscene, so one timed on real time would be over by now. Hiding the
  // HUD and camera does not wait for the freeze to end; only the countdown does.
  Seconds(5);  // frozen under the instruction panel: game time stands still
  EXPECT_TRUE(item->activeSelf());
  EXPECT_FALSE(camera->activeSelf());
  EXPECT_EQ(hud->alpha, 0);
  EXPECT_FALSE(hud->interactable);

  StartPlaying();
  // This is 57 frames, and the 6 below bring it to 63, either side of the 60 that make 2 s.
  Seconds(1.9f);
  EXPECT_TRUE(item->activeSelf()) << "still playing after 1.9 of its 2 s";
  Seconds(0.2f);
  EXPECT_FALSE(item->activeSelf());
  EXPECT_TRUE(camera->activeSelf());
  EXPECT_EQ(hud->alpha, 1);
  EXPECT_TRUE(hud->interactable);
  // The cutscene's object is switched off, not destroyed, so the pointer can still be read here.
  EXPECT_FALSE(cut->gameObject()->activeSelf());
  EXPECT_FALSE(Shown("Canvas/LevelCompletePanel")) << "an intro cutscene does not end the level";
}

TEST_F(Cutscenes, AnEndCutsceneCompletesTheLevelWithObjectivesLeft) {
  Play(1, 0, 1);
  StartPlaying();
  // Without open objectives at the start, the zero checked below would prove nothing.
  ASSERT_GT(level().Objectives, 0);
  AddCutscene(3, true);
  Seconds(3.2f);
  EXPECT_EQ(level().Objectives, 0);
  EXPECT_FALSE(GameManager::Instance().IsLost());
  // The panel opens a frame after the level ends, so it is not checked straight away.
  Frames(2);
  EXPECT_TRUE(Shown("Canvas/LevelCompletePanel"));
}

TEST_F(Cutscenes, TheFixedIntroHidesControlsAndMiniMapForFourAndAHalfSeconds) {
  Play(1, 0, 1);
  StartPlaying();
  auto* controls = engine::GameObject::Create("Controls");
  auto* map = engine::GameObject::Create("Map");
  // The map is judged by its group's alpha, the controls by their active state.
  auto* mapGroup = map->AddComponent<engine::CanvasGroup>();
  auto* after = engine::GameObject::Create("After");
  after->SetActive(false);
  auto* gone = engine::GameObject::Create("Gone");
  auto* intro = engine::GameObject::Create("Intro");
  // Kept inactive while its fields are set, so that activating it below starts the intro with
  // every reference in place.
  intro->SetActive(false);
  auto* cut = intro->AddComponent<CutScene>();
  cut->Controls = controls;
  cut->MiniMap = map;
  cut->ToActive = after;
  cut->ToDeactive = gone;
  intro->SetActive(true);
  Frames(1);
  EXPECT_FALSE(controls->activeSelf());
  EXPECT_EQ(mapGroup->alpha, 0);
  // With the single frame above this makes 130 frames, about 4.33 s; the next 12 reach about 4.73
  // s, past the 4.5 s end.
  Seconds(4.3f);
  EXPECT_FALSE(after->activeSelf());
  Seconds(0.4f);
  EXPECT_TRUE(controls->activeSelf());
  EXPECT_EQ(mapGroup->alpha, 1);
  EXPECT_TRUE(after->activeSelf());
  EXPECT_FALSE(gone->activeSelf());
}

// The level scene's SKIP button: shown exactly while a cutscene plays (also while the instruction
// holds it), it ends the cutscene at once; skipping a closing cutscene still completes the level.
TEST_F(Cutscenes, SkipShowsWhileACutscenePlaysAndEndsItAtOnceAnEndOneStillCompletesTheLevel) {
  Play(1, 0, 1);  // opens with its flyover
  Frames(2);
  EXPECT_TRUE(Shown("Canvas/SkipCutscene/Button"));
  StartPlaying();
  Seconds(1);
  auto* skip = engine::GameObject::Find("Canvas/SkipCutscene")->GetComponent<CutsceneSkip>();
  ASSERT_NE(skip, nullptr);
  skip->Skip();
  Frames(2);
  EXPECT_FALSE(Shown("Canvas/SkipCutscene/Button"));
  EXPECT_FALSE(Shown("Levels/Mode1/Level1/Flyover"));
  auto* hud = engine::GameObject::Find("Canvas/HUD")->GetComponent<engine::CanvasGroup>();
  EXPECT_EQ(hud->alpha, 1);
  EXPECT_FALSE(Shown("Canvas/LevelCompletePanel")) << "an intro cutscene does not end the level";

  Play(1, 0, 10);  // closes with the cutscene at its last gate
  StartPlaying();
  Seconds(1);
  ASSERT_GT(level().Objectives, 0);
  engine::GameObject::Find("Levels/Mode1/Level10")->transform()->Find("Finale")->gameObject()->SetActive(true);
  Frames(2);
  EXPECT_TRUE(Shown("Canvas/SkipCutscene/Button"));
  engine::GameObject::Find("Canvas/SkipCutscene")->GetComponent<CutsceneSkip>()->Skip();
  Frames(2);
  EXPECT_EQ(level().Objectives, 0);
  EXPECT_FALSE(GameManager::Instance().IsLost());
  EXPECT_TRUE(Shown("Canvas/LevelCompletePanel"));
}

}  // namespace
}  // namespace level_test
