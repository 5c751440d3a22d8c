#include "engine/core/Assert.h"

#include <cstdlib>

#include "engine/core/Log.h"

namespace engine {
namespace {
// The handler is a debugging tool of the process (like the log it writes to), not game state.
AssertHandler& Handler() {
  static AssertHandler handler;
  return handler;
}
}  // namespace

AssertHandler SetAssertHandler(AssertHandler handler) {
  AssertHandler previous = std::move(Handler());
  Handler() = std::move(handler);
  return previous;
}

void DefaultAssertHandler(const AssertFailure& failure) {
  std::string file(failure.file);
  if (auto slash = file.find_last_of('/'); slash != std::string::npos) file = file.substr(slash + 1);
  Log::Error("assertion failed: " + failure.message + " (" + file + ":" + std::to_string(failure.line) + ")");
#ifndef NDEBUG
  std::abort();
#endif
}

void detail::AssertFailed(std::string_view condition, std::string message, std::string_view file, int line) {
  AssertFailure failure{condition, std::move(message), file, line};
  // A copy: the handler may replace itself.
  AssertHandler handler = Handler();
  if (handler) handler(failure);
  else DefaultAssertHandler(failure);
}

}  // namespace engine
