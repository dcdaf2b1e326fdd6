#include <gtest/gtest.h>

#include <string>

#include "engine/window/window.h"

namespace {

// The names Mesa and the hardware drivers give their GL renderer: only the ones that rasterise
// on the CPU hand the window to SDL's software renderer.
TEST(RendererChoiceTest, OnlyAGlThatRasterisesOnTheCpuCountsAsSoftware) {
  const std::pair<std::string, bool> cases[] = {
      {"llvmpipe (LLVM 15.0.6, 256 bits)", true},
      {"softpipe", true},
      {"Mesa DRI Intel(R) 965G (swrast)", true},
      {"Software Rasterizer", true},
      {"LLVMPIPE", true},
      {"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", false},
      {"AMD Radeon RX 6600 (navi23, LLVM 15.0.6, DRM 3.49, 6.1.0)", false},
      {"NVIDIA GeForce GTX 1060 6GB/PCIe/SSE2", false},
      {"", false},
  };
  for (const auto& [name, software] : cases) {
    EXPECT_EQ(engine::Window::IsSoftwareRasteriser(name), software) << name;
  }
}

}  // namespace
