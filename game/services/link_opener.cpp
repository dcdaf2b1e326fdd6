/*
 * Decides whether an address may be opened and hands it to the system browser. A click runs
 * openURL, which calls UrlOpener::Open; that filters the address, then gives it to the hook if one
 * is set, or else looks for the launcher and calls SDL. Each failure comes back as false, and
 * openURL turns it into a popup showing the address, or into a missing-piece report where there is
 * no popup.
 */
#include "game/services/link_opener.h"

#include <SDL.h>

#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <string_view>

#include "engine/core/debug.h"
#include "engine/core/scene_object.h"
#include "game/core/missing_piece.h"
#include "game/menus/popup_window.h"
#include "game/menus/v_button.h"

namespace game {
namespace {

bool StartsWithNoCase(const std::string& text, const std::string& prefix) {
  if (text.size() < prefix.size()) return false;
  return std::equal(prefix.begin(), prefix.end(), text.begin(), [](char a, char b) {
    return std::tolower(static_cast<unsigned char>(a)) == b;
  });
}

#if defined(__linux__)
constexpr const char* kLauncher = "xdg-open";

// Whether the program the desktop library hands addresses to is on the PATH.
bool LauncherPresent() {
  const char* path = std::getenv("PATH");
  std::string_view dirs = path ? path : "";
  while (!dirs.empty()) {
    const std::size_t colon = dirs.find(':');
    const std::string dir(dirs.substr(0, colon));
    // With no colon left the rest becomes empty, which ends the loop: "/usr/bin:/bin" gives
    // "/usr/bin", then "/bin".
    dirs = colon == std::string_view::npos ? std::string_view() : dirs.substr(colon + 1);
    if (!dir.empty() && access((dir + "/" + kLauncher).c_str(), X_OK) == 0) return true;
  }
  return false;
}
#else
constexpr const char* kLauncher = "browser launcher";

bool LauncherPresent() {
  return true;
}
#endif

}  // namespace

bool UrlOpener::IsWebAddress(const std::string& url) {
  const bool web = StartsWithNoCase(url, "https://") || StartsWithNoCase(url, "http://");
  const bool clean = std::none_of(url.begin(), url.end(), [](char c) {
    // Without the cast, bytes above 127 would be negative where char is signed and count as
    // blanks.
    return static_cast<unsigned char>(c) <= ' ' || c == '\x7f';
  });
  return web && clean && url.find("://") + 3 < url.size();
}

bool UrlOpener::Open(const std::string& url) {
  if (!IsWebAddress(url)) {
    engine::Debug::LogWarning("Not a web address, not opened: " + url);
    return false;
  }
  // The hook sits behind the address check, so it sees web addresses only, and ahead of the
  // launcher check, so it needs no launcher.
  if (openHook) return openHook(url);
  // The desktop library reports success even when the launcher it runs is missing.
  if (!LauncherPresent()) {
    engine::Debug::LogWarning(std::string("Could not open ") + url + ": no " + kLauncher +
                              " on the PATH to hand it to a browser");
    return false;
  }
  if (SDL_OpenURL(url.c_str()) != 0) {
    engine::Debug::LogWarning(std::string("Could not open ") + url + ": " + SDL_GetError());
    return false;
  }
  return true;
}

std::string UrlOpener::FailureText(const std::string& url) {
  return "No browser could be opened. The page is at\n" + url;
}

void OpenURL::openURL() {
  if (UrlOpener::Open(urlAndroid)) return;
  if (PopupWindow::instance) {
    PopupWindow::instance->Pop("No browser", UrlOpener::FailureText(urlAndroid));
  } else {
    MissingPiece::Report("PopupWindow",
                         "a link that cannot be opened says so in the menu's "
                         "message popup; this scene has none");
  }
}

void OpenURL::Start() {
  if (!button) button = gameObject().GetComponent<VButton>();
  if (!button) return;
  engine::Ref<OpenURL> self(*this);
  // The subscription's token is not kept, so the handler itself checks that the component still
  // exists.
  button->onClick.Subscribe([self] {
    if (self) self->openURL();
  });
}

}  // namespace game
