#pragma once

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace platform {

using NamedValues = std::vector<std::pair<std::string, std::string>>;

// One report from the player to the game's operators.
struct UserReport {
  std::string summary;
  NamedValues dimensions;
  NamedValues deviceMetadata;
  // A PNG of the screen when the report was made; empty when none could be taken.
  std::string screenshotPath;
};

// How a send ended: `sent` when the operators have it; otherwise `keptAt` names where the
// report was kept instead (empty when even that failed).
struct ReportOutcome {
  bool sent = false;
  std::string keptAt;
};

// Collects reports from players for the game's operators. Every answer arrives on the main
// thread from Update, which the caller pumps every frame while a report is under way.
class UserReportingService {
 public:
  virtual ~UserReportingService() = default;
  virtual void AddDeviceMetadata(const std::string& name, const std::string& value) = 0;
  virtual void CreateReport(std::function<void(UserReport)> created) = 0;
  virtual void SendReport(UserReport report, std::function<void(ReportOutcome)> done) = 0;
  virtual void Update() = 0;
};

// The installed reporting service: the desktop one unless a test or a port installs another.
class UserReporting {
 public:
  static UserReportingService& Current();
  // Takes over `service`; nullptr brings back the desktop service.
  static void Install(std::unique_ptr<UserReportingService> service);
  static void ResetForTesting();
};

}  // namespace platform
