#pragma once

#include <string>

namespace level_tools {

// Draws every level of the manifest, whole and zoomed out, a moment after its run starts, into
// one PNG grid with each level's key under its picture. Returns an empty string or the reason
// it failed.
std::string WriteContactSheet(const std::string& pngPath);

}  // namespace level_tools
