#pragma once

#include <string>
#include <vector>

#include "engine/anim/animator.h"
#include "engine/core/math.h"
#include "engine/core/scene_object.h"
#include "engine/physics/collider2d.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"

namespace game {

// The pieces the element builders share: art from assets/art/elements, renderers, trigger
// areas and one-shot animations.
struct ElementArt {
  // Drawn at 100 pixels per world unit, like the tiles and the character.
  static constexpr float kPixelsPerUnit = 100;

  // assets/art/elements/<name>.svg ("saw/saw"); null and a warning when the file is missing,
  // so a level still plays before its art exists.
  static engine::SpritePtr Sprite(const std::string& name);
  // assets/art/elements/<prefix>0.svg, <prefix>1.svg, ... up to the first missing number.
  static std::vector<engine::SpritePtr> Frames(const std::string& prefix);

  static engine::SpriteRenderer& Renderer(engine::SceneObject& o, engine::SpritePtr sprite,
                                          int sortingOrder = 0);
  static engine::Collider2D& TriggerBox(engine::SceneObject& o, engine::Vector2 size);
  static engine::Collider2D& TriggerCircle(engine::SceneObject& o, float radius);
  // An animator that idles without a picture of its own and plays `frames` once whenever the
  // trigger `trigger` is set (the glint, the drip).
  static engine::Animator& OneShot(engine::SceneObject& o, const std::string& trigger,
                                   std::vector<engine::SpritePtr> frames, float frameRate = 12);
};

}  // namespace game
