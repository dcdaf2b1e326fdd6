#include <filesystem>
#include <string>

#include "engine/core/scene_object.h"
#include "engine/core/template.h"
#include "engine/physics/box_collider2d.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "game/core/asset_path.h"
#include "game/elements/decor/character_sign_post.h"
#include "game/elements/decor/cow_weeb.h"
#include "game/elements/decor/random_sprite.h"
#include "game/elements/decor/set_animator_speed.h"
#include "game/elements/element_factory.h"
#include "game/level/level_map.h"
#include "game/player/tutorial_builder.h"

namespace game {

namespace {

constexpr float kPixelsPerUnit = 64;  // the 64-pixel art fills one tile
constexpr const char* kElementArt = "art/elements/";
constexpr int kDecorOrder = -10;  // behind the character and the pick-ups

// The area of an element: the map object's rectangle, or `fallback` for a point.
engine::Vector2 AreaOf(const MapObject& source, engine::Vector2 fallback) {
  return source.size.x > 0 && source.size.y > 0 ? source.size : fallback;
}

void BuildCobweb(engine::SceneObject& o, const MapObject& source) {
  auto& renderer = o.AddComponent<engine::SpriteRenderer>();
  renderer.sortingOrder = kDecorOrder;
  auto& area = o.AddComponent<engine::BoxCollider2D>();
  area.SetSize(AreaOf(source, {2, 2}));
  area.SetIsTrigger(true);
  auto& web = o.AddComponent<CowWeeb>();
  web.spriteRenderer = &renderer;
  // One drawn look, turned four ways; with no torn art the web is gone once torn.
  web.cobweb.assign(4, LoadArt(std::string(kElementArt) + "cobweb/cobweb.svg", kPixelsPerUnit));
  web.cobwebRipped.assign(4, nullptr);
}

engine::Template ShopCharacterHint() {
  return engine::Template("ShopCharacterHint", [](engine::SceneObject& root) {
    auto& rect = root.AddComponent<engine::RectTransform>();
    rect.anchorMin = rect.anchorMax = rect.pivot = {1, 1};
    rect.anchoredPosition = {-40, -200};
    rect.sizeDelta = {160, 160};
    auto& image = root.AddComponent<engine::Image>();
    image.sprite = LoadArt(std::string(kElementArt) + "sign_post/arrow.svg", kPixelsPerUnit);
  });
}

void BuildSignPost(engine::SceneObject& o, const MapObject& source) {
  auto& renderer = o.AddComponent<engine::SpriteRenderer>();
  renderer.sprite = LoadArt(std::string(kElementArt) + "sign_post/sign_post.svg", kPixelsPerUnit);
  renderer.sortingOrder = kDecorOrder;
  engine::SceneObject& arrow = engine::SceneObject::Create("Arrow", &o);
  arrow.transform.SetLocalPosition(engine::Vector3{0, 0.5f, 0});
  auto& arrowRenderer = arrow.AddComponent<engine::SpriteRenderer>();
  arrowRenderer.sprite = LoadArt(std::string(kElementArt) + "sign_post/arrow.svg", kPixelsPerUnit);
  arrowRenderer.sortingOrder = kDecorOrder + 1;
  auto& sign = o.AddComponent<CharacterSignPost>();
  sign.character = static_cast<int>(source.properties.GetInt("character", 3));
  sign.shopCharacterHintTemplate = ShopCharacterHint();
}

// The decoration's art under the element art folder: maps name it as "decor/w1/grass_0", with
// or without ".svg", or by a path that runs through the element art folder.
std::string DecorationArt(std::string sprite) {
  if (auto at = sprite.find(kElementArt); at != std::string::npos) {
    sprite = sprite.substr(at + std::string(kElementArt).size());
  }
  if (std::filesystem::path(sprite).extension().empty()) sprite += ".svg";
  return kElementArt + sprite;
}

// Every numbered look of a set ("grass_0", "grass_1", ...) whose member `art` is.
std::vector<engine::SpritePtr> LooksOf(const std::string& art) {
  const std::string stem = art.substr(0, art.size() - 4);
  const auto underscore = stem.find_last_of('_');
  if (underscore == std::string::npos) return {LoadArt(art, kPixelsPerUnit)};
  return LoadArtFrames(stem.substr(0, underscore + 1), 10, kPixelsPerUnit);
}

void BuildDecoration(engine::SceneObject& o, const MapObject& source) {
  const MapProperties& p = source.properties;
  const std::string art = DecorationArt(p.GetString("sprite"));
  auto& renderer = o.AddComponent<engine::SpriteRenderer>();
  renderer.sprite = LoadArt(art, kPixelsPerUnit);
  renderer.sortingOrder = static_cast<int>(p.GetInt("sortingOrder", 0));
  if (p.GetBool("randomSprite", false)) {
    auto& pick = o.AddComponent<RandomSprite>();
    pick.spriteRenderer = &renderer;
    pick.sprites = LooksOf(art);
  }
  o.AddComponent<SetAnimatorSpeed>().animationSpeed =
      static_cast<float>(p.GetFloat("animationSpeed", 1));
}

}  // namespace

void RegisterDecor(ElementFactory& factory) {
  factory.Register("Cobweb", BuildCobweb);
  factory.Register("SignPost", BuildSignPost);
  factory.Register("Decoration", BuildDecoration);
  // Tutorial areas sit in the levels like the decoration does, until they get a list of their
  // own in the factory.
  RegisterTutorials(factory);
}

}  // namespace game
