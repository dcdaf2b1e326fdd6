// Frame render time of a busy level-sized scene in the offscreen renderer at 1280 x 720: 300
// sprites (SVG art, several textures interleaved by sorting order) and 200 particles.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "bench/bench_check.h"
#include "engine/core/engine.h"
#include "engine/core/random.h"
#include "engine/core/scene_object.h"
#include "engine/particles/particle_system.h"
#include "engine/render/box_blur.h"
#include "engine/render/camera.h"
#include "engine/render/render_system.h"
#include "engine/render/sprite_renderer.h"

namespace {

std::string Art(const char* file) {
  return std::string(PT_SOURCE_DIR) + "/tests/engine/render/fixtures/" + file;
}

// Members initialise in declaration order, so the engine exists before the render system is added
// to it, and both are ready when the constructor body creates objects and loads sprites through
// them.
struct BusyScene {
  engine::Engine engine;
  engine::RenderSystem& render = engine.AddSystem(std::make_unique<engine::RenderSystem>());
  engine::Camera* camera = nullptr;

  BusyScene() {
    // A fixed seed gives the scattered sprites the same positions on every run, so timings stay
    // comparable.
    engine::Random::InitState(3);
    auto& cameraObject = engine::SceneObject::Create("Main Camera");
    cameraObject.tag = "MainCamera";
    camera = &cameraObject.AddComponent<engine::Camera>();
    const char* files[] = {"coin.svg", "bush.svg", "pebble_0.svg", "ground.svg", "cloud.svg"};
    for (int i = 0; i < 300; ++i) {
      auto& o = engine::SceneObject::Create("sprite");
      o.transform.SetPosition(
          {engine::Random::Range(-12.5f, 12.5f), engine::Random::Range(-7.0f, 7.0f)});
      auto& r = o.AddComponent<engine::SpriteRenderer>();
      r.sprite = render.sprites().Load(Art(files[i % 5]));
      // Five textures against seven orders share no factor, so each order mixes textures: sprites
      // 0, 7 and 14 all get order 0 but use files 0, 2 and 4.
      r.sortingOrder = i % 7;
    }
    auto& fx = engine::SceneObject::Create("sparks");
    auto& ps = fx.AddComponent<engine::ParticleSystem>();
    // With no emission over time, the particles come from the single Emit call, and a lifetime of
    // 1000 far outlasts the 0.8 simulated below.
    ps.rateOverTime = 0;
    ps.startLifetime = 1000;
    ps.startSpeed = {0, 6};
    ps.startSize = {0.2f, 0.5f};
    ps.sprites = {render.sprites().Load(Art("spark.svg"))};
    ps.Emit(200);
    ps.Simulate(0.8f);
    ps.Stop();
  }
};

void BM_RenderFrame(benchmark::State& state) {
  BusyScene scene;
  if (state.range(0) != 0) scene.camera->gameObject().AddComponent<engine::BoxBlur>();
  // This untimed frame fills the counts checked next and keeps first-frame work out of the
  // timings.
  scene.render.Render();
  if (scene.render.lastRendererCount() < 300 || scene.render.lastDrawCalls() < 300) {
    bench_support::Fail(
        state,
        "the busy scene drew " + std::to_string(scene.render.lastDrawCalls()) + " of its sprites");
    return;
  }
  // Nothing steps the engine between iterations, so every timed frame draws the same scene.
  for (auto _ : state) scene.render.Render();
  // Both counters describe the last frame alone, not a sum over iterations.
  state.counters["renderers"] = static_cast<double>(scene.render.lastRendererCount());
  state.counters["drawCalls"] = static_cast<double>(scene.render.lastDrawCalls());
}
BENCHMARK(BM_RenderFrame)->Arg(0)->ArgName("blur")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RenderFrame)->Arg(1)->ArgName("blur")->Unit(benchmark::kMillisecond);

}  // namespace
