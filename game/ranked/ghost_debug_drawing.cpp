#include "game/ranked/ghost_debug_drawing.h"

#include <SDL.h>

#include "engine/render/render_context.h"
#include "game/ranked/player_ghost.h"

namespace game {
namespace {

constexpr float kCross = 1.0f;  // world units each way from the oldest sample
constexpr float kTick = 0.15f;

void Cross(engine::RenderContext& context, engine::Vector2 at, float half) {
  const engine::Vector2 left = context.WorldToPixel({at.x - half, at.y});
  const engine::Vector2 right = context.WorldToPixel({at.x + half, at.y});
  const engine::Vector2 top = context.WorldToPixel({at.x, at.y + half});
  const engine::Vector2 bottom = context.WorldToPixel({at.x, at.y - half});
  SDL_RenderDrawLineF(context.renderer, left.x, left.y, right.x, right.y);
  SDL_RenderDrawLineF(context.renderer, top.x, top.y, bottom.x, bottom.y);
}

}  // namespace

void GhostDebugDrawing::Draw(engine::RenderContext& context) {
  const PlayerGhost* recorder = ghost.get();
  if (!recorder || !recorder->drawDebugGhost || recorder->Pos.empty()) return;
  // The sprites drawn so far are still batched: send them first, or they would cover the lines.
  context.Flush();
  SDL_SetRenderDrawColor(context.renderer, 255, 255, 255, 255);
  bool oldest = true;
  for (const PlayerRestoreInformation& sample : recorder->Pos) {
    Cross(context, sample.position, oldest ? kCross : kTick);
    oldest = false;
  }
}

}  // namespace game
