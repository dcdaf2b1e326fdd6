#include "engine/ui/input_pointer_source.h"

#include "engine/input/input.h"

namespace engine {

std::vector<PointerSample> InputPointerSource::ReadPointers() {
  std::vector<PointerSample> samples;
  const int touches = Input::touchCount();
  for (int i = 0; i < touches; ++i) {
    Touch t = Input::GetTouch(i);
    PointerSample s;
    s.pointerId = t.fingerId;
    s.position = t.position;
    s.pressedThisFrame = t.phase == TouchPhase::Began;
    s.releasedThisFrame = t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
    s.held = !s.releasedThisFrame;
    samples.push_back(s);
  }
  if (touches > 0) return samples;
  // The primary button also goes down for Space and Up; such a press has no position and must
  // not press whatever the mouse cursor rests on.
  if (Input::GetMouseButtonDown(0)) keyboardPress = Input::primaryFromKeyboard();
  PointerSample mouse;
  mouse.position = Input::mousePosition();
  mouse.scrollDelta = Input::mouseScrollDelta();
  if (!keyboardPress) {
    mouse.pressedThisFrame = Input::GetMouseButtonDown(0);
    mouse.releasedThisFrame = Input::GetMouseButtonUp(0);
    mouse.held = Input::GetMouseButton(0);
  }
  if (Input::GetMouseButtonUp(0)) keyboardPress = false;
  samples.push_back(mouse);
  return samples;
}

bool InputPointerSource::PrimaryHeldByKeyboard() {
  return Input::primaryFromKeyboard();
}

std::string InputPointerSource::TypedText() {
  return std::string(Input::inputString());
}

bool InputPointerSource::BackspacePressed() {
  return Input::GetKeyDown(KeyCode::Backspace);
}

bool InputPointerSource::ReturnPressed() {
  return Input::GetKeyDown(KeyCode::Return);
}

Vector2 InputPointerSource::ScreenSize() {
  return {static_cast<float>(Input::screenWidth()), static_cast<float>(Input::screenHeight())};
}

}  // namespace engine
