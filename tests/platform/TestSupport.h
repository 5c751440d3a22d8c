#pragma once
// Helpers of the platform tests: temp folders, whole-file reads and writes, a quiet log.
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "engine/core/Log.h"
#include "tests/support/TempDir.h"

namespace platform_test {

using test_support::TempDir;

inline std::string ReadBytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void WriteBytes(const std::filesystem::path& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// Keeps expected error lines off the test output while it lives; log captures still see them.
struct QuietLog {
  QuietLog() { engine::Log::SetQuiet(true); }
  ~QuietLog() { engine::Log::SetQuiet(false); }
  QuietLog(const QuietLog&) = delete;
  QuietLog& operator=(const QuietLog&) = delete;
};

}  // namespace platform_test
