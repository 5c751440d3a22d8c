/*
 * Keeps the clock of a film and reports its end, leaving the drawing to whoever reads time() and
 * filePath(). Play resets the clock and probes the file for its length, Update advances the clock
 * until it reaches that length, and Finish clears playing_ and calls loopPointReached. Stop leaves
 * through Finish too, while OnDisable clears playing_ without any call.
 */
#include "engine/render/VideoPlayer.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/ReflectionImpl.h"
#include "engine/core/Time.h"
#include "engine/core/AssetFiles.h"
#include "engine/render/VideoFile.h"

namespace engine {

NAVAL_REFLECT(VideoPlayer) {
  r.Field("clip", &VideoPlayer::clip)
      .Field("playOnAwake", &VideoPlayer::playOnAwake)
      .Field("isLooping", &VideoPlayer::isLooping)
      .Field("backgroundColor", &VideoPlayer::backgroundColor);
  r.Method("Play", &VideoPlayer::Play).Method("Stop", &VideoPlayer::Stop);
}

std::filesystem::path VideoPlayer::filePath() const {
  return AssetFiles::IsSafeName(clip) ? Assets::Root() / "video" / clip : std::filesystem::path();
}

void VideoPlayer::Play() {
  time_ = 0;
  length_ = 0;
  playing_ = true;
  auto file = AssetFiles::PathFor("VideoPlayer: video", "video", clip);
  if (!file) return;  // the name was refused with an error line; the film ends on the next frame
  std::string error;
  if (auto info = ProbeVideo(*file, &error)) {
    length_ = info->duration;
  } else {
    Log::Error("VideoPlayer on '" + gameObject()->name + "': video \"" + clip + "\" cannot be played: " + error);
  }
}

void VideoPlayer::Finish() {
  // Cleared before the callback, so a Play made inside it stays in force.
  playing_ = false;
  // The callback may start another film or destroy this player: call a copy, touch nothing after.
  if (auto done = loopPointReached) done(*this);
}

void VideoPlayer::Stop() {
  if (playing_) Finish();
}

void VideoPlayer::Update() {
  if (!playing_) return;
  time_ += Time::unscaledDeltaTime();
  if (time_ < length_) return;
  // A length of 0 goes on to Finish even when looping, as fmod by 0 gives NaN. Otherwise the
  // overshoot is kept: time 10.5 in a film of 10 becomes 0.5.
  if (isLooping && length_ > 0) {
    time_ = std::fmod(time_, length_);
    if (auto lap = loopPointReached) lap(*this);
    return;
  }
  time_ = length_;
  Finish();
}

void VideoPlayer::OnEnable() {
  if (playOnAwake) Play();
}

void VideoPlayer::OnDisable() { playing_ = false; }

}  // namespace engine
