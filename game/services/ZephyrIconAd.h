#pragma once
// The rotating cross-promotion icon: while visible it shows the next eligible app every 16 s
// (1 s of real time after it appears, then every 15 s of game time). Clicking opens its store page.
//
// Scene keys: "IconAd": the raw image (its first child shows and hides with it), "animationType":
// 1 for the first animation style of the placement's animator, anything else the second.
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/ui/RawImage.h"
#include "game/services/CpPlacement.h"

class ZephyrIconAd : public engine::Behaviour, public CpPlacement {
  NAVAL_COMPONENT(ZephyrIconAd, engine::Behaviour)

 public:
  engine::Ref<engine::RawImage> IconAd;  // AppUrl (CpPlacement): the entry shown
  int animationType = 0;

  void ClickOnIconAd();
  void RefreshAd();

  engine::RawImage* Picture() const override { return IconAd.get(); }

  void OnEnable() override;
  void OnDisable() override;

 private:
  engine::Routine Turn();
};
