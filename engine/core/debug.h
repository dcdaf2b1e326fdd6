#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Log, Warning, Error };

struct LogLine {
  LogLevel level;
  std::string text;
};

// The engine's log: plain text lines at three levels. Lines go to stderr unless a capture is
// active or the sink is silenced (headless runs that print JSON on stdout keep stderr readable);
// plain lines (the routine "Save to disk") only when asked for, warnings and errors always.
class Debug {
 public:
  static void Log(std::string_view text);
  static void LogWarning(std::string_view text);
  static void LogError(std::string_view text);
  static void Write(LogLevel level, std::string_view text);

  // When false, lines are only handed to captures (default true).
  static void SetEchoToStderr(bool echo);
  // When true, plain lines go to stderr too (default false); captures always see them.
  static void SetEchoPlainLines(bool echo);
};

// Collects every line logged while it lives; tests assert on it. Captures nest: each one sees
// the lines logged during its own lifetime.
class LogCapture {
 public:
  LogCapture();
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  const std::vector<LogLine>& Lines() const { return lines; }
  bool Contains(LogLevel level, std::string_view text) const;
  int Count(LogLevel level, std::string_view text) const;
  int CountLevel(LogLevel level) const;
  void Clear() { lines.clear(); }

 private:
  friend class Debug;
  std::vector<LogLine> lines;
};

}  // namespace engine
