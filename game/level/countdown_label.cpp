/*
 * Shows the countdown word that fits the real time elapsed since the label was shown or restarted.
 */
#include "game/level/countdown_label.h"

#include <cmath>

#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "engine/ui/text.h"

namespace game {

void CountdownLabel::OnEnable() {
  shownAt = engine::Time::realtimeAsDouble();
  Update();
}

void CountdownLabel::Begin(float newPace) {
  pace = newPace;
  shownAt = engine::Time::realtimeAsDouble();
  Update();
}

void CountdownLabel::Update() {
  if (!text) return;
  // With step 0.8 and pace 2, one second gives 2.5, floored to 2: "1". Later indexes stay at 3.
  const int index =
      static_cast<int>(std::floor((engine::Time::realtimeAsDouble() - shownAt) * pace / step));
  static const char* kWords[] = {"3", "2", "1", "Go!"};
  text->text = kWords[index < 0 ? 0 : index > 3 ? 3 : index];
}

}  // namespace game
