#pragma once

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/object.h"

namespace engine {
class Text;
}

namespace game {

// Shows the coin balance and follows the wallet's changes.
class CoinText : public engine::Component {
 public:
  engine::Ref<engine::Text> text;

  void Write();

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  engine::EventToken subscription{};
  bool subscribed = false;
};

}  // namespace game
