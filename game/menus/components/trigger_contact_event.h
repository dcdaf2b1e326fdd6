#pragma once

#include "engine/core/component.h"
#include "engine/core/event.h"

namespace game {

// Runs its callbacks whenever a 2D trigger contact begins on its object. Subclasses that react
// to the contact themselves override OnTriggerEnter2D and call this one to keep the callbacks.
class TriggerContactEvent : public engine::Component {
 public:
  engine::Event<> onTrigger;

 protected:
  void OnTriggerEnter2D(engine::Collider2D& other) override;
};

}  // namespace game
