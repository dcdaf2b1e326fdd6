#pragma once

#include <functional>

#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "game/core/singleton.h"
#include "game/persistence/player_data_sync.h"
#include "game/persistence/popup_choose_save_state.h"
#include "game/persistence/sync_flows.h"

namespace game {

// Keeps the local save store and the cloud's record in step: once the cloud client is ready it
// checks every 10 s of real time, and it reacts to the game-services login and logout. The
// decisions are SyncFlows'; this component gives them the real cloud, store and scenes.
class SyncManager : public Singleton<SyncManager>, private SyncPorts {
 public:
  // Scene settings: the cloud client, and the builder of the choice popup.
  engine::Ref<PlayerDataSync> playerDataSync;
  std::function<PopupChooseSaveState&()> templateChooseSaveState;

  bool asking() const { return flows.asking; }

  void TryToSave() { flows.TryToSave(); }
  void ImportData(const std::optional<std::string>& data) { flows.ImportData(data); }
  void ShowPopup(const PlayerData& data, std::function<void()> onDB,
                 std::function<void()> onLocal) override;
  void OnClientReady();
  void OnLogIn() { flows.OnLogIn(); }
  void OnLogOut() { flows.OnLogOut(); }

  // Real seconds between two checks.
  static constexpr float kCheckSeconds = 10;

 protected:
  void Awake() override;

 private:
  engine::Routine Uploader();

  bool LoggedIn() const override;
  std::string Identifier() const override { return PlayerDataSync::GetIdentifier(); }
  std::string DeviceId() const override { return PlayerDataSync::GetDeviceID(); }
  std::optional<std::string> LastUserIDSync() const override {
    return PlayerDataSync::lastUserIDSync();
  }
  void SetLastUserIDSync(const std::string& id) override { PlayerDataSync::SetLastUserIDSync(id); }
  engine::DateTime LastSync() const override { return PlayerDataSync::lastSync(); }
  void SetLastSync(const engine::DateTime& utc) override { PlayerDataSync::SetLastSync(utc); }
  std::string ExportStore() const override;
  void RememberUsername() override;
  void Load(std::function<void(std::optional<PlayerData>)> answer) override;
  void Upload() override;
  void DeleteEntry(const std::string& playerID) override;
  void ReplaceStore(const std::optional<std::string>& data) override;
  void Restart() override;
  bool StoreUnsynced() const override;
  void PreserveUnsyncedStore() override;

  SyncFlows flows{*this};
};

}  // namespace game
