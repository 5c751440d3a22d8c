/*
 * Sets up and starts the VideoPlayer on its own object once, then polls input every frame and
 * stops playback at the first press.
 */
#include "game/state/Movie.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/ReflectionImpl.h"
#include "engine/input/Input.h"
#include "engine/render/VideoPlayer.h"

NAVAL_REFLECT(Movie) {}

void Movie::Start() {
  auto* player = gameObject()->GetComponent<engine::VideoPlayer>();
  if (!player) {
    engine::Log::Error("Movie on '" + gameObject()->name + "': no VideoPlayer on the object to play the intro film");
    return;
  }
  // These values replace whatever the player component was given in the scene, so they are set
  // before Play.
  player->clip = kClip;
  player->isLooping = false;
  player->backgroundColor = engine::Color::black();
  player->Play();
}

void Movie::Update() {
  auto* player = gameObject()->GetComponent<engine::VideoPlayer>();
  // While nothing is playing, input is left alone; a missing player was already logged in Start.
  if (!player || !player->isPlaying()) return;
  bool touched = engine::Input::touchCount() > 0 || engine::Input::GetMouseButtonDown(0) || engine::Input::anyKeyDown();
  if (touched) player->Stop();
}
