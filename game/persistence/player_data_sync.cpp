/*
 * Mirrors the save store to the cloud through asynchronous requests. Start asks for an identity,
 * and the answer marks the client ready and invokes onClientReady. The cloud service is static, so
 * it has to be installed before Start runs; without it the request methods return at once. They do
 * not check for readiness themselves, which leaves the waiting to their callers. Callbacks that
 * use the component hold a Ref and test it first, because the component may be gone when the
 * answer arrives.
 */
#include "game/persistence/player_data_sync.h"

#include "engine/core/debug.h"
#include "game/core/missing_piece.h"
#include "game/core/save.h"
#include "game/persistence/last_sync_text.h"
#include "game/services/play_games_controller.h"
#include "platform/cloud/device_id.h"
#include "platform/game_services/game_services_provider.h"

namespace game {
namespace {

using engine::Debug;
using platform::cloud::CloudAnswer;

constexpr const char* kLastCognitoSync = "LastCognitoSync";
constexpr const char* kLastSyncFromUser = "LastSyncFromUser";

}  // namespace

void PlayerDataSync::InstallCloud(std::shared_ptr<platform::cloud::CloudService> service) {
  cloud = std::move(service);
  offline = false;
}

// Drops the service as well as setting the flag, so a run declared offline sends no further
// requests, even if a cloud was installed before.
void PlayerDataSync::DeclareOffline() {
  cloud.reset();
  offline = true;
}

void PlayerDataSync::ResetStaticsForTesting() {
  // Tests play offline unless they install a cloud of their own.
  DeclareOffline();
}

// Evaluated afresh on each call, so the same device switches records when the player logs in or
// out.
std::string PlayerDataSync::GetIdentifier() {
  const auto* controller = PlayGamesController::instance.get();
  return controller && controller->loggedIn() ? GetSocialID() : GetDeviceID();
}

std::string PlayerDataSync::GetSocialID() {
  return platform::GameServices::Current().LocalUserId();
}

std::string PlayerDataSync::GetDeviceID() {
  return platform::cloud::DeviceId();
}

engine::DateTime PlayerDataSync::lastSync() {
  return Save::GetDateTime(kLastCognitoSync, engine::DateTime());
}

void PlayerDataSync::SetLastSync(const engine::DateTime& utc) {
  Save::SetDateTime(kLastCognitoSync, utc);
}

// The key check tells a store that never recorded an identity from one that recorded an empty one.
std::optional<std::string> PlayerDataSync::lastUserIDSync() {
  if (!Save::HasKey(kLastSyncFromUser)) return std::nullopt;
  return Save::GetString(kLastSyncFromUser);
}

void PlayerDataSync::SetLastUserIDSync(const std::string& id) {
  Save::SetString(kLastSyncFromUser, id);
}

void PlayerDataSync::Start() {
  if (!cloud) {
    // A declared offline run is a valid setup and stays silent; only a run with neither choice
    // made is reported.
    if (!offline) {
      MissingPiece::Report(
          "the cloud settings hook (PlayerDataSync::InstallCloud or DeclareOffline)",
          "the save store is not mirrored to the cloud");
    }
    return;
  }
  Debug::Log("Player data sync start");
  Debug::Log("Cloud requests and their failures are logged to the engine's log");
  Debug::Log("Getting cognito identity");
  engine::Ref<PlayerDataSync> self(this);
  cloud->RequestIdentity([self](const CloudAnswer& answer) {
    if (self) self->OnIdentity(answer);
  });
}

void PlayerDataSync::OnIdentity(const CloudAnswer& answer) {
  Debug::Log("Callback of indentity");
  if (!answer.ok) Debug::LogError("exception hit: " + answer.Describe());
  // Set before the event is invoked, so listeners that ask clientReady() already get true. A
  // failed identity answer is logged but does not stop this.
  ready = true;
  Debug::Log("Client created");
  onClientReady.Invoke();
}

void PlayerDataSync::LoadDataFromDB(std::function<void(std::optional<PlayerData>)> callback) {
  LoadRecord(GetIdentifier(), std::move(callback));
}

// The callback runs only after a successful answer while this component still exists. With no
// cloud, a failed request or a destroyed component it is dropped, so callers must not depend on
// being called back.
void PlayerDataSync::LoadRecord(const std::string& id,
                                std::function<void(std::optional<PlayerData>)> callback) {
  if (!cloud) return;
  engine::Ref<PlayerDataSync> self(this);
  cloud->GetItem(
      PlayerData::TableName, PlayerData::Key(id),
      [self, id, callback = std::move(callback)](const CloudAnswer& answer) {
        if (!self) return;
        if (!answer.ok) {
          Debug::LogError("Loading the cloud record of " + id + " failed: " + answer.Describe());
          return;
        }
        auto item = answer.body.find("Item");
        // A successful answer without an "Item" means that no record is stored under the key. An
        // item without a usable identity gives the same empty result through FromItem.
        if (item == answer.body.end()) return callback(std::nullopt);
        callback(PlayerData::FromItem(*item));
      });
}

void PlayerDataSync::SaveDataToDB() {
  if (!cloud) return;
  // One time value serves both the local entry and the record, so the two name the same moment.
  const engine::DateTime now = engine::DateTime::UtcNow();
  // Both sync entries are written before the export, so the uploaded text already contains them.
  SetLastSync(now);
  SetLastUserIDSync(GetIdentifier());
  const PlayerData record(GetIdentifier(), FormatLastSync(now), Save::TryExport());
  engine::Ref<PlayerDataSync> self(this);
  // The lambda keeps its own copy of the record, since the store may change before the answer
  // arrives.
  cloud->PutItem(PlayerData::TableName, record.ToItem(), [self, record](const CloudAnswer& answer) {
    if (!self) return;
    if (!answer.ok) {
      Debug::LogError("Saving the cloud record of " + record.socialID +
                      " failed: " + answer.Describe());
      return;
    }
    // Holds the text that was sent, not the store's present state, so later progress shows up as a
    // difference. A failed upload leaves the earlier value in place.
    self->confirmedUpload = record.data;
  });
}

void PlayerDataSync::DeleteEntry(const std::string& playerID) {
  if (!cloud) return;
  cloud->DeleteItem(PlayerData::TableName, PlayerData::Key(playerID),
                    [playerID](const CloudAnswer& answer) {
                      if (!answer.ok) {
                        Debug::LogError("Deleting the cloud record of " + playerID +
                                        " failed: " + answer.Describe());
                      }
                    });
}

void PlayerDataSync::SaveSocialData(const SocialData& record) {
  if (!cloud) return;
  cloud->PutItem(SocialData::TableName, record.ToItem(), [record](const CloudAnswer& answer) {
    if (!answer.ok) {
      Debug::LogError("Saving the social record of " + record.socialID +
                      " failed: " + answer.Describe());
    }
  });
}

}  // namespace game
