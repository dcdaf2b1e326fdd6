/*
 * Holds the installed service in a function-local static and builds the desktop one when Current
 * finds the slot empty. A reference from Current lasts until Install or Remove, which destroy the
 * service behind it.
 */
#include <memory>

#include "platform/remote_settings/desktop_remote_settings.h"
#include "platform/remote_settings/remote_settings_service.h"

namespace platform {
namespace {

std::unique_ptr<RemoteSettingsService>& Installed() {
  static std::unique_ptr<RemoteSettingsService> service;
  return service;
}

}  // namespace

RemoteSettingsService& RemoteSettings::Current() {
  if (!Installed()) Installed() = std::make_unique<DesktopRemoteSettings>();
  return *Installed();
}

void RemoteSettings::Install(std::unique_ptr<RemoteSettingsService> service) {
  Installed() = std::move(service);
}

void RemoteSettings::Remove() {
  Installed().reset();
}

}  // namespace platform
