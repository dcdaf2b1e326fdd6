// Feeds arbitrary bytes to the reader of the operators' settings document, and each of its texts
// to the reader of an event's time, as a server could send them.
#include <cstddef>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>

#include "game/services/remote_config.h"
#include "platform/remote_settings/desktop_remote_settings.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  nlohmann::ordered_json texts;
  const std::string error = platform::ReadRemoteSettingsDocument(bytes, texts);
  if (!error.empty()) return 0;
  if (!texts.is_object()) __builtin_trap();  // what reads is a list of texts
  for (const auto& [key, value] : texts.items()) {
    const std::string text = value.get<std::string>();
    game::ReadEventWhen(text);
    const auto second = text.find('~', text.find('~') + 1);
    if (second != std::string::npos) game::ReadEventWhen(text.substr(second + 1));
  }
  return 0;
}
