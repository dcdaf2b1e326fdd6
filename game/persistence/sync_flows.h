#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/date_time.h"
#include "game/persistence/player_data.h"

namespace game {

// The answer of comparing a loaded cloud record with the local store.
enum class SyncStatus { NoDataInDatabase = 0, OldDataInDatabase = 1, NewDataInDatabase = 2 };

// `localLastSync` is the local store's last sync (any kind; Unspecified counts as device-local).
// The record's whole-second text against the local full instant: equal or later locally is
// OldDataInDatabase. A record whose time cannot be read counts as never synced.
SyncStatus GetSyncStatus(const std::optional<PlayerData>& record,
                         const engine::DateTime& localLastSync);

// Whether two save-store texts hold the same keys and values, whatever their order.
bool SameStoreContent(const std::string& a, const std::string& b);

// What the sync decisions act on: the cloud client, the login state, the save store and the
// scene loader. The sync manager provides the real ones; tests provide a table in memory.
class SyncPorts {
 public:
  virtual ~SyncPorts() = default;
  virtual bool LoggedIn() const = 0;
  // The identity records are read and written under now (game-services id or device id).
  virtual std::string Identifier() const = 0;
  virtual std::string DeviceId() const = 0;
  virtual std::optional<std::string> LastUserIDSync() const = 0;
  virtual void SetLastUserIDSync(const std::string& id) = 0;
  virtual engine::DateTime LastSync() const = 0;
  virtual void SetLastSync(const engine::DateTime& utc) = 0;
  virtual std::string ExportStore() const = 0;
  // Writes the game-services alias under "Username".
  virtual void RememberUsername() = 0;
  // Loads the record under Identifier(); a failed load never answers.
  virtual void Load(std::function<void(std::optional<PlayerData>)> answer) = 0;
  virtual void Upload() = 0;
  virtual void DeleteEntry(const std::string& playerID) = 0;
  virtual void ShowPopup(const PlayerData& record, std::function<void()> onChooseDatabase,
                         std::function<void()> onChooseLocal) = 0;
  // Replaces the whole local store (with an empty one for nothing).
  virtual void ReplaceStore(const std::optional<std::string>& data) = 0;
  // Stops the manager's routines and loads the loading scene, which starts the game again.
  virtual void Restart() = 0;
  // Whether the local store holds changes that no upload has carried to the cloud yet.
  virtual bool StoreUnsynced() const = 0;
  // Keeps the local store where it cannot be lost before a logout empties it.
  virtual void PreserveUnsyncedStore() = 0;
};

// The sync manager's decisions, free of any scene: which copy wins on each check, login and
// logout. Answers that arrive after the flows are gone are dropped.
class SyncFlows {
 public:
  explicit SyncFlows(SyncPorts& gamePorts) : ports(gamePorts) {}

  bool asking = false;

  // Flow A step 2: the first offline check once the client is ready.
  void FirstOfflineCheck();
  // One periodic check: load, then flow B.
  void TryToSave();
  void OnLogIn();
  void OnLogOut();
  // Step I. Nothing replaces the store with a record that holds no readable store.
  void ImportData(const std::optional<std::string>& data);

 private:
  void OnFirstOfflineAnswer(const std::optional<PlayerData>& record);
  void OnCheckAnswer(const std::optional<PlayerData>& record);
  void OnLinkedLoginAnswer(const std::optional<PlayerData>& record);
  void OnUnlinkedLoginAnswer(const std::optional<PlayerData>& record);
  void AskPlayer(const PlayerData& record);
  void ImportRecord(const PlayerData& record);
  // `written`: when the imported record was uploaded, if it says.
  void Import(const std::optional<std::string>& data,
              const std::optional<engine::DateTime>& written);
  bool SameIdentity() const;
  bool ReadableRecord(const std::string& data) const;
  SyncStatus StatusOf(const std::optional<PlayerData>& record) const;
  void Load(void (SyncFlows::*next)(const std::optional<PlayerData>&));

  SyncPorts& ports;
  std::shared_ptr<bool> alive = std::make_shared<bool>(true);
};

}  // namespace game
