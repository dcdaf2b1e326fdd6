#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/object.h"

namespace engine {
class Camera;
class RectTransform;
class SceneObject;
}  // namespace engine

namespace game {

class MenuSettings;

// A critically damped spring step from `current` toward `target`; `velocity` carries over
// between calls. Never overshoots: a step that would pass the target lands on it and stops.
engine::Vector3 SmoothDamp(engine::Vector3 current, engine::Vector3 target,
                           engine::Vector3& velocity, float smoothTime, float maxSpeed,
                           float deltaTime);

// Which of the three side-by-side menu pages is current. Switching glides the camera to the
// page's spot in the menu world and slides the holder of all pages so the page fills the
// screen; the pages in between stay on only while the holder passes them.
class MenuStates : public engine::Component {
 public:
  // Also the index of the page's object in `menuCanvases`.
  enum class MenuState { Settings = 0, Main = 1, Selection = 2 };
  static constexpr int kStateCount = 3;

  engine::Ref<engine::Camera> mainCamera;
  engine::Ref<MenuSettings> settings;
  engine::Ref<engine::RectTransform> menuHolder;
  std::vector<engine::Ref<engine::SceneObject>> menuCanvases;
  // Outlives the scene: coming back to the menu shows the page that was left.
  static inline MenuState currentState = MenuState::Main;
  // World units per second: the camera's speed limit.
  float maxFadeSpeed = 100;
  // The holder's speed limit is maxFadeSpeed times this, in canvas units per second.
  float canvasCameraFadeFactor = 60;
  engine::Vector3 customCameraVelocity;
  engine::Vector3 customCanvasVelocity;
  static inline engine::Ref<MenuStates> instance;
  bool cameraFading = false;
  bool canvasFading = false;

  void setState(MenuState newState);
  // For buttons that carry the page as a number.
  void setState(int stateID);
  static void SetStateSilent(MenuState state) { currentState = state; }
  static MenuState GetCurrentState() { return currentState; }
  void GoBack();
  void SwipeRight();
  // Never reaches the settings page: that one opens only from its button.
  void SwipeLeft();
  // Where the holder sits for a page.
  engine::Vector2 PagePosition(MenuState state) const;
  static void ResetStaticsForTesting();

 protected:
  void Start() override;
  void Update() override;

 private:
  void PlaceAtCurrentPage();
  void ShowPagesBetween(int from, int to);
  void ShowOnlyCurrentPage();
  void GlideCamera(float dt);
  void GlideCanvas(float dt);
  engine::Vector3 CameraSpot(MenuState state) const;
};

}  // namespace game
