/*
 * Reflects the listener without fields; its pause and volume are per-world statics.
 */
#include "engine/audio/AudioListener.h"

#include "engine/core/ReflectionImpl.h"

namespace engine {

NAVAL_REFLECT(AudioListener) {}

}  // namespace engine
