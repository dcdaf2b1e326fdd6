/*
 * Colours lamps and writes a speed text to show movement state while the controls are tuned. Awake
 * claims the static instance and installs the PlayerHooks callbacks; each callback finds the
 * current canvas, turns a lamp name into an image and passes it to the public operations. Those
 * check the debugging switch, then Paint sets the colour. Timed changes run as coroutines on the
 * canvas.
 */
#include "game/debug/debug_canvas.h"

#include "engine/core/debug.h"
#include "engine/core/scene_object.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/core/helper.h"
#include "game/player/player_hooks.h"

namespace game {
namespace {

constexpr float kBlinkSeconds = 0.15f;

// The hooks look the instance up on every call, so they stay valid across scene loads and do
// nothing while no canvas exists.
void InstallPlayerHooks() {
  PlayerHooks::setDebugIndicator = [](const std::string& name, bool on) {
    DebugCanvas* canvas = DebugCanvas::instance.get();
    if (!canvas) return;
    if (on) {
      canvas->setOn(canvas->Lamp(name));
    } else {
      canvas->setOff(canvas->Lamp(name));
    }
  };
  PlayerHooks::blinkDebugIndicator = [](const std::string& name) {
    if (DebugCanvas* canvas = DebugCanvas::instance.get()) canvas->blink(canvas->Lamp(name));
  };
  PlayerHooks::showDebugIndicatorFor = [](const std::string& name, float seconds) {
    DebugCanvas* canvas = DebugCanvas::instance.get();
    if (!canvas) return;
    canvas->setOn(canvas->Lamp(name));
    // The lamp goes on at once, and this overload switches it off after the delay in game time.
    canvas->setOff(canvas->Lamp(name), seconds);
  };
  PlayerHooks::setDebugSpeedText = [](const std::string& text) {
    DebugCanvas* canvas = DebugCanvas::instance.get();
    if (canvas) canvas->setText(canvas->SpeedText.get(), text);
  };
}

}  // namespace

void DebugCanvas::Awake() {
  // A second live canvas leaves the instance and the installed hooks as they are.
  if (instance) {
    engine::Debug::LogWarning("Two Singletons running");
    return;
  }
  instance = this;
  InstallPlayerHooks();
}

void DebugCanvas::Start() {
  // With debugging off here, the lamps keep the colours they were built with.
  if (!debugging) return;
  for (engine::Image* lamp : {Input.get(), Grounded.get(), OnWall.get(), BufferedInput.get()}) {
    Paint(lamp, normalColor);
  }
  // The text's background lamp is the image on its parent, so a text without a parent is skipped.
  if (SpeedText && SpeedText->gameObject().parent()) {
    Paint(SpeedText->gameObject().parent()->GetComponent<engine::Image>(), normalColor);
  }
}

void DebugCanvas::blink(engine::Image* i) {
  if (!debugging || !i) return;
  Paint(i, blinkColor);
  // Held as a Ref because the image may be destroyed during the wait; Paint then receives null and
  // does nothing.
  engine::Ref<engine::Image> lamp(i);
  StartCoroutine(
      Helper::DoLaterRealtime([this, lamp] { Paint(lamp.get(), normalColor); }, kBlinkSeconds));
}

void DebugCanvas::setOn(engine::Image* i) {
  if (debugging) Paint(i, blinkColor);
}

void DebugCanvas::setOff(engine::Image* i) {
  if (debugging) Paint(i, normalColor);
}

void DebugCanvas::setOff(engine::Image* i, float time) {
  if (!debugging || !i) return;
  engine::Ref<engine::Image> lamp(i);
  StartCoroutine(Helper::DoLater([this, lamp] { Paint(lamp.get(), normalColor); }, time));
}

void DebugCanvas::setText(engine::Text* element, const std::string& text) {
  if (debugging && element) element->text = text;
}

// Names are matched exactly, including letter case. The null for an unknown name is harmless,
// since blink, setOn and both setOff overloads ignore a null image.
engine::Image* DebugCanvas::Lamp(std::string_view name) const {
  if (name == "Input") return Input.get();
  if (name == "Grounded") return Grounded.get();
  if (name == "OnWall") return OnWall.get();
  if (name == "BufferedInput") return BufferedInput.get();
  return nullptr;
}

void DebugCanvas::Paint(engine::Image* i, engine::Color color) {
  if (i) i->color = color;
}

}  // namespace game
