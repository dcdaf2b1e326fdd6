#include "game/player/sprite_swapper.h"

#include <regex>

namespace game {

std::optional<int> SpriteSwapper::FrameNumber(const std::string& spriteName) {
  static const std::regex trailingDigits("\\d+$");
  std::smatch match;
  if (!std::regex_search(spriteName, match, trailingDigits)) return std::nullopt;
  // Longer digit runs than an int holds are content errors; treat them as no number.
  if (match.str().size() > 9) return std::nullopt;
  return std::stoi(match.str());
}

void SpriteSwapper::Swap() {
  const engine::SpriteRenderer* from = source ? source.get() : spriteRenderer.get();
  if (ani.sprites.empty() || !spriteRenderer || !from || !from->sprite) return;
  const auto n = FrameNumber(from->sprite->name);
  // A frame the look does not supply keeps the reference frame instead of going blank.
  if (!n || *n >= static_cast<int>(ani.sprites.size()) || !ani.sprites[*n]) return;
  spriteRenderer->sprite = ani.sprites[*n];
}

}  // namespace game
