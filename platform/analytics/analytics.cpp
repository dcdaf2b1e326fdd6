/*
 * Keeps one analytics service for the process and, while none is installed, gives callers one that
 * ignores every event, so they can send without checking first.
 */
#include "platform/analytics/analytics_service.h"

namespace platform {
namespace {

class DroppingService : public AnalyticsService {
 public:
  void CustomEvent(const std::string&, const AnalyticsParameters&) override {}
  void LevelStart(const std::string&, const AnalyticsParameters&) override {}
  void LevelComplete(const std::string&, const AnalyticsParameters&) override {}
  void LevelFail(const std::string&, const AnalyticsParameters&) override {}
  void TutorialComplete(const AnalyticsParameters&) override {}
};

std::unique_ptr<AnalyticsService>& Installed() {
  static std::unique_ptr<AnalyticsService> service;
  return service;
}

}  // namespace

AnalyticsService& Analytics::Current() {
  static DroppingService dropping;
  return Installed() ? *Installed() : static_cast<AnalyticsService&>(dropping);
}

// The service installed before is destroyed here, so a reference taken from Current() must not be
// kept across the call. Passing null brings the dropping service back.
void Analytics::Install(std::unique_ptr<AnalyticsService> service) {
  Installed() = std::move(service);
}

bool Analytics::IsInstalled() { return Installed() != nullptr; }

void Analytics::ResetForTesting() { Installed().reset(); }

}  // namespace platform
