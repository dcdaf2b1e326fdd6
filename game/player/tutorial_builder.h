#pragma once

namespace engine {
class SceneObject;
}

namespace game {

class ElementFactory;
struct MapObject;

// A tutorial area from its map object: the trigger over the object's rectangle, the panel with
// the tap hint and the countdown bar above it, and the settings read from the object.
void BuildTutorial(engine::SceneObject& object, const MapObject& source);
void RegisterTutorials(ElementFactory& factory);

}  // namespace game
