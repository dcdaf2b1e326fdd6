/*
 * Opens the interface fonts on demand and keeps each handle in a map keyed by pixel size and
 * style, so later requests for the same pair are only a lookup. SDL_ttf is started by the first
 * request that needs it. The map owns the handles: callers borrow them, and those pointers are
 * dead once CloseAll has run.
 */
#include "engine/ui/font_cache.h"

#include <SDL_ttf.h>

#include <map>
#include <string>
#include <utility>

#include "engine/core/debug.h"

namespace engine {

namespace {

constexpr const char* kRegularPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
constexpr const char* kBoldPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

std::map<std::pair<int, FontStyle>, TTF_Font*>& Fonts() {
  static std::map<std::pair<int, FontStyle>, TTF_Font*> fonts;
  return fonts;
}

bool EnsureTtf() {
  if (TTF_WasInit() > 0) return true;
  if (TTF_Init() == 0) return true;
  // A failed start is tried again on the next request, but logged once.
  static bool reported = false;
  if (!reported) Debug::LogError(std::string("SDL_ttf failed to start: ") + TTF_GetError());
  reported = true;
  return false;
}

}  // namespace

TTF_Font* FontCache::Get(int pixelSize, FontStyle style) {
  if (pixelSize < 1 || !EnsureTtf()) return nullptr;
  auto key = std::make_pair(pixelSize, style);
  auto& fonts = Fonts();
  if (auto it = fonts.find(key); it != fonts.end()) return it->second;
  const char* path = style == FontStyle::Bold ? kBoldPath : kRegularPath;
  TTF_Font* font = TTF_OpenFont(path, pixelSize);
  if (!font) {
    Debug::LogError(std::string("interface font missing: ") + path +
                    " (install fonts-dejavu-core): " + TTF_GetError());
  } else {
    TTF_SetFontHinting(font, TTF_HINTING_LIGHT);
  }
  // A failed open is stored as nullptr too, so a missing file is not reopened and logged on each
  // draw.
  fonts[key] = font;
  return font;
}

void FontCache::CloseAll() {
  for (auto& [key, font] : Fonts()) {
    if (font) TTF_CloseFont(font);
  }
  Fonts().clear();
}

}  // namespace engine
