#pragma once

#include <memory>
#include <string>

#include "engine/core/scene_object.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/graphic_raycaster.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_mask.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scripted_pointer_source.h"
#include "engine/ui/scroll_rect.h"
#include "tests/support/engine_fixture.h"

namespace ui_testing {

using engine::RectTransform;
using engine::SceneObject;
using engine::Vector2;

// A canvas at the reference resolution (one unit is one pixel) with an event system fed by a
// scripted pointer.
class UiTest : public testing_support::EngineTest {
 protected:
  UiTest() {
    auto source = std::make_unique<engine::ScriptedPointerSource>();
    pointer = source.get();
    events = &engine->AddSystem(std::make_unique<engine::EventSystem>(std::move(source)));
    SceneObject& root = SceneObject::Create("Canvas");
    canvas = &root.AddComponent<engine::Canvas>();
    root.AddComponent<engine::GraphicRaycaster>();
  }

  // An object with a rectangle centred at `center` (canvas units from the bottom-left of the
  // parent) of size `size`.
  static SceneObject& Box(const std::string& name, SceneObject& parent, Vector2 center,
                          Vector2 size) {
    SceneObject& o = SceneObject::Create(name, &parent);
    auto& rect = o.AddComponent<RectTransform>();
    rect.SetAnchors({0, 0}, size);
    rect.pivot = {0.5f, 0.5f};
    rect.anchoredPosition = center;
    return o;
  }

  engine::Button& MakeButton(SceneObject& parent, Vector2 center, Vector2 size = {200, 100}) {
    SceneObject& o = Box("Button", parent, center, size);
    o.AddComponent<engine::Image>();
    auto& button = o.AddComponent<engine::Button>();
    button.onClick += [this] { ++clicks; };
    return button;
  }

  // A vertical scroll area over the lower-left 1000 x 1000 units whose content is 3000 tall,
  // starting at its top.
  engine::ScrollRect& MakeScrollArea() {
    SceneObject& area = Box("Scroll", canvas->gameObject(), {500, 500}, {1000, 1000});
    area.AddComponent<engine::Image>().color = {0.1f, 0.1f, 0.1f, 1};
    area.AddComponent<engine::RectMask>();
    SceneObject& content = SceneObject::Create("Content", &area);
    auto& rect = content.AddComponent<RectTransform>();
    rect.anchorMin = {0, 1};
    rect.anchorMax = {1, 1};
    rect.pivot = {0.5f, 1};
    rect.sizeDelta = {0, 3000};
    auto& scroll = area.AddComponent<engine::ScrollRect>();
    scroll.content = &rect;
    scroll.horizontal = false;
    return scroll;
  }

  void Tap(Vector2 at, int pointerId = -1) {
    pointer->Down(at, pointerId);
    Frames(1);
    pointer->Up(pointerId);
    Frames(1);
  }

  engine::ScriptedPointerSource* pointer = nullptr;
  engine::EventSystem* events = nullptr;
  engine::Canvas* canvas = nullptr;
  int clicks = 0;
};

}  // namespace ui_testing
