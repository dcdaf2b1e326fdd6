#pragma once

#include <memory>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/object.h"

namespace engine {
class AsyncOperation;
class Image;
}  // namespace engine

namespace game {

// The launch: loads the background scene and, beside it, the menu or, on the very first launch
// of an install, world 1, then unloads the loading scene.
class LoadingScene : public engine::Component {
 public:
  static constexpr const char* TimesAppStartedKey = "timesAppStarted";
  static constexpr int BackgroundScene = 2;
  static constexpr int MenuScene = 1;
  static constexpr int FirstWorldScene = 5;

  engine::Ref<engine::Image> loadingBar;
  engine::Event<> DoBeforeLoad;

 protected:
  void Start() override;
  void Update() override;

 private:
  std::shared_ptr<engine::AsyncOperation> background;
  std::shared_ptr<engine::AsyncOperation> foreground;
};

}  // namespace game
