/*
 * Takes the sugar from its appearance check to its payout. Start looks up the level and removes
 * the sugar where it may not appear. A touch by a character's body starts the following, and each
 * physics step then moves the sugar along the recorded path. The character's OnDeactivate settles
 * the outcome and ends the sugar.
 */
#include "game/elements/collectables/sugar.h"

#include "engine/core/debug.h"
#include "engine/core/scene_object.h"
#include "game/audio/sound_hooks.h"
#include "game/economy/sugar_management.h"
#include "game/elements/collectables/game_manager_lookup.h"
#include "game/elements/modifiers/character_contact.h"

namespace game {

void Sugar::Start() {
  auto manager = GameManagerLookup::Find();
  if (!manager) {
    engine::Debug::LogWarning("Gamemanager not found");
    return;
  }
  LevelKey = manager->currentLevelKey;
  engine::Ref<Goal> goal = manager->goal;
  OnSugarHitGoal = [goal] {
    if (goal) goal->sugarSplash();
  };
  if (SugarManagement* wallet = SugarManagement::Instance()) wallet->SetKeyAsRegistered(LevelKey);
  if (SugarManagement::IsKeyCollected(LevelKey) && sprite) sprite->color = colorAlreadyCollected;
  // The key was registered above, so this also happens for a level whose sugar is removed here.
  // Cleared-as values 0 and 1 both remove it.
  if (!SugarManagement::SugarIsAviable() || GameManagerLookup::GetClearedAs(LevelKey) < 2) {
    gameObject().SetActive(false);
    engine::SceneObject::Destroy(&gameObject());
  }
}

void Sugar::OnTriggerEnter2D(engine::Collider2D& c) {
  if (following || !IsCharacterBody(c)) return;
  Player* character = c.gameObject().parent()->GetComponent<Player>();
  if (!character) return;
  SoundHooks::PlayWorld("SugarCollect");
  Follow(*character);
}

void Sugar::Follow(Player& character) {
  PlayerToFollow = &character;
  following = true;
  if (myCollider) myCollider->SetEnabled(false);
  deactivateToken = character.OnDeactivate.Subscribe([this] { OnPlayerDeactivate(); });
}

void Sugar::FixedUpdate() {
  if (!following || !PlayerToFollow) return;
  const engine::Vector3 at = PlayerToFollow->transform().position();
  LastPos.push_back({at.x, at.y});
  // With delayedFrames 5, the sixth step makes six entries; the oldest, from five steps ago, is
  // taken out and used, so the list stays at five.
  if (static_cast<int>(LastPos.size()) > delayedFrames) {
    const engine::Vector2 oldest = LastPos.front();
    LastPos.pop_front();
    transform().SetPosition(engine::Vector3{oldest.x, oldest.y, 0});
    return;
  }
  const engine::Vector3 here = transform().position();
  const engine::Vector2 target = LastPos.front();
  // While the list fills, each step covers 30% of the way left to the first recorded position.
  // After five steps about 17% remains (0.7^5).
  const float t = 0.3f;
  transform().SetPosition(
      engine::Vector3{here.x + (target.x - here.x) * t, here.y + (target.y - here.y) * t, 0});
}

void Sugar::OnPlayerDeactivate() {
  if (PlayerToFollow && !PlayerToFollow->dead) {
    if (!LevelKey.empty()) {
      if (SugarManagement* wallet = SugarManagement::Instance()) wallet->CollectOne(LevelKey);
    }
    if (OnSugarHitGoal) OnSugarHitGoal();
  }
  DropSubscription();
  engine::SceneObject::Destroy(&gameObject());
}

void Sugar::OnDestroy() {
  DropSubscription();
}

void Sugar::DropSubscription() {
  if (PlayerToFollow && deactivateToken != 0) {
    PlayerToFollow->OnDeactivate.Unsubscribe(deactivateToken);
  }
  // Zero marks the subscription as gone, so the call from OnDestroy after OnPlayerDeactivate does
  // nothing.
  deactivateToken = 0;
}

}  // namespace game
