#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/object.h"

namespace engine {
class Text;
}

namespace game {

// Shows today's count of rewarded advertisements, kept up to date by the counter.
class AdCounterUi : public engine::Component {
 public:
  // "{0}" stands for the count.
  std::string format = "{0}";
  engine::Ref<engine::Text> UiText;

  void WriteText();

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  engine::EventToken subscription{};
  bool subscribed = false;
};

}  // namespace game
