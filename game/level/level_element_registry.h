#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "game/level/level_map.h"

namespace game {

// A setting a level element reads from its map object, with the value used when the map leaves
// it out.
struct ElementProperty {
  MapProperty defaultValue;  // its name and type are the setting's name and expected type

  const std::string& name() const { return defaultValue.name; }
  PropertyType type() const { return defaultValue.type; }
};

// One kind of object a map may place: the name designers give as the object's class (or name),
// the scene-object name and tag the game finds it by, and its settings.
struct LevelElementKind {
  std::string name;
  // Name of the scene object built for it; the kind's name unless the game looks for another.
  std::string sceneObjectName;
  std::string tag = "Untagged";
  std::vector<std::string> aliases;
  std::vector<ElementProperty> properties;
  // How the level editor draws objects of this kind ("#AARRGGBB"), so that a map shows at a glance
  // what stands where.
  std::string editorColor = "#ffa0a0a4";

  const ElementProperty* FindProperty(std::string_view propertyName) const;
};

// The kinds a map may use. The element code registers its kinds and settings here, so that the
// loader can reject a map that names something the game does not know.
class LevelElementRegistry {
 public:
  // A fresh registry with every kind the game's levels use.
  static LevelElementRegistry Standard();

  // Replaces a kind of the same name.
  void Register(LevelElementKind kind);
  // By name or alias.
  const LevelElementKind* Find(std::string_view kind) const;
  const std::vector<LevelElementKind>& Kinds() const { return kinds; }
  // "Spawn, Goal, ..." for messages.
  std::string KindList() const;

  // Settings of the map itself (Map > Map Properties), shown in the editor as the members of
  // the map class `MapClassName`. The same kind of description as an element's, without
  // objects to place.
  static constexpr const char* MapClassName = "Level";
  std::vector<ElementProperty> mapSettings;
  const ElementProperty* FindMapSetting(std::string_view name) const;

 private:
  std::vector<LevelElementKind> kinds;
};

// Shorthands for registering settings.
ElementProperty StringSetting(std::string name, std::string fallback = {});
ElementProperty FileSetting(std::string name, std::string fallback = {});
ElementProperty IntSetting(std::string name, long long fallback);
ElementProperty FloatSetting(std::string name, double fallback);
ElementProperty BoolSetting(std::string name, bool fallback);
ElementProperty ObjectSetting(std::string name);

// Whether a property written as `found` satisfies a setting that expects `expected`. An int
// stands for a float and file and string stand for each other: both are lossless and common
// slips in the editor.
bool PropertyTypeFits(PropertyType expected, PropertyType found);

}  // namespace game
