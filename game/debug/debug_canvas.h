#pragma once

#include <string>
#include <string_view>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/object.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace game {

// Lamps and a speed read-out that the movement code lights up while the controls are tuned. The
// movement code reaches it through PlayerHooks by lamp name ("Input", "Grounded", "OnWall",
// "BufferedInput"), so a scene without a canvas costs nothing. Every operation does nothing
// unless `debugging` is set.
class DebugCanvas : public engine::Component {
 public:
  // The first canvas created; a destroyed one reads empty, so the next scene's canvas takes over.
  static inline engine::Ref<DebugCanvas> instance;

  // Master switch; false unless the scene (or --debug) sets it.
  bool debugging = false;
  engine::Ref<engine::Image> Input;
  engine::Ref<engine::Image> Grounded;
  engine::Ref<engine::Image> OnWall;
  engine::Ref<engine::Image> BufferedInput;
  // Its parent carries the image used as the text's background lamp.
  engine::Ref<engine::Text> SpeedText;
  engine::Color blinkColor{1.0f, 0.35f, 0.2f, 1};
  engine::Color normalColor{0.25f, 0.25f, 0.3f, 0.8f};

  // Lamp on for 0.15 s of real time, so a single-frame input is still visible.
  void blink(engine::Image* i);
  void setOn(engine::Image* i);
  void setOff(engine::Image* i);
  // Off after `time` seconds of game time (a paused game keeps it lit).
  void setOff(engine::Image* i, float time);
  void setText(engine::Text* element, const std::string& text);

  // The lamp the movement code names, or null for a name it does not know.
  engine::Image* Lamp(std::string_view name) const;

  static void ResetStaticsForTesting() { instance.Reset(); }

 protected:
  void Awake() override;
  void Start() override;

 private:
  void Paint(engine::Image* i, engine::Color color);
};

}  // namespace game
