#pragma once
// The in-house interstitial placement: each time it becomes active it shows either the maker's
// own full-screen promotion or a network interstitial, alternating (in-house first each launch)
// while the remote switch "is_Show_Static_CP" is on; with it off, always the network one.
//
// Scene keys: "InterstatialAd": the full-screen raw image (its object is shown and hidden).
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/PerWorld.h"
#include "engine/ui/RawImage.h"
#include "game/services/CpPlacement.h"

class ZephyrInterstatialAd : public engine::Behaviour, public CpPlacement {
  NAVAL_COMPONENT(ZephyrInterstatialAd, engine::Behaviour)

 public:
  // The alternation switch shared by every placement of a World: true when the next in-house turn
  // is due.
  struct Alternation {
    bool value = true;
  };

  engine::Ref<engine::RawImage> InterstatialAd;  // AppUrl (CpPlacement): the entry shown
  static engine::PerWorld<Alternation> isStatic_Cp;

  void ClickOnInterStatialAd();
  void CloseAd();

  engine::RawImage* Picture() const override { return InterstatialAd.get(); }

  void OnEnable() override;

 private:
  engine::Routine OpenInHouse();
};
