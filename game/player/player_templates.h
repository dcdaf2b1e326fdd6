#pragma once

#include <string>
#include <vector>

#include "engine/core/template.h"
#include "engine/render/sprite.h"

namespace game {

// The four kinds of character; each has its own controllers and feel.
enum class PlayerBaseKind { Runner, Dasher, Icer, Slider };

// Builds the player templates in code: a root with the body and the Player component, the solid
// collider on a child (level elements know the character by that child's parent name), the foot
// and side sensors with their controllers, the animated body and tag sprites, the walk particle
// parent and the ground and wall splashes.
struct PlayerTemplates {
  // Frame numbers of the character's clips.
  static constexpr int kFrameCount = 14;
  struct Clip {
    const char* name;
    int first;
    int count;
    bool loop;
  };
  static constexpr Clip kClips[] = {{"run", 0, 6, true},
                                    {"jump", 6, 2, false},
                                    {"fall", 8, 2, true},
                                    {"turn", 10, 2, false},
                                    {"land", 12, 2, false}};

  // Solid body and sensor sizes, world units.
  static constexpr float kBodyWidth = 0.8f;
  static constexpr float kBodyHeight = 0.9f;

  // The folder name of a base under the player art ("runner", "dasher", "icer", "slider").
  static std::string FolderName(PlayerBaseKind kind);
  // `referenceFrames` are the clips' frames, entry n named with the number n at its end.
  static engine::Template Make(PlayerBaseKind kind, std::vector<engine::SpritePtr> referenceFrames,
                               std::vector<engine::SpritePtr> splashFrames = {});
  // A walk particle trail emitting by distance travelled.
  static engine::Template MakeTrail(std::string name, std::vector<engine::SpritePtr> sprites);
};

}  // namespace game
