#pragma once
// The store-rating prompt of the main menu. It counts the openings of its screen within one launch
// and asks on the 3rd opening (then every 3rd) while the player has not answered or said "later",
// every 6th after "no" and every 10th after "yes".
//
// Scene keys: "RateUsDilog" (the prompt panel), "storeDetailsUrl" (the store's page address, to
// which the application's identifier is appended).
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

class RatingDialog : public engine::Behaviour {
  NAVAL_COMPONENT(RatingDialog, engine::Behaviour)

 public:
  static constexpr const char* PREF_RATING_RESPONSE = "RATING_RESPONSE";
  static constexpr const char* PREF_NO_OF_TIMES_PLAYED = "NO_OF_TIMES_PLAYED";
  static constexpr int RATING_RESPONSE_RATEUS = 1;
  static constexpr int RATING_RESPONSE_LATER = 2;
  static constexpr int RATING_RESPONSE_NO = 3;

  engine::Ref<engine::GameObject> RateUsDilog;
  std::string storeDetailsUrl = "https://play.google.com/store/apps/details?id=";

  // The prompt's buttons: "yes", "later" or "no"; any other text does nothing.
  void eventHandler(const std::string& btnTag);
  void SendMail() {}

  void Start() override;
};
