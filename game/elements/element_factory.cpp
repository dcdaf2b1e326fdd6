/*
 * Finds the builder for a map object's kind in one shared table, filled on first use, and lets it
 * attach the components.
 */
#include "game/elements/element_factory.h"

#include "game/level/level_element_registry.h"
#include "game/level/level_map.h"

namespace game {

const ElementFactory& ElementFactory::Standard() {
  static const ElementFactory factory = [] {
    ElementFactory f;
    RegisterHazards(f);
    RegisterMovementModifiers(f);
    RegisterCollectables(f);
    RegisterDecor(f);
    RegisterLevelGoal(f);
    return f;
  }();
  return factory;
}

void ElementFactory::Register(const std::string& kind, ElementBuilder builder) {
  // Registering a kind again replaces its earlier builder, so the later call wins.
  builders[kind] = std::move(builder);
}

void ElementFactory::Build(engine::SceneObject& object, const MapObject& source) const {
  // Maps may name a kind by an alias; builders are registered under the kind's own name.
  static const LevelElementRegistry registry = LevelElementRegistry::Standard();
  // A kind the registry does not know is looked up under its own text, so its builder is still
  // found if registered that way.
  const LevelElementKind* kind = registry.Find(source.Kind());
  auto it = builders.find(kind ? kind->name : source.Kind());
  if (it != builders.end()) it->second(object, source);
}

}  // namespace game
