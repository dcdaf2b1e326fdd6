#include "game/debug/cheatcode_input.h"

#include <algorithm>
#include <cctype>

#include "engine/particles/particle_system.h"
#include "engine/ui/input_field.h"
#include "engine/ui/text.h"
#include "game/core/activation.h"
#include "game/core/helper.h"
#include "game/core/save.h"
#include "game/player/playerfactory.h"
#include "platform/analytics/analytics_service.h"

namespace game {
namespace {

constexpr float kCelebrationSeconds = 8;

std::string Lower(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return text;
}

// Through the factory when the scene has one, so a preview listening to it updates; the menu
// may have none, and the choice lives in the store either way.
void SelectSkin(int base, int skin) {
  if (Playerfactory* factory = Playerfactory::instance.get()) {
    factory->SetPlayerBase(base);
    factory->SetPlayerSkin(skin);
    return;
  }
  Save::SetInt(Playerfactory::GetDatabaseName(PlayerPart::Base), base);
  Save::SetInt("Skin-" + std::to_string(base), skin);
}

}  // namespace

std::vector<CheatcodeInput::Entry> CheatcodeInput::Codes() const {
  return {{surferSkinCode, 8, "Surfer Skin unlocked"}, {tonneSkinCode, 9, "Locker ne Tonne!"}};
}

void CheatcodeInput::Validate(const std::string& s) {
  (void)s;
  if (!inputField) return;
  // The field is read afresh for each entry: a redeemed code empties it, so no later entry
  // can match the same submission.
  for (const Entry& entry : Codes()) {
    if (Lower(inputField->text()) != Lower(entry.code) || Save::GetBool(entry.code)) continue;
    Redeem(entry);
  }
}

void CheatcodeInput::Redeem(const Entry& entry) {
  Save::SetBool("Skin-0-" + std::to_string(entry.skin), true);
  SelectSkin(0, entry.skin);
  Save::SetBool(entry.code, true);
  inputField->SetText("");
  inputField->DeactivateInputField();
  SetActive(particleSystem, true);
  engine::Ref<engine::ParticleSystem> effect = particleSystem;
  StartCoroutine(
      Helper::DoLaterRealtime([effect] { SetActive(effect, false); }, kCelebrationSeconds));
  if (auto* placeholder = dynamic_cast<engine::Text*>(inputField->placeholder.get())) {
    placeholder->text = entry.message;
  }
  platform::Analytics::Current().CustomEvent("Code used", {{"name", entry.code}});
}

}  // namespace game
