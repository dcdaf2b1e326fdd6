/*
 * Copies each logged line into the live captures, or prints it to stderr when there are none. The
 * level calls all go through Write, which walks a process-wide list that a LogCapture joins on
 * construction and leaves on destruction.
 */
#include "engine/core/debug.h"

#include <algorithm>
#include <cstdio>

namespace engine {
namespace {

// Built on first use, so logging during another static's construction already finds a list.
std::vector<LogCapture*>& Captures() {
  static std::vector<LogCapture*> captures;
  return captures;
}

bool& EchoToStderr() {
  static bool echo = true;
  return echo;
}

bool& EchoPlainLines() {
  static bool echo = false;
  return echo;
}

const char* Prefix(LogLevel level) {
  switch (level) {
    case LogLevel::Log: return "";
    case LogLevel::Warning: return "warning: ";
    case LogLevel::Error: return "error: ";
  }
  return "";
}

}  // namespace

void Debug::Log(std::string_view text) { Write(LogLevel::Log, text); }
void Debug::LogWarning(std::string_view text) { Write(LogLevel::Warning, text); }
void Debug::LogError(std::string_view text) { Write(LogLevel::Error, text); }

void Debug::Write(LogLevel level, std::string_view text) {
  for (LogCapture* capture : Captures()) capture->lines.push_back({level, std::string(text)});
  // With the default flags a Warning gives true and a plain Log false; captures have both by now.
  const bool wanted = level != LogLevel::Log || EchoPlainLines();
  if (Captures().empty() && EchoToStderr() && wanted) {
    // A string_view need not end in a null byte, so the precision bounds the read.
    std::fprintf(stderr, "%s%.*s\n", Prefix(level), static_cast<int>(text.size()), text.data());
  }
}

void Debug::SetEchoToStderr(bool echo) { EchoToStderr() = echo; }

void Debug::SetEchoPlainLines(bool echo) {
  EchoPlainLines() = echo;
}

LogCapture::LogCapture() { Captures().push_back(this); }

LogCapture::~LogCapture() {
  auto& all = Captures();
  // Removes by address, so captures may end in any order.
  all.erase(std::remove(all.begin(), all.end(), this), all.end());
}

bool LogCapture::Contains(LogLevel level, std::string_view text) const {
  return Count(level, text) > 0;
}

// Matches the whole text: "disk" does not count a line "disk full".
int LogCapture::Count(LogLevel level, std::string_view text) const {
  return static_cast<int>(std::count_if(lines.begin(), lines.end(), [&](const LogLine& line) {
    return line.level == level && line.text == text;
  }));
}

int LogCapture::CountLevel(LogLevel level) const {
  return static_cast<int>(std::count_if(lines.begin(), lines.end(),
                                        [&](const LogLine& line) { return line.level == level; }));
}

}  // namespace engine
