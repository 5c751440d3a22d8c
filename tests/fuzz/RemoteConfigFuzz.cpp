// Remote configuration documents. Stand-in: the game has no reader of its own for them yet, so
// this target parses them as the JSON they are. When the reader lands, call it here instead; the
// corpus (corpus/remote_config/) is already in its format.
#include "JsonDocument.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::ReadRemoteDocument(data, size);
  return 0;
}
