/*
 * Makes a scene-object tree by running the stored build function on a fresh root between
 * BeginBuild and EndBuild; without a function the root stays bare.
 */
#include "engine/core/template.h"

#include "engine/core/engine.h"
#include "engine/core/scene_object.h"

namespace engine {

SceneObject& Template::Instantiate(SceneObject* parent) const {
  Engine& engine = Engine::Current();
  SceneObject& root = SceneObject::Create(name, parent);
  engine.BeginBuild();
  if (build) (*build)(root);
  engine.EndBuild(root);
  return root;
}

SceneObject& Template::Instantiate(Vector3 position, SceneObject* parent) const {
  Engine& engine = Engine::Current();
  SceneObject& root = SceneObject::Create(name, parent);
  // Placed before the build runs, so the build function already reads the final position.
  root.transform.SetPosition(position);
  engine.BeginBuild();
  if (build) (*build)(root);
  engine.EndBuild(root);
  return root;
}

}  // namespace engine
