#pragma once

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/template.h"

namespace engine {
class SceneObject;
}

namespace game {

// An info button that opens a canvas of its own (a help page) and closes it again. Each
// opening builds a fresh copy of `infoCanvas`, so the button works every time.
class InfoButtonScript : public engine::Component {
 public:
  engine::Template infoCanvas;
  // Where the copy goes; the scene root when empty.
  engine::Ref<engine::SceneObject> parent;

  void SpawnCanvas();
  void DespawnCanvas();
  engine::SceneObject* shownCanvas() const { return shown.get(); }

 private:
  engine::Ref<engine::SceneObject> shown;
};

}  // namespace game
