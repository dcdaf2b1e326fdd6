/*
 * Keeps the installed sharing service in a function-local static. Install never leaves it empty,
 * as nullptr builds the desktop service on the spot; after ResetForTesting the next Current does
 * so.
 */
#include <memory>

#include "platform/sharing/desktop_sharing_service.h"
#include "platform/sharing/sharing_service.h"

namespace platform {
namespace {

std::unique_ptr<SharingService>& Installed() {
  static std::unique_ptr<SharingService> service;
  return service;
}

}  // namespace

SharingService& Sharing::Current() {
  if (!Installed()) Install(nullptr);
  return *Installed();
}

void Sharing::Install(std::unique_ptr<SharingService> service) {
  if (!service) service = std::make_unique<DesktopSharingService>();
  Installed() = std::move(service);
}

void Sharing::ResetForTesting() {
  Installed().reset();
}

}  // namespace platform
