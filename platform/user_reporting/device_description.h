#pragma once

#include <string>

#include "platform/user_reporting/user_reporting_service.h"

namespace platform {

// What the operators need to know about the machine a report comes from, as named texts:
// model, name, platform, an identifier of this install's machine (a hash, never the raw
// machine id), type, operating system, graphics and system memory, battery, vibration, and
// the processor, renderer and game version.
NamedValues DeviceDescription();

// "1280 x 720": the frame's size in pixels, or "unknown" without a renderer.
std::string ScreenResolution();

}  // namespace platform
