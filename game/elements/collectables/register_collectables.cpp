/*
 * Assembles coins and sugar from level map objects. RegisterCollectables gives the factory one
 * builder for each type name, and a builder adds renderer, looping animation, trigger area and
 * behaviour to the object it receives. Settings come from the map object's properties, with
 * defaults where a property is absent. The behaviours find their parts through references wired
 * here, so a part has to be created before it is wired.
 */
#include <string>

#include "engine/anim/sprite_animation.h"
#include "engine/core/scene_object.h"
#include "engine/physics/circle_collider2d.h"
#include "engine/render/sprite_renderer.h"
#include "game/core/asset_path.h"
#include "game/elements/collectables/coin.h"
#include "game/elements/collectables/coin_spin.h"
#include "game/elements/collectables/sugar.h"
#include "game/elements/element_factory.h"
#include "game/level/level_map.h"

namespace game {

namespace {

constexpr float kPixelsPerUnit = 64;  // the 64-pixel art fills one tile
// Six coin frames at this rate make one turn in half a second, four sugar frames one in a third.
constexpr float kSpinFrameRate = 12;
constexpr float kSparkleFrameRate = 10;
// The area is 0.8 across, a little less than the one-tile art, so brushing the picture's edge does
// not yet count.
constexpr float kPickUpRadius = 0.4f;

engine::AnimationClip Clip(const std::string& prefix, int count, float frameRate) {
  return engine::AnimationClip::FromSprites(
      prefix, LoadArtFrames("art/elements/" + prefix, count, kPixelsPerUnit), frameRate, true);
}

engine::SpriteAnimation& Animate(engine::SceneObject& o, engine::AnimationClip clip) {
  auto& renderer = o.AddComponent<engine::SpriteRenderer>();
  // Gives the renderer a picture before the animation runs. This has to come before the clip is
  // moved away below; a clip without frames leaves the sprite unset.
  if (!clip.frames.empty()) renderer.sprite = clip.frames.front();
  auto& animation = o.AddComponent<engine::SpriteAnimation>();
  animation.clip = std::move(clip);
  return animation;
}

engine::CircleCollider2D& PickUpArea(engine::SceneObject& o) {
  auto& area = o.AddComponent<engine::CircleCollider2D>();
  area.SetRadius(kPickUpRadius);
  area.SetIsTrigger(true);
  return area;
}

// A glow behind the coin while the double coin boost runs.
engine::SceneObject& BuildFlame(engine::SceneObject& coin) {
  engine::SceneObject& flame = engine::SceneObject::Create("Flame", &coin);
  Animate(flame, Clip("coin/sparkle_", 3, kSparkleFrameRate));
  auto* renderer = flame.GetComponent<engine::SpriteRenderer>();
  renderer->color = {1, 0.6f, 0.1f, 1};
  renderer->sortingOrder = -1;
  flame.transform.SetLocalScale(engine::Vector3{2, 2, 1});
  // Starts switched off; Coin::CheckForCoinBoost decides from then on whether it shows.
  flame.SetActive(false);
  return flame;
}

void BuildCoin(engine::SceneObject& o, const MapObject& source) {
  engine::SpriteAnimation& spin = Animate(o, Clip("coin/coin_", 6, kSpinFrameRate));
  PickUpArea(o);
  engine::SceneObject& flame = BuildFlame(o);
  auto& coin = o.AddComponent<Coin>();
  coin.spriteRenderer = o.GetComponent<engine::SpriteRenderer>();
  coin.flame = &flame;
  coin.value = static_cast<int>(source.properties.GetInt("value", 1));
  auto& look = o.AddComponent<CoinSpin>();
  look.coin = &coin;
  look.animation = &spin;
  // Copied from the animation, which took over the clip in Animate. CoinSpin returns to it for a
  // value other than 5 or 2.
  look.gold = spin.clip;
  look.red = Clip("coin/coin_red_", 6, kSpinFrameRate);
  look.cyan = Clip("coin/coin_cyan_", 6, kSpinFrameRate);
}

void BuildSugar(engine::SceneObject& o, const MapObject& source) {
  Animate(o, Clip("sugar/sugar_", 4, kSpinFrameRate));
  engine::SceneObject& sparkle = engine::SceneObject::Create("Sparkle", &o);
  Animate(sparkle, Clip("sugar/sparkle_", 3, kSparkleFrameRate));
  sparkle.GetComponent<engine::SpriteRenderer>()->sortingOrder = 1;
  auto& sugar = o.AddComponent<Sugar>();
  sugar.sprite = o.GetComponent<engine::SpriteRenderer>();
  // Sugar keeps the area so that it can switch it off once it follows a character.
  sugar.myCollider = &PickUpArea(o);
  sugar.delayedFrames = static_cast<int>(source.properties.GetInt("delayedFrames", 5));
}

}  // namespace

void RegisterCollectables(ElementFactory& factory) {
  factory.Register("Coin", BuildCoin);
  factory.Register("Sugar", BuildSugar);
}

}  // namespace game
