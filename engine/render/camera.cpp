/*
 * Converts between world units, screen pixels and 0..1 viewport positions from the camera's
 * position, orthographicSize and stored frame size. The viewport methods go through the screen
 * ones, so the two mappings stay inverses of each other. The camera is registered with the render
 * system from Awake to OnDestroy, which is where main() looks it up.
 */
#include "engine/render/camera.h"

#include "engine/core/engine.h"
#include "engine/render/render_system.h"

namespace engine {

Camera* Camera::main() {
  if (!Engine::HasCurrent()) return nullptr;
  auto* system = Engine::Current().GetSystem<RenderSystem>();
  return system ? system->MainCamera() : nullptr;
}

Rect Camera::viewRect() const {
  const Vector2 centre = transform().position();
  const float halfHeight = orthographicSize;
  const float halfWidth = orthographicSize * aspect();
  return {centre.x - halfWidth, centre.y - halfHeight, halfWidth * 2, halfHeight * 2};
}

Vector2 Camera::WorldToScreenPoint(Vector2 world) const {
  const Vector2 centre = transform().position();
  // With the defaults the scale is 720 / 14.4 = 50, so a point one unit right of the centre lands
  // at x = 50 + 640 = 690.
  const float scale = pixelsPerUnit();
  return {(world.x - centre.x) * scale + width * 0.5f,
          (world.y - centre.y) * scale + height * 0.5f};
}

Vector2 Camera::ScreenToWorldPoint(Vector2 screen) const {
  const Vector2 centre = transform().position();
  const float scale = pixelsPerUnit();
  return {(screen.x - width * 0.5f) / scale + centre.x,
          (screen.y - height * 0.5f) / scale + centre.y};
}

Vector2 Camera::WorldToViewportPoint(Vector2 world) const {
  const Vector2 screen = WorldToScreenPoint(world);
  return {screen.x / width, screen.y / height};
}

Vector2 Camera::ViewportToWorldPoint(Vector2 viewport) const {
  return ScreenToWorldPoint({viewport.x * width, viewport.y * height});
}

void Camera::SetPixelSize(int pixelWidth_, int pixelHeight_) {
  // A side of at least 1 keeps the conversions that divide by width, height or the scale from
  // dividing by zero.
  width = pixelWidth_ > 0 ? pixelWidth_ : 1;
  height = pixelHeight_ > 0 ? pixelHeight_ : 1;
}

void Camera::Awake() {
  if (auto* system = Engine::Current().GetSystem<RenderSystem>()) system->RegisterCamera(this);
}

void Camera::OnDestroy() {
  if (auto* system = Engine::Current().GetSystem<RenderSystem>()) system->UnregisterCamera(this);
}

}  // namespace engine
