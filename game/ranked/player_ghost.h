#pragma once

#include <deque>
#include <utility>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/render/sprite_renderer.h"
#include "game/elements/modifiers/collectable.h"
#include "game/player/i_player_ghost.h"
#include "game/player/player_restore_information.h"

namespace game {

class Player;

// A rolling record of where the character last stood safely on the ground, for the revive after
// a death: the ghost shows the oldest kept sample (about `delay` seconds back), a shine travels
// from the dead character to it while the offer stands, and a revive puts the character back
// there, undoing the pick-ups taken since.
class PlayerGhost : public engine::Component, public IPlayerGhost, public ICollectableKeeper {
 public:
  engine::Ref<Player> player;
  // Hidden except while a revive is offered. Ghost and shine share one parent, so that the
  // shine's travel is a blend between their local positions.
  engine::Ref<engine::SceneObject> ghost;
  engine::Ref<engine::SceneObject> ghostShine;
  // The ghost figure's picture: the character's own frame at the moment of death, faded.
  engine::Ref<engine::SpriteRenderer> ghostFigure;
  std::deque<PlayerRestoreInformation> Pos;
  std::deque<std::pair<float, engine::Ref<Collectable>>> Collected;
  float delay = 1;
  float ShineMoveDuration = 0;
  float ShineMoveTimePassed = 0;
  bool DoMoveGhost = false;
  bool IsGhostAviable = true;
  // Development view: draws the record over the level (GhostDebugDrawing). Off unless the run
  // was started with --debug, which sets the default for every ghost made after it.
  bool drawDebugGhost = false;
  static inline bool drawDebugGhostByDefault = false;

  void ShowGhost(float duration);
  float GetGhostTime() const;
  void GhostRespawn();
  void SetLastGhostSpawn();

  void Reset() override;
  engine::SceneObject* Ghost() override { return ghost.get(); }
  engine::SceneObject* GhostShine() override { return ghostShine.get(); }
  void DestroyLater(Collectable& c, float time) override;

 protected:
  void FixedUpdate() override;
  void LateUpdate() override;

 private:
  void Record();
};

// Builds the ghost figure and its shine under the character `root` and wires a PlayerGhost to
// them and to the character.
PlayerGhost& AddPlayerGhost(engine::SceneObject& root, Player& player);

}  // namespace game
