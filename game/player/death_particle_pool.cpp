/*
 * Spends a burst's pieces one by one, making new ones until the limit flag is set and reusing old
 * ones from then on. The front of the queue is the oldest piece, and pieces go in at the back,
 * which keeps that order. Clearing hides the pieces but leaves them queued for the next burst.
 */
#include "game/player/death_particle_pool.h"

#include "engine/core/random.h"

namespace game {

void DeathParticlePool::SpawnParticlesFromPool() {
  if (particleAmount <= 0 || !player) return;
  for (int i = 0; i < particleAmount; ++i) {
    const float angle = static_cast<float>(engine::Random::Range(0, 360));
    const engine::Vector3 at = player->transform.position();
    // Checked per piece, since one burst can reach the limit partway and relaunch for the rest.
    if (limitReached) {
      Relaunch(at, angle);
    } else {
      Create(at, angle);
    }
  }
}

void DeathParticlePool::Relaunch(engine::Vector3 at, float angle) {
  // Pieces destroyed behind the pool's back (a scene unload) are dropped rather than reused.
  while (!pool.empty() && !pool.front()) pool.pop_front();
  if (pool.empty()) return;
  engine::Ref<DeathParticle> piece = pool.front();
  pool.pop_front();
  engine::SceneObject& o = piece->gameObject();
  o.SetActive(true);
  o.transform.SetPosition(at);
  o.transform.SetRotation(angle);
  piece->Init();
  pool.push_back(piece);
}

void DeathParticlePool::Create(engine::Vector3 at, float angle) {
  if (!deathParticle) return;
  engine::SceneObject& o = deathParticle.Instantiate(at, &gameObject());
  o.transform.SetRotation(angle);
  pool.emplace_back(o.GetComponent<DeathParticle>());
  // With poolSize 100 the 101st piece sets the flag.
  if (static_cast<int>(pool.size()) > poolSize) limitReached = true;
}

void DeathParticlePool::Clear() {
  for (const auto& piece : pool) {
    if (piece) piece->gameObject().SetActive(false);
  }
  DeathParticle::orderInLayerCounter = DeathParticle::kFirstOrder;
}

}  // namespace game
