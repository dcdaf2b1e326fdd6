#pragma once

#include <memory>

namespace platform {

// The kinds of haptic pattern a device can play. The numbers are how scenes store them.
enum class HapticKind {
  Selection = 0,
  Success = 1,
  Warning = 2,
  Failure = 3,
  LightImpact = 4,
  MediumImpact = 5,
  HeavyImpact = 6,
  None = 7,
};

// Plays named haptic patterns. A device without patterns plays nothing: callers never get a
// plain buzz in place of a pattern.
class HapticsService {
 public:
  virtual ~HapticsService() = default;
  // Called once before the first Play; may be called again and then does nothing.
  virtual void Initialise() = 0;
  virtual void Play(HapticKind kind) = 0;
};

// The installed haptics service: the desktop one unless a test or a port installs another.
class Haptics {
 public:
  static HapticsService& Current();
  // Takes over `service` and initialises it; nullptr brings back the desktop service.
  static void Install(std::unique_ptr<HapticsService> service);
  static void ResetForTesting();
};

}  // namespace platform
