// The level scene played headless, start to end: how a level freezes under its instruction,
// counts down, ends won or lost, pays and opens the next level, and moves on to the next scene.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "LevelFixture.h"
#include "engine/audio/AudioListener.h"
#include "engine/core/Lifetime.h"
#include "engine/core/ReflectionImpl.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/input/ScriptedInput.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/ui/Text.h"
#include "game/naval/BulletTime.h"
#include "game/naval/Health.h"
#include "game/services/CustomAnalytics.h"
#include "game/state/GameManager.h"
#include "game/state/Preferences.h"
#include "tests/support/RerunTest.h"


namespace level_test {

// A gameplay stand-in with a routine on game time and a delayed call, to see them frozen.
class Ticker : public engine::Behaviour {
  NAVAL_COMPONENT(Ticker, engine::Behaviour)

 public:
  int routineTicks = 0;
  int pings = 0;
  void Start() override {
    StartCoroutine(Count());
    Invoke("Ping", 0.5f);
  }
  void Ping() { ++pings; }
  engine::Routine Count() {
    for (;;) {
      co_await engine::WaitForSeconds(1);
      ++routineTicks;
    }
  }
};
NAVAL_REFLECT(Ticker) { r.Method("Ping", &Ticker::Ping); }

// A gunner's work in play: one shell burst a frame on a target until it is gone.
class ShellBursts : public engine::Behaviour {
  NAVAL_COMPONENT(ShellBursts, engine::Behaviour)

