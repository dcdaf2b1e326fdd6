#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/object.h"

namespace engine {
class Text;
}

namespace game {

// Frame time and frame rate in the top-left corner, over everything, for the whole run. Needs a
// screen-space Canvas on its own (root) object; the label is made as a child of it.
class FpsDisplay : public engine::Component {
 public:
  // Smoothed frame time, seconds of real time; an exponential average over about ten frames.
  float deltaTime = 0;
  engine::Color color{0, 0, 1, 1};

  // "16.6 ms (60 fps)" for a smoothed frame time of 0.0166 s.
  static std::string LabelText(float smoothedSeconds);
  // Label height and font size in pixels for a screen this many pixels high.
  static int LabelHeight(int screenHeight) { return (screenHeight * 2) / 100; }

  engine::Text* label() const { return labelText.get(); }

 protected:
  void Awake() override;
  void Update() override;
  void LateUpdate() override;

 private:
  engine::Ref<engine::Text> labelText;
};

}  // namespace game
