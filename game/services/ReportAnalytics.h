#pragma once
// Mirrors the application's trips to the background into GameManager::isGamePause. Sends nothing.
#include "engine/core/Behaviour.h"

class ReportAnalytics : public engine::Behaviour {
  NAVAL_COMPONENT(ReportAnalytics, engine::Behaviour)

 public:
  void OnApplicationPause(bool paused) override;
};
