#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "engine/core/engine.h"
#include "engine/core/headless_driver.h"
#include "engine/core/scene_object.h"
#include "engine/core/time.h"

namespace testing_support {

// A fresh engine per test, driven headless at 60 frames per second of real time.
class EngineTest : public ::testing::Test {
 protected:
  EngineTest() : engine(std::make_unique<engine::Engine>()), driver(*engine) {}

  void Frames(int n) { driver.Step(n); }

  // Tearing down still calls hooks (OnDisable, contact exits, end-of-edit events) that may write
  // into the derived fixture's members; TearDown runs while those members still exist.
  void TearDown() override { engine.reset(); }

  std::unique_ptr<engine::Engine> engine;
  engine::HeadlessDriver driver;
};

}  // namespace testing_support
