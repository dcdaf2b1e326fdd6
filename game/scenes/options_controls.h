#pragma once

#include <functional>
#include <string>

#include "engine/core/math.h"

namespace engine {
class SceneObject;
class Toggle;
}  // namespace engine

namespace game {

class VButton;

// Makers of the options list's rows, so that the rows built here look like the page's others.
// `at` is the row's top edge in the list.
struct OptionRowKit {
  std::function<VButton&(const std::string& name, float at, const std::string& icon,
                         const std::string& caption, std::function<void()> onClick)>
      button;
  std::function<engine::Toggle&(const std::string& name, float at, const std::string& icon,
                                const std::string& caption)>
      toggle;
  // A heading that opens a part of the list.
  std::function<void(const std::string& name, float at, const std::string& text)> heading;
  std::function<float(int row)> top;
};

// The rows the parts below take together.
inline constexpr int kKeyRows = 6;
inline constexpr int kAccessibilityRows = 4;
inline constexpr int kDesktopOptionRows = kKeyRows + kAccessibilityRows;

// The keyboard's part of the options list from row `first` on: a button per key slot (press it,
// then the key) and one that puts the keys back as they were. Returns the rows it took.
int BuildKeyRows(int first, const OptionRowKit& kit);

// The accessibility part from row `first` on: its heading and its switches.
// Returns the rows it took.
int BuildAccessibilityRows(int first, const OptionRowKit& kit);

}  // namespace game
