/*
 * Picks a cobweb's look and quarter turn once at start, then shows the torn sprite of that same
 * look on each trigger contact.
 */
#include "game/elements/decor/cow_weeb.h"

#include "engine/core/random.h"
#include "engine/core/scene_object.h"

namespace game {

namespace {

// An index outside the list gives null, which leaves the renderer without a sprite.
engine::SpritePtr At(const std::vector<engine::SpritePtr>& sprites, int index) {
  return index >= 0 && index < static_cast<int>(sprites.size()) ? sprites[index] : nullptr;
}

}  // namespace

void CowWeeb::Start() {
  cobwebIndex = engine::Random::Range(0, 4);
  cobwebRotIndex = engine::Random::Range(0, 4);
  if (spriteRenderer) spriteRenderer->sprite = At(cobweb, cobwebIndex);
  // The roll is 0 to 3, so a 3 adds 270 degrees to the placed rotation.
  transform().SetLocalRotation(transform().localRotation() + cobwebRotIndex * 90.0f);
}

void CowWeeb::OnTriggerEnter2D(engine::Collider2D& /*other*/) {
  setDestroyedWeeb();
  onTrigger.Invoke();
}

void CowWeeb::setDestroyedWeeb() {
  if (spriteRenderer) spriteRenderer->sprite = At(cobwebRipped, cobwebIndex);
}

}  // namespace game
