#pragma once

#include <atomic>
#include <future>
#include <memory>
#include <string>

#include "platform/user_reporting/user_reporting_service.h"

namespace platform {

// Reports as JSON over an HTTPS POST to "reportsEndpoint" of the online settings file (https,
// http only to loopback), on a worker thread; a report that cannot be sent (no
// endpoint, no answer, an error status) is written to <data folder>/reports instead. The
// screenshot is a picture of the frame after the report was asked for.
class DesktopUserReportingService : public UserReportingService {
 public:
  // Without a settings path: the online settings file (--cloud FILE, or cloud.json).
  explicit DesktopUserReportingService(std::string settingsPath = "");
  ~DesktopUserReportingService() override;

  void AddDeviceMetadata(const std::string& name, const std::string& value) override;
  void CreateReport(std::function<void(UserReport)> created) override;
  void SendReport(UserReport report, std::function<void(ReportOutcome)> done) override;
  void Update() override;

  // The report's JSON as it is posted and kept.
  static std::string ReportJson(const UserReport& report);

 private:
  std::string settingsPath;
  NamedValues metadata;
  std::function<void(UserReport)> pendingCreate;
  std::string pendingShot;
  int createWaitFrames = 0;
  std::future<ReportOutcome> sending;
  std::function<void(ReportOutcome)> sendDone;
  std::atomic<bool> cancel{false};
};

}  // namespace platform
