// Replay files, read the way `naval --replay` reads them: the whole file checked, then every frame
// in order. The reader opens files by path, so each input goes through a scratch file of this
// process first.
#include <unistd.h>

#include <fstream>
#include <string>

#include "FuzzTarget.h"
#include "engine/replay/PlayFile.h"

namespace {
const std::string& ScratchFile() {
  static const std::string path = "/tmp/naval_fuzz_replay_" + std::to_string(::getpid()) + ".rec";
  return path;
}
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::QuietLog();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  {
    std::ofstream out(ScratchFile(), std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  }
  engine::PlayReader reader;
  std::string error;
  if (reader.Open(ScratchFile(), error)) {
    engine::PlayFrame frame;
    while (reader.Next(frame)) {
    }
  }
  return 0;
}
