#pragma once

#include <deque>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/template.h"
#include "game/player/death_particle.h"

namespace game {

// Bursts the character into pieces where it died. Pieces are pooled: at most poolSize + 1 are
// ever made; once that many exist, bursts relaunch the oldest instead of making new ones.
class DeathParticlePool : public engine::Component {
 public:
  engine::Ref<engine::SceneObject> player;  // where bursts start
  engine::Template deathParticle;           // one piece
  int poolSize = 100;
  int particleAmount = 50;  // pieces per burst
  bool limitReached = false;
  std::deque<engine::Ref<DeathParticle>> pool;  // oldest first

  void SpawnParticlesFromPool();
  void Clear();

 private:
  void Relaunch(engine::Vector3 at, float angle);
  void Create(engine::Vector3 at, float angle);
};

}  // namespace game
