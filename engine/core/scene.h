#pragma once

#include <memory>
#include <string>
#include <vector>

namespace engine {

class SceneObject;  // scene_object.h, included below the class for the members it owns

// A loaded scene: a named set of root objects, addressed by its build index.
class Scene {
 public:
  Scene(int buildIndex_, std::string name_);
  ~Scene();
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  const int buildIndex;
  const std::string name;

  bool isLoaded() const { return loaded; }
  std::vector<SceneObject*> GetRootGameObjects() const;
  std::size_t rootCount() const { return roots.size(); }

 private:
  friend class SceneObject;
  friend class SceneManager;
  friend class Engine;
  std::vector<std::unique_ptr<SceneObject>> roots;
  bool loaded = true;
};

}  // namespace engine
