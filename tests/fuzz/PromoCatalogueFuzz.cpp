// The cross-promotion catalogue (JSON in a remote value), read by the game's own catalogue reader.
#include "FuzzTarget.h"
#include "game/services/CpCatalogue.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::QuietLog();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Data catalogue;
  ReadCpCatalogue(fuzz::Text(data, size), catalogue);
  return 0;
}
