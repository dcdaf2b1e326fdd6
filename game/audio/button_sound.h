#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/ui/event_handlers.h"
#include "engine/ui/toggle.h"

namespace game {

// Gives a button its press and release clicks through the interface's sound player. On a
// toggle it stays quiet while the toggle cannot be used.
class ButtonSound : public engine::Component,
                    public engine::IPointerDownHandler,
                    public engine::IPointerUpHandler {
 public:
  float pitchDown = 1.0f;
  float pitchUp = 1.0f;
  // Spread of both pitches; 0 unless the scene sets it.
  float pitchVariance = 0.0f;
  // The toggle on this scene object, found when the component is created.
  engine::Ref<engine::Toggle> toggle;

  void PlaySound(const std::string& clipName, float pitch);
  bool ToggleCondition() const;

  void OnPointerDown(engine::PointerEventData& eventData) override;
  void OnPointerUp(engine::PointerEventData& eventData) override;

 protected:
  void Awake() override;
  void Start() override;

 private:
  // Presses reach the component from its first frame on.
  bool listening = false;
};

}  // namespace game
