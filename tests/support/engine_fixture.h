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

  std::unique_ptr<engine::Engine> engine;
  engine::HeadlessDriver driver;
};

}  // namespace testing_support
