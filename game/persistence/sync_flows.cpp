#include "game/persistence/sync_flows.h"

#include <map>
#include <nlohmann/json.hpp>

#include "engine/core/debug.h"
#include "game/core/data.h"
#include "game/persistence/last_sync_text.h"

namespace game {
namespace {

using engine::Debug;

// The pairs of one dictionary of a store text, in a map so order does not matter.
std::map<std::string, nlohmann::json> Pairs(const nlohmann::json& root, const char* member) {
  std::map<std::string, nlohmann::json> pairs;
  if (!root.contains(member)) return pairs;
  const auto& keys = root[member].value("keys", nlohmann::json::array());
  const auto& values = root[member].value("values", nlohmann::json::array());
  for (std::size_t i = 0; i < keys.size() && i < values.size(); ++i) {
    pairs[keys[i].dump()] = values[i];
  }
  return pairs;
}

// Whether the text reads into a store; an empty or unreadable one never replaces progress.
bool ReadableStore(const std::string& data, std::string& problem) {
  try {
    if (Data::FromJson(data)) return true;
    problem = "it holds no store";
  } catch (const std::exception& e) {
    problem = e.what();
  }
  return false;
}

}  // namespace

SyncStatus GetSyncStatus(const std::optional<PlayerData>& record,
                         const engine::DateTime& localLastSync) {
  if (!record) return SyncStatus::NoDataInDatabase;
  const engine::DateTime local = localLastSync.ToUniversalTime();
  const engine::DateTime cloud = ParseLastSync(record->lastSync).value_or(engine::DateTime());
  return local.Ticks() < cloud.Ticks() ? SyncStatus::NewDataInDatabase
                                       : SyncStatus::OldDataInDatabase;
}

bool SameStoreContent(const std::string& a, const std::string& b) {
  const auto left = nlohmann::json::parse(a, nullptr, false);
  const auto right = nlohmann::json::parse(b, nullptr, false);
  if (!left.is_object() || !right.is_object()) return false;
  for (const char* member : {"intData", "floatData", "stringData"}) {
    if (Pairs(left, member) != Pairs(right, member)) return false;
  }
  return true;
}

bool SyncFlows::SameIdentity() const {
  const auto last = ports.LastUserIDSync();
  return last && *last == ports.Identifier();
}

SyncStatus SyncFlows::StatusOf(const std::optional<PlayerData>& record) const {
  return GetSyncStatus(record, ports.LastSync());
}

void SyncFlows::Load(void (SyncFlows::*next)(const std::optional<PlayerData>&)) {
  ports.Load([this, next, alive = std::weak_ptr<bool>(alive)](std::optional<PlayerData> record) {
    if (alive.lock()) (this->*next)(record);
  });
}

void SyncFlows::FirstOfflineCheck() {
  if (ports.LoggedIn() || asking) return;
  Debug::Log("First offline start");
  Load(&SyncFlows::OnFirstOfflineAnswer);
}

void SyncFlows::OnFirstOfflineAnswer(const std::optional<PlayerData>& record) {
  asking = true;
  if (StatusOf(record) != SyncStatus::NewDataInDatabase) return;
  if (SameIdentity()) {
    Debug::Log("Import Data. Data was saved from same device - changed by dev or support");
    ImportRecord(*record);
    return;
  }
  AskPlayer(*record);
}

void SyncFlows::TryToSave() {
  Load(&SyncFlows::OnCheckAnswer);
}

void SyncFlows::OnCheckAnswer(const std::optional<PlayerData>& record) {
  SyncStatus status = StatusOf(record);
  // A newer record that holds no readable store is overwritten like an old one, so the cloud
  // gets the player's progress back instead of offering garbage on every check.
  if (status == SyncStatus::NewDataInDatabase && !ReadableRecord(record->data)) {
    status = SyncStatus::OldDataInDatabase;
  }
  if (status != SyncStatus::NewDataInDatabase) {
    const auto last = ports.LastUserIDSync();
    if (last && *last != ports.Identifier()) {
      Debug::Log("Cant' save. New User logged in");
      return;
    }
    // An upload of what the cloud already holds would only make the record look newer to the
    // other games under this identity, which would import it and upload again, for ever.
    if (record && SameStoreContent(record->data, ports.ExportStore())) return;
    ports.Upload();
    return;
  }
  Debug::Log("New data in Database! Can't save!");
  if (ports.LoggedIn()) {
    if (!SameIdentity()) return;
    Debug::Log("Import Data. Data was saved from same account");
    ImportRecord(*record);
    return;
  }
  if (SameIdentity()) {
    Debug::Log("Import Data. Data was changed by dev or support");
    ImportRecord(*record);
    return;
  }
  if (asking) return;
  asking = true;
  AskPlayer(*record);
}

void SyncFlows::AskPlayer(const PlayerData& record) {
  const std::string id = ports.Identifier();
  auto flowsAlive = std::weak_ptr<bool>(alive);
  ports.ShowPopup(
      record,
      [this, flowsAlive, record] {
        if (!flowsAlive.lock()) return;
        asking = false;
        ImportRecord(record);
      },
      [this, flowsAlive, id] {
        if (!flowsAlive.lock()) return;
        asking = false;
        ports.DeleteEntry(id);
      });
}

void SyncFlows::OnLogIn() {
  ports.RememberUsername();
  if (SameIdentity()) {
    Debug::Log("Already linked to the Database, checking for updates");
    Load(&SyncFlows::OnLinkedLoginAnswer);
    return;
  }
  Load(&SyncFlows::OnUnlinkedLoginAnswer);
}

void SyncFlows::OnLinkedLoginAnswer(const std::optional<PlayerData>& record) {
  if (StatusOf(record) == SyncStatus::NewDataInDatabase) ImportRecord(*record);
}

void SyncFlows::OnUnlinkedLoginAnswer(const std::optional<PlayerData>& record) {
  const std::string id = ports.Identifier();
  if (StatusOf(record) == SyncStatus::NoDataInDatabase) {
    Debug::Log("Save does not exist");
    Debug::Log("Delete device entry");
    ports.DeleteEntry(ports.DeviceId());
    ports.SetLastUserIDSync(id);
    return;
  }
  Debug::Log("Save does exist");
  Debug::Log("Show a pop and ask the user");
  Debug::Log("Delete device entry");
  ports.DeleteEntry(ports.DeviceId());
  Debug::Log("Choose database");
  auto flowsAlive = std::weak_ptr<bool>(alive);
  ports.ShowPopup(
      *record,
      [this, flowsAlive, record = *record] {
        if (!flowsAlive.lock()) return;
        Debug::Log("import data from database");
        ImportRecord(record);
      },
      [this, flowsAlive, id] {
        if (!flowsAlive.lock()) return;
        Debug::Log("Delete database entry");
        ports.DeleteEntry(id);
        ports.SetLastUserIDSync(id);
      });
}

void SyncFlows::OnLogOut() {
  // The logout empties the local store; progress no upload has carried yet is kept first.
  if (ports.StoreUnsynced()) ports.PreserveUnsyncedStore();
  ImportData(std::nullopt);
}

bool SyncFlows::ReadableRecord(const std::string& data) const {
  std::string problem;
  if (ReadableStore(data, problem)) return true;
  Debug::LogError("The cloud record of " + ports.Identifier() + " in " + PlayerData::TableName +
                  " holds no readable save store (" + problem +
                  "); the local store is kept and will be uploaded");
  return false;
}

void SyncFlows::ImportData(const std::optional<std::string>& data) {
  Import(data, std::nullopt);
}

void SyncFlows::ImportRecord(const PlayerData& record) {
  Import(record.data, ParseLastSync(record.lastSync));
}

void SyncFlows::Import(const std::optional<std::string>& data,
                       const std::optional<engine::DateTime>& written) {
  if (data && !ReadableRecord(*data)) return;
  ports.ReplaceStore(data);
  if (data) {
    // A record stamped ahead of this clock (another device's clock runs fast) would still look
    // newer after the import, and every start would import it again and restart the game, until
    // this clock caught up: the store counts as exactly as new as the record it came from.
    const engine::DateTime now = engine::DateTime::UtcNow();
    ports.SetLastSync(written && written->Ticks() > now.Ticks() ? *written : now);
  }
  ports.Restart();
  Debug::Log("Importing finished");
}

}  // namespace game