 public:
  Health* target = nullptr;
  void Update() override {
    if (target && !target->IsDead()) target->TakeDamage(BulletTime::kBlastDamage);
  }
};
NAVAL_REFLECT(ShellBursts) {}

namespace {

using engine::GameObject;

struct CheckpointCase {
  const char* name;
  bool analyticsReady;
  const char* line;  // what the completion event leaves in the log
};

class CheckpointLevel : public LevelFlow, public ::testing::WithParamInterface<CheckpointCase> {};

// The first mission: the player sails the stand-in vessel straight out through the three buoys
// ahead, which count down one by one and leave the mission open; the two buoys round to starboard
// and the three practice targets (sunk by shell bursts) finish it.
TEST_P(CheckpointLevel, SailedThroughByScriptedInputItCompletes) {
  CustomAnalytics::IsFireBaseOkToUse = GetParam().analyticsReady;
  Play(1, 0, 1);
  GameObject* ship = GameObject::Find("Player/Ship1");
  ASSERT_TRUE(ship) << "the chosen ship is active";
  EXPECT_FALSE(Shown("Player/Ship2"));
  EXPECT_TRUE(Shown("Levels/Mode1/Level1"));
  EXPECT_FALSE(Shown("Levels/Mode1/Level2"));
  EXPECT_FALSE(Shown("Canvas/TimerPanel")) << "a level without a clock shows none";
  EXPECT_EQ(level().Objectives, 8);

  engine::ScriptedInput input;
  input.SetAxis("Vertical", 1);  // full ahead
  Seconds(3);
  EXPECT_EQ(ship->transform()->position().z, 0) << "held under the instruction";

  StartPlaying();
  Seconds(30);
  const auto& rec = recorder();
  const Moment* first = rec.First([](const Moment& m) { return m.objectives == 7; });
  const Moment* second = rec.First([](const Moment& m) { return m.objectives == 6; });
  const Moment* third = rec.First([](const Moment& m) { return m.objectives == 5; });
  ASSERT_TRUE(first && second && third);
  EXPECT_LT(first->frame, second->frame);
  EXPECT_LT(second->frame, third->frame);
  EXPECT_FALSE(level().ended()) << "the harbour's buoys are only the first leg";
  EXPECT_FALSE(recorder().moments.back().completePanel);
  input.SetAxis("Vertical", 0);

  // The second leg: through the two buoys to starboard, then a shell burst a frame on each target
  // until it sinks.
  for (const char* buoy : {"Levels/Mode1/Level1/Buoy4", "Levels/Mode1/Level1/Buoy5"}) {
    GameObject* marker = GameObject::Find(buoy);
    ASSERT_TRUE(marker) << buoy;
    ship->transform()->SetPosition(marker->transform()->position());
    Frames(3);
    EXPECT_EQ(GameObject::Find(buoy), nullptr) << buoy << " is passed";
  }
  EXPECT_EQ(level().Objectives, 3);
  auto* gunner = GameObject::Create("Gunner")->AddComponent<ShellBursts>();
  for (const char* name : {"Target1", "Target2", "Target3"}) {
    GameObject* target = GameObject::Find((std::string("Levels/Mode1/Level1/") + name).c_str());
    ASSERT_TRUE(target) << name;
    auto* health = target->GetComponent<Health>();
    ASSERT_TRUE(health) << name;
    gunner->target = health;
    Seconds(1);
    EXPECT_TRUE(health->IsDead()) << name;
  }
  const Moment* done = rec.First([](const Moment& m) { return m.objectives == 0; });
  const Moment* panel = rec.First([](const Moment& m) { return m.completePanel; });
  ASSERT_TRUE(done && panel);
  EXPECT_TRUE(done->jingle);
  EXPECT_FALSE(done->music);
  EXPECT_EQ(panel->frame, done->frame + 1);
  EXPECT_EQ(panel->timeScale, 0);
  EXPECT_FALSE(panel->failedPanel);
  EXPECT_EQ(GameObject::Find("Levels/Mode1/Level1/Buoy1"), nullptr) << "a passed buoy goes away";

  EXPECT_EQ(Preferences::Instance().Coins(), 500);
  EXPECT_EQ(Preferences::Instance().LevelMode2(), 2) << "the second patrol level is open";
  EXPECT_TRUE(log.Has(GetParam().line));
  EXPECT_TRUE(log.Has("InterStaial Ad call"));
}

INSTANTIATE_TEST_SUITE_P(
    Analytics, CheckpointLevel,
    ::testing::Values(CheckpointCase{"Ready", true, "Analytics: Complete_Mode_1_Level1"},
                      // The level plays the same without analytics; the event is dropped.
                      CheckpointCase{"NotReady", false, "Fire Base Not Ok To Use"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(LevelFlow, InstructionFreezeHoldsEveryTimerAndRoutine) {
  Play(1, 0, 2);  // a timed level
  const float limit = level().currentModeLevels[1].LevelTime;
  ASSERT_GT(limit, 10);
  auto* ticker = GameObject::Create("Gameplay")->AddComponent<Ticker>();
  // The player (here the city's water bus) starts at the level's spawn point, with the level's own
  // instruction on screen.
  ASSERT_TRUE(level().PlayerMain);
  // (it already rides the water: within a hair of the point)
  EXPECT_LT(engine::Vector3::Distance(level().PlayerMain->transform()->position(),
                                      GameObject::Find("Levels/Mode1/Level2/Spawn")->transform()->position()),
            0.05f);
  EXPECT_EQ(level().Game_Elements.InstructionText->text.rfind("Channel Run\n", 0), 0u);

  // Frozen under the instruction: the clock took its first tick at once, then stands.
  Seconds(10);
  const Moment& frozen = recorder().moments.back();
  EXPECT_TRUE(frozen.instruction);
  EXPECT_EQ(frozen.timeScale, 0);
  EXPECT_EQ(frozen.levelTime, limit - 1);
  EXPECT_TRUE(frozen.audioPaused);
  EXPECT_EQ(ticker->routineTicks, 0);
  EXPECT_EQ(ticker->pings, 0);

  // Dismissed: play runs, and so does everything on game time.
  StartPlaying();
  Seconds(3.1f);
  const Moment& running = recorder().moments.back();
  EXPECT_FALSE(running.instruction);
  EXPECT_EQ(running.timeScale, 1);
  EXPECT_FALSE(running.audioPaused);
  EXPECT_EQ(running.levelTime, limit - 4);
  EXPECT_EQ(ticker->routineTicks, 3);
  EXPECT_EQ(ticker->pings, 1);

  // Paused: held again; resumed: on again.
  Press("Canvas/HUD/PauseButton");
  EXPECT_TRUE(Shown("Canvas/PausePanel"));
  Seconds(5);
  EXPECT_TRUE(recorder().moments.back().audioPaused);
  EXPECT_EQ(recorder().moments.back().levelTime, limit - 4);
  EXPECT_EQ(ticker->routineTicks, 3);
  Press("Canvas/PausePanel/ResumeButton");
  EXPECT_FALSE(Shown("Canvas/PausePanel"));
  Seconds(1);
  EXPECT_EQ(recorder().moments.back().levelTime, limit - 5);
}

TEST_F(LevelFlow, TimedLevelIsLostAtZeroSeconds) {
  Play(2, 2, 2);  // hard: the second level gets 100 s whatever its record says
  const int coinsBefore = Preferences::Instance().Coins();
  EXPECT_EQ(recorder().moments.back().levelTime, 99);
  StartPlaying();
  Seconds(100);

  const auto& rec = recorder();
  const Moment* at16 = rec.First([](const Moment& m) { return m.levelTime == 16; });
  const Moment* at15 = rec.First([](const Moment& m) { return m.levelTime == 15; });
  const Moment* lost = rec.First([](const Moment& m) { return m.lost; });
  const Moment* panel = rec.First([](const Moment& m) { return m.failedPanel; });
  ASSERT_TRUE(at16 && at15 && lost && panel);
  EXPECT_EQ(at16->clock, "0:16");
  EXPECT_FALSE(at16->clockRed);
  EXPECT_FALSE(at16->countdownSound);
  EXPECT_EQ(at15->clock, "0:15");
  EXPECT_TRUE(at15->clockRed);
  EXPECT_TRUE(at15->countdownSound) << "the last 15 s count down aloud";
  EXPECT_EQ(lost->levelTime, 0);
  EXPECT_TRUE(lost->jingle);
  EXPECT_FALSE(lost->music);
  // The end jingle plays at once; the panel and the freeze come one frame later.
  EXPECT_FALSE(lost->failedPanel);
  EXPECT_EQ(lost->timeScale, 1);
  EXPECT_EQ(panel->frame, lost->frame + 1);
  EXPECT_EQ(panel->timeScale, 0);
  EXPECT_FALSE(panel->countdownSound);
  EXPECT_FALSE(panel->completePanel);
  EXPECT_TRUE(log.Has("Analytics: Fail_Mode_2_H_Level2"));
  EXPECT_TRUE(log.Has("Show_BigBanner "));
  EXPECT_TRUE(log.Has("InterStaial Ad call"));
  // A loss pays nothing and opens nothing.
  EXPECT_EQ(Preferences::Instance().Coins(), coinsBefore);
  EXPECT_EQ(Preferences::Instance().LevelHard(), 1);
}

TEST_F(LevelFlow, CompletedLevelPaysAndOpensTheNextOnce) {
  Play(1, 0, 1);
  StartPlaying();
  Frames(10);
  FulfilObjectives();
  Frames(1);
  EXPECT_TRUE(recorder().moments.back().completePanel);
  EXPECT_TRUE(log.Has("Analytics: Complete_Mode_1_Level1"));
  EXPECT_EQ(Preferences::Instance().Coins(), 500);
  EXPECT_EQ(Preferences::Instance().LevelMode2(), 2);

  // A second report after the end (two triggers in one step) pays nothing more, and the ended
  // level cannot be paused and resumed back into play.
  level().OnLevelCheck();
  level().PauseGame();
  level().ResumeGame();
  Frames(2);
  EXPECT_EQ(Preferences::Instance().Coins(), 500);
  EXPECT_EQ(log.Count("Analytics: Complete_Mode_1_Level1"), 1);
  EXPECT_EQ(engine::Time::timeScale(), 0);

  // Replaying a passed level pays again but opens nothing.
  Play(1, 0, 1);
  StartPlaying();
  FulfilObjectives();
  Frames(2);
  EXPECT_EQ(Preferences::Instance().Coins(), 1000);
  EXPECT_EQ(Preferences::Instance().LevelMode2(), 2);
}

// A balance at the top of what the store holds stays there: the level's 500 do not wrap it round
// to a debt of two billion coins.
TEST_F(LevelFlow, CompletionPayNeverTakesTheBalancePastTheStoresMaximum) {
  Preferences::Instance().SetCoins(Preferences::kMaxCoins - 300);
  Play(1, 0, 1);
  StartPlaying();
  FulfilObjectives();
  Frames(2);
  EXPECT_EQ(Preferences::Instance().Coins(), Preferences::kMaxCoins);
  EXPECT_EQ(engine::PlayerPrefs::GetInt("coins"), Preferences::kMaxCoins);
  EXPECT_EQ(Preferences::Instance().LevelMode2(), 2) << "the level still opens the next";
}

TEST_F(LevelFlow, LeavingFromThePausePanelTakesNoSoundPauseToTheMenu) {
  Play(1, 0, 1);
  StartPlaying();
  Seconds(7);  // the level's opening flyover hides the HUD for its 6 s
  Press("Canvas/HUD/PauseButton");
  EXPECT_TRUE(engine::AudioListener::pause);
  Press("Canvas/PausePanel/MenuButton");
  Frames(1);
  EXPECT_EQ(engine::SceneManager::GetActiveScene()->name, "MainMenu");
  EXPECT_FALSE(engine::AudioListener::pause);
}

TEST_F(LevelFlow, AClockOfPartSecondsIsRoundedSoItStillRunsOut) {
  Play(1, 0, 2, /*runFirstFrame=*/false);
  level().currentModeLevels[1].LevelTime = 20.4f;
  Frames(1);
  EXPECT_TRUE(log.Has("LevelManager: level 2 time 20.4 s is not whole seconds; rounded"));
  StartPlaying();
  Seconds(21);
  EXPECT_TRUE(recorder().moments.back().failedPanel);
}

struct EventCase {
  const char* name;
  int mode, difficulty, level;
  enum End { None, Won, Lost } end;
  const char* event;
};

class LevelEvents : public LevelFlow, public ::testing::WithParamInterface<EventCase> {};

TEST_P(LevelEvents, EventTextJoinsModeSuffixAndLevel) {
  const EventCase& c = GetParam();
  Play(c.mode, c.difficulty, c.level);
  StartPlaying();
  Frames(2);
  if (c.end == EventCase::Won) FulfilObjectives();
  if (c.end == EventCase::Lost) {
    GameManager::Instance().GameStatus = "Loose";
    level().OnLevelCheck();
  }
  Frames(2);
  EXPECT_TRUE(log.Has(std::string("Analytics: ") + c.event));
}

INSTANTIATE_TEST_SUITE_P(
    Texts, LevelEvents,
    ::testing::Values(EventCase{"StartMediumLevel3", 2, 1, 3, EventCase::None, "Start_Mode_2_M_Level3"},
                      EventCase{"CompleteMode1Level5", 1, 2, 5, EventCase::Won, "Complete_Mode_1_Level5"},
                      EventCase{"FailHardLevel2", 2, 2, 2, EventCase::Lost, "Fail_Mode_2_H_Level2"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(LevelFlow, NextLevelAfterFiveReturnsToTheMainMenu) {
  Preferences::Instance().SetLevelMode2(4);
  Play(1, 0, 4);
  StartPlaying();
  FulfilObjectives();
  Frames(2);
  Press("Canvas/LevelCompletePanel/NextButton");
  Frames(2);  // loaded at the end of the first frame, started in the second
  // The level scene again, now at level 5, frozen under its instruction.
  ASSERT_EQ(engine::SceneManager::GetActiveScene()->name, "GamePlay");
  EXPECT_EQ(level().Current, 5);
  EXPECT_TRUE(Shown("Levels/Mode1/Level5"));
  EXPECT_FALSE(Shown("Levels/Mode1/Level4"));
  EXPECT_EQ(engine::Time::timeScale(), 0);

  StartPlaying();
  FulfilObjectives();
  Frames(2);
  EXPECT_EQ(Preferences::Instance().LevelMode2(), 6);
  Press("Canvas/LevelCompletePanel/NextButton");
  Frames(2);
  EXPECT_EQ(engine::SceneManager::GetActiveScene()->name, "MainMenu");
  EXPECT_EQ(GameManager::Instance().CurrentLevel, 5);

  // The last level of a track: completing it keeps the track there, and next goes to the menu.
  Preferences::Instance().SetLevelMode2(10);
  Play(1, 0, 10);
  StartPlaying();
  FulfilObjectives();
  Frames(2);
  EXPECT_EQ(Preferences::Instance().LevelMode2(), 10);
  Press("Canvas/LevelCompletePanel/NextButton");
  Frames(1);
  EXPECT_EQ(engine::SceneManager::GetActiveScene()->name, "MainMenu");
}

// ---- a restart of the process ----

// Runs this test program again with one test selected and the phase in the environment; returns
// its exit status.
int RunPhase(const char* test, const std::string& phase, const std::string& store) {
  return test_support::RerunTest(test, {"NAVAL_RESTART_PHASE=" + phase, "NAVAL_RESTART_STORE=" + store});
}

bool InPhase(const char* phase) {
  const char* p = std::getenv("NAVAL_RESTART_PHASE");
  return p && std::string(p) == phase;
}

TEST_F(LevelFlow, ProgressSurvivesARestartOfTheProcess) {
  ASSERT_EQ(RunPhase("LevelFlow.RestartPhaseFirst", "first", storePath), 0);
  ASSERT_EQ(RunPhase("LevelFlow.RestartPhaseSecond", "second", storePath), 0);
}

// First launch: win mode 1 level 1 and mode 2 medium level 1, then the process ends abruptly.
TEST_F(LevelFlow, RestartPhaseFirst) {
  if (!InPhase("first")) GTEST_SKIP() << "runs as a phase of ProgressSurvivesARestartOfTheProcess";
  for (auto [mode, difficulty] : {std::pair{1, 0}, std::pair{2, 1}}) {
    Play(mode, difficulty, 1);
    StartPlaying();
    FulfilObjectives();
    Frames(2);
  }
  // The process dies here without closing the store: only what the level saved at once survives.
  std::_Exit(HasFailure() || Preferences::Instance().Coins() != 1000 ? 1 : 0);
}

// Second launch: the progress is back, the choices start afresh, the level list's pick plays.
TEST_F(LevelFlow, RestartPhaseSecond) {
  if (!InPhase("second")) GTEST_SKIP() << "runs as a phase of ProgressSurvivesARestartOfTheProcess";
  Preferences& prefs = Preferences::Instance();
  EXPECT_EQ(prefs.Coins(), 1000);
  EXPECT_EQ(prefs.LevelMode2(), 2);
  EXPECT_EQ(prefs.LevelMedium(), 2);
  EXPECT_EQ(prefs.Level(), 1);
  EXPECT_EQ(prefs.LevelHard(), 1);
  EXPECT_EQ(GameManager::Instance().CurrentMode, 1);
  EXPECT_EQ(GameManager::Instance().CurrentLevel, 1);
  EXPECT_EQ(GameManager::Instance().SessionStatus, 0);
  Play(1, 0, prefs.LevelMode2());
  EXPECT_TRUE(Shown("Levels/Mode1/Level2"));
}

}  // namespace
}  // namespace level_test
