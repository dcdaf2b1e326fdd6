/*
 * Keeps one entry per pointer id, which Down, MoveTo and Up edit between frames and ReadPointers
 * hands out. Typed text and key presses are cleared by the call that reads them, so each is seen
 * once.
 */
#include "engine/ui/scripted_pointer_source.h"

#include <utility>

namespace engine {

void ScriptedPointerSource::Down(Vector2 position, int pointerId) {
  PointerSample& p = pointers[pointerId];
  p.pointerId = pointerId;
  p.position = position;
  p.pressedThisFrame = true;
  p.held = true;
}

void ScriptedPointerSource::MoveTo(Vector2 position, int pointerId) {
  PointerSample& p = pointers[pointerId];
  p.pointerId = pointerId;
  p.position = position;
}

void ScriptedPointerSource::Up(int pointerId) {
  auto it = pointers.find(pointerId);
  if (it == pointers.end() || !it->second.held) return;
  it->second.releasedThisFrame = true;
  it->second.held = false;
}

void ScriptedPointerSource::ReadPointers(std::vector<PointerSample>& samples) {
  samples.clear();
  for (auto it = pointers.begin(); it != pointers.end();) {
    // The copy goes out before the flags are cleared, so a Down and an Up between two reads arrive
    // together in one sample.
    samples.push_back(it->second);
    PointerSample& p = it->second;
    // A lifted finger is reported once and then dropped; the mouse entry stays and keeps its
    // position.
    const bool fingerLifted = p.pointerId != kMouse && p.releasedThisFrame;
    p.pressedThisFrame = p.releasedThisFrame = false;
    it = fingerLifted ? pointers.erase(it) : std::next(it);
  }
}

std::string ScriptedPointerSource::TypedText() {
  return std::exchange(typed, {});
}

bool ScriptedPointerSource::BackspacePressed() {
  return std::exchange(backspace, false);
}

bool ScriptedPointerSource::ReturnPressed() {
  return std::exchange(submit, false);
}

}  // namespace engine
