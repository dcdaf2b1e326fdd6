/*
 * Assembles the code entry field on a given object: background, text label, placeholder, input
 * field, and the CheatcodeInput that checks what was typed. The celebration effect is built
 * inactive and handed to that component, which switches it on when a code is accepted. The last
 * step connects the field's end-of-edit event to Validate, completing the path from typing to
 * unlocking.
 */
#include "game/debug/cheat_code_field.h"

#include <filesystem>

#include "engine/core/scene_object.h"
#include "engine/particles/particle_system.h"
#include "engine/render/sprite_library.h"
#include "engine/ui/image.h"
#include "engine/ui/input_field.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/core/asset_path.h"
#include "game/debug/cheatcode_input.h"
#include "game/scenes/ui_kit.h"

namespace game {
namespace {

// Leaves ample room for the default codes, the longer of which has 11 characters.
constexpr int kCodeCharacters = 24;

engine::Text& FieldLabel(engine::SceneObject& field, const char* name, engine::Color color) {
  engine::SceneObject& object = engine::SceneObject::Create(name, &field);
  object.AddComponent<engine::RectTransform>().Stretch(16);
  engine::Text& text = ui_kit::Label(object, "", 48, color, false);
  text.alignment = engine::TextAnchor::MiddleLeft;
  text.wrap = false;
  return text;
}

// Beside the menu's own objects, so it goes when the menu scene unloads.
engine::ParticleSystem& Celebration(engine::SceneObject& slot) {
  // Climbs to the topmost ancestor, so the effect is not a child of the field.
  engine::SceneObject* root = &slot;
  while (root->parent()) root = root->parent();
  engine::SceneObject& object = engine::SceneObject::Create("CodeCelebration", root);
  auto& effect = object.AddComponent<engine::ParticleSystem>();
  effect.rateOverTime = 40;
  const std::string sparkle = AssetPath::Of("art/elements/coin/sparkle_0.svg");
  // With an error code passed in, a failed lookup counts as a missing file instead of throwing.
  std::error_code ec;
  if (std::filesystem::exists(sparkle, ec)) {
    effect.sprites = {engine::SpriteLibrary::Current().Load(sparkle)};
  }
  object.SetActive(false);
  return effect;
}

}  // namespace

void BuildCheatCodeField(engine::SceneObject& slot) {
  // An existing rectangle is kept, so the slot's layout survives.
  if (!slot.GetComponent<engine::RectTransform>()) slot.AddComponent<engine::RectTransform>();
  slot.AddComponent<engine::Image>().color = ui_kit::kShade;
  auto& field = slot.AddComponent<engine::InputField>();
  field.characterLimit = kCodeCharacters;
  field.textComponent = &FieldLabel(slot, "Text", ui_kit::kCream);
  engine::Text& placeholder = FieldLabel(slot, "Placeholder", {1, 1, 1, 0.5f});
  placeholder.text = "Enter code";
  // Must be a Text: Redeem casts it back to write the unlock message there.
  field.placeholder = &placeholder;
  auto& input = slot.AddComponent<CheatcodeInput>();
  input.inputField = &field;
  input.particleSystem = &Celebration(slot);
  // The Ref reads empty once the component is destroyed, so a late event does nothing.
  engine::Ref<CheatcodeInput> self(input);
  field.onEndEdit.Subscribe([self](const std::string& s) {
    if (self) self->Validate(s);
  });
}

}  // namespace game
