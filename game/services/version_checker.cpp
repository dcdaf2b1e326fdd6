/*
 * Compares the installed version with the one in the cloud's "version" record and opens an update
 * prompt if it is older. Awake waits for the cloud client, GetLatestVersion loads the record, and
 * IsOlder compares the two part by part as numbers.
 */
#include "game/services/version_checker.h"

#include <charconv>
#include <exception>
#include <stdexcept>
#include <vector>

#include "engine/core/application.h"
#include "engine/core/debug.h"
#include "game/core/missing_piece.h"
#include "game/persistence/player_data_sync.h"

namespace game {
namespace {

// "1.4.2" gives "1", "4" and "2". An empty text or a trailing "." gives an empty part, which Whole
// refuses.
std::vector<std::string> Parts(const std::string& version) {
  std::vector<std::string> parts;
  std::size_t start = 0;
  for (std::size_t at; (at = version.find('.', start)) != std::string::npos; start = at + 1)
    parts.push_back(version.substr(start, at - start));
  parts.push_back(version.substr(start));
  return parts;
}

// A whole number, all of the text: "4x" is no version part.
long long Whole(const std::string& part) {
  long long value = 0;
  // from_chars stops at the first character that is no digit, so `end` must be checked too; a
  // number too large for the type sets `error`.
  const auto [end, error] = std::from_chars(part.data(), part.data() + part.size(), value);
  if (part.empty() || error != std::errc() || end != part.data() + part.size())
    throw std::invalid_argument("\"" + part + "\" is not a whole number");
  return value;
}

}  // namespace

void VersionChecker::Awake() {
  if (!playerDataSync) {
    MissingPiece::Report("the cloud client of VersionChecker",
                         "players are never told of a newer version");
    return;
  }
  engine::Ref<VersionChecker> self(*this);
  auto check = [self] {
    if (self) self->GetLatestVersion();
  };
  // A client that is already ready is asked at once instead of waiting for its event.
  if (playerDataSync->clientReady()) {
    check();
  } else {
    playerDataSync->onClientReady.Subscribe(check);
  }
}

bool VersionChecker::IsOlder(const std::string& installed, const std::string& latest) {
  const std::vector<std::string> mine = Parts(installed);
  const std::vector<std::string> newest = Parts(latest);
  // The first part that differs decides: "1.10" is not older than "1.9", as 10 > 9.
  for (std::size_t i = 0; i < newest.size(); ++i) {
    // All parts so far were equal and `latest` has more, so "1.2" is older than "1.2.0".
    if (i >= mine.size()) {
      engine::Debug::Log("end of string");
      return true;
    }
    const long long have = Whole(mine[i]);
    const long long want = Whole(newest[i]);
    if (have < want) {
      engine::Debug::Log("Version is smaller - current: " + mine[i] + " :" + newest[i]);
      return true;
    }
    if (have > want) return false;
  }
  return false;
}

void VersionChecker::GetLatestVersion() {
  if (!playerDataSync) return;
  engine::Ref<VersionChecker> self(*this);
  playerDataSync->LoadRecord("version", [self](std::optional<PlayerData> record) {
    if (!self || !record) return;
    // IsOlder throws on a malformed version; caught here, it costs a log line and no prompt
    // appears.
    try {
      if (IsOlder(engine::Application::Version(), record->data) && self->updateToNewVersionTemplate)
        self->updateToNewVersionTemplate.Instantiate();
    } catch (const std::exception& e) {
      engine::Debug::LogError("The latest version \"" + record->data +
                              "\" cannot be compared: " + e.what());
    }
  });
}

}  // namespace game
