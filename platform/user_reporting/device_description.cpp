/*
 * Builds the name and value pairs that describe the machine and the game in a report.
 * DeviceDescription asks the system, SDL and the engine afresh on each call and keeps nothing
 * between calls. The small helpers turn a source that gives no answer into a fallback or empty
 * text, so the list has the same entries in the same order whatever could be read.
 */
#include "platform/user_reporting/device_description.h"

#include <SDL.h>
#include <sys/utsname.h>
#include <unistd.h>

#include <fstream>
#include <sstream>

#include "engine/core/application.h"
#include "engine/core/engine.h"
#include "engine/render/render_system.h"
#include "platform/online/crypto_library.h"

namespace platform {
namespace {

std::string FirstLine(const std::string& path) {
  std::ifstream in(path);
  std::string line;
  std::getline(in, line);
  return line;
}

std::string Processor() {
  std::ifstream in("/proc/cpuinfo");
  std::string line;
  while (std::getline(in, line)) {
    // rfind with position 0 tests only the start of the line; the first match wins, so further
    // cores are not read.
    if (line.rfind("model name", 0) != 0) continue;
    const auto colon = line.find(':');
    if (colon != std::string::npos) return line.substr(line.find_first_not_of(' ', colon + 1));
  }
  return "unknown";
}

// The same machine gives the same text to this game only: the machine id itself stays here.
std::string InstallIdentifier() {
  const std::string seed = "pebbletreks:" + FirstLine("/etc/machine-id");
  const std::string digest = CryptoLibrary::Sha256(seed);
  std::ostringstream hex;
  hex << std::hex;
  for (std::size_t i = 0; i < 16 && i < digest.size(); ++i) {
    const auto byte = static_cast<unsigned char>(digest[i]);
    // Shifting and masking promote the byte to int, so the stream writes digits, not a character:
    // 0x0a gives "0a", and 16 bytes give 32 digits.
    hex << (byte >> 4) << (byte & 15);
  }
  return hex.str();
}

std::string Renderer() {
  auto* render = engine::Engine::Current().GetSystem<engine::RenderSystem>();
  SDL_RendererInfo info{};
  if (!render || !render->renderer() || SDL_GetRendererInfo(render->renderer(), &info) != 0)
    return "none";
  return info.name;
}

std::string Battery() {
  int percent = -1;
  const SDL_PowerState state = SDL_GetPowerInfo(nullptr, &percent);
  // No battery and an unknown charge both count as full; otherwise 87 percent becomes "0.87".
  if (state == SDL_POWERSTATE_NO_BATTERY || percent < 0) return "1";
  std::ostringstream text;
  text << percent / 100.0;
  return text.str();
}

}  // namespace

std::string ScreenResolution() {
  auto* render = engine::Engine::Current().GetSystem<engine::RenderSystem>();
  if (!render) return "unknown";
  return std::to_string(render->pixelWidth()) + " x " + std::to_string(render->pixelHeight());
}

NamedValues DeviceDescription() {
  utsname system{};
  uname(&system);
  char host[256] = {};
  // The last byte stays zero, so a name cut to fit is still terminated.
  gethostname(host, sizeof host - 1);
  return {
      {"deviceModel", system.machine},
      {"deviceName", host},
      {"platform", "LinuxPlayer"},
      {"deviceUniqueIdentifier", InstallIdentifier()},
      {"deviceType", "Desktop"},
      {"operatingSystem",
       std::string(system.sysname) + " " + system.release + " " + system.version},
      // SDL cannot tell the graphics memory; 0 says it is not known.
      {"graphicsMemorySize", "0"},
      {"batteryLevel", Battery()},
      {"systemMemorySize", std::to_string(SDL_GetSystemRAM())},
      {"supportsVibration", "False"},
      {"processor", Processor()},
      {"renderer", Renderer()},
      {"screen", ScreenResolution()},
      {"gameVersion", engine::Application::Version()},
  };
}

}  // namespace platform
