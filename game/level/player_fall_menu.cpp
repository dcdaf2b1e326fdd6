/*
 * Each frame moves the figure along a steered direction, wraps it round the camera's view and sets
 * the copies one view away from it. The view size is taken once in Awake; without a camera it
 * stays 0, nothing wraps and the copies sit on the figure.
 */
#include "game/level/player_fall_menu.h"

#include <cmath>

#include "engine/core/scene_object.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"

namespace game {
namespace {

float Steering() {
  if (engine::Input::touchSupported()) return engine::Input::acceleration().x;
  return engine::Input::GetAxis("Horizontal");
}

}  // namespace

void PlayerFallMenu::Awake() {
  if (!cam) return;
  camWorldHeight = 2 * cam->orthographicSize;
  camWorldWidth = camWorldHeight * cam->aspect();
}

void PlayerFallMenu::Update() {
  Fall(Steering());
}

void PlayerFallMenu::Fall(float steering) {
  // The clamp keeps the root below real. The direction has length 1, so steering changes the angle
  // and not the speed: a = 0.6 gives b = 0.8.
  const float a = engine::Mathf::Clamp(steering * 1.05f, -1, 1);
  const float b = std::sqrt(1 - a * a);
  auto& transform = gameObject().transform;
  transform.Translate(engine::Vector3(a, -b, 0) * fallSpeed);
  Wrap();
  engine::Vector3 scale = transform.localScale();
  // abs drops the mirroring of earlier frames, so the sign follows this frame's direction alone.
  scale.x = std::abs(scale.x) * (a < 0 ? -1.0f : 1.0f);
  transform.SetLocalScale(scale);
  for (const auto* copy :
       {&fakePlayerUp, &fakePlayerRight, &fakePlayerLeft, &fakePlayerUpRight, &fakePlayerUpLeft}) {
    if (*copy) (*copy)->transform.SetLocalScale(scale);
  }
  PlaceCopies();
}

void PlayerFallMenu::Wrap() {
  if (!cam) return;
  const engine::Vector3 c = cam->gameObject().transform.position();
  auto& transform = gameObject().transform;
  engine::Vector3 p = transform.position();
  // With a view 10 high and the camera at 0, y = -10.1 becomes -0.1, just where the upper copy
  // stood, so the jump is not seen.
  if (p.y < c.y - camWorldHeight) p.y += camWorldHeight;
  if (p.x < c.x - camWorldWidth) p.x += camWorldWidth;
  if (p.x > c.x + camWorldWidth) p.x -= camWorldWidth;
  transform.SetPosition(p);
}

void PlayerFallMenu::PlaceCopies() {
  const engine::Vector3 p = gameObject().transform.position();
  const engine::Vector3 up{0, camWorldHeight, 0};
  const engine::Vector3 right{camWorldWidth, 0, 0};
  auto place = [](const engine::Ref<engine::SceneObject>& copy, engine::Vector3 at) {
    if (copy) copy->transform.SetPosition(at);
  };
  place(fakePlayerUp, p + up);
  place(fakePlayerRight, p + right);
  place(fakePlayerLeft, p - right);
  place(fakePlayerUpRight, p + up + right);
  place(fakePlayerUpLeft, p + up - right);
}

}  // namespace game
