/*
 * Gives this installation a random identifier that stays the same across runs, taken from memory,
 * then from a file in the data folder, and otherwise newly made and written there.
 */
#include "platform/cloud/device_id.h"

#include <fstream>
#include <random>
#include <regex>

#include "engine/core/application.h"
#include "engine/core/atomic_file.h"
#include "engine/core/debug.h"

namespace platform::cloud {
namespace {

std::string cached;

std::string NewUuid() {
  std::random_device random;
  std::uniform_int_distribution<int> nibble(0, 15);
  std::string id = "xxxxxxxx-xxxx-4xxx-yxxx-xxxxxxxxxxxx";
  for (char& c : id) {
    if (c == 'x' || c == 'y') {
      // The y digit carries the UUID variant and must be 8, 9, a or b: a nibble of 7 gives 8 + 3 =
      // 11, written as b.
      const int value = c == 'x' ? nibble(random) : 8 + nibble(random) % 4;
      c = "0123456789abcdef"[value];
    }
  }
  return id;
}

}  // namespace

std::string DeviceId() {
  if (!cached.empty()) return cached;
  const std::string path = engine::Application::PersistentDataPath() + "/device-id";
  static const std::regex uuid("[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12}");
  std::string stored;
  if (std::ifstream in(path); in) std::getline(in, stored);
  // A missing or damaged file fails the match, so a new identifier replaces it.
  if (std::regex_match(stored, uuid)) return cached = stored;
  cached = NewUuid();
  try {
    engine::AtomicFile::WriteAtomically(path, cached + "\n");
  } catch (const std::exception& e) {
    engine::Debug::LogWarning("The device identifier could not be kept in " + path + " (" +
                              e.what() + "): the next run will be another device to the cloud");
  }
  return cached;
}

void ResetDeviceIdForTesting() {
  cached.clear();
}

}  // namespace platform::cloud
