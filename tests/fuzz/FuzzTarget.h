#pragma once
// A fuzz target is one function libFuzzer calls with every input it makes up:
//   extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
// It must read the input the way the game reads that kind of file and may only crash (or trip a
// sanitizer) on a real fault. A target that needs set-up (a quiet log) also defines
//   extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/core/Log.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);
extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv);

namespace fuzz {

inline std::string Text(const uint8_t* data, size_t size) { return {reinterpret_cast<const char*>(data), size}; }

// Every bad input gives an error line; millions of them would only slow the run.
inline void QuietLog() { engine::Log::SetQuiet(true); }

// Stops the run as a crash: a target found the code doing something it must not.
[[noreturn]] inline void Fault(const char* what) {
  std::fprintf(stderr, "fuzz fault: %s\n", what);
  __builtin_trap();
}

}  // namespace fuzz
