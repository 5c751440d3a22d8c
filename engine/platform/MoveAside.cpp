/*
 * Probes for a free name beside the original, then renames the file to it, reporting failure
 * through an error code instead of an exception.
 */
#include "engine/platform/MoveAside.h"

#include <ctime>
#include <filesystem>
#include <system_error>

namespace engine {
namespace {

std::string LocalTimestamp() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char buf[32];
  std::strftime(buf, sizeof buf, "%Y%m%d-%H%M%S", &local);
  return buf;
}

}  // namespace

std::string MoveAside(const std::string& path, std::string_view label, std::string& error) {
  const std::string base = path + "." + std::string(label) + "-" + LocalTimestamp();
  std::string aside = base;
  std::error_code ec;
  // A second move within the same second gets "-2", a third "-3"; a failed probe counts as free
  // and leaves the verdict to the rename.
  for (int n = 2; std::filesystem::exists(aside, ec); ++n) aside = base + "-" + std::to_string(n);
  std::filesystem::rename(path, aside, ec);
  if (ec) {
    error = ec.message();
    return {};
  }
  return aside;
}

}  // namespace engine
