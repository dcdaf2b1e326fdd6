#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/debug.h"
#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "engine/input/replay.h"
#include "engine/physics/physics_system.h"
#include "engine/render/camera.h"
#include "game/player/player.h"
#include "tools/level_solver/level_files.h"
#include "tools/level_solver/level_session.h"

namespace {

namespace fs = std::filesystem;

constexpr int kFrames = 60 * 9;  // the countdown and six seconds of running and jumping

std::string ReadAll(const fs::path& file) {
  std::ifstream in(file);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

struct Drawn {
  std::vector<float> camera;     // the view's x, frame by frame
  std::vector<float> character;  // where the character is drawn
};

// W1R1L1 played through its replay, with every frame drawn or with none; the trace of each run.
Drawn PlayFirstLevel(bool drawEveryFrame, const fs::path& trace) {
  engine::ReplayReadResult replay =
      engine::ReadReplay(std::string(PT_SOURCE_DIR) + "/assets/levels/w1/replays/W1R1L1.easy.json");
  EXPECT_TRUE(replay.ok) << replay.error;
  level_tools::LevelSession session(
      {"W1R1L1", "easy", replay.replay.taps, drawEveryFrame, trace.string()});
  EXPECT_EQ(session.Error(), "");
  Drawn drawn;
  for (int frame = 0; frame < kFrames; ++frame) {
    session.Frames(1);
    const engine::Camera* camera = engine::Camera::main();
    const game::Player* player = session.Player();
    // A frame on which the game stands still (a tutorial waiting for its tap) shows none.
    if (!drawEveryFrame || !camera || !player || !session.Released()) continue;
    if (engine::Time::deltaTime() == 0) continue;
    drawn.camera.push_back(camera->transform().position().x);
    drawn.character.push_back(engine::PhysicsSystem::DrawnPosition(player->transform()).x);
  }
  return drawn;
}

// Frames that show no movement between two that do: at 50 physics steps drawn at 60 frames a
// second, one frame in six when bodies are drawn where the last step left them.
int StillFrames(const std::vector<float>& xs) {
  int still = 0;
  for (std::size_t i = 2; i < xs.size(); ++i) {
    const float before = std::fabs(xs[i - 1] - xs[i - 2]);
    const float now = std::fabs(xs[i] - xs[i - 1]);
    if (before > 0.03f && now < 1e-5f && i + 1 < xs.size() && std::fabs(xs[i + 1] - xs[i]) > 0.03f)
      ++still;
  }
  return still;
}

TEST(DrawnMotion, DrawingBetweenStepsMovesTheViewEvenlyAndLeavesThePlayAsItWas) {
  engine::LogCapture log;
  const fs::path folder = fs::temp_directory_path() / ("pt-drawn-" + std::to_string(getpid()));
  fs::create_directories(folder);
  PlayFirstLevel(false, folder / "undrawn.jsonl");
  const Drawn drawn = PlayFirstLevel(true, folder / "drawn.jsonl");
  const std::string undrawnTrace = ReadAll(folder / "undrawn.jsonl");
  const std::string drawnTrace = ReadAll(folder / "drawn.jsonl");
  fs::remove_all(folder);

  EXPECT_GT(undrawnTrace.size(), 10000u);
  EXPECT_TRUE(undrawnTrace == drawnTrace) << "drawing every frame changed the run";
  ASSERT_GT(drawn.camera.size(), 300u);
  EXPECT_EQ(StillFrames(drawn.character), 0) << "the character is drawn standing still";
  EXPECT_EQ(StillFrames(drawn.camera), 0) << "the view stands still on some frames";
}

}  // namespace
