#pragma once

#include <functional>
#include <string>

#include "engine/core/component.h"
#include "engine/core/object.h"

namespace game {

class VButton;

// Opens web pages in the system browser. Only http and https addresses are opened: anything
// else (files, custom schemes) is refused with a warning.
struct UrlOpener {
  // Replaced in tests; the default hands the address to the desktop's browser. Returns whether
  // the address could be handed over.
  static inline std::function<bool(const std::string&)> openHook;
  static bool IsWebAddress(const std::string& url);
  // False when the address was refused or nothing could open it; the caller tells the player.
  static bool Open(const std::string& url);
  // What a player reads when a page could not be opened: where to find it instead.
  static std::string FailureText(const std::string& url);
  static void ResetStaticsForTesting() { openHook = nullptr; }
};

// A button that opens a web page.
class OpenURL : public engine::Component {
 public:
  engine::Ref<VButton> button;
  std::string urlAndroid;
  // Kept for the store pages of other platforms; not opened.
  std::string urlIOs;

  // Opens the page, or says in the menu's message popup that no browser could.
  void openURL();

 protected:
  void Start() override;
};

}  // namespace game
