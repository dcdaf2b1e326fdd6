/*
 * Formats milliseconds, padding the remainder to three digits: 5007 gives "5s 007ms".
 */
#include "game/level/formatter.h"

#include <cstdio>

namespace game {

std::string Formatter::ToTimeFormat(int time) {
  if (time < 0) return "###s ###ms";
  char text[32];
  std::snprintf(text, sizeof text, "%ds %03dms", time / 1000, time % 1000);
  return text;
}

}  // namespace game
