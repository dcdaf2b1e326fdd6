/*
 * Answers the static input queries from the snapshot that the input system prepares at the start
 * of a frame, so repeated questions within a frame agree. Most reads go through State(); Key and
 * Action look up one entry in it and give null for one that has no record yet, which the callers
 * read as not pressed.
 */
#include "engine/input/input.h"

#include <algorithm>

#include "engine/input/input_system.h"

namespace engine {
namespace {

// With no input system (tests of other modules, tools) every query reads "nothing pressed".
const InputSystem::State& State() {
  // Static, so the returned reference outlives the call.
  static const InputSystem::State idle;
  const InputSystem* system = InputSystem::Find();
  return system ? system->Current() : idle;
}

const InputSystem::KeyState* Key(KeyCode key) {
  const auto& keys = State().keys;
  auto it = keys.find(key);
  return it == keys.end() ? nullptr : &it->second;
}

// Buttons other than the primary one are only the mouse's, which we do not track separately.
bool IsPrimary(int button) {
  return button == 0;
}

}  // namespace

ButtonEdges Input::primaryEdges() {
  const InputSystem::State& s = State();
  // Filled by position: the order must match the fields of ButtonEdges.
  return {s.primaryPresses, s.primaryReleases, s.primaryPressedAt, s.primaryReleasedAt};
}

bool Input::GetMouseButtonDown(int button) {
  return IsPrimary(button) && State().primaryDown;
}
bool Input::GetMouseButton(int button) {
  return IsPrimary(button) && State().primaryHeld;
}
bool Input::GetMouseButtonUp(int button) {
  return IsPrimary(button) && State().primaryUp;
}
Vector2 Input::mousePosition() {
  return State().pointer;
}
Vector2 Input::mouseScrollDelta() {
  return State().scroll;
}
bool Input::primaryFromKeyboard() {
  return State().primaryFromKeyboard;
}

int Input::touchCount() {
  int count = 0;
  // A finger lifted in this frame still counts, so its end can be seen.
  for (const auto& [id, f] : State().fingers) count += (f.held || f.up) ? 1 : 0;
  return count;
}

// The index counts the entries that pass IsTouch, not finger ids. Past the last one the result is
// a default Touch, whose phase reads Began, so callers should keep to valid indices.
Touch Input::GetTouch(int index) {
  int i = 0;
  for (const auto& [id, f] : State().fingers) {
    if (!f.IsTouch()) continue;
    if (i++ != index) continue;
    Touch t;
    t.fingerId = id;
    t.position = f.position;
    // A finger that has just landed has previous equal to position, so its first delta is zero
    // unless it also moves in that frame.
    t.deltaPosition = f.position - f.previous;
    t.phase = f.Phase();
    return t;
  }
  return {};
}

bool Input::touchSupported() {
  return InputSystem::TouchDevicePresent();
}

bool Input::GetKeyDown(KeyCode key) {
  const auto* k = Key(key);
  return k && k->down;
}
bool Input::GetKey(KeyCode key) {
  const auto* k = Key(key);
  return k && k->held;
}
bool Input::GetKeyUp(KeyCode key) {
  const auto* k = Key(key);
  return k && k->up;
}
namespace {
const InputSystem::KeyState* Action(InputAction action) {
  const auto& actions = State().actions;
  auto it = actions.find(action);
  return it == actions.end() ? nullptr : &it->second.key;
}
}  // namespace

bool Input::GetActionDown(InputAction action) {
  const auto* a = Action(action);
  return a && a->down;
}
bool Input::GetAction(InputAction action) {
  const auto* a = Action(action);
  return a && a->held;
}
bool Input::GetActionUp(InputAction action) {
  const auto* a = Action(action);
  return a && a->up;
}
NavigationStep Input::navigationStep() {
  return State().step;
}
bool Input::submitDown() {
  return State().submit;
}

// The view points into the frame's state, whose text is cleared when the next frame starts; copy
// it to keep it longer.
std::string_view Input::inputString() {
  return State().text;
}

float Input::GetAxis(std::string_view name) {
  const InputSystem* system = InputSystem::Find();
  // An axis name other than "Horizontal" reads 0.
  return system && name == "Horizontal" ? system->Horizontal() : 0.0f;
}

Vector3 Input::acceleration() {
  return State().acceleration;
}
int Input::screenWidth() {
  return State().screenWidth;
}
int Input::screenHeight() {
  return State().screenHeight;
}

}  // namespace engine
