// The cross-promotion catalogue (JSON in a remote value), read through the entry point the
// cross-promotion manager reads it with.
#include "FuzzTarget.h"
#include "game/services/ZephyrStaticCp.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::QuietLog();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Data catalogue;
  ZephyrStaticCp::ParseCatalogue(fuzz::Text(data, size), catalogue);
  return 0;
}
