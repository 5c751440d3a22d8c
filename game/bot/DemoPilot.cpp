#include "game/bot/DemoPilot.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Lifetime.h"
#include "engine/core/Log.h"
#include "engine/core/ReflectionImpl.h"
#include "engine/core/Time.h"
#include "engine/platform/Application.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/platform/PlayerPrefsStore.h"
#include "game/state/GameManager.h"
#include "game/bot/LevelBot.h"
#include "game/state/LevelManager.h"
#include "game/state/Preferences.h"

NAVAL_REFLECT(DemoPilot) {
  r.Field("levelsToPlay", &DemoPilot::levelsToPlay).Field("readingTime", &DemoPilot::readingTime);
}

void DemoPilot::Awake() {
  engine::DontDestroyOnLoad(gameObject());
  bot_ = gameObject()->GetComponent<LevelBot>();
  if (!bot_) bot_ = gameObject()->AddComponent<LevelBot>();
  bot_->readingTime = readingTime;
}

void DemoPilot::Update() {
  LevelManager* level = LevelManager::Instance();
  if (!level || !bot_) return;
  if (changing_) {
    // The old level stays in play until the scene load at the end of the frame.
    if (leaving_.get() == level) return;
    changing_ = false;
    bot_->Restart();
  }
  if (level->Current != announcedLevel_) {
    announcedLevel_ = level->Current;
    coinsAtStart_ = Preferences::Instance().Coins();
    engine::Log::Summary("Demo pilot: level " + std::to_string(level->Current) + ", " +
                      std::to_string(level->Objectives) + " objectives");
  }
  const LevelBotResult& result = bot_->result();
  if (!result.finished) return;
  // The end panel is read before moving on.
  if ((waited_ += engine::Time::unscaledDeltaTime()) < readingTime) return;
  waited_ = 0;
  if (result.won) ++levelsWon_;
  engine::Log::Summary("Demo pilot: level " + std::to_string(level->Current) + (result.won ? " won" : " lost") + ", " +
                    std::to_string(result.coins) + " coins, " + std::to_string(levelsWon_) + " won so far");
  const bool saved = !engine::PlayerPrefs::Store().HasUnsavedChanges();
  engine::Log::Summary("Demo pilot: level " + std::to_string(level->Current) + " paid " +
                    std::to_string(result.coins - coinsAtStart_) + " coins; progress " + (saved ? "saved" : "NOT saved"));
  if (levelsToPlay > 0 && levelsWon_ >= levelsToPlay) {
    engine::Log::Summary("Demo pilot: done");
    engine::Application::Quit();
    SetEnabled(false);
    return;
  }
  leaving_ = level;
  changing_ = true;
  announcedLevel_ = -1;
  if (levelsToPlay == 0 && level->Current % 5 == 0) {
    // Soak runs play every level in turn, won or lost. The end of a chapter leads to the menu,
    // where nobody would go on: start the chapter again.
    GameManager::Instance().CurrentLevel = 1;
    level->RetryLevel();
  } else if (result.won || levelsToPlay == 0) {
    level->NextLevel();
  } else {
    level->RetryLevel();
  }
}
