/*
 * Play looks up the rumble for a kind, asks Gamepad for a pad and starts its motors. The open pad
 * is kept between calls and checked again at each use. SDL's controller support is tested before
 * the handle is used or closed, since it may have been shut down first.
 */
#include "platform/haptics/desktop_haptics_service.h"

#include <SDL.h>

namespace platform {

DesktopHapticsService::~DesktopHapticsService() {
  Close();
}

// Gamepads are opened on demand: the window's main loop starts SDL's controller support, and a
// pad may be plugged in at any time.
void DesktopHapticsService::Initialise() {}

void DesktopHapticsService::Play(HapticKind kind) {
  const Rumble rumble = RumbleFor(kind);
  if (rumble.milliseconds == 0) return;
  if (SDL_GameController* pad = Gamepad()) {
    SDL_GameControllerRumble(pad, rumble.lowFrequency, rumble.highFrequency, rumble.milliseconds);
  }
}

Rumble DesktopHapticsService::RumbleFor(HapticKind kind) {
  switch (kind) {
    case HapticKind::Selection:
      return {0x0000, 0x2800, 18};
    case HapticKind::LightImpact:
      return {0x1800, 0x3800, 30};
    case HapticKind::MediumImpact:
      return {0x4000, 0x6000, 45};
    case HapticKind::HeavyImpact:
      return {0x9000, 0xA000, 70};
    case HapticKind::Success:
      return {0x3000, 0x8000, 120};
    case HapticKind::Warning:
      return {0x8000, 0x5000, 160};
    case HapticKind::Failure:
      return {0xD000, 0x7000, 240};
    case HapticKind::None:
      break;
  }
  // A number outside the enum ends up here as well and gives a zero-length rumble, which Play
  // skips.
  return {};
}

SDL_GameController* DesktopHapticsService::Gamepad() {
  if (SDL_WasInit(SDL_INIT_GAMECONTROLLER) == 0) return nullptr;
  if (gamepad && SDL_GameControllerGetAttached(gamepad)) return gamepad;
  Close();
  for (int i = 0; i < SDL_NumJoysticks(); ++i) {
    if (!SDL_IsGameController(i)) continue;
    // A pad that fails to open is passed over and the next one is tried.
    gamepad = SDL_GameControllerOpen(i);
    if (gamepad) break;
  }
  return gamepad;
}

void DesktopHapticsService::Close() {
  if (gamepad && SDL_WasInit(SDL_INIT_GAMECONTROLLER) != 0) SDL_GameControllerClose(gamepad);
  gamepad = nullptr;
}

}  // namespace platform
