/*
 * Moves the menu between pages by gliding the camera and the canvas holder towards the spots that
 * the settings give for currentState. setState changes the page at once, raises the two fading
 * flags and shows the pages in between; Update then advances each glide until its speed drops, and
 * the end of the canvas glide hides the other pages. Start skips the glide and places everything
 * directly. The settings need an entry for every page in use, since the lookups use at(), which
 * throws on a bad index.
 */
#include "game/menus/menu_states.h"

#include <algorithm>

#include "engine/core/debug.h"
#include "engine/core/scene_manager.h"
#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "engine/render/camera.h"
#include "engine/ui/rect_transform.h"
#include "engine/window/window.h"
#include "game/menus/menu_settings.h"

namespace game {
namespace {

using engine::Vector3;

float Dot(Vector3 a, Vector3 b) {
  return a.x * b.x + a.y * b.y + a.z * b.z;
}

bool IsState(int value) {
  return value >= 0 && value < MenuStates::kStateCount;
}

}  // namespace

// Moves current towards target like a critically damped spring and returns the new position. The
// caller keeps velocity between calls, as each step builds on the last.
Vector3 SmoothDamp(Vector3 current, Vector3 target, Vector3& velocity, float smoothTime,
                   float maxSpeed, float deltaTime) {
  // Keeps the division below away from zero when the time passed in is 0.
  smoothTime = std::max(smoothTime, 0.0001f);
  const float omega = 2 / smoothTime;
  const float x = omega * deltaTime;
  // A polynomial approximation of exp(-x), the spring's decay over this step.
  const float k = 1 / (1 + x + 0.48f * x * x + 0.235f * x * x * x);
  Vector3 change = current - target;
  const float maxChange = maxSpeed * smoothTime;
  if (const float length = change.magnitude(); length > maxChange)
    change = change * (maxChange / length);
  // When the target is farther than maxChange, the step aims at a nearer point on the same line,
  // which limits the speed.
  const Vector3 clampedTarget = current - change;
  const Vector3 temp = (velocity + change * omega) * deltaTime;
  velocity = (velocity - temp * omega) * k;
  Vector3 out = clampedTarget + (change + temp) * k;
  // A positive product means the step went past the real target: from 0 to 10, an out of 11 gives
  // 10 * 1 > 0, so it lands on 10 and stops.
  if (Dot(target - current, out - target) > 0) {
    out = target;
    velocity = Vector3::zero();
  }
  return out;
}

void MenuStates::ResetStaticsForTesting() {
  currentState = MenuState::Main;
  instance = nullptr;
}

engine::Vector2 MenuStates::PagePosition(MenuState state) const {
  const auto& cell = settings->States.at(static_cast<int>(state)).canvasPos;
  // The holder moves opposite to the page's cell: cell (1, 0) puts it at (-2560, 0), which brings
  // that page to the middle.
  return {cell.first * -2560.0f, cell.second * -2560.0f};
}

Vector3 MenuStates::CameraSpot(MenuState state) const {
  const auto& spot = settings->States.at(static_cast<int>(state)).camPos;
  // A page without a spot leaves the camera where it is. This reads mainCamera, so callers check
  // it first.
  return spot ? spot->transform.position() : mainCamera->gameObject().transform.position();
}

void MenuStates::Start() {
  engine::SceneManager::SetActiveScene(gameObject().scene());
  engine::Window::SetTargetFrameRate(60);
  engine::Time::SetTimeScale(1);
  if (!instance) {
    instance = this;
  } else {
    engine::Debug::LogWarning("Instance already exists");
  }
  PlaceAtCurrentPage();
  ShowOnlyCurrentPage();
}

void MenuStates::PlaceAtCurrentPage() {
  if (mainCamera) mainCamera->gameObject().transform.SetPosition(CameraSpot(currentState));
  if (menuHolder) menuHolder->anchoredPosition = PagePosition(currentState);
  customCameraVelocity = Vector3::zero();
  customCanvasVelocity = Vector3::zero();
}

void MenuStates::setState(MenuState newState) {
  const int old = static_cast<int>(currentState);
  currentState = newState;
  cameraFading = true;
  canvasFading = true;
  // Every page from the old one to the new one is visible during the glide: going from 1 to 3
  // shows 1, 2 and 3 and hides the rest.
  ShowPagesBetween(old, static_cast<int>(newState));
}

void MenuStates::setState(int stateID) {
  if (IsState(stateID)) setState(static_cast<MenuState>(stateID));
}

void MenuStates::ShowPagesBetween(int from, int to) {
  const int low = std::min(from, to);
  const int high = std::max(from, to);
  for (int i = 0; i < static_cast<int>(menuCanvases.size()); ++i) {
    const bool wanted = low <= i && i <= high;
    if (menuCanvases[i] && menuCanvases[i]->activeSelf() != wanted)
      menuCanvases[i]->SetActive(wanted);
  }
}

void MenuStates::ShowOnlyCurrentPage() {
  const int current = static_cast<int>(currentState);
  ShowPagesBetween(current, current);
}

void MenuStates::GoBack() {
  setState(settings->States.at(static_cast<int>(currentState)).menuIndexBefore);
}

void MenuStates::SwipeRight() {
  const int next = static_cast<int>(currentState) + 1;
  if (IsState(next)) setState(static_cast<MenuState>(next));
}

void MenuStates::SwipeLeft() {
  const int previous = static_cast<int>(currentState) - 1;
  // Stops at page 1, so a left swipe never leads to page 0.
  if (previous >= 1 && IsState(previous)) setState(static_cast<MenuState>(previous));
}

void MenuStates::Update() {
  const float dt = engine::Time::deltaTime();
  if (cameraFading) GlideCamera(dt);
  if (canvasFading) GlideCanvas(dt);
}

void MenuStates::GlideCamera(float dt) {
  if (!mainCamera) {
    cameraFading = false;
    return;
  }
  auto& transform = mainCamera->gameObject().transform;
  // The frame time serves as the smoothing time too, so x is 2 and k about 0.147: from rest, a
  // step leaves about 44% of the distance, unless maxFadeSpeed limits it.
  transform.SetPosition(SmoothDamp(transform.position(), CameraSpot(currentState),
                                   customCameraVelocity, dt, maxFadeSpeed, dt));
  // Compares the squared speed, so the glide ends below 1 unit per second.
  if (Dot(customCameraVelocity, customCameraVelocity) < 1) {
    customCameraVelocity = Vector3::zero();
    cameraFading = false;
  }
}

void MenuStates::GlideCanvas(float dt) {
  if (!menuHolder) {
    canvasFading = false;
    return;
  }
  const Vector3 at =
      SmoothDamp(Vector3(menuHolder->anchoredPosition), Vector3(PagePosition(currentState)),
                 customCanvasVelocity, dt, maxFadeSpeed * canvasCameraFadeFactor, dt);
  menuHolder->anchoredPosition = {at.x, at.y};
  if (Dot(customCanvasVelocity, customCanvasVelocity) < 1) {
    customCanvasVelocity = Vector3::zero();
    canvasFading = false;
    // The pages passed on the way stay visible until the holder has settled, whether or not the
    // camera has finished.
    ShowOnlyCurrentPage();
  }
}

}  // namespace game
