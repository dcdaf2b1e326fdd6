#include "engine/anim/animator.h"
#include "engine/core/scene_object.h"
#include "engine/physics/box_collider2d.h"
#include "engine/render/sprite_renderer.h"
#include "game/core/asset_path.h"
#include "game/elements/element_factory.h"
#include "game/level/goal.h"
#include "game/level/level_map.h"
#include "game/level/one_shot_animation.h"

namespace game {
namespace {

using engine::SceneObject;

constexpr float kCupPixelsPerUnit = 64;
constexpr int kCupOrder = 50;  // in front of the character, which drops into it

// A cup two units wide and tall standing on the bottom of its map object; the character counts
// as in once its centre sinks below the line half-way up the cup.
void BuildGoal(SceneObject& object, const MapObject& source) {
  const float height = source.size.y > 0 ? source.size.y : 2;
  auto& cup = object.AddComponent<engine::SpriteRenderer>();
  cup.sortingOrder = kCupOrder;
  auto& area = object.AddComponent<engine::BoxCollider2D>();
  area.SetSize({1.3f, height * 0.8f});
  area.SetOffset({0, -height * 0.1f});
  area.SetIsTrigger(true);
  auto& goal = object.AddComponent<Goal>();
  goal.spriteRenderer = cup;

  SceneObject& line = SceneObject::Create("GoalLine", &object);
  line.transform.SetLocalPosition({0, 0});  // half-way up the cup
  goal.goalReachedTransform = line;

  SceneObject& splash = SceneObject::Create("Splash", &object);
  splash.transform.SetLocalPosition({0, height * 0.45f});
  splash.AddComponent<engine::SpriteRenderer>().sortingOrder = kCupOrder + 1;
  goal.splashAnimator = splash.AddComponent<engine::Animator>();

  SceneObject& sugar = SceneObject::Create("SugarSplash", &object);
  sugar.transform.SetLocalPosition({0, height * 0.45f});
  sugar.AddComponent<engine::SpriteRenderer>().sortingOrder = kCupOrder + 2;
  OneShotOnTrigger(sugar.AddComponent<engine::Animator>(),
                   LoadArtFrames("art/elements/goal/sugar_splash_", 4, kCupPixelsPerUnit), "start",
                   10);
  goal.sugarSplashAnimator = sugar.GetComponent<engine::Animator>();
}

}  // namespace

void RegisterLevelGoal(ElementFactory& factory) {
  factory.Register("Goal", BuildGoal);
}

}  // namespace game
