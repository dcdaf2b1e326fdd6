#pragma once

#include <memory>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace platform {

using AnalyticsValue = std::variant<bool, int, long long, double, std::string>;
// Parameters in the order the sender lists them.
using AnalyticsParameters = std::vector<std::pair<std::string, AnalyticsValue>>;

// The analytics service: custom events plus the standard level and tutorial events.
class AnalyticsService {
 public:
  virtual ~AnalyticsService() = default;
  virtual void CustomEvent(const std::string& name, const AnalyticsParameters& parameters) = 0;
  virtual void LevelStart(const std::string& levelName, const AnalyticsParameters& parameters) = 0;
  virtual void LevelComplete(const std::string& levelName,
                             const AnalyticsParameters& parameters) = 0;
  virtual void LevelFail(const std::string& levelName, const AnalyticsParameters& parameters) = 0;
  virtual void TutorialComplete(const AnalyticsParameters& parameters) = 0;
};

// The installed service. Until one is installed (the game does so only after consent) every
// event is dropped.
class Analytics {
 public:
  static AnalyticsService& Current();
  static void Install(std::unique_ptr<AnalyticsService> service);
  static bool IsInstalled();
  static void ResetForTesting();
};

}  // namespace platform
