/*
 * Runs the engine's frames back to back with one constant step, stopping on a frame count or on
 * unscaled time.
 */
#include "engine/core/headless_driver.h"

#include "engine/core/engine.h"

namespace engine {

void HeadlessDriver::Step(int frames) {
  for (int i = 0; i < frames; ++i) engine->Frame(frameSeconds);
}

void HeadlessDriver::RunSeconds(double seconds) {
  // The tiny allowance keeps rounding in the summed clock from costing one frame too many.
  const double end = engine->clocks.unscaledTime + seconds - 1e-9;
  while (engine->clocks.unscaledTime < end) engine->Frame(frameSeconds);
}

}  // namespace engine
