#pragma once
// Programmer mistakes caught where they happen (bad data is reported and survived instead; see
// Log.h). NAVAL_ASSERT(condition, "what went wrong") checks in every build and hands a failure to
// the current handler. The default handler writes "assertion failed: <what> (<file>:<line>)" as an
// error line and, in debug and sanitizer builds, stops the program there; optimised builds carry
// on with the line written. Tests replace the handler to see a failure without dying:
//
//   engine::ScopedAssertHandler catcher([&](const engine::AssertFailure& f) { seen.push_back(f.message); });
#include <functional>
#include <string>
#include <string_view>

namespace engine {

struct AssertFailure {
  std::string_view condition;  // the expression as written
  std::string message;
  std::string_view file;
  int line = 0;
};

using AssertHandler = std::function<void(const AssertFailure&)>;

// Installs `handler` (empty: the default) and returns the one it replaces.
AssertHandler SetAssertHandler(AssertHandler handler);
void DefaultAssertHandler(const AssertFailure& failure);

// Puts a handler in place for its lifetime.
class ScopedAssertHandler {
 public:
  explicit ScopedAssertHandler(AssertHandler handler) : previous_(SetAssertHandler(std::move(handler))) {}
  ~ScopedAssertHandler() { SetAssertHandler(std::move(previous_)); }
  ScopedAssertHandler(const ScopedAssertHandler&) = delete;
  ScopedAssertHandler& operator=(const ScopedAssertHandler&) = delete;

 private:
  AssertHandler previous_;
};

namespace detail {
void AssertFailed(std::string_view condition, std::string message, std::string_view file, int line);
}  // namespace detail

}  // namespace engine

#define NAVAL_ASSERT(condition, message)                                                  \
  ((condition) ? static_cast<void>(0)                                                     \
               : ::engine::detail::AssertFailed(#condition, (message), __FILE__, __LINE__))
