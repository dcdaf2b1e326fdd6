/*
 * Ties widgets and scene objects to entries of the save store. All of them read their entry in
 * OnEnable, so a change made while they are shown appears at the next enable. Only the toggle
 * writes back, through its value event.
 */
#include "game/persistence/preference_bound_widgets.h"

#include <cctype>

#include "engine/core/scene_object.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "game/core/save.h"

namespace game {

void TogglePreference::Awake() {
  if (!toggle) return;
  subscription = toggle->onValueChanged.Subscribe([this](bool b) { OnToggleChanged(b); });
}

void TogglePreference::OnEnable() {
  // The toggle's present state is the default, so a setting never saved keeps it.
  if (toggle) toggle->SetIsOn(Save::GetBool(kSaveKey, toggle->isOn()));
}

void TogglePreference::OnToggleChanged(bool b) {
  Save::SetBool(kSaveKey, b);
}

void TogglePreference::OnDestroy() {
  if (toggle && subscription) toggle->onValueChanged.Unsubscribe(subscription);
}

// Strips trailing spaces, then digits: "Coins 12 " becomes "Coins ".
std::string WithoutTrailingNumber(std::string text) {
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.pop_back();
  while (!text.empty() && std::isdigit(static_cast<unsigned char>(text.back()))) text.pop_back();
  return text;
}

// Removing the old number first keeps repeated enables from piling up digits: "Coins 12" with 7
// stored becomes "Coins 7".
void TextIntPreference::OnEnable() {
  if (text)
    text->text = WithoutTrailingNumber(text->text) + std::to_string(Save::GetInt(PreferenceName));
}

void PreferenceDeactivater::OnEnable() {
  // With `inverted` false an unset entry hides the object, with true a set one does; nothing here
  // shows it again.
  if (g && Save::GetBool(PreferenceName) == inverted) g->SetActive(false);
}

void PreferenceSetActive::OnEnable() {
  const bool set = Save::GetBool(databaseName);
  for (const auto& object : objectsActiveWhenSet) {
    if (object) object->SetActive(set);
  }
  for (const auto& object : objectsDisabledWhenSet) {
    if (object) object->SetActive(!set);
  }
}

}  // namespace game
