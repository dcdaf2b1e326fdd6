#pragma once

#include <string_view>

namespace game {

// The platforms the game tells apart; Unknown for anything SDL names otherwise.
enum class RuntimePlatform { Linux, Windows, MacOS, Android, IPhone, WebGL, Unknown };

// The platform for one of SDL_GetPlatform()'s names.
RuntimePlatform PlatformFromName(std::string_view sdlName);
// The platform the game runs on.
RuntimePlatform CurrentPlatform();

}  // namespace game
