#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

namespace game {

class Base64FormatError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Standard alphabet, "=" padding, no line breaks.
std::string Base64Encode(std::string_view bytes);
// Skips spaces, tabs and line breaks; throws Base64FormatError for anything else outside the
// alphabet, a length that is not a multiple of four, or padding before the end.
std::string Base64Decode(std::string_view text);

}  // namespace game
