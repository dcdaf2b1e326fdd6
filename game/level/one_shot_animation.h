#pragma once

#include <string>
#include <vector>

#include "engine/render/sprite.h"

namespace engine {
class Animator;
}

namespace game {

// Sets up `animator` to stand still until `trigger` fires, play `frames` once at `fps`, and
// stand still again: the cup's splash, the sugar's splash.
void OneShotOnTrigger(engine::Animator& animator, std::vector<engine::SpritePtr> frames,
                      const std::string& trigger, float fps);

}  // namespace game
