/*
 * Keeps one process-wide reporting service, created when Current first finds none, so a reset only
 * clears it until the next use.
 */
#include <memory>

#include "platform/user_reporting/desktop_user_reporting_service.h"
#include "platform/user_reporting/user_reporting_service.h"

namespace platform {
namespace {

std::unique_ptr<UserReportingService>& Installed() {
  static std::unique_ptr<UserReportingService> service;
  return service;
}

}  // namespace

UserReportingService& UserReporting::Current() {
  if (!Installed()) Install(nullptr);
  return *Installed();
}

void UserReporting::Install(std::unique_ptr<UserReportingService> service) {
  if (!service) service = std::make_unique<DesktopUserReportingService>();
  // Any previous service is destroyed here, so references Current gave out earlier end with it.
  Installed() = std::move(service);
}

void UserReporting::ResetForTesting() {
  Installed().reset();
}

}  // namespace platform
