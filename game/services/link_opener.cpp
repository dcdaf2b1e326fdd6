#include "game/services/link_opener.h"

#include <SDL.h>

#include <algorithm>
#include <cctype>

#include "engine/core/debug.h"
#include "engine/core/scene_object.h"
#include "game/menus/v_button.h"

namespace game {
namespace {

bool StartsWithNoCase(const std::string& text, const std::string& prefix) {
  if (text.size() < prefix.size()) return false;
  return std::equal(prefix.begin(), prefix.end(), text.begin(), [](char a, char b) {
    return std::tolower(static_cast<unsigned char>(a)) == b;
  });
}

}  // namespace

bool UrlOpener::IsWebAddress(const std::string& url) {
  const bool web = StartsWithNoCase(url, "https://") || StartsWithNoCase(url, "http://");
  const bool clean = std::none_of(url.begin(), url.end(), [](char c) {
    return static_cast<unsigned char>(c) <= ' ' || c == '\x7f';
  });
  return web && clean && url.find("://") + 3 < url.size();
}

bool UrlOpener::Open(const std::string& url) {
  if (!IsWebAddress(url)) {
    engine::Debug::LogWarning("Not a web address, not opened: " + url);
    return false;
  }
  if (openHook) {
    openHook(url);
  } else if (SDL_OpenURL(url.c_str()) != 0) {
    engine::Debug::LogWarning(std::string("Could not open ") + url + ": " + SDL_GetError());
  }
  return true;
}

void OpenURL::Start() {
  if (!button) button = gameObject().GetComponent<VButton>();
  if (!button) return;
  engine::Ref<OpenURL> self(*this);
  button->onClick.Subscribe([self] {
    if (self) self->openURL();
  });
}

}  // namespace game
