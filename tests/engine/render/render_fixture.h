#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/core/debug.h"
#include "engine/render/camera.h"
#include "engine/render/render_system.h"
#include "engine/render/sprite_renderer.h"
#include "tests/support/engine_fixture.h"

namespace testing_support {

// An engine with an offscreen render system and a main camera at the origin. The frame is
// small so tests stay fast: 320 x 180 pixels unless a test asks for more, 20 pixels per world
// unit at that size.
class RenderTest : public EngineTest {
 protected:
  explicit RenderTest(int width = 320, int height = 180)
      : RenderTest(engine::RenderSystemOptions{width, height}) {}
  explicit RenderTest(engine::RenderSystemOptions options)
      : render(engine->AddSystem(std::make_unique<engine::RenderSystem>(options))) {
    engine::SceneObject& cameraObject = engine::SceneObject::Create("Main Camera");
    cameraObject.tag = "MainCamera";
    camera = &cameraObject.AddComponent<engine::Camera>();
    camera->orthographicSize = 4.5f;
    camera->backgroundColor = {0, 0, 0, 1};
  }

  static std::string Fixture(const std::string& file) {
    return std::string(PT_SOURCE_DIR) + "/tests/engine/render/fixtures/" + file;
  }

  // A sprite of one colour, `pixels` square at 20 pixels per unit (one world unit across).
  engine::SpritePtr Solid(std::array<std::uint8_t, 4> rgba, int pixels = 20,
                          const std::string& name = "solid") {
    std::vector<std::uint8_t> data;
    for (int i = 0; i < pixels * pixels; ++i) data.insert(data.end(), rgba.begin(), rgba.end());
    return render.sprites().CreateFromPixels(name, pixels, pixels, data.data(),
                                             static_cast<float>(pixels));
  }

  engine::SpriteRenderer& Place(engine::SpritePtr sprite, engine::Vector2 at,
                                const std::string& name = "sprite") {
    engine::SceneObject& o = engine::SceneObject::Create(name);
    o.transform.SetPosition(at);
    auto& r = o.AddComponent<engine::SpriteRenderer>();
    r.sprite = std::move(sprite);
    return r;
  }

  // Colour at a world point of the last frame, as 0..255 bytes.
  std::array<int, 3> PixelAt(engine::Vector2 world) {
    const engine::Vector2 screen = camera->WorldToScreenPoint(world);
    return PixelAtScreen(static_cast<int>(screen.x), static_cast<int>(screen.y));
  }
  // Screen pixels with the origin at the bottom-left.
  std::array<int, 3> PixelAtScreen(int x, int y) {
    engine::Color c;
    EXPECT_TRUE(render.ReadPixel(x, render.pixelHeight() - 1 - y, c));
    return {static_cast<int>(c.r * 255 + 0.5f), static_cast<int>(c.g * 255 + 0.5f),
            static_cast<int>(c.b * 255 + 0.5f)};
  }

  engine::RenderSystem& render;
  engine::Camera* camera = nullptr;
};

// Whether some captured line of `level` contains `part`.
inline bool Logged(const engine::LogCapture& log, engine::LogLevel level, std::string_view part) {
  for (const auto& line : log.Lines()) {
    if (line.level == level && line.text.find(part) != std::string::npos) return true;
  }
  return false;
}

inline constexpr std::array<int, 3> kRed{255, 0, 0};
inline constexpr std::array<int, 3> kBlue{0, 0, 255};
inline constexpr std::array<int, 3> kBlack{0, 0, 0};

}  // namespace testing_support
