#include "engine/render/renderer.h"

#include <atomic>

#include "engine/core/engine.h"
#include "engine/render/render_system.h"

namespace engine {
namespace {
// Only the relative order matters, so one counter for the whole process is enough.
std::atomic<std::uint64_t> nextSequence{1};
}  // namespace

Renderer::Renderer() : sequence(nextSequence++) {}

void Renderer::Awake() {
  if (auto* system = Engine::Current().GetSystem<RenderSystem>()) system->RegisterRenderer(this);
}

void Renderer::OnDestroy() {
  if (auto* system = Engine::Current().GetSystem<RenderSystem>()) system->UnregisterRenderer(this);
}

}  // namespace engine
