#include "game/level/level_element_registry.h"

#include <utility>

namespace game {

namespace {

ElementProperty Setting(std::string name, PropertyType type) {
  ElementProperty setting;
  setting.defaultValue.name = std::move(name);
  setting.defaultValue.type = type;
  return setting;
}

LevelElementKind Kind(std::string name, std::vector<ElementProperty> properties = {}) {
  LevelElementKind kind;
  kind.sceneObjectName = name;
  kind.name = std::move(name);
  kind.properties = std::move(properties);
  return kind;
}

// Found by tag rather than by name.
LevelElementKind TaggedKind(std::string name) {
  LevelElementKind kind = Kind(name);
  kind.tag = std::move(name);
  return kind;
}

}  // namespace

ElementProperty StringSetting(std::string name, std::string fallback) {
  ElementProperty setting = Setting(std::move(name), PropertyType::String);
  setting.defaultValue.text = std::move(fallback);
  return setting;
}

ElementProperty FileSetting(std::string name, std::string fallback) {
  ElementProperty setting = Setting(std::move(name), PropertyType::File);
  setting.defaultValue.text = std::move(fallback);
  return setting;
}

ElementProperty IntSetting(std::string name, long long fallback) {
  ElementProperty setting = Setting(std::move(name), PropertyType::Int);
  setting.defaultValue.integer = fallback;
  return setting;
}

ElementProperty FloatSetting(std::string name, double fallback) {
  ElementProperty setting = Setting(std::move(name), PropertyType::Float);
  setting.defaultValue.number = fallback;
  return setting;
}

ElementProperty BoolSetting(std::string name, bool fallback) {
  ElementProperty setting = Setting(std::move(name), PropertyType::Bool);
  setting.defaultValue.flag = fallback;
  return setting;
}

ElementProperty ObjectSetting(std::string name) {
  return Setting(std::move(name), PropertyType::Object);
}

bool PropertyTypeFits(PropertyType expected, PropertyType found) {
  if (expected == found) return true;
  if (expected == PropertyType::Float && found == PropertyType::Int) return true;
  const bool expectedText = expected == PropertyType::String || expected == PropertyType::File;
  const bool foundText = found == PropertyType::String || found == PropertyType::File;
  return expectedText && foundText;
}

const ElementProperty* LevelElementKind::FindProperty(std::string_view propertyName) const {
  for (const auto& p : properties) {
    if (p.name() == propertyName) return &p;
  }
  return nullptr;
}

LevelElementRegistry LevelElementRegistry::Standard() {
  LevelElementRegistry registry;
  registry.Register(Kind("Spawn"));
  registry.Register(Kind("Goal"));
  registry.Register(TaggedKind("CameraBoundaryLeft"));
  registry.Register(TaggedKind("CameraBoundaryRight"));
  // Hazards. A saw turns on the spot and, given a path (a polyline object), travels along it.
  registry.Register(Kind("Spike"));
  registry.Register(Kind("Saw", {FloatSetting("speed", 0), FloatSetting("rotationSpeed", 360),
                                 ObjectSetting("path"), BoolSetting("pingPong", false)}));
  // A travelling saw's path when it is not the saw's own polyline: a polyline or polygon object
  // that a saw's "path" property names.
  registry.Register(Kind("SawPath"));
  {
    // The game recognises stalactites by this spelling of their scene-object name.
    LevelElementKind stalactite =
        Kind("Stalactite", {FloatSetting("dripTime", 0.5), FloatSetting("dripOffsetX", 0),
                            FloatSetting("dripOffsetY", -0.5)});
    stalactite.sceneObjectName = "Stalagtide";
    stalactite.aliases = {"Stalagtide"};
    registry.Register(std::move(stalactite));
  }
  // Movement modifiers; a bomb throws along its own rotation, an area's size is the object's.
  registry.Register(Kind("JumpLeaf"));
  registry.Register(Kind("Booster"));
  registry.Register(Kind("ContinuousBooster"));
  registry.Register(Kind("RainbowMass"));
  registry.Register(Kind("Liana"));
  registry.Register(Kind("Trapdoor"));
  registry.Register(Kind("BombCatapult"));
  // Collectables.
  registry.Register(Kind("Coin", {IntSetting("value", 1)}));
  registry.Register(Kind("Sugar", {IntSetting("delayedFrames", 5)}));
  // Decor.
  registry.Register(Kind("Cobweb"));
  registry.Register(Kind("SignPost", {IntSetting("character", 3)}));
  registry.Register(
      Kind("Decoration", {FileSetting("sprite"), IntSetting("sortingOrder", 0),
                          FloatSetting("animationSpeed", 1), BoolSetting("randomSprite", false)}));
  // Tutorial areas; the area is the object's rectangle. `hint` is the line of words shown with
  // the tapping finger (none when empty).
  registry.Register(Kind(
      "Tutorial", {StringSetting("tutorialName", "TestTutorial"), FloatSetting("timeToWait", 1),
                   BoolSetting("useTimer", false), FloatSetting("timerTime", 1),
                   BoolSetting("teleportPlayer", false), StringSetting("hint", "")}));
  // Families share a hue in the editor: the start blue, the goal green, the camera's edges purple,
  // hazards red, what moves the character green, blue or orange, what it collects gold or lilac,
  // decor brown or grey, tutorial areas orange.
  const std::pair<const char*, const char*> colors[] = {
      {"Spawn", "#ff3a86ff"},
      {"Goal", "#ff2bb24c"},
      {"CameraBoundaryLeft", "#ff8e6bd1"},
      {"CameraBoundaryRight", "#ff8e6bd1"},
      {"Spike", "#ffe0413a"},
      {"Saw", "#ffc62828"},
      {"SawPath", "#ffff8a80"},
      {"Stalactite", "#ffad1457"},
      {"JumpLeaf", "#ff5fbf3f"},
      {"Booster", "#ff29a3d6"},
      {"ContinuousBooster", "#ff1f6fb8"},
      {"RainbowMass", "#ffd65ac8"},
      {"Liana", "#ff7a9a2e"},
      {"Trapdoor", "#ffa0703c"},
      {"BombCatapult", "#ffe67e22"},
      {"Coin", "#fff2c12e"},
      {"Sugar", "#ffb39ddb"},
      {"Cobweb", "#ff8d8d8d"},
      {"SignPost", "#ff8b5a2b"},
      {"Decoration", "#ffc9a27e"},
      {"Tutorial", "#fff57c00"},
  };
  for (auto& kind : registry.kinds) {
    for (const auto& [name, color] : colors) {
      if (kind.name == name) kind.editorColor = color;
    }
  }
  // The heights between which the character lives. A deathHeight of 0 leaves it to the map's
  // own height (LevelMap::DeathHeight), so that a taller map is climbable without a setting.
  registry.mapSettings = {FloatSetting(kDeathHeightSetting, 0),
                          FloatSetting(kDeathDepthSetting, kDefaultDeathDepth)};
  return registry;
}

const ElementProperty* LevelElementRegistry::FindMapSetting(std::string_view name) const {
  for (const auto& setting : mapSettings) {
    if (setting.name() == name) return &setting;
  }
  return nullptr;
}

void LevelElementRegistry::Register(LevelElementKind kind) {
  if (kind.sceneObjectName.empty()) kind.sceneObjectName = kind.name;
  for (auto& existing : kinds) {
    if (existing.name == kind.name) {
      existing = std::move(kind);
      return;
    }
  }
  kinds.push_back(std::move(kind));
}

const LevelElementKind* LevelElementRegistry::Find(std::string_view kind) const {
  for (const auto& k : kinds) {
    if (k.name == kind) return &k;
    for (const auto& alias : k.aliases) {
      if (alias == kind) return &k;
    }
  }
  return nullptr;
}

std::string LevelElementRegistry::KindList() const {
  std::string list;
  for (const auto& k : kinds) {
    if (!list.empty()) list += ", ";
    list += k.name;
  }
  return list;
}

}  // namespace game
