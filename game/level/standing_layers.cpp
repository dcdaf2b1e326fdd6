#include "game/level/standing_layers.h"

#include "engine/core/scene_object.h"
#include "game/level/level_map.h"

namespace game {
namespace {

// The offer that builds adopt from; offers nest, the innermost answers.
StandingLayers::Offer* current = nullptr;

}  // namespace

bool StandingLayers::Stands(const TileLayer& layer) {
  return !layer.trapdoor;
}

StandingLayers::Offer::Offer(engine::SceneObject* level) : outer(current) {
  current = this;
  StandingLayers* standing = level ? level->GetComponent<StandingLayers>() : nullptr;
  if (!standing) return;
  map = standing->map;
  layers = std::move(standing->layers);
  standing->layers.clear();
  // Out of the level, so tearing it down leaves them; their local places stay as built.
  for (auto& [index, layer] : layers) {
    if (layer) layer->SetParent(nullptr, false);
  }
}

StandingLayers::Offer::~Offer() {
  current = outer;
  for (auto& [index, layer] : layers) {
    if (layer) engine::SceneObject::DestroyImmediate(layer.get());
  }
}

engine::SceneObject* StandingLayers::Adopt(const LevelMap& map, std::size_t index,
                                           engine::SceneObject& root) {
  if (!current || current->map != &map) return nullptr;
  for (auto& [offered, layer] : current->layers) {
    if (offered != index || !layer) continue;
    engine::SceneObject* adopted = layer.get();
    layer = {};
    adopted->SetParent(&root, false);
    return adopted;
  }
  return nullptr;
}

void StandingLayers::Record(const LevelMap& builtFrom, std::size_t index,
                            engine::SceneObject& layer) {
  map = &builtFrom;
  layers.emplace_back(index, &layer);
}

}  // namespace game
