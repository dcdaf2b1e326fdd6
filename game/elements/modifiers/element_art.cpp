/*
 * Loads element art at one common scale and attaches ready-made components to a scene object. The
 * helpers that add a component return a reference to it, so a builder can adjust it further.
 * OneShot builds a two-state animator: the trigger starts the play state from any state, and its
 * end leads back to an empty Idle.
 */
#include "game/elements/modifiers/element_art.h"

#include "engine/physics/box_collider2d.h"
#include "engine/physics/circle_collider2d.h"
#include "game/core/asset_path.h"

namespace game {

engine::SpritePtr ElementArt::Sprite(const std::string& name) {
  return LoadArt("art/elements/" + name + ".svg", kPixelsPerUnit);
}

std::vector<engine::SpritePtr> ElementArt::Frames(const std::string& prefix) {
  return LoadArtFrames("art/elements/" + prefix, 32, kPixelsPerUnit);
}

engine::SpriteRenderer& ElementArt::Renderer(engine::SceneObject& o, engine::SpritePtr sprite,
                                             int sortingOrder) {
  auto& renderer = o.AddComponent<engine::SpriteRenderer>();
  renderer.sprite = std::move(sprite);
  renderer.sortingOrder = sortingOrder;
  return renderer;
}

engine::Collider2D& ElementArt::TriggerBox(engine::SceneObject& o, engine::Vector2 size) {
  auto& box = o.AddComponent<engine::BoxCollider2D>();
  // A side that is zero or negative becomes 1, each on its own: (3, 0) gives a box of 3 by 1.
  box.SetSize({size.x > 0 ? size.x : 1, size.y > 0 ? size.y : 1});
  box.SetIsTrigger(true);
  return box;
}

engine::Collider2D& ElementArt::TriggerCircle(engine::SceneObject& o, float radius) {
  auto& circle = o.AddComponent<engine::CircleCollider2D>();
  circle.SetRadius(radius > 0 ? radius : 0.5f);
  circle.SetIsTrigger(true);
  return circle;
}

engine::Animator& ElementArt::OneShot(engine::SceneObject& o, const std::string& trigger,
                                      std::vector<engine::SpritePtr> frames, float frameRate) {
  auto& animator = o.AddComponent<engine::Animator>();
  animator.AddParameter(trigger, engine::AnimatorParameterType::Trigger);
  // Between plays the object shows nothing: the animation's frames are its only picture.
  animator.AddState("Idle").onEnter = [&o] {
    // The renderer is looked up at each entry into Idle, so it may be added to the object after
    // the animator.
    if (auto* renderer = o.GetComponent<engine::SpriteRenderer>()) renderer->sprite = nullptr;
  };
  // The state bears the trigger's name, which lets code start it directly with Play, as
  // Spikes::WakeNear does with "bling".
  engine::AnimatorState& play = animator.AddState(
      trigger, engine::AnimationClip::FromSprites(trigger, std::move(frames), frameRate, false));
  play.loop = false;
  // Sets the play time apart from the frame count and rate. Spikes::kGlintSeconds holds the same
  // 0.3 to work out how far a glint has got, so the two must change together.
  play.length = 0.3f;
  animator.AddAnyStateTransition(trigger).When(engine::AnimatorConditionMode::If, trigger);
  animator.AddTransition(trigger, "Idle").ExitTime(1);
  return animator;
}

}  // namespace game
