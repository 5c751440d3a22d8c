/*
 * Steps a world and writes down what each step took in, so the run can be repeated. Start hooks
 * the input system, whose callback fills the shared pending_ frame; Step then adds the length and
 * writes it out. world_ doubles as the recording flag: it is set once the file has opened and
 * cleared by Unhook.
 */
#include "engine/replay/PlayRecorder.h"

#include <cmath>

#include "engine/core/World.h"
#include "engine/input/InputSystem.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/platform/Screen.h"

namespace engine {

PlayRecorder::~PlayRecorder() { Unhook(); }

PlayHeader PlayRecorder::HeaderFor(World& world, std::string scene, bool demo, std::string build) {
  WorldScope in(world);
  PlayHeader h;
  h.build = std::move(build);
  h.scene = std::move(scene);
  h.seed = world.seed();
  h.demo = demo;
  h.fixedDeltaTime = world.time().fixedDeltaTime;
  h.store = PlayerPrefs::Store().Snapshot();
  return h;
}

bool PlayRecorder::Start(World& world, const std::string& path, const PlayHeader& header, std::string& error) {
  if (!writer_.Open(path, header, error)) return false;
  world_ = &world;
  // A world whose clock already reads 12.4 gets its first check at 13, not on its first frame.
  lastSecond_ = static_cast<long long>(std::floor(world.time().time));
  world.GetSystem<InputSystem>().SetRecorder([this](const InputFrame& frame) {
    pending_.input = frame;
    pending_.screenWidth = Screen::Width();
    pending_.screenHeight = Screen::Height();
    pending_.screenDpi = Screen::Dpi();
  });
  return true;
}

void PlayRecorder::Unhook() {
  if (!world_) return;
  world_->GetSystem<InputSystem>().SetRecorder({});
  world_ = nullptr;
}

void PlayRecorder::NoticeFocus(bool focused) { pending_.focusChanges.push_back(focused); }

void PlayRecorder::Step(float dt) {
  if (!world_) return;
  world_->Step(dt);
  pending_.dt = world_->time().unscaledDeltaTime;
  writer_.WriteFrame(pending_);
  // Notices pile up between frames, so without this the next frame would repeat them.
  pending_.focusChanges.clear();
  // Every whole second of game time (which stands still while the game is frozen).
  const auto second = static_cast<long long>(std::floor(world_->time().time));
  // A long frame from 3.9 to 6.1 writes one check, not three.
  if (second > lastSecond_) {
    lastSecond_ = second;
    writer_.WriteCheck(world_->StateHash());
    lastCheck_ = writer_.frames();
  }
}

bool PlayRecorder::Finish(std::string& error) {
  if (!world_) return true;
  // lastCheck_ is the frame count at the latest check, so a play ending right on one does not
  // store it twice. This has to precede Unhook, which clears world_.
  if (writer_.frames() > 0 && lastCheck_ != writer_.frames()) writer_.WriteCheck(world_->StateHash());
  Unhook();
  return writer_.Finish(error);
}

}  // namespace engine
