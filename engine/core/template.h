#pragma once

#include <functional>
#include <string>
#include <utility>

#include "engine/core/math.h"

namespace engine {

class SceneObject;

// A stored scene-object tree that the game instantiates at run time. The tree is described by a
// build function that fills a fresh root; Awake and OnEnable of the new components run only once
// the whole tree exists, in tree order, as they would for a loaded scene.
class Template {
 public:
  using Build = std::function<void(SceneObject& root)>;

  Template() = default;
  Template(std::string name_, Build build_) : name(std::move(name_)), build(std::move(build_)) {}

  const std::string& Name() const { return name; }
  explicit operator bool() const { return static_cast<bool>(build); }

  SceneObject& Instantiate(SceneObject* parent = nullptr) const;
  SceneObject& Instantiate(Vector3 position, SceneObject* parent = nullptr) const;

 private:
  std::string name;
  Build build;
};

}  // namespace engine
