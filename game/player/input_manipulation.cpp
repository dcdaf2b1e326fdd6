#include "game/player/input_manipulation.h"

#include "engine/core/debug.h"
#include "engine/input/input.h"

namespace game {

bool InputManipulation::GetMouseButtonDown(int id) const {
  return Faking() ? fakeDown : engine::Input::GetMouseButtonDown(id);
}

bool InputManipulation::GetMouseButton(int id) const {
  return Faking() ? fakeTouch : engine::Input::GetMouseButton(id);
}

bool InputManipulation::GetMouseButtonUp(int id) const {
  return Faking() ? fakeUp : engine::Input::GetMouseButtonUp(id);
}

void InputManipulation::StartFakeTouch() {
  fakeDown = fakeTouch = fakeUp = false;
  StartCoroutine(PressRoutine());
}

void InputManipulation::EndFakeTouch() {
  if (!Faking()) {
    engine::Debug::Log("Fake touch ended twice");
    return;
  }
  StartCoroutine(ReleaseRoutine());
}

engine::Routine InputManipulation::PressRoutine() {
  fakeDown = true;
  co_await engine::WaitForEndOfFrame();
  fakeDown = false;
  fakeTouch = true;
}

engine::Routine InputManipulation::ReleaseRoutine() {
  co_await engine::WaitForEndOfFrame();
  fakeTouch = false;
  fakeUp = true;
  co_await engine::WaitForEndOfFrame();
  fakeUp = false;
}

bool InputManipulation::ReadButtonDown(int id) {
  const InputManipulation* self = Instance();
  return self ? self->GetMouseButtonDown(id) : engine::Input::GetMouseButtonDown(id);
}

bool InputManipulation::ReadButton(int id) {
  const InputManipulation* self = Instance();
  return self ? self->GetMouseButton(id) : engine::Input::GetMouseButton(id);
}

bool InputManipulation::ReadButtonUp(int id) {
  const InputManipulation* self = Instance();
  return self ? self->GetMouseButtonUp(id) : engine::Input::GetMouseButtonUp(id);
}

bool InputManipulation::WaitingTutorial() {
  const InputManipulation* self = Instance();
  return self && self->waitingTutorial;
}

}  // namespace game
