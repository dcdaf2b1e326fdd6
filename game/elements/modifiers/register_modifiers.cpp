#include <algorithm>

#include "game/elements/element_factory.h"
#include "game/elements/modifiers/bomb_catapult.h"
#include "game/elements/modifiers/booster_continuous.h"
#include "game/elements/modifiers/booster_once.h"
#include "game/elements/modifiers/element_art.h"
#include "game/elements/modifiers/jump.h"
#include "game/elements/modifiers/liana.h"
#include "game/elements/modifiers/liana_sway.h"
#include "game/elements/modifiers/rainbow_mass.h"
#include "game/level/far_look.h"
#include "game/level/level_map.h"

namespace game {

namespace {

using engine::SceneObject;

float Diameter(const MapObject& source) {
  return std::max(std::min(source.size.x, source.size.y), 0.5f);
}

// A picture of the sprite's own size stretched over an area of the map object's size.
void Stretch(SceneObject& o, engine::SpriteRenderer& renderer, engine::Vector2 area) {
  if (!renderer.sprite) return;
  const engine::Vector2 size = renderer.size();
  if (size.x <= 0 || size.y <= 0) return;
  o.transform.SetLocalScale({area.x / size.x, area.y / size.y, 1});
}

// A looping flip-book on the renderer of `o`, a part of `element` or the element itself, held
// while the element is far from the camera.
void Loop(SceneObject& element, SceneObject& o, const std::string& name,
          std::vector<engine::SpritePtr> frames) {
  if (frames.size() < 2) return;
  auto& animator = o.AddComponent<engine::Animator>();
  animator.AddState(name, engine::AnimationClip::FromSprites(name, std::move(frames), 8, true));
  auto& far = o.AddComponent<FarLook>();
  far.animator = &animator;
  far.element = &element;
}

void BuildJumpLeaf(SceneObject& o, const MapObject& source) {
  o.name = Jump::templateName;
  o.AddComponent<Jump>();
  // A small leaf alone reads as a sprout: a breathing halo with a rising arrow behind it says
  // it is there to be used. Only drawn: the leaf's area stays the map object's.
  SceneObject& glow = SceneObject::Create("Glow", &o);
  ElementArt::Renderer(glow, ElementArt::Sprite("jump_leaf/glow_0"), -1);
  Loop(o, glow, "glow", ElementArt::Frames("jump_leaf/glow_"));
  ElementArt::Renderer(o, ElementArt::Sprite("jump_leaf/leaf_0"));
  Loop(o, o, "sway", ElementArt::Frames("jump_leaf/leaf_"));
  ElementArt::TriggerCircle(o, Diameter(source) * 0.5f);
}

void BuildBoosterOnce(SceneObject& o, const MapObject& source) {
  o.AddComponent<BoosterOnce>();
  ElementArt::Renderer(o, ElementArt::Sprite("booster/booster_0"));
  Loop(o, o, "pulse", ElementArt::Frames("booster/booster_"));
  ElementArt::TriggerCircle(o, Diameter(source) * 0.5f);
}

void BuildBoosterContinuous(SceneObject& o, const MapObject& source) {
  o.AddComponent<BoosterContinuous>();
  SceneObject& look = SceneObject::Create("Look", &o);
  auto& renderer = ElementArt::Renderer(look, ElementArt::Sprite("booster/continuous_0"), -1);
  // A row of chevrons, one per tile: one chevron stretched along a strip many tiles long drew
  // dark smears over the ground instead of arrows.
  renderer.tileArea = source.size;
  Loop(o, look, "flow", ElementArt::Frames("booster/continuous_"));
  ElementArt::TriggerBox(o, source.size);
}

void BuildRainbowMass(SceneObject& o, const MapObject& source) {
  o.AddComponent<RainbowMass>();
  SceneObject& look = SceneObject::Create("Look", &o);
  auto& renderer = ElementArt::Renderer(look, ElementArt::Sprite("rainbow_mass/rainbow_0"), -1);
  // The picture repeats seamlessly; tiled at twice its size the bands read as broad ribbons,
  // where stretching one picture over a wide mass would smear them.
  constexpr float kBandScale = 2;
  look.transform.SetLocalScale({kBandScale, kBandScale, 1});
  renderer.tileArea = {source.size.x / kBandScale, source.size.y / kBandScale};
  Loop(o, look, "shimmer", ElementArt::Frames("rainbow_mass/rainbow_"));
  ElementArt::TriggerBox(o, source.size);
}

// A hanging plant: its stem stretched over the object's height, a flower at the bottom, and a
// swing away from the side the character passes from (the level's two callback lists). The
// stem and flower hang from a pivot at the top, so the plant swings from where it grows.
void BuildLiana(SceneObject& o, const MapObject& source) {
  const float height = std::max(source.size.y, 1.0f);
  auto& liana = o.AddComponent<Liana>();
  SceneObject& pivot = SceneObject::Create("Sway", &o);
  pivot.transform.SetLocalPosition(engine::Vector3{0, height / 2, 0});
  auto& sway = pivot.AddComponent<LianaSway>();
  SceneObject& stem = SceneObject::Create("Stem", &pivot);
  stem.transform.SetLocalPosition(engine::Vector3{0, -height / 2, 0});
  auto& stemRenderer = ElementArt::Renderer(stem, ElementArt::Sprite("liana/liana_segment"), -1);
  Stretch(stem, stemRenderer, {0.32f, height});
  SceneObject& flower = SceneObject::Create("Flower", &pivot);
  flower.transform.SetLocalPosition(engine::Vector3{0, -height, 0});
  liana.LiliSpriteRenderer = &ElementArt::Renderer(flower, nullptr);
  const auto top = ElementArt::Sprite("liana/liana_top");
  const auto end = ElementArt::Sprite("liana/liana_end");
  liana.LiliSprites = {end, top, end};
  ElementArt::TriggerBox(o, {std::max(source.size.x, 0.4f), height});
  engine::Ref<LianaSway> swinging(&sway);
  // A character coming from the left pushes the plant to the right, and the other way round.
  liana.sideEvents[0].Subscribe([swinging] {
    if (swinging) swinging->Push(1);
  });
  liana.sideEvents[1].Subscribe([swinging] {
    if (swinging) swinging->Push(-1);
  });
}

void BuildBombCatapult(SceneObject& o, const MapObject& source) {
  auto& bomb = o.AddComponent<BombCatapult>();
  bomb.unused = ElementArt::Sprite("bomb_catapult/bomb_0");
  bomb.used = ElementArt::Sprite("bomb_catapult/bomb_1");
  bomb.spriteRenderer = &ElementArt::Renderer(o, bomb.unused);
  SceneObject& base = SceneObject::Create("Catapult", &o);
  ElementArt::Renderer(base, ElementArt::Sprite("bomb_catapult/catapult"), -1);
  ElementArt::TriggerCircle(o, Diameter(source) * 0.5f);
}

}  // namespace

// Trapdoors are tile layers, not objects: the level's template builder makes each trapdoor layer
// a TrapdoorTilemap with AttachTrapdoorLayer (trapdoor_layer.h).
void RegisterMovementModifiers(ElementFactory& factory) {
  factory.Register("JumpLeaf", BuildJumpLeaf);
  factory.Register("Booster", BuildBoosterOnce);
  factory.Register("ContinuousBooster", BuildBoosterContinuous);
  factory.Register("RainbowMass", BuildRainbowMass);
  factory.Register("Liana", BuildLiana);
  factory.Register("BombCatapult", BuildBombCatapult);
}

}  // namespace game
