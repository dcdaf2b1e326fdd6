#pragma once

#include <functional>
#include <memory>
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
  Template(std::string name_, Build build_)
      : name(std::move(name_)),
        build(build_ ? std::make_shared<const Build>(std::move(build_)) : nullptr) {}

  const std::string& Name() const { return name; }
  explicit operator bool() const { return static_cast<bool>(build); }
  // Copies share their build: a copy is the same template, and copying one costs nothing of
  // what its build holds.
  bool SameAs(const Template& other) const { return build && build == other.build; }

  SceneObject& Instantiate(SceneObject* parent = nullptr) const;
  SceneObject& Instantiate(Vector3 position, SceneObject* parent = nullptr) const;

 private:
  std::string name;
  std::shared_ptr<const Build> build;
};

}  // namespace engine
