#include <gtest/gtest.h>

#include <functional>
#include <random>
#include <string>
#include <vector>

#include "engine/ui/graphic.h"
#include "tests/engine/ui/ui_fixture.h"

// The pointer raycast keeps a flattened copy of each canvas between frames. Whatever changes
// under a pointer that does not move must still change what it is over in the next frame.

namespace {

using engine::Image;
using engine::PointerEventData;
using engine::RectTransform;
using engine::SceneObject;
using engine::Vector2;

class PointerRaycastTest : public ui_testing::UiTest {
 protected:
  // What the resting mouse is over after one more frame, by name ("" for nothing).
  std::string Hovered() {
    Frames(1);
    const PointerEventData* data = events->PointerData(PointerEventData::kMouseId);
    SceneObject* over = data ? data->pointerEnter.get() : nullptr;
    return over ? over->name : "";
  }
};

TEST_F(PointerRaycastTest, HoverFollowsTheInterfaceUnderAStillMouse) {
  const Vector2 mouse{400, 300};
  SceneObject& below = Box("Below", canvas->gameObject(), mouse, {300, 300});
  below.AddComponent<Image>();
  SceneObject& above = Box("Above", canvas->gameObject(), mouse, {100, 100});
  Image& aboveImage = above.AddComponent<Image>();
  // A viewport from the screen's corner, short of the mouse: a child placed as Above is at
  // the mouse but clipped away.
  SceneObject& viewport = Box("Viewport", canvas->gameObject(), {0, 0}, {200, 200});
  viewport.GetComponent<RectTransform>()->pivot = {0, 0};
  auto& mask = viewport.AddComponent<engine::RectMask>();
  SceneObject& parked = Box("Parked", canvas->gameObject(), {2000, 1200}, {100, 100});
  pointer->MoveTo(mouse);
  auto* aboveRect = above.GetComponent<RectTransform>();

  struct Step {
    const char* what;
    std::function<void()> change;
    std::string over;
  };
  SceneObject* created = nullptr;
  const std::vector<Step> steps = {
      {"the later sibling is on top", [] {}, "Above"},
      {"moved away", [&] { aboveRect->anchoredPosition = {900, 900}; }, "Below"},
      {"moved back", [&] { aboveRect->anchoredPosition = mouse; }, "Above"},
      {"its pivot moved past its edge", [&] { aboveRect->pivot = {2, 0.5f}; }, "Below"},
      {"its pivot back", [&] { aboveRect->pivot = {0.5f, 0.5f}; }, "Above"},
      {"deactivated", [&] { above.SetActive(false); }, "Below"},
      {"activated", [&] { above.SetActive(true); }, "Above"},
      {"no raycast target", [&] { aboveImage.raycastTarget = false; }, "Below"},
      {"a raycast target again", [&] { aboveImage.raycastTarget = true; }, "Above"},
      {"image disabled", [&] { aboveImage.SetEnabled(false); }, "Below"},
      {"image enabled", [&] { aboveImage.SetEnabled(true); }, "Above"},
      // Re-parented under a viewport elsewhere whose rectangle does not reach the mouse.
      {"moved into a mask", [&] { above.SetParent(&viewport, false); }, "Below"},
      {"that mask disabled", [&] { mask.SetEnabled(false); }, "Above"},
      {"mask enabled", [&] { mask.SetEnabled(true); }, "Below"},
      {"the mask grown over the mouse",
       [&] { viewport.GetComponent<RectTransform>()->sizeDelta = {4000, 4000}; }, "Above"},
      {"the viewport scaled down",
       [&] { viewport.transform.SetLocalScale({0.01f, 0.01f, 1}); }, "Below"},
      {"the viewport at full scale", [&] { viewport.transform.SetLocalScale({1, 1, 1}); },
       "Above"},
      {"an image given to an empty object drawn later",
       [&] {
         parked.GetComponent<RectTransform>()->anchoredPosition = mouse;
         parked.AddComponent<Image>();
       },
       "Parked"},
      {"that image destroyed (at the end of a frame)",
       [&] {
         SceneObject::Destroy(parked.GetComponent<Image>());
         Frames(1);
       },
       "Above"},
      {"back under the canvas, drawn last", [&] { above.SetParent(&canvas->gameObject(), false); },
       "Above"},
      {"a new object over it",
       [&] {
         created = &Box("Created", canvas->gameObject(), mouse, {50, 50});
         created->AddComponent<Image>();
       },
       "Created"},
      // A nested canvas is a layer of its own; without a raycaster it takes no pointer.
      {"the new object became a canvas", [&] { created->AddComponent<engine::Canvas>(); },
       "Above"},
      {"the top object destroyed",
       [&] {
         SceneObject::Destroy(&above);
         Frames(1);
       },
       "Below"},
      {"a screen half as large", [&] { pointer->SetScreenSize({1280, 720}); }, ""},
      {"the mouse where the rectangle went", [&] { pointer->MoveTo({200, 150}); }, "Below"},
  };
  for (const Step& step : steps) {
    step.change();
    EXPECT_EQ(Hovered(), step.over) << step.what;
  }
}

// The raycast as a walk over the live tree asking every question anew (the way it always
// worked): the topmost raycast target in draw order, masks hiding their descendants.
void ReferenceWalk(const SceneObject& object, Vector2 point, bool isRoot, engine::Graphic*& hit) {
  if (!object.activeSelf()) return;
  if (!isRoot && object.GetComponent<engine::Canvas>()) return;
  for (const auto& component : object.Components()) {
    auto* graphic = dynamic_cast<engine::Graphic*>(component.get());
    if (graphic && graphic->enabled() && graphic->raycastTarget &&
        graphic->rectTransform().ContainsScreenPoint(point)) {
      hit = graphic;
    }
  }
  const auto* mask = object.GetComponent<engine::RectMask>();
  const auto* rect = object.GetComponent<RectTransform>();
  if (mask && mask->enabled() && rect && !rect->ContainsScreenPoint(point)) return;
  for (std::size_t i = 0; i < object.childCount(); ++i) {
    ReferenceWalk(object.GetChild(i), point, false, hit);
  }
}

// Random trees under random changes of every kind the raycast depends on; after each change
// the event system's raycast must agree with the reference walk everywhere on screen.
TEST_F(PointerRaycastTest, AgreesWithAFreshWalkThroughRandomChanges) {
  std::mt19937 random(20261223);
  auto below = [&](int n) { return std::uniform_int_distribution<int>(0, n - 1)(random); };
  auto between = [&](float lo, float hi) {
    return std::uniform_real_distribution<float>(lo, hi)(random);
  };
  std::vector<SceneObject*> objects{&canvas->gameObject()};
  auto randomRect = [&](RectTransform& rect) {
    rect.anchorMin = {between(0, 0.5f), between(0, 0.5f)};
    rect.anchorMax = {between(0.5f, 1), between(0.5f, 1)};
    rect.pivot = {between(0, 1), between(0, 1)};
    rect.anchoredPosition = {between(-300, 300), between(-300, 300)};
    rect.sizeDelta = {between(-200, 400), between(-200, 400)};
  };
  auto addObject = [&] {
    SceneObject& parent = *objects[below(static_cast<int>(objects.size()))];
    SceneObject& o = SceneObject::Create("Object" + std::to_string(objects.size()), &parent);
    randomRect(o.AddComponent<RectTransform>());
    if (below(3) > 0) o.AddComponent<Image>().raycastTarget = below(4) > 0;
    if (below(6) == 0) o.AddComponent<engine::RectMask>();
    objects.push_back(&o);
  };
  auto isBelow = [](const SceneObject* o, const SceneObject* ancestor) {
    for (; o; o = o->parent()) {
      if (o == ancestor) return true;
    }
    return false;
  };
  for (int i = 0; i < 40; ++i) addObject();

  using Change = std::function<void(SceneObject&)>;
  const std::vector<Change> changes = {
      [&](SceneObject& o) { randomRect(*o.GetComponent<RectTransform>()); },
      [&](SceneObject& o) { o.SetActive(!o.activeSelf()); },
      [&](SceneObject& o) { o.transform.SetLocalScale({between(0.3f, 2), between(0.3f, 2), 1}); },
      [&](SceneObject& o) {
        if (auto* image = o.GetComponent<Image>()) image->SetEnabled(!image->enabled());
      },
      [&](SceneObject& o) {
        if (auto* image = o.GetComponent<Image>()) image->raycastTarget = !image->raycastTarget;
      },
      [&](SceneObject& o) {
        if (auto* mask = o.GetComponent<engine::RectMask>()) mask->SetEnabled(!mask->enabled());
      },
      [&](SceneObject& o) { o.AddComponent<Image>(); },
      [&](SceneObject& o) {
        if (auto* image = o.GetComponent<Image>()) SceneObject::Destroy(image);
      },
      [&](SceneObject& o) { o.AddComponent<engine::RectMask>(); },
      [&](SceneObject& o) {
        SceneObject* parent = objects[below(static_cast<int>(objects.size()))];
        if (!isBelow(parent, &o)) o.SetParent(parent, false);
      },
      [&](SceneObject&) { addObject(); },
      [&](SceneObject& o) {
        // A nested canvas leaves its parent's walk; without a raycaster it takes nothing.
        if (below(4) == 0) o.AddComponent<engine::Canvas>();
      },
      [&](SceneObject& o) {
        std::erase_if(objects, [&](SceneObject* x) { return isBelow(x, &o); });
        SceneObject::Destroy(&o);
      },
  };

  for (int step = 0; step < 400; ++step) {
    SceneObject& target = *objects[1 + below(static_cast<int>(objects.size()) - 1)];
    const int change = below(static_cast<int>(changes.size()));
    changes[static_cast<std::size_t>(change)](target);
    Frames(1);  // destruction lands at the end of the frame
    if (objects.size() < 10) addObject();
    for (float x = 50; x < 2560; x += 230) {
      for (float y = 40; y < 1440; y += 170) {
        engine::Graphic* expected = nullptr;
        ReferenceWalk(canvas->gameObject(), {x, y}, true, expected);
        SceneObject* want = expected ? &expected->gameObject() : nullptr;
        ASSERT_EQ(events->RaycastAll({x, y}), want)
            << "step " << step << " change " << change << " at " << x << ", " << y;
      }
    }
  }
}

}  // namespace
