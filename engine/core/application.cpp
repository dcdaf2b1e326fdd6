/*
 * Keeps three process-wide settings, the data folder, a version override and the headless flag, in
 * function-local statics reached through small accessors. Setters replace the value; getters read
 * it, with a default where nothing was set.
 */
#include "engine/core/application.h"

#include <cstdlib>
#include <filesystem>
#include <optional>

namespace engine {
namespace {

std::string& DataPath() {
  static std::string path;
  return path;
}

std::optional<std::string>& VersionOverride() {
  static std::optional<std::string> version;
  return version;
}

bool& Headless() {
  static bool headless = false;
  return headless;
}

// An empty variable counts as unset; with neither set, the folder is relative to the working
// directory.
std::string DefaultDataPath() {
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) {
    return std::string(xdg) + "/pebbletreks";
  }
  if (const char* home = std::getenv("HOME"); home && *home) {
    return std::string(home) + "/.local/share/pebbletreks";
  }
  return "pebbletreks-data";
}

}  // namespace

const std::string& Application::PersistentDataPath() {
  if (DataPath().empty()) DataPath() = DefaultDataPath();
  // The error is dropped, so a returned path does not prove that the folder exists.
  std::error_code ignored;
  std::filesystem::create_directories(DataPath(), ignored);
  return DataPath();
}

void Application::SetPersistentDataPath(std::string path) { DataPath() = std::move(path); }

std::string Application::Version() {
#ifdef PT_ENGINE_VERSION
  const char* built = PT_ENGINE_VERSION;
#else
  const char* built = "0.1.0";
#endif
  return VersionOverride().value_or(built);
}

void Application::SetVersionForTesting(std::string version) {
  VersionOverride() = std::move(version);
}

bool Application::IsHeadless() { return Headless(); }
void Application::SetHeadless(bool headless) { Headless() = headless; }

}  // namespace engine
