/*
 * Writes the day's advertisement count into a text, once at the start and again whenever the
 * counter announces a change.
 */
#include "game/ads/ad_counter_ui.h"

#include "engine/ui/text.h"
#include "game/ads/ad_counter.h"

namespace game {

void AdCounterUi::Start() {
  WriteText();
  if (!AdCounter::instance) return;
  subscription = AdCounter::instance->countChanged.Subscribe([this] { WriteText(); });
  subscribed = true;
}

void AdCounterUi::OnDestroy() {
  if (subscribed && AdCounter::instance)
    AdCounter::instance->countChanged.Unsubscribe(subscription);
}

void AdCounterUi::WriteText() {
  if (!UiText || !AdCounter::instance) return;
  const std::string count = std::to_string(AdCounter::instance->GetTodaysCount());
  std::string text = format;
  for (std::size_t at = text.find("{0}"); at != std::string::npos; at = text.find("{0}", at)) {
    text.replace(at, 3, count);
    // Goes on behind the inserted digits, so every placeholder is filled: with a count of 7, "{0}
    // of {0}" becomes "7 of 7".
    at += count.size();
  }
  UiText->text = text;
}

}  // namespace game
