// The cross-promotion catalogue (JSON in a remote value). Stand-in: the game has no reader of its
// own for it yet, so this target parses it as the JSON it is. When the reader lands, call it here
// instead; the corpus (corpus/promo_catalogue/) is already in its format.
#include "JsonDocument.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::ReadRemoteDocument(data, size);
  return 0;
}
