// Feeds arbitrary bytes to the save file reader: record stream, Base64, JSON, key/value counts.
#include <cstddef>
#include <cstdint>
#include <exception>
#include <string>
#include <string_view>

#include "game/core/data.h"
#include "game/core/local_database.h"
#include "game/core/save_file_format.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  try {
    const std::string root = game::ReadStringRecordStream(bytes);
    const std::string json = game::LocalDatabase::DecodeFrom64(root);
    std::optional<game::Data> record = game::Data::FromJson(json);
    if (record) {
      // Whatever reads must write back to a text that reads the same.
      const std::string again = record->ToJson();
      std::optional<game::Data> reread = game::Data::FromJson(again);
      if (!reread || reread->ToJson() != again) __builtin_trap();
    }
  } catch (const std::exception&) {
    // Rejected with an error: what the store expects of a broken file.
  }
  return 0;
}
