/*
 * Paints the text on its own object black at start; without one nothing happens.
 */
#include "game/menus/components/switch_button_text_color_android_ios.h"

#include "engine/ui/text.h"

namespace game {

void SwitchButtonTextColorAndroidIos::Start() {
  if (auto* text = GetComponent<engine::Text>()) text->color = engine::Color::black();
}

}  // namespace game
