/*
 * Lends a pooled mark to a coroutine for each press, which places it, grows it frame by frame,
 * hides it and gives it back. Quick presses overlap, each with its own mark, so the pool can end
 * up larger than it began.
 */
#include "game/player/touch_mark.h"

#include "engine/input/input.h"

namespace game {

namespace {

void SetScale(engine::SceneObject& mark, float s) {
  mark.transform.SetLocalScale({s, s, s});
}

}  // namespace

void TouchMark::Awake() {
  if (!Circle) return;
  for (int i = 0; i < 2; ++i) {
    engine::SceneObject& mark = MakeMark();
    mark.SetActive(false);
    CirclePool.emplace_back(mark);
  }
}

engine::SceneObject& TouchMark::MakeMark() {
  return Circle.Instantiate(&gameObject());
}

void TouchMark::Update() {
  if (engine::Input::GetMouseButtonDown(0)) ShowAt(engine::Input::mousePosition());
}

void TouchMark::ShowAt(engine::Vector2 screenPoint) {
  if (!Circle) return;
  // Marks destroyed with their canvas are dropped rather than shown.
  std::erase_if(CirclePool, [](const auto& mark) { return !mark; });
  engine::Ref<engine::SceneObject> mark;
  if (CirclePool.empty()) {
    mark = MakeMark();
  } else {
    mark = CirclePool.front();
    // Taken out before the coroutine starts, so a later press cannot grab a mark still being
    // shown.
    CirclePool.erase(CirclePool.begin());
  }
  StartCoroutine(Show(mark, screenPoint));
}

engine::Routine TouchMark::Show(engine::Ref<engine::SceneObject> mark, engine::Vector2 at) {
  mark->transform.SetPosition({at.x, at.y, 0});
  SetScale(*mark, ScaleStart);
  mark->SetActive(true);
  for (int i = 0; i < Frames; ++i) {
    co_await engine::WaitForEndOfFrame();
    // The mark may have been destroyed during the wait, so the reference is checked after every
    // resume.
    if (!mark) co_return;
    // With the defaults the last pass has i = 49 and gives 1.245, just short of ScaleEnd.
    SetScale(*mark, ScaleStart + (ScaleEnd - ScaleStart) * static_cast<float>(i) / Frames);
  }
  co_await engine::WaitForEndOfFrame();
  if (!mark) co_return;
  mark->SetActive(false);
  CirclePool.push_back(mark);
}

}  // namespace game
