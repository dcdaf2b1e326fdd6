#pragma once

#include <cstdlib>
#include <functional>
#include <string>

#include "engine/core/scene_object.h"
#include "engine/input/input_system.h"
#include "engine/render/render_system.h"
#include "engine/ui/rect_transform.h"

namespace testing_support {

// Presses the interface the way a player does, through the input system, for tests that run the
// whole game: each press is held for the frames a finger takes, so buttons see down and up.
struct MenuInput {
  engine::InputSystem* input;
  std::function<void(int)> frames;

  // A tap in the middle of `object`'s rectangle on screen.
  void Tap(const engine::SceneObject& object) const {
    const engine::Rect r = object.GetComponent<engine::RectTransform>()->ScreenRect();
    TapAt({r.x + r.width / 2, r.y + r.height / 2});
  }
  void TapAt(engine::Vector2 at) const {
    input->InjectPointerDown(at);
    frames(2);
    input->InjectPointerUp(at);
    frames(2);
  }
  void Back() const {
    input->InjectKeyDown(engine::KeyCode::Escape);
    frames(1);
    input->InjectKeyUp(engine::KeyCode::Escape);
    frames(2);
  }
};

// Draws the frame now and saves it into the folder that `folderVariable` names in the
// environment; nothing when it is unset, so the pictures are only made for looking at by eye.
inline void SaveShotIf(engine::RenderSystem& render, const char* folderVariable,
                       const std::string& name) {
  if (const char* dir = std::getenv(folderVariable)) {
    render.DrawNow();
    render.SaveScreenshot(std::string(dir) + "/" + name);
  }
}

}  // namespace testing_support
