/*
 * Compares a size with a limit and yields either nothing or a readable reason for refusal. A size
 * equal to the limit passes, and files go through the same test once their size is known.
 */
#include "engine/core/SizeLimits.h"

#include <cstdio>
#include <system_error>

namespace engine::SizeLimits {

std::string DescribeBytes(std::uintmax_t bytes) {
  if (bytes < kMegabyte) return std::to_string(bytes) + " bytes";
  char text[32];
  const double megabytes = static_cast<double>(bytes) / static_cast<double>(kMegabyte);
  // Exact multiples print without a decimal: 16777216 bytes give "16 MB", one byte more gives
  // "16.0 MB".
  if (bytes % kMegabyte == 0) {
    std::snprintf(text, sizeof text, "%.0f MB", megabytes);
  } else {
    std::snprintf(text, sizeof text, "%.1f MB", megabytes);
  }
  return text;
}

std::optional<std::string> SizeProblem(std::uintmax_t size, std::uintmax_t limit) {
  if (size <= limit) return std::nullopt;
  return "larger than " + DescribeBytes(limit) + " (" + DescribeBytes(size) + ")";
}

std::optional<std::string> FileSizeProblem(const std::filesystem::path& file, std::uintmax_t limit) {
  std::error_code ec;
  const std::uintmax_t size = std::filesystem::file_size(file, ec);
  if (ec) return std::string("cannot be read");
  return SizeProblem(size, limit);
}

}  // namespace engine::SizeLimits
