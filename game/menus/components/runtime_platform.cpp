/*
 * Maps the name SDL reports for the running system to the game's own enum, by exact comparison.
 */
#include "game/menus/components/runtime_platform.h"

#include <SDL.h>

namespace game {

RuntimePlatform PlatformFromName(std::string_view sdlName) {
  if (sdlName == "Linux") return RuntimePlatform::Linux;
  if (sdlName == "Windows") return RuntimePlatform::Windows;
  // The spelling must match SDL's to the letter; "macOS" would fall through to Unknown.
  if (sdlName == "Mac OS X") return RuntimePlatform::MacOS;
  if (sdlName == "Android") return RuntimePlatform::Android;
  if (sdlName == "iOS") return RuntimePlatform::IPhone;
  if (sdlName == "Emscripten") return RuntimePlatform::WebGL;
  return RuntimePlatform::Unknown;
}

RuntimePlatform CurrentPlatform() {
  return PlatformFromName(SDL_GetPlatform());
}

}  // namespace game
