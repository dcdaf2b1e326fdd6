#pragma once

#include <functional>
#include <map>
#include <string>

namespace engine {
class SceneObject;
}

namespace game {

struct MapObject;

// Attaches the components of a level element to the scene object built for its map object,
// reading the element's settings from the object's properties.
using ElementBuilder = std::function<void(engine::SceneObject& object, const MapObject& source)>;

// Element builders by map object kind (the registry's kind name). The level template builder
// calls Build for every map object of a level; kinds without a builder stay plain objects
// (Spawn, camera boundaries).
class ElementFactory {
 public:
  // Every builder of the game: hazards, movement modifiers, collectables, decoration.
  static const ElementFactory& Standard();

  void Register(const std::string& kind, ElementBuilder builder);
  void Build(engine::SceneObject& object, const MapObject& source) const;
  bool Has(const std::string& kind) const { return builders.count(kind) > 0; }

 private:
  std::map<std::string, ElementBuilder> builders;
};

// Each element family registers its builders in a file of its own.
void RegisterHazards(ElementFactory& factory);
void RegisterMovementModifiers(ElementFactory& factory);
void RegisterCollectables(ElementFactory& factory);
void RegisterDecor(ElementFactory& factory);
// The goal cup belongs to level play but is placed like an element.
void RegisterLevelGoal(ElementFactory& factory);

}  // namespace game
