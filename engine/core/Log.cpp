/*
 * Sends each log line to up to three places: the live captures, stderr and an optional file. The
 * public calls only choose a level and a terminal flag, then meet in Write, which reads the one
 * shared state that the setters and the capture objects change.
 */
#include "engine/core/Log.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <memory>

namespace engine {
namespace {
struct LogState {
  // Not owned: each capture adds itself when built and removes itself when destroyed.
  std::vector<LogCapture*> captures;
  std::unique_ptr<std::ofstream> file;
  bool quiet = false;
  bool verbose = false;
};
LogState& State() {
  static LogState state;
  return state;
}
const char* Prefix(LogLevel level) {
  switch (level) {
    case LogLevel::Info: return "";
    case LogLevel::Warning: return "warning: ";
    case LogLevel::Error: return "error: ";
  }
  return "";
}
}  // namespace

void Log::Write(LogLevel level, std::string_view text, bool onTerminal) {
  LogState& s = State();
  // Captures store the bare text, so after Error("x") Count("x") is 1 and Count("error: x") is 0.
  for (LogCapture* c : s.captures) c->lines_.push_back({level, std::string(text)});
  // Quiet wins over verbose.
  if (!s.quiet && (onTerminal || s.verbose)) {
    std::fprintf(stderr, "%s%.*s\n", Prefix(level), static_cast<int>(text.size()), text.data());
  }
  if (s.file) {
    *s.file << Prefix(level) << text << '\n';
    // Flushed per line, so the line is already written out if the program aborts next, as
    // DefaultAssertHandler may.
    s.file->flush();
  }
}

void Log::Info(std::string_view text) { Write(LogLevel::Info, text, false); }
void Log::Summary(std::string_view text) { Write(LogLevel::Info, text, true); }
void Log::Warning(std::string_view text) { Write(LogLevel::Warning, text, true); }
void Log::Error(std::string_view text) { Write(LogLevel::Error, text, true); }
void Log::Trace(LogLevel level, std::string_view text) { Write(level, text, false); }

void Log::SetFile(const std::string& path) {
  LogState& s = State();
  s.file.reset();
  if (path.empty()) return;
  s.file = std::make_unique<std::ofstream>(path, std::ios::app);
  if (!*s.file) {
    // Dropped before Error is called, so that Write skips the unopened stream; the message still
    // reaches captures and stderr.
    s.file.reset();
    Error("cannot open log file " + path);
  }
}

void Log::SetQuiet(bool quiet) { State().quiet = quiet; }
void Log::SetVerbose(bool verbose) { State().verbose = verbose; }

LogCapture::LogCapture() { State().captures.push_back(this); }
LogCapture::~LogCapture() { std::erase(State().captures, this); }

bool LogCapture::Has(std::string_view text) const { return Count(text) > 0; }

bool LogCapture::HasFragment(std::string_view fragment) const {
  return std::any_of(lines_.begin(), lines_.end(),
                     [&](const LogLine& l) { return l.text.find(fragment) != std::string::npos; });
}

int LogCapture::Count(std::string_view text) const {
  return static_cast<int>(
      std::count_if(lines_.begin(), lines_.end(), [&](const LogLine& l) { return l.text == text; }));
}

// Lines from Trace at Error level count too.
int LogCapture::ErrorCount() const {
  return static_cast<int>(std::count_if(lines_.begin(), lines_.end(),
                                        [](const LogLine& l) { return l.level == LogLevel::Error; }));
}

}  // namespace engine
