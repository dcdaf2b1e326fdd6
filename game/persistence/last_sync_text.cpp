/*
 * Converts between a date-time and the text stored with the cloud record. Both directions use the
 * same 12-hour form, so a written time reads back to the second.
 */
#include "game/persistence/last_sync_text.h"

#include <cstdio>
#include <regex>
#include <stdexcept>

namespace game {

std::string FormatLastSync(const engine::DateTime& utc) {
  // Hours 0 and 12 both show as 12; only AM or PM tells them apart.
  const int hour12 = utc.Hour() % 12 == 0 ? 12 : utc.Hour() % 12;
  char text[40];
  std::snprintf(text, sizeof text, "%d/%d/%04d %d:%02d:%02d %s", utc.Month(), utc.Day(), utc.Year(),
                hour12, utc.Minute(), utc.Second(), utc.Hour() < 12 ? "AM" : "PM");
  return text;
}

std::optional<engine::DateTime> ParseLastSync(const std::string& text) {
  static const std::regex form(
      R"(^\s*(\d{1,2})/(\d{1,2})/(\d{4}) (\d{1,2}):(\d{2}):(\d{2}) ?(AM|PM)\s*$)");
  std::smatch m;
  // The length limit comes first, so long text never reaches the regex.
  if (text.size() > 64 || !std::regex_match(text, m, form)) return std::nullopt;
  int hour = std::stoi(m[4].str());
  if (hour < 1 || hour > 12) return std::nullopt;
  // 12 AM becomes 0, 12 PM becomes 12 and 3 PM becomes 15.
  hour = hour % 12 + (m[7].str() == "PM" ? 12 : 0);
  try {
    return engine::DateTime(std::stoi(m[3].str()), std::stoi(m[1].str()), std::stoi(m[2].str()),
                            hour, std::stoi(m[5].str()), std::stoi(m[6].str()),
                            engine::DateTimeKind::Utc);
  } catch (const std::out_of_range&) {
    // The pattern checks digit counts only; values the date-time constructor rejects as out of
    // range end here.
    return std::nullopt;
  }
}

}  // namespace game
