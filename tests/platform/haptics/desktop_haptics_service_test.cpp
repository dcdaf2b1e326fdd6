#include <gtest/gtest.h>

#include "platform/haptics/desktop_haptics_service.h"
#include "platform/haptics/haptics_service.h"

namespace {

using platform::DesktopHapticsService;
using platform::HapticKind;

// Stronger kinds rumble harder; "none" does not rumble at all.
TEST(DesktopHapticsServiceTest, RumblesGrowWithTheKindAndNoneIsStill) {
  EXPECT_EQ(DesktopHapticsService::RumbleFor(HapticKind::None).milliseconds, 0u);
  auto strength = [](HapticKind kind) {
    auto r = DesktopHapticsService::RumbleFor(kind);
    return (r.lowFrequency + r.highFrequency) * r.milliseconds;
  };
  EXPECT_LT(strength(HapticKind::Selection), strength(HapticKind::LightImpact));
  EXPECT_LT(strength(HapticKind::LightImpact), strength(HapticKind::MediumImpact));
  EXPECT_LT(strength(HapticKind::MediumImpact), strength(HapticKind::HeavyImpact));
  EXPECT_LT(strength(HapticKind::Warning), strength(HapticKind::Failure));
}

// Without SDL's controller support (tests, headless runs) every kind plays nothing and fails
// nowhere.
TEST(DesktopHapticsServiceTest, WithoutAGamepadNothingHappens) {
  platform::Haptics::ResetForTesting();
  for (int kind = 0; kind <= 7; ++kind) {
    platform::Haptics::Current().Play(static_cast<HapticKind>(kind));
  }
  platform::Haptics::ResetForTesting();
}

}  // namespace
