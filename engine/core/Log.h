#pragma once
// The engine log: plain lines and error lines, written to an optional log file and to stderr,
// and capturable so that tests can assert the exact texts the game writes. The file keeps every
// line; the terminal shows warnings, errors and summaries, and the running commentary (plain
// lines and traces) only when verbose.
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
// The running commentary of play: the file, and the terminal only when verbose.
void Info(std::string_view text);
// A plain line the terminal always shows: a result a person or a script reads.
void Summary(std::string_view text);
void Warning(std::string_view text);
void Error(std::string_view text);
// A commentary line at a warning or error level (a trace the game writes when something dies, not
// a fault): kept in the file and the captures at its level, on the terminal only when verbose.
void Trace(LogLevel level, std::string_view text);
// `onTerminal`: whether stderr shows it when not verbose.
void Write(LogLevel level, std::string_view text, bool onTerminal);

// Also append every line to this file (empty path: stop writing to a file).
void SetFile(const std::string& path);
// Silence stderr output (lines still reach the file and any capture). Tests use it for noisy cases.
void SetQuiet(bool quiet);
// Show every line on the terminal, the commentary too (naval --verbose).
void SetVerbose(bool verbose);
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
  friend void Log::Write(LogLevel, std::string_view, bool);
  std::vector<LogLine> lines_;
};

}  // namespace engine
