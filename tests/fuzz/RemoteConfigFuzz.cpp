// Remote configuration documents, read by the reader a fetch hands its answer to.
#include "FuzzTarget.h"
#include "engine/platform/RemoteConfigDocument.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::QuietLog();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  engine::RemoteConfigDocument::Values values;
  engine::RemoteConfigDocument::Read(fuzz::Text(data, size), "fuzz input", values);
  return 0;
}
