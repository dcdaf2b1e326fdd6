/*
 * Draws a ghost's recorded samples as debug crosses and reads pixels back from the rendered frame
 * to see whether they are there. The fixture sets up a camera with a dark background and a ghost
 * with three samples; the test compares brightness at chosen world points with the drawing
 * switched off and on.
 */
#include "game/ranked/ghost_debug_drawing.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/core/scene_object.h"
#include "engine/render/camera.h"
#include "engine/render/render_system.h"
#include "game/ranked/player_ghost.h"
#include "tests/support/game_fixture.h"

namespace {

using engine::SceneObject;

// A ghost's record of three samples over a dark, empty view.
class GhostDebugDrawingTest : public testing_support::GameTest {
 protected:
  GhostDebugDrawingTest() {
    engine::RenderSystemOptions screen;
    // Frames are rendered on request by DrawNow, so each reading shows the state at that moment.
    screen.drawEveryFrame = false;
    render = &engine->AddSystem(std::make_unique<engine::RenderSystem>(screen));
    SceneObject& camera = SceneObject::Create("Main Camera");
    camera.tag = "MainCamera";
    // The mean of these channels is about 0.13, well under the 0.3 that the test takes as dark.
    camera.AddComponent<engine::Camera>().backgroundColor = {0.1f, 0.1f, 0.2f, 1};
    SceneObject& holder = SceneObject::Create("GhostHolder");
    ghost = &holder.AddComponent<game::PlayerGhost>();
    // The first entry is the oldest sample, so the cross under test is centred at x -3, height 1.
    for (float x : {-3.0f, 0.0f, 2.0f}) ghost->Pos.push_back({{x, 1}, {}, 8, 1, 0});
    holder.AddComponent<game::GhostDebugDrawing>().ghost = *ghost;
  }
  // How white the frame is a world point away from the middle of the view.
  float Brightness(engine::Vector2 world) {
    render->DrawNow();
    // Pixels per world unit for a view 14.4 units high: a frame of 1440 pixels gives 100.
    const float unit = render->pixelHeight() / (2 * 7.2f);
    engine::Color c;
    // Pixel rows count downwards while world height counts upwards, hence the minus for y.
    EXPECT_TRUE(render->ReadPixel(static_cast<int>(render->pixelWidth() / 2 + world.x * unit),
                                  static_cast<int>(render->pixelHeight() / 2 - world.y * unit), c));
    return (c.r + c.g + c.b) / 3;
  }

  engine::RenderSystem* render = nullptr;
  game::PlayerGhost* ghost = nullptr;
};

TEST_F(GhostDebugDrawingTest, TheOldestSampleGetsAWhiteCrossOnlyWhileSwitchedOn) {
  EXPECT_FALSE(ghost->drawDebugGhost) << "a development view, off unless asked for";
  EXPECT_LT(Brightness({-3, 1}), 0.3f);
  ghost->drawDebugGhost = true;
  // The cross reaches a unit each way from the oldest sample.
  for (const engine::Vector2 at :
       {engine::Vector2{-3, 1}, {-3.9f, 1}, {-2.1f, 1}, {-3, 1.9f}, {-3, 0.1f}}) {
    EXPECT_GT(Brightness(at), 0.9f) << at.x << ", " << at.y;
  }
  EXPECT_GT(Brightness({2, 1}), 0.9f) << "the younger samples are marked too";
  // Half a unit off both arms of the cross, which shows that lines are drawn and not a filled
  // area.
  EXPECT_LT(Brightness({-2.5f, 1.5f}), 0.3f) << "beside the lines";
}

}  // namespace
