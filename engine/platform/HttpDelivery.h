#pragma once
// Hands finished downloads of the process-wide client (Http::Get) to their callbacks at the start
// of every frame, on the main thread. Created by the first Http::Get made while a world exists.
#include "engine/core/WorldSystem.h"

namespace engine {

class HttpDelivery : public WorldSystem {
 public:
  void BeginFrame(float unscaledDt) override;
  int Order() const override { return -50; }  // before input and the game's own frame
};

}  // namespace engine
