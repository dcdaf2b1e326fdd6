#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/date_time.h"
#include "engine/core/event.h"
#include "game/core/singleton.h"
#include "game/persistence/player_data.h"
#include "platform/cloud/cloud_service.h"

namespace game {

// The cloud client: the identity the save store is mirrored under, and the load, save and
// delete of the player's record. Answers arrive on the main thread; a failure is logged and
// nothing retries it here (the sync manager's 10 s check is the only repetition).
class PlayerDataSync : public Singleton<PlayerDataSync> {
 public:
  // The app installs the cloud when settings name one, or declares the run offline; with
  // neither, the first start says that the wiring is missing.
  static void InstallCloud(std::shared_ptr<platform::cloud::CloudService> service);
  static void DeclareOffline();
  static void ResetStaticsForTesting();

  // "eu-central-1" unless the cloud settings name another.
  std::string region = "eu-central-1";
  // Invoked once the client exists (after the identity answer, failed or not).
  engine::Event<> onClientReady;

  // The game-services identifier while logged in, else this device's.
  static std::string GetIdentifier();
  static std::string GetSocialID();
  static std::string GetDeviceID();

  // Calls `callback` with the record under GetIdentifier(), or nothing when there is none; a
  // failed load is logged and never calls back.
  void LoadDataFromDB(std::function<void(std::optional<PlayerData>)> callback);
  // The same for the record under `hashKey`: the version check reads the record "version".
  void LoadRecord(const std::string& hashKey,
                  std::function<void(std::optional<PlayerData>)> callback);
  void SaveDataToDB();
  void DeleteEntry(const std::string& playerID);
  // Uploads the social record of the signed-in player.
  void SaveSocialData(const SocialData& record);
  bool clientReady() const { return ready; }

  // "LastCognitoSync": the universal time of the last upload or import; the earliest
  // date-time when never synced.
  static engine::DateTime lastSync();
  static void SetLastSync(const engine::DateTime& utc);
  // "LastSyncFromUser": the identity of the last upload; nothing when none was made.
  static std::optional<std::string> lastUserIDSync();
  static void SetLastUserIDSync(const std::string& id);

  // The store text of the last upload that the cloud confirmed in this run, to tell whether
  // the store holds progress the cloud lacks.
  const std::optional<std::string>& lastConfirmedUpload() const { return confirmedUpload; }

 protected:
  void Start() override;

 private:
  void OnIdentity(const platform::cloud::CloudAnswer& answer);

  static inline std::shared_ptr<platform::cloud::CloudService> cloud;
  static inline bool offline = false;
  bool ready = false;
  std::optional<std::string> confirmedUpload;
};

}  // namespace game
