// Feeds arbitrary text to the store's JSON import (the cloud copy arrives this way).
#include <cstddef>
#include <cstdint>
#include <exception>
#include <string>

#include "game/core/data.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  try {
    std::optional<game::Data> record = game::Data::FromJson(text);
    if (record) {
      const std::string json = record->ToJson();
      if (!game::Data::FromJson(json)) __builtin_trap();
    }
  } catch (const std::exception&) {
  }
  return 0;
}
