#pragma once

#include <optional>
#include <string>

#include "engine/core/date_time.h"

namespace game {

// The cloud record's upload time in the "en-US" general date-time form: "12/24/2026 3:04:05 PM"
// (no leading zero on month, day or hour, whole seconds, no time zone). `utc` is written as it
// stands; the fraction of the second is dropped.
std::string FormatLastSync(const engine::DateTime& utc);
// Reads that form back as universal time; nothing for any other text.
std::optional<engine::DateTime> ParseLastSync(const std::string& text);

}  // namespace game
