#pragma once

#include <string>

#include "platform/analytics/analytics_service.h"

namespace platform {

// Desktop analytics: each event is appended as one JSON line to a file (analytics.jsonl in the
// data folder), e.g. {"event":"level_start","level_name":"W1R1L1","parameters":{"mode":"easy"}}.
class FileAnalyticsService : public AnalyticsService {
 public:
  explicit FileAnalyticsService(std::string path_) : path(std::move(path_)) {}

  void CustomEvent(const std::string& name, const AnalyticsParameters& parameters) override;
  void LevelStart(const std::string& levelName, const AnalyticsParameters& parameters) override;
  void LevelComplete(const std::string& levelName, const AnalyticsParameters& parameters) override;
  void LevelFail(const std::string& levelName, const AnalyticsParameters& parameters) override;
  void TutorialComplete(const AnalyticsParameters& parameters) override;

 private:
  void Append(const std::string& event, const std::string* levelName,
              const AnalyticsParameters& parameters);
  std::string path;
};

}  // namespace platform
