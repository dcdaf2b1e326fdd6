/*
 * Turns the pointer samples of a frame into handler calls on scene objects. Process refreshes the
 * screen size, reads the samples, runs each through raycast, press, release or hover and drag,
 * then sends keys to the selected object and lets focus navigation act last. What a press started
 * is kept in the pointer's PointerEventData, so later frames know who took the down, who may be
 * dragged and whether a click is still possible. Handlers receive that same data by reference and
 * can change it.
 */
#include "engine/ui/event_system.h"

#include <algorithm>
#include <vector>

#include "engine/core/scene_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_handlers.h"
#include "engine/ui/execute_events.h"
#include "engine/ui/graphic.h"
#include "engine/ui/graphic_raycaster.h"

namespace engine {

namespace {

// Leaf first, root last; empty for nullptr, which lets HandleEnterExit treat "over nothing" like
// any other target.
std::vector<SceneObject*> Chain(SceneObject* leaf) {
  std::vector<SceneObject*> chain;
  for (SceneObject* o = leaf; o; o = o->parent()) chain.push_back(o);
  return chain;
}

bool Contains(const std::vector<SceneObject*>& chain, SceneObject* o) {
  return std::find(chain.begin(), chain.end(), o) != chain.end();
}

}  // namespace

EventSystem::EventSystem(std::unique_ptr<IPointerSource> source_)
    : pointerSource(std::move(source_)) {}

EventSystem::~EventSystem() = default;

EventSystem* EventSystem::Current() {
  return Engine::HasCurrent() ? Engine::Current().GetSystem<EventSystem>() : nullptr;
}

float EventSystem::DragThresholdPixels() const {
  // On a screen 720 pixels high a threshold of 10 becomes 10 * 720 / 1440 = 5 pixels.
  return dragThreshold * screenSize.y / 1440.0f;
}

SceneObject* EventSystem::RaycastAll(Vector2 screenPoint) const {
  for (Canvas* canvas : Canvas::ByPointerPriority()) {
    const GraphicRaycaster* raycaster = canvas->raycaster();
    // A canvas without an active raycaster is passed over, so the pointer reaches the canvases
    // behind it.
    if (!raycaster || !raycaster->isActiveAndEnabled()) continue;
    if (Graphic* hit = canvas->Raycast(screenPoint)) return &hit->gameObject();
  }
  return nullptr;
}

void EventSystem::Process() {
  screenSize = pointerSource->ScreenSize();
  // Must come before the raycasts below, because a canvas derives its scale from the screen size.
  for (Canvas* canvas : Canvas::ByPointerPriority()) canvas->SetScreenSize(screenSize);
  keyboardHold = pointerSource->PrimaryHeldByKeyboard();
  pointerSource->ReadPointers(samples);
  // Fingers lifted in an earlier frame are gone; the mouse stays for hovering.
  std::erase_if(pointers, [&](const auto& entry) {
    return std::none_of(samples.begin(), samples.end(),
                        [&](const PointerSample& s) { return s.pointerId == entry.first; });
  });
  // Gathered over all samples of the frame; navigation reads it afterwards to decide whether to
  // hide the focus.
  pointerActive = false;
  for (const PointerSample& s : samples) ProcessPointer(s);
  ProcessKeys();
  navigation.Process(*this, pointerSource->Navigation(), pointerSource->SubmitPressed(),
                     pointerActive);
}

void EventSystem::ProcessPointer(const PointerSample& sample) {
  auto [it, fresh] = pointers.try_emplace(sample.pointerId);
  PointerEventData& data = it->second.data;
  data.pointerId = sample.pointerId;
  // A pointer seen for the first time has no earlier position to measure from, so it starts with
  // no movement.
  data.delta = fresh ? Vector2{} : sample.position - data.position;
  data.position = sample.position;
  data.scrollDelta = sample.scrollDelta;
  SceneObject* hit = RaycastAll(sample.position);
  it->second.over = hit;
  pointerActive = pointerActive || sample.pressedThisFrame || data.delta != Vector2{};
  const bool isMouse = sample.pointerId == PointerEventData::kMouseId;
  // Press and release are tested separately, so a tap that begins and ends within one frame goes
  // through both and can still click.
  if (sample.pressedThisFrame) ProcessPress(data, hit);
  if (sample.releasedThisFrame) {
    ProcessRelease(data, hit);
    // A lifted finger hovers over nothing, so everything it had entered gets its exit. The mouse
    // keeps its hover.
    if (!isMouse) HandleEnterExit(data, nullptr);
  } else if (isMouse || data.pressed) {
    HandleEnterExit(data, hit);
    ProcessDrag(data);
  }
  if (sample.scrollDelta != Vector2{}) {
    ExecuteEvents::ExecuteHierarchy<IScrollHandler>(hit,
                                                    [&](IScrollHandler& h) { h.OnScroll(data); });
  }
}

void EventSystem::ProcessPress(PointerEventData& data, SceneObject* hit) {
  data.eligibleForClick = true;
  data.delta = {};
  data.dragging = false;
  // Set before any handler runs, so OnInitializePotentialDrag can clear it to let a drag begin at
  // the first movement.
  data.useDragThreshold = true;
  data.pressed = true;
  data.pressPosition = data.position;
  // Comes before the down event, so a widget that selects itself in OnPointerDown is not
  // deselected again by the same press.
  DeselectIfSelectionChanged(hit);
  HandleEnterExit(data, hit);
  SceneObject* pressed = ExecuteEvents::ExecuteHierarchy<IPointerDownHandler>(
      hit, [&](IPointerDownHandler& h) { h.OnPointerDown(data); });
  // An object that handles clicks but not downs still has to be remembered here, or ProcessRelease
  // would find nothing to click.
  if (!pressed) pressed = ExecuteEvents::GetEventHandler<IPointerClickHandler>(hit);
  data.pointerPress = pressed;
  data.rawPointerPress = hit;
  data.pointerDrag = ExecuteEvents::GetEventHandler<IDragHandler>(hit);
  ExecuteEvents::Execute<IInitializePotentialDragHandler>(
      data.pointerDrag.get(),
      [&](IInitializePotentialDragHandler& h) { h.OnInitializePotentialDrag(data); });
}

// Up goes to whatever took the down; click only when released over it without a drag; end
// drag comes last, so a handler that ignores clicks while dragging still sees its drag flag.
void EventSystem::ProcessRelease(PointerEventData& data, SceneObject* hit) {
  // Null when nothing took the press or when ProcessDrag has already sent the up; Execute then
  // calls nobody.
  SceneObject* pressed = data.pointerPress.get();
  ExecuteEvents::Execute<IPointerUpHandler>(pressed,
                                            [&](IPointerUpHandler& h) { h.OnPointerUp(data); });
  SceneObject* clickTarget = ExecuteEvents::GetEventHandler<IPointerClickHandler>(hit);
  // The click handler found under the release must sit on the very object that took the press; a
  // child that took the down does not click its parent.
  if (pressed && pressed == clickTarget && data.eligibleForClick) {
    ExecuteEvents::Execute<IPointerClickHandler>(
        pressed, [&](IPointerClickHandler& h) { h.OnPointerClick(data); });
  }
  if (data.dragging) {
    ExecuteEvents::Execute<IEndDragHandler>(data.pointerDrag.get(),
                                            [&](IEndDragHandler& h) { h.OnEndDrag(data); });
  }
  data.pointerPress = nullptr;
  data.rawPointerPress = nullptr;
  data.pointerDrag = nullptr;
  data.dragging = false;
  data.pressed = false;
  data.eligibleForClick = false;
}

void EventSystem::ProcessDrag(PointerEventData& data) {
  if (!data.pressed || !data.pointerDrag || data.delta == Vector2{}) return;
  if (!data.dragging) {
    // Measured from where the press began, so slow movement adds up over frames. With a threshold
    // of 10, a move of (6, 8) has 100 < 100 false and begins the drag; a threshold of 0 lets any
    // movement through.
    float threshold = data.useDragThreshold ? DragThresholdPixels() : 0;
    if ((data.position - data.pressPosition).sqrMagnitude() < threshold * threshold) return;
    data.dragging = true;
    // Stays false until the next press, so dragging back to the start does not bring the click
    // back.
    data.eligibleForClick = false;
    ExecuteEvents::Execute<IBeginDragHandler>(data.pointerDrag.get(),
                                              [&](IBeginDragHandler& h) { h.OnBeginDrag(data); });
  }
  // The pressed widget lets go once its press became someone else's drag.
  if (data.pointerPress && data.pointerPress.get() != data.pointerDrag.get()) {
    ExecuteEvents::Execute<IPointerUpHandler>(data.pointerPress.get(),
                                              [&](IPointerUpHandler& h) { h.OnPointerUp(data); });
    // Cleared so that the release does not send a second up.
    data.pointerPress = nullptr;
    data.rawPointerPress = nullptr;
  }
  ExecuteEvents::Execute<IDragHandler>(data.pointerDrag.get(),
                                       [&](IDragHandler& h) { h.OnDrag(data); });
}

void EventSystem::HandleEnterExit(PointerEventData& data, SceneObject* target) {
  SceneObject* previous = data.pointerEnter.get();
  if (previous == target) return;
  std::vector<SceneObject*> oldChain = Chain(previous);
  std::vector<SceneObject*> newChain = Chain(target);
  // Exits run from the old leaf upwards and stop at the first shared ancestor. Moving between two
  // children of one panel exits the first and enters the second, while the panel hears nothing.
  for (SceneObject* o : oldChain) {
    if (Contains(newChain, o)) break;
    ExecuteEvents::Execute<IPointerExitHandler>(
        o, [&](IPointerExitHandler& h) { h.OnPointerExit(data); });
  }
  data.pointerEnter = target;
  for (SceneObject* o : newChain) {
    if (Contains(oldChain, o)) break;
    ExecuteEvents::Execute<IPointerEnterHandler>(
        o, [&](IPointerEnterHandler& h) { h.OnPointerEnter(data); });
  }
}

void EventSystem::DeselectIfSelectionChanged(SceneObject* hit) {
  // Pressing the selected object or a child without its own select handler keeps the selection.
  // Anything else, empty space included, clears it; this step selects nothing new.
  SceneObject* focus = ExecuteEvents::GetEventHandler<ISelectHandler>(hit);
  if (focus != selected.get()) SetSelectedGameObject(nullptr);
}

void EventSystem::SetSelectedGameObject(SceneObject* object) {
  if (object == selected.get()) return;
  SceneObject* previous = selected.get();
  // Stored before the callbacks, so they already see the new selection, and a nested call for the
  // same object returns at once.
  selected = object;
  ExecuteEvents::Execute<IDeselectHandler>(previous, [](IDeselectHandler& h) { h.OnDeselect(); });
  ExecuteEvents::Execute<ISelectHandler>(object, [](ISelectHandler& h) { h.OnSelect(); });
}

void EventSystem::ProcessKeys() {
  // Must outlive the Execute call, since `keys.typedText` only views this string.
  std::string typed = pointerSource->TypedText();
  KeyboardEventData keys{typed, pointerSource->BackspacePressed(), pointerSource->ReturnPressed()};
  ExecuteEvents::Execute<IUpdateSelectedHandler>(
      selected.get(), [&](IUpdateSelectedHandler& h) { h.OnUpdateSelected(keys); });
}

bool EventSystem::IsPointerOverGameObject() const {
  // The south button (the finger) that pressed the focused widget belongs to the interface.
  if (navigation.TookPress()) return true;
  if (keyboardHold) return false;
  // The map is ordered by id, so the touch with the lowest id decides alone; the mouse counts only
  // when there is no touch.
  for (const auto& [id, state] : pointers) {
    if (id != PointerEventData::kMouseId) return static_cast<bool>(state.over);
  }
  return IsPointerOverGameObject(PointerEventData::kMouseId);
}

bool EventSystem::IsPointerOverGameObject(int pointerId) const {
  auto it = pointers.find(pointerId);
  return it != pointers.end() && it->second.over;
}

const PointerEventData* EventSystem::PointerData(int pointerId) const {
  auto it = pointers.find(pointerId);
  // Points into the map: valid until Process drops the pointer because the source no longer
  // reports it.
  return it != pointers.end() ? &it->second.data : nullptr;
}

}  // namespace engine
