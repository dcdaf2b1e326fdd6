// Feeds arbitrary bytes to the reader of the desktop game service's file (profiles, achievement
// progress, leaderboards).
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/game_services/service_record.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  std::string error;
  std::optional<platform::ServiceRecord> record = platform::ServiceRecord::Parse(bytes, error);
  if (record) {
    // Whatever reads must write back to a text that reads the same.
    const std::string again = record->ToJson();
    std::optional<platform::ServiceRecord> reread = platform::ServiceRecord::Parse(again, error);
    if (!reread || reread->ToJson() != again) __builtin_trap();
  } else if (error.empty()) {
    __builtin_trap();  // a refusal always says why
  }
  return 0;
}
