/*
 * Hands one level's height limits to the player and the camera, either of which may be missing.
 */
#include "game/level/level_height_band.h"

#include <algorithm>

#include "game/player/camera_follow.h"
#include "game/player/player.h"

namespace game {

void LevelHeightBand::ApplyTo(Player* player, CameraFollow* camera) const {
  if (player) {
    player->playerDeathDepth = deathDepth;
    player->playerDeathHeight = deathHeight;
  }
  if (camera) {
    const float halfView = camera->cam ? camera->cam->orthographicSize : camera->startSize;
    // A deathHeight of 12.5 with a half view of 5 gives 7.5; a low level falls back to the
    // minimum.
    camera->MaxCameraHeight = std::max(camera->MinCameraHeight, deathHeight - halfView);
  }
}

}  // namespace game
