#include "engine/render/screen_transition.h"

#include "engine/render/render_context.h"

namespace engine {

void ScreenTransition::SetFloat(const std::string& property, float value) {
  floats[property] = property == "_Cutoff" ? Mathf::Clamp01(value) : value;
}

float ScreenTransition::GetFloat(const std::string& property) const {
  auto it = floats.find(property);
  return it == floats.end() ? 0.0f : it->second;
}

// The sweep runs along d = (u + v) / 2; the edge band ends at d1 and is solid before d0, and
// both move from just before the first corner (cutoff 0) to the far corner (cutoff 1).
float ScreenTransition::CoverAt(float u, float v) const {
  const float e = std::max(softness, 1e-3f);
  const float d1 = cutoff() * (1 + e);
  return Mathf::Clamp01((d1 - (u + v) * 0.5f) / e);
}

void ScreenTransition::Apply(SDL_Renderer* renderer, SDL_Texture*, int width, int height) {
  const float e = std::max(softness, 1e-3f);
  const float d1 = cutoff() * (1 + e);
  const float d0 = d1 - e;
  const SDL_Color solid = ToSdlColor(color);
  SDL_Color clear = solid;
  clear.a = 0;
  int textureWidth = 1, textureHeight = 1;
  if (texture && texture->texture) {
    SDL_QueryTexture(texture->texture, nullptr, nullptr, &textureWidth, &textureHeight);
  }
  // A point on the line of constant d, `t` along it; t in [-1, 2] spans the whole frame.
  auto vertex = [&](float d, float t, SDL_Color c) {
    const float u = 2 * d - t, v = t;
    SDL_FPoint uv{0, 0};
    if (texture && texture->texture) {
      uv = {(texture->x + u * texture->width) / textureWidth,
            (texture->y + (1 - v) * texture->height) / textureHeight};
    }
    return SDL_Vertex{{u * width, (1 - v) * height}, c, uv};
  };
  const SDL_Vertex quad[8] = {vertex(-2, -1, solid), vertex(-2, 2, solid), vertex(d0, 2, solid),
                              vertex(d0, -1, solid), vertex(d1, 2, clear), vertex(d1, -1, clear)};
  const int indices[12] = {0, 1, 2, 0, 2, 3, 3, 2, 4, 3, 4, 5};
  SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
  SDL_RenderGeometry(renderer, texture ? texture->texture : nullptr, quad, 6, indices, 12);
}

}  // namespace engine
