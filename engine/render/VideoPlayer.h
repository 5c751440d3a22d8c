#pragma once
// Plays a video file from assets/video/ full screen over everything (the intro film).
//
// Scene keys and defaults: "clip": file name under assets/video/, e.g. "Submarine.mp4" (""),
// "playOnAwake" (true), "isLooping" (false), "backgroundColor": around the picture (black).
//
// Time runs on real time. Headless nothing is drawn: the player only runs for the file's duration
// (read from the file). A file that is missing or unreadable gives one error line naming it; the player
// then counts a duration of 0 and finishes on its next frame, so whatever waits for it goes on.
// Stop (a touch that cancels the film) ends it at once; both the end and a cancel call
// loopPointReached (a looping player calls it at every end and goes on).
//
// Backend: while isPlaying, draw filePath() at time() full screen (VideoDecoder::FrameAt).
#include <filesystem>
#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/math/Color.h"

namespace engine {

class VideoPlayer final : public Component {
  NAVAL_COMPONENT(VideoPlayer, Component)

 public:
  std::string clip;
  bool playOnAwake = true;
  bool isLooping = false;
  Color backgroundColor = Color::black();
  // Called when the film reaches its end or is cancelled (not saved in scenes).
  std::function<void(VideoPlayer&)> loopPointReached;

  void Play();  // from the start
  void Stop();  // cancel: ends at once and reports loopPointReached
  bool isPlaying() const { return playing_; }
  double time() const { return time_; }          // seconds into the film
  double length() const { return length_; }      // seconds; 0 before the file was read or when missing
  std::filesystem::path filePath() const;         // assets/video/<clip>

  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  void Finish();
  bool playing_ = false;
  double time_ = 0;
  double length_ = 0;
};

}  // namespace engine
