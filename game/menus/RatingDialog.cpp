/*
 * Counts how often the screen starts and shows the prompt when the count reaches the number set by
 * the last stored answer. The count and the answer are kept in PlayerPrefs, while GameManager's
 * flag tells the first start of a launch from later ones.
 */
#include "game/menus/RatingDialog.h"

#include "engine/core/ReflectionImpl.h"
#include "engine/platform/Application.h"
#include "engine/platform/PlayerPrefs.h"
#include "game/state/GameManager.h"

using engine::PlayerPrefs;

NAVAL_REFLECT(RatingDialog) {
  r.Field("RateUsDilog", &RatingDialog::RateUsDilog).Field("storeDetailsUrl", &RatingDialog::storeDetailsUrl);
  r.Method("eventHandler", &RatingDialog::eventHandler).Method("SendMail", &RatingDialog::SendMail);
}

namespace {
void Show(const engine::Ref<engine::GameObject>& panel, bool shown) {
  if (engine::GameObject* go = panel.get()) go->SetActive(shown);
}
}  // namespace

void RatingDialog::Start() {
  Show(RateUsDilog, false);
  GameManager& game = GameManager::Instance();
  // The count restarts with every launch.
  if (!game.IsGameStart) {
    game.IsGameStart = true;
    PlayerPrefs::SetInt(PREF_NO_OF_TIMES_PLAYED, 0);
  }
  const int n = PlayerPrefs::GetInt(PREF_NO_OF_TIMES_PLAYED, 0) + 1;
  PlayerPrefs::SetInt(PREF_NO_OF_TIMES_PLAYED, n);
  const int answer = PlayerPrefs::GetInt(PREF_RATING_RESPONSE, RATING_RESPONSE_LATER);
  // A missing answer reads as "later", so a new player is asked at count 3. The count then returns
  // to 0, so whichever answer is given, its own threshold is counted from the start and cannot
  // already have been passed.
  if ((n == 10 && answer == RATING_RESPONSE_RATEUS) || (n == 3 && answer == RATING_RESPONSE_LATER) ||
      (n == 6 && answer == RATING_RESPONSE_NO)) {
    Show(RateUsDilog, true);
    PlayerPrefs::SetInt(PREF_NO_OF_TIMES_PLAYED, 0);
  }
}

void RatingDialog::eventHandler(const std::string& btnTag) {
  int answer = 0;
  if (btnTag == "no") answer = RATING_RESPONSE_NO;
  else if (btnTag == "yes") answer = RATING_RESPONSE_RATEUS;
  else if (btnTag == "later") answer = RATING_RESPONSE_LATER;
  else return;
  PlayerPrefs::SetInt(PREF_RATING_RESPONSE, answer);
  if (answer == RATING_RESPONSE_RATEUS) engine::Application::OpenURL(storeDetailsUrl + engine::Application::Identifier());
  Show(RateUsDilog, false);
}
