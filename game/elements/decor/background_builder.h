#pragma once

namespace engine {
class SceneObject;
}

namespace game {

class BackgroundManager;

// The parallax background of a world (1 Meadow, 2 Caverns, 3 Peaks): the sky stretched over the
// view of `camera`, then three layers from far to near following it at falling rates. Built
// under `parent`, or as a root of the scene being built.
BackgroundManager& BuildWorldBackground(int world, engine::SceneObject& camera,
                                        engine::SceneObject* parent = nullptr);

}  // namespace game
