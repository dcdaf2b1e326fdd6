#include "engine/ui/input_pointer_source.h"

#include "engine/input/input_system.h"

namespace engine {

namespace {

// The input system's state of this frame, read directly rather than through Input's statics:
// those look the system up again for every question, a dozen times a frame here. With no
// input system everything reads "nothing pressed", as Input does.
const InputSystem::State& State() {
  static const InputSystem::State idle;
  const InputSystem* system = InputSystem::Find();
  return system ? system->Current() : idle;
}

bool KeyDown(const InputSystem::State& state, KeyCode key) {
  auto it = state.keys.find(key);
  return it != state.keys.end() && it->second.down;
}

}  // namespace

// The fingers as Input::GetTouch reports them, else the mouse.
void InputPointerSource::ReadPointers(std::vector<PointerSample>& samples) {
  samples.clear();
  const InputSystem::State& state = State();
  for (const auto& [id, finger] : state.fingers) {
    if (!finger.IsTouch()) continue;
    const TouchPhase phase = finger.Phase();
    PointerSample s;
    s.pointerId = id;
    s.position = finger.position;
    s.pressedThisFrame = phase == TouchPhase::Began;
    s.releasedThisFrame = phase == TouchPhase::Ended;
    s.held = !s.releasedThisFrame;
    samples.push_back(s);
  }
  if (!samples.empty()) return;
  // The primary button also goes down for Space and Up; such a press has no position and must
  // not press whatever the mouse cursor rests on.
  if (state.primaryDown) keyboardPress = state.primaryFromKeyboard;
  PointerSample mouse;
  mouse.position = state.pointer;
  mouse.scrollDelta = state.scroll;
  if (!keyboardPress) {
    mouse.pressedThisFrame = state.primaryDown;
    mouse.releasedThisFrame = state.primaryUp;
    mouse.held = state.primaryHeld;
  }
  if (state.primaryUp) keyboardPress = false;
  samples.push_back(mouse);
}

bool InputPointerSource::PrimaryHeldByKeyboard() {
  return State().primaryFromKeyboard;
}

std::string InputPointerSource::TypedText() {
  return State().text;
}

bool InputPointerSource::BackspacePressed() {
  return KeyDown(State(), KeyCode::Backspace);
}

bool InputPointerSource::ReturnPressed() {
  return KeyDown(State(), KeyCode::Return);
}

NavigationStep InputPointerSource::Navigation() {
  return State().step;
}

bool InputPointerSource::SubmitPressed() {
  return State().submit;
}

Vector2 InputPointerSource::ScreenSize() {
  const InputSystem::State& state = State();
  return {static_cast<float>(state.screenWidth), static_cast<float>(state.screenHeight)};
}

}  // namespace engine
