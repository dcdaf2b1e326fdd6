#include "game/player/sprite_swapper.h"


namespace game {

std::optional<int> SpriteSwapper::FrameNumber(const std::string& spriteName) {
  // Runs for every frame of every look: a scan of the trailing digits, not a regex.
  std::size_t start = spriteName.size();
  while (start > 0 && spriteName[start - 1] >= '0' && spriteName[start - 1] <= '9') --start;
  const std::size_t digits = spriteName.size() - start;
  // Longer digit runs than an int holds are content errors; treat them as no number.
  if (digits == 0 || digits > 9) return std::nullopt;
  int number = 0;
  for (std::size_t i = start; i < spriteName.size(); ++i) number = number * 10 + (spriteName[i] - '0');
  return number;
}

void SpriteSwapper::Swap() {
  const engine::SpriteRenderer* from = source ? source.get() : spriteRenderer.get();
  if (ani.sprites.empty() || !spriteRenderer || !from || !from->sprite) return;
  const auto n = FrameNumber(from->sprite->name);
  // A frame the look does not supply keeps the reference frame instead of going blank.
  if (!n || *n >= static_cast<int>(ani.sprites.size()) || !ani.sprites[*n]) return;
  if (spriteRenderer->sprite != ani.sprites[*n]) spriteRenderer->sprite = ani.sprites[*n];
}

}  // namespace game
