#pragma once
// The settings entry for ad consent: a button wired to "ResetConsent" forgets the player's answer
// and shows the consent form again at once; the new answer is stored as the first one was (in the
// progress store, by the ad service). Put it on the settings panel of a menu.
#include "engine/core/Behaviour.h"

class ConsentSettings : public engine::Behaviour {
  NAVAL_COMPONENT(ConsentSettings, engine::Behaviour)

 public:
  void ResetConsent();
};
