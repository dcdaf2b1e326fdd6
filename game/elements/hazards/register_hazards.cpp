#include <algorithm>

#include "engine/physics/rigidbody2d.h"
#include "game/core/accessibility.h"
#include "game/elements/element_factory.h"
#include "game/elements/hazards/drip_splash.h"
#include "game/elements/hazards/saw_motion.h"
#include "game/elements/hazards/saw_script.h"
#include "game/elements/hazards/spikes.h"
#include "game/elements/hazards/stalagtide.h"
#include "game/elements/modifiers/element_art.h"
#include "game/level/level_map.h"

namespace game {

namespace {

using engine::SceneObject;

// The hazard's picture, outlined for players who asked for high-contrast hazards. Only the
// picture changes: the areas that kill stay where they are.
engine::SpritePtr HazardArt(const std::string& name) {
  return ElementArt::Sprite(Accessibility::HighContrastHazards() ? name + "_contrast" : name);
}

// Components of a template Awake after the whole tree exists, so the settings written here are
// in place when they run.

void BuildSpikes(SceneObject& o, const MapObject& source) {
  auto& spikes = o.AddComponent<Spikes>();
  spikes.spriteRenderer = &ElementArt::Renderer(o, nullptr);
  spikes.spriteVariants = {HazardArt("spike/spike")};
  SceneObject& glint = SceneObject::Create("Glint", &o);
  ElementArt::Renderer(glint, nullptr, 1);
  spikes.blingAnimator = &ElementArt::OneShot(glint, "bling", ElementArt::Frames("spike/glint_"));
  // The killing area sits on the points, a little smaller than the picture.
  const engine::Vector2 size = source.size;
  ElementArt::TriggerBox(o, {std::max(size.x, 1.0f) * 0.9f, std::max(size.y, 1.0f) * 0.5f})
      .SetOffset({0, -std::max(size.y, 1.0f) * 0.2f});
}

std::vector<engine::Vector2> OwnPath(const MapObject& source) {
  std::vector<engine::Vector2> path;
  for (engine::Vector2 p : source.points) {
    path.push_back({source.position.x + p.x, source.position.y + p.y});
  }
  return path;
}

void BuildSaw(SceneObject& o, const MapObject& source) {
  o.AddComponent<SawScript>();
  const bool shaped = source.shape == ObjectShape::Polyline || source.shape == ObjectShape::Polygon;
  const float diameter = shaped ? 1.0f : std::max(std::min(source.size.x, source.size.y), 0.5f);
  ElementArt::Renderer(o, HazardArt("saw/saw"));
  // Moved by its motion through the body, on the physics steps.
  auto& body = o.AddComponent<engine::Rigidbody2D>();
  body.SetBodyType(engine::RigidbodyType2D::Kinematic);
  // The circle is sized for a saw one unit across; the object's scale grows it with the blade.
  ElementArt::TriggerCircle(o, 0.45f);
  if (diameter != 1.0f) o.transform.SetLocalScale({diameter, diameter, 1});
  auto& motion = o.AddComponent<SawMotion>();
  motion.body = &body;
  motion.rotationSpeed = static_cast<float>(source.properties.GetFloat("rotationSpeed", 360));
  motion.speed = static_cast<float>(source.properties.GetFloat("speed", 0));
  motion.pingPong = source.properties.GetBool("pingPong", false);
  if (shaped) {
    motion.path = OwnPath(source);
    motion.closed = source.shape == ObjectShape::Polygon;
    if (!motion.path.empty()) o.transform.SetLocalPosition(motion.path.front());
  }
  if (const MapProperty* path = source.properties.Find("path");
      path && path->type == PropertyType::Object) {
    motion.pathId = static_cast<int>(path->integer);
  }
}

void BuildSawPath(SceneObject& o, const MapObject& source) {
  auto& path = o.AddComponent<SawPath>();
  path.mapId = source.id;
  path.points = source.points;
  path.closed = source.shape == ObjectShape::Polygon;
  o.transform.SetLocalPosition(source.position);
}

SceneObject& BuildDrop(SceneObject& stalactite) {
  SceneObject& drop = SceneObject::Create("Drip", &stalactite);
  drop.SetActive(false);
  auto& body = drop.AddComponent<engine::Rigidbody2D>();
  ElementArt::TriggerCircle(drop, 0.08f);
  ElementArt::Renderer(drop, ElementArt::Sprite("stalactite/drip_2"), 2);
  SceneObject& splash = SceneObject::Create("Splash", &drop);
  ElementArt::Renderer(splash, ElementArt::Sprite("stalactite/splash_1"), 2);
  auto& d = drop.AddComponent<DripSplash>();
  d.rb = &body;
  d.splash = &splash;
  return drop;
}

void BuildStalactite(SceneObject& o, const MapObject& source) {
  auto& s = o.AddComponent<Stalagtide>();
  s.spriteRenderer = &ElementArt::Renderer(o, nullptr);
  // One drawing serves the six looks until variants are drawn.
  s.sprites.assign(Stalagtide::kLooks, ElementArt::Sprite("stalactite/stalactite"));
  ElementArt::TriggerBox(o, {0.4f, std::max(source.size.y, 1.0f) * 0.8f});
  s.dripTime = static_cast<float>(source.properties.GetFloat("dripTime", 0.5));
  s.dripOffset = {static_cast<float>(source.properties.GetFloat("dripOffsetX", 0)),
                  static_cast<float>(source.properties.GetFloat("dripOffsetY", -0.5)), 0};
  SceneObject& forming = SceneObject::Create("DripForming", &o);
  forming.transform.SetLocalPosition(s.dripOffset);
  ElementArt::Renderer(forming, nullptr, 1);
  s.dripAnimator = &ElementArt::OneShot(forming, "drip", ElementArt::Frames("stalactite/drip_"));
  s.dripObject = &BuildDrop(o);
}

}  // namespace

void RegisterHazards(ElementFactory& factory) {
  factory.Register("Spike", BuildSpikes);
  factory.Register("Saw", BuildSaw);
  factory.Register("SawPath", BuildSawPath);
  factory.Register("Stalactite", BuildStalactite);
}

}  // namespace game
