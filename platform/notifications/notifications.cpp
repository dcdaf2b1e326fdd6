/*
 * Holds the one installed notification service and builds the desktop one on first use, with its
 * file in the persistent data folder. Installing does not call Initialize, so the channels must be
 * set up separately.
 */
#include <memory>

#include "engine/core/application.h"
#include "platform/notifications/desktop_notification_service.h"
#include "platform/notifications/notification_service.h"
#include "platform/notifications/session_bus_notifier.h"

namespace platform {
namespace {

std::unique_ptr<NotificationService>& Installed() {
  static std::unique_ptr<NotificationService> service;
  return service;
}

}  // namespace

NotificationService& Notifications::Current() {
  if (!Installed()) Install(nullptr);
  return *Installed();
}

void Notifications::Install(std::unique_ptr<NotificationService> service) {
  if (!service) {
    service = std::make_unique<DesktopNotificationService>(
        engine::Application::PersistentDataPath() + "/" + DesktopNotificationService::FileName,
        std::make_unique<SessionBusNotifier>());
  }
  // Destroys the previous service, which ends any reference Current() gave out.
  Installed() = std::move(service);
}

void Notifications::ResetForTesting() {
  Installed().reset();
}

}  // namespace platform
