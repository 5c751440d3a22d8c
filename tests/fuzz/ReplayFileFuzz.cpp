// Replay files. Stand-in: the game has no replay reader yet, so this target only applies the
// size limit a reader must check first. When the reader lands, call it here on the input and add
// recorded replays to corpus/replay_file/.
#include "FuzzTarget.h"
#include "engine/io/SizeLimits.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (engine::SizeLimits::SizeProblem(size, engine::SizeLimits::kReplayFileBytes)) return 0;
  (void)data;
  return 0;
}
