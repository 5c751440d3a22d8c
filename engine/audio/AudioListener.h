#pragma once
// The ears of the scene (usually on the main camera) and the global audio controls.
//
// AudioListener::pause is the global pause the level uses while frozen: while it is set, no source
// advances or sounds (sources started meanwhile wait), except those with ignoreListenerPause.
// Sources keep their isPlaying state across the pause, so clearing it resumes every one of them where
// it stopped. AudioListener::volume scales everything (0..1). Both belong to the current World.
//
// Backend: the mixer reads pause and volume through AudioSystem::Voices (already applied there) and
// the listener's transform for panning (AudioSystem::listener()).
#include "engine/core/Component.h"
#include "engine/core/PerWorld.h"

namespace engine {

class AudioListener final : public Component {
  NAVAL_COMPONENT(AudioListener, Component)

 public:
  static inline PerWorld<bool> pause{false};
  static inline PerWorld<float> volume{1.0f};
};

}  // namespace engine
