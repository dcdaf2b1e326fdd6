/*
 * Records the character's moments on the ground and builds the revive on the oldest one, the front
 * of Pos. FixedUpdate adds and retires samples; ShowGhost puts the figure at the front sample, and
 * LateUpdate moves the shine towards it. GhostRespawn restores the player from that sample and
 * settles the pick-ups that DestroyLater held back in Collected. AddPlayerGhost builds the objects
 * and connects them.
 */
#include "game/ranked/player_ghost.h"

#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "engine/physics/rigidbody2d.h"
#include "game/core/asset_path.h"
#include "game/player/jumpmanager.h"
#include "game/player/player.h"
#include "game/player/player_templates.h"
#include "game/player/speedmanager.h"
#include "game/ranked/best_run_ghost.h"
#include "game/ranked/ghost_debug_drawing.h"

namespace game {
namespace {

// The shine arrives this long before the offer runs out, so the player sees where the revive
// puts them before having to answer.
constexpr float kShineLead = 0.1f;
// The ghost is the character's own frame, cool and see-through, over a soft halo.
constexpr engine::Color kGhostTint{0.78f, 0.9f, 1.0f, 0.6f};
constexpr int kGhostOrder = 11;

}  // namespace

void PlayerGhost::FixedUpdate() {
  if (!IsGhostAviable || !player) return;
  // One sample at most leaves per step, and the last one stays however old it is, so a long time
  // in the air still leaves a place to revive. Nothing leaves while the player is dead, which
  // keeps the offered spot fixed.
  if (!player->dead && Pos.size() >= 2 && engine::Time::time() - Pos.front().timestamp > delay) {
    Pos.pop_front();
  }
  if (player->dead) return;
  if (!player->jumpManager || player->jumpManager->groundedCollisionCounter <= 0) return;
  Record();
}

void PlayerGhost::Record() {
  PlayerRestoreInformation sample;
  const engine::Vector3 at = transform().position();
  sample.position = {at.x, at.y};
  if (player->rigidbody) sample.velocity = player->rigidbody->velocity();
  if (player->speedManager) {
    sample.speed = player->speedManager->speed;
    sample.direction = player->speedManager->direction;
  }
  sample.timestamp = engine::Time::time();
  Pos.push_back(sample);
}

void PlayerGhost::ShowGhost(float duration) {
  if (Pos.empty() || !ghost || !ghostShine) return;
  const engine::Vector3 scale = transform().localScale();
  // The common parent sits on the character; undoing the character's mirroring on it keeps the
  // ghost's facing equal to the character's when it takes the character's scale.
  if (engine::SceneObject* holder = ghost->parent()) {
    holder->transform.SetLocalPosition({0, 0, 0});
    // The holder hangs under the character, so for one mirrored at x scale -1 the ghost ends at -1
    // x -1 x -1 = -1 and faces the same way.
    holder->transform.SetLocalScale(scale);
  }
  const engine::Vector2 at = Pos.front().position;
  // Placed after the holder is set, since a later change to the holder would carry the ghost off
  // the sample.
  ghost->transform.SetPosition({at.x, at.y, 0});
  ghost->transform.SetLocalScale(scale);
  if (ghostFigure && player && player->spriteRenderer) {
    ghostFigure->sprite = player->spriteRenderer->sprite;
  }
  ghostShine->transform.SetLocalPosition({0, 0, 0});
  ghost->SetActive(true);
  ghostShine->SetActive(true);
  ShineMoveTimePassed = 0;
  ShineMoveDuration = duration;
  DoMoveGhost = true;
}

void PlayerGhost::LateUpdate() {
  if (!DoMoveGhost || !ghost || !ghostShine) return;
  const engine::Vector3 to = ghost->transform.localPosition();
  // For an offer of 2 s the travel takes 1.9 s, so the shine is halfway at 0.95 s. An offer of 0.1
  // s or less would give no travel time to divide by, and the shine goes straight to the ghost.
  const float travel = ShineMoveDuration - kShineLead;
  const float fraction = travel > 0 ? engine::Mathf::Clamp01(ShineMoveTimePassed / travel) : 1.0f;
  const engine::Vector2 at = engine::Vector2::Lerp({0, 0}, {to.x, to.y}, fraction);
  ghostShine->transform.SetLocalPosition({at.x, at.y, 0});
  // Unscaled time keeps the shine moving while the game's time scale is 0.
  ShineMoveTimePassed += engine::Time::unscaledDeltaTime();
  if (ShineMoveTimePassed > ShineMoveDuration || !player || !player->dead) DoMoveGhost = false;
}

float PlayerGhost::GetGhostTime() const {
  return Pos.empty() ? 0.0f : Pos.front().timestamp;
}

void PlayerGhost::GhostRespawn() {
  if (Pos.empty() || !player) return;
  // Copied, because the pop on the next line destroys the element.
  const PlayerRestoreInformation s = Pos.front();
  Pos.pop_front();
  player->Restore(s);
  Pos.clear();
  // The spot just used becomes the only sample, so another death before the next ground contact
  // can still be offered a revive.
  Pos.push_back(s);
  DoMoveGhost = false;
  while (!Collected.empty()) {
    auto [time, c] = Collected.front();
    Collected.pop_front();
    if (!c) continue;
    // With a sample taken at 10.0 s, a pick-up from 10.4 s is reset, while one from 9.8 s was
    // already owned at that moment and is now destroyed for good.
    if (time > s.timestamp) {
      c->Reset();
    } else {
      engine::SceneObject::Destroy(&c->gameObject());
    }
  }
}

// Moves the oldest sample to the back and stamps it with the present time, which keeps Pos in time
// order.
void PlayerGhost::SetLastGhostSpawn() {
  if (Pos.empty()) return;
  PlayerRestoreInformation s = Pos.front();
  Pos.pop_front();
  s.timestamp = engine::Time::time();
  Pos.push_back(s);
}

void PlayerGhost::Reset() {
  Pos.clear();
  Collected.clear();
}

// The pick-up is only hidden at first, so that GhostRespawn can still bring it back. Without a
// ghost there is no revive to undo it, and it is destroyed at once. A negative time stands for
// now.
void PlayerGhost::DestroyLater(Collectable& c, float time) {
  c.gameObject().SetActive(false);
  if (!IsGhostAviable) {
    engine::SceneObject::Destroy(&c.gameObject());
    return;
  }
  Collected.emplace_back(time < 0 ? engine::Time::time() : time, engine::Ref<Collectable>(c));
}

PlayerGhost& AddPlayerGhost(engine::SceneObject& root, Player& player) {
  auto& recorder = root.AddComponent<PlayerGhost>();
  recorder.player = player;
  recorder.drawDebugGhost = PlayerGhost::drawDebugGhostByDefault;
  player.playerGhost = recorder;
  engine::SceneObject& holder = engine::SceneObject::Create("GhostHolder", &root);
  engine::SceneObject& ghost = engine::SceneObject::Create("Ghost", &holder);
  engine::SceneObject& halo = engine::SceneObject::Create("Halo", &ghost);
  auto& haloRenderer = halo.AddComponent<engine::SpriteRenderer>();
  haloRenderer.sprite = LoadArt("art/elements/ghost/halo.svg");
  haloRenderer.sortingOrder = kGhostOrder - 1;
  engine::SceneObject& figure = engine::SceneObject::Create("Figure", &ghost);
  figure.transform.SetLocalPosition({0, -PlayerTemplates::kBodyHeight / 2, 0});
  auto& figureRenderer = figure.AddComponent<engine::SpriteRenderer>();
  figureRenderer.color = kGhostTint;
  figureRenderer.sortingOrder = kGhostOrder;
  recorder.ghostFigure = figureRenderer;
  engine::SceneObject& shine = engine::SceneObject::Create("GhostShine", &holder);
  auto& shineRenderer = shine.AddComponent<engine::SpriteRenderer>();
  shineRenderer.sprite = LoadArt("art/elements/ghost/shine.svg");
  shineRenderer.sortingOrder = kGhostOrder + 1;
  recorder.ghost = ghost;
  recorder.ghostShine = shine;
  root.AddComponent<BestRunGhost>().player = player;
  // The debug drawing sits on the holder because the ghost and shine objects are switched off
  // until ShowGhost.
  auto& debug = holder.AddComponent<GhostDebugDrawing>();
  debug.ghost = recorder;
  debug.sortingOrder = kGhostOrder + 2;
  ghost.SetActive(false);
  shine.SetActive(false);
  return recorder;
}

}  // namespace game
