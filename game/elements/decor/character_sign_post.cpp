/*
 * Puts a shop hint under the in-level canvas and saves the character as available, then removes
 * the hint with the sign, which is not its parent.
 */
#include "game/elements/decor/character_sign_post.h"

#include <string>

#include "engine/core/scene.h"
#include "engine/core/scene_manager.h"
#include "engine/core/scene_object.h"
#include "game/core/save.h"
#include "game/level/ingame_canvas.h"

namespace game {

namespace {

engine::SceneObject* FindIngameCanvas() {
  for (int i = 0; i < engine::SceneManager::sceneCount(); ++i) {
    engine::Scene* scene = engine::SceneManager::GetSceneAt(i);
    if (!scene) continue;
    for (engine::SceneObject* root : scene->GetRootGameObjects()) {
      if (auto* canvas = root->GetComponentInChildren<IngameCanvas>()) return &canvas->gameObject();
    }
  }
  return nullptr;
}

}  // namespace

void CharacterSignPost::Awake() {
  const std::string baseKey = "Base-" + std::to_string(character);
  // Index 0 gets neither hint nor mark. For character 3 the keys are "Base-3" and
  // "Base-3-available"; the mark is saved even without a hint template.
  if (Save::GetBool(baseKey) || character == 0) return;
  if (shopCharacterHintTemplate) hint = &shopCharacterHintTemplate.Instantiate(FindIngameCanvas());
  Save::SetBool(baseKey + "-available", true);
}

void CharacterSignPost::OnDestroy() {
  if (hint) engine::SceneObject::Destroy(hint.get());
  hint = nullptr;
}

}  // namespace game
