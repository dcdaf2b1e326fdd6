/*
 * Holds the one installed haptics service and creates the desktop one on first use.
 */
#include <memory>

#include "platform/haptics/desktop_haptics_service.h"
#include "platform/haptics/haptics_service.h"

namespace platform {
namespace {

std::unique_ptr<HapticsService>& Installed() {
  static std::unique_ptr<HapticsService> service;
  return service;
}

}  // namespace

HapticsService& Haptics::Current() {
  if (!Installed()) Install(nullptr);
  return *Installed();
}

void Haptics::Install(std::unique_ptr<HapticsService> service) {
  if (!service) service = std::make_unique<DesktopHapticsService>();
  // Destroys the previous service, so a reference obtained earlier from Current() must not be used
  // afterwards.
  Installed() = std::move(service);
  Installed()->Initialise();
}

void Haptics::ResetForTesting() {
  Installed().reset();
}

}  // namespace platform
