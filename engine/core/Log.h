#pragma once
// The engine log: plain lines and error lines, written to stderr and to an optional log file,
// and capturable so that tests can assert the exact texts the game writes.
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Info, Warning, Error };

struct LogLine {
  LogLevel level;
  std::string text;
};

namespace Log {
void Info(std::string_view text);
void Warning(std::string_view text);
void Error(std::string_view text);
void Write(LogLevel level, std::string_view text);

// Also append every line to this file (empty path: stop writing to a file).
void SetFile(const std::string& path);
// Silence stderr output (lines still reach the file and any capture). Tests use it for noisy cases.
void SetQuiet(bool quiet);
}  // namespace Log

// Records every line written while it lives. Captures nest; the innermost and all outer ones see
// each line.
class LogCapture {
 public:
  LogCapture();
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  const std::vector<LogLine>& Lines() const { return lines_; }
  // True when some line equals `text` exactly.
  bool Has(std::string_view text) const;
  // True when some line contains `fragment`.
  bool HasFragment(std::string_view fragment) const;
  // Number of lines equal to `text`.
  int Count(std::string_view text) const;
  int ErrorCount() const;
  void Clear() { lines_.clear(); }

 private:
  friend void Log::Write(LogLevel, std::string_view);
  std::vector<LogLine> lines_;
};

}  // namespace engine
