/*
 * Places every background layer anew each frame from the camera position. Awake adds the side
 * copies and records the rest positions, so `backgrounds` and `width` must be filled before it
 * runs. Place then adds parallax and drift to the rest position and wraps the result; only the
 * frame counter carries over between frames.
 */
#include "game/elements/decor/background_manager.h"

#include "engine/core/scene_object.h"
#include "engine/render/sprite_renderer.h"

namespace game {

namespace {

// The copies show what the layer shows; a layer is drawn by the sprite on its own object.
void CopyLook(const engine::SceneObject& from, engine::SceneObject& to) {
  const auto* look = from.GetComponent<engine::SpriteRenderer>();
  if (!look) return;
  auto& copy = to.AddComponent<engine::SpriteRenderer>();
  copy.sprite = look->sprite;
  copy.color = look->color;
  copy.flipX = look->flipX;
  copy.flipY = look->flipY;
  copy.sortingLayerName = look->sortingLayerName;
  copy.sortingOrder = look->sortingOrder;
}

engine::SceneObject& CopyAt(engine::SceneObject& layer, const engine::SceneObject& original,
                            float x) {
  engine::SceneObject& copy = engine::SceneObject::Create(original.name + "Copy", &layer);
  CopyLook(original, copy);
  copy.transform.SetLocalPosition(engine::Vector3{x, 0, 0});
  copy.transform.SetLocalScale(engine::Vector3{1, 1, 1});
  return copy;
}

}  // namespace

void BackgroundManager::Awake() {
  // The 4 is subtracted from the camera's height and added back in Place. At camera height 10, a
  // layer with relativeSpeed.y 50 ends 3 + 4 = 7 above its rest position.
  startPos = {0, 4};
  for (auto& g : backgrounds) {
    if (!g.layerObject) continue;
    if (!g.dontClone) Clone(g);
    g.startPos = g.layerObject->transform.localPosition();
  }
}

void BackgroundManager::Clone(Background& g) const {
  engine::SceneObject& layer = *g.layerObject;
  // Both copies are children of the layer, so they move and scale with it. The second takes its
  // look from the first, which already matches the layer.
  engine::SceneObject& left = CopyAt(layer, layer, -width);
  CopyAt(layer, left, width);
}

void BackgroundManager::LateUpdate() {
  frames += 1;
  const engine::Vector3 camera = cam ? cam->transform.position() : engine::Vector3{};
  const engine::Vector2 offset{camera.x - startPos.x, camera.y - startPos.y};
  for (const auto& g : backgrounds) {
    if (g.layerObject) Place(g, offset);
  }
}

void BackgroundManager::Place(const Background& g, engine::Vector2 offset) const {
  engine::Vector2 p{g.startPos.x, g.startPos.y};
  if (g.relativeSpeed.x != 0 || g.relativeSpeed.y != 0) {
    p = p + engine::Vector2{offset.x * g.relativeSpeed.x, offset.y * g.relativeSpeed.y} * 0.01f;
  }
  if (g.fadeSpeed.x != 0 || g.fadeSpeed.y != 0) {
    p = p + g.fadeSpeed * (static_cast<float>(frames) / 100);
  }
  // Wrapped before startPos.x is added; that keeps the layer centred because Awake sets startPos.x
  // to 0.
  if (!g.dontClone) p.x = ModuluXPosition(p.x, g);
  g.layerObject->transform.SetLocalPosition(engine::Vector3{p.x + startPos.x, p.y + startPos.y, 0});
}

float BackgroundManager::ModuluXPosition(float currentX, const Background& g) const {
  const float scale = g.layerObject ? g.layerObject->transform.localScale().x : 1;
  const float w = width * scale;
  const float cameraX = CameraX();
  float d = currentX - cameraX;
  // Without this exit a width of zero would keep the loops below from ending. With w = 26 and the
  // camera at 0, an x of 30 becomes 4.
  if (w <= 0) return currentX;
  while (d > w / 2) d -= w;
  while (d < -w / 2) d += w;
  return d + cameraX;
}

float BackgroundManager::CameraX() const {
  return cam ? cam->transform.position().x : 0;
}

}  // namespace game
