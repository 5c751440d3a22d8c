/*
 * Runs a countdown popup that starts the rewarded ad when time runs out. Each enable resets the
 * time and starts the coroutine; the watch button and the countdown end in the same WatchVideo,
 * and both buttons deactivate the object, which stops a countdown still running.
 */
#include "game/menus/AutoReward.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/ReflectionImpl.h"
#include "engine/ui/Text.h"
#include "game/menus/ShipSelection.h"
#include "game/services/AdsUtility.h"

NAVAL_REFLECT(AutoReward) {
  r.Field("Vehicles", &AutoReward::Vehicles).Field("timeremaining", &AutoReward::timeremaining).Field("timerText", &AutoReward::timerText);
  r.Method("WatchVideo", &AutoReward::WatchVideo).Method("NoThankx", &AutoReward::NoThankx);
}

void AutoReward::OnEnable() {
  AdsUtility::hideBigBanner();
  timeremaining = 4;
  // The first text has a space; the countdown's own texts have none ("3sec").
  if (engine::Text* text = timerText.get()) text->text = "4 sec";
  StartCoroutine(Countdown());
}

void AutoReward::OnDisable() { StopAllCoroutines(); }

void AutoReward::ShowTime() {
  if (engine::Text* text = timerText.get()) text->text = std::to_string(static_cast<int>(timeremaining)) + "sec";
}

engine::Routine AutoReward::Countdown() {
  // Starting from 4, the four passes show 3, 2, 1 and 0, and WatchVideo follows as soon as 0 is
  // written.
  for (int i = 0; i < 4; ++i) {
    co_await engine::WaitForSeconds(1);
    if (timeremaining > 0) {
      timeremaining -= 1;
      ShowTime();
    }
  }
  WatchVideo();
}

void AutoReward::WatchVideo() {
  if (Vehicles)
    if (ShipSelection* screen = ShipSelection::instance.get().get()) screen->WatchAdToUnlock();
  gameObject()->SetActive(false);
}

void AutoReward::NoThankx() { gameObject()->SetActive(false); }
