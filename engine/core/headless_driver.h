#pragma once

namespace engine {

class Engine;

// Advances the engine by exact frame steps with no window, so that a run repeats bit for bit.
class HeadlessDriver {
 public:
  // 60 frames per second unless told otherwise.
  explicit HeadlessDriver(Engine& engine_, double frameSeconds_ = 1.0 / 60.0)
      : engine(&engine_), frameSeconds(frameSeconds_) {}

  void Step(int frames = 1);
  // Runs frames until at least `seconds` of real time have passed.
  void RunSeconds(double seconds);
  // Runs frames until `done` answers true or `maxFrames` have run; true if `done` held.
  template <class F>
  bool RunUntil(F&& done, int maxFrames) {
    for (int i = 0; i < maxFrames; ++i) {
      if (done()) return true;
      Step();
    }
    return done();
  }
  double FrameSeconds() const { return frameSeconds; }

 private:
  Engine* engine;
  double frameSeconds;
};

}  // namespace engine
