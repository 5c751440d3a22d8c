/*
 * Drives a world from a recording, one frame per StepFrame call: focus and screen first, then
 * World::Step with the input served from frame_ by the playback hook, then the hash comparison.
 * The hook captures this object, so the destructor removes it, and the world must outlive the
 * replayer.
 */
#include "engine/replay/PlayReplayer.h"

#include "engine/core/World.h"
#include "engine/input/InputSystem.h"
#include "engine/platform/Application.h"
#include "engine/platform/Screen.h"

namespace engine {

PlayReplayer::PlayReplayer(World& world, PlayReader& reader) : world_(world), reader_(reader) {
  world.GetSystem<InputSystem>().SetPlayback([this](InputFrame& frame) { frame = frame_.input; });
}

PlayReplayer::~PlayReplayer() { world_.GetSystem<InputSystem>().SetPlayback({}); }

bool PlayReplayer::StepFrame() {
  // A mismatch is final: later calls return false without reading another frame.
  if (mismatch_ || !reader_.Next(frame_)) return false;
  {
    WorldScope in(world_);
    // What the window told the world before this frame, as it did while recording.
    for (bool focused : frame_.focusChanges) {
      Application::NotifyFocus(focused);
      Application::NotifyPause(!focused);
      world_.NotifyApplicationFocus(focused);
      world_.NotifyApplicationPause(!focused);
    }
    if (frame_.screenWidth > 0 && frame_.screenHeight > 0) Screen::SetSize(frame_.screenWidth, frame_.screenHeight);
    if (frame_.screenDpi > 0) Screen::SetDpi(frame_.screenDpi);
  }
  world_.Step(frame_.dt);
  ++played_;
  const auto& checks = reader_.checks();
  // played_ already counts the frame just run, so a check for frame 60 is compared right after the
  // 60th step.
  while (nextCheck_ < checks.size() && checks[nextCheck_].frame <= played_) {
    const PlayCheck& expected = checks[nextCheck_++];
    if (expected.frame != played_) continue;
    if (world_.StateHash() != expected.hash) {
      mismatch_ = expected;
      return false;
    }
    ++matched_;
  }
  return true;
}

}  // namespace engine
