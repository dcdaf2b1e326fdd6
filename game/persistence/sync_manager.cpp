/*
 * Joins the sync decisions in `flows` to the real cloud client, save store, login controller and
 * scene loader. Awake subscribes to the client's ready event; once it fires, the login events are
 * hooked up, the first offline check runs and the periodic loop starts. From there control goes
 * both ways: this object hands each event to `flows`, which calls back through the SyncPorts
 * overrides to load, upload, ask the player or replace the store.
 */
#include "game/persistence/sync_manager.h"

#include "engine/core/application.h"
#include "engine/core/atomic_file.h"
#include "engine/core/debug.h"
#include "engine/core/scene_manager.h"
#include "game/core/missing_piece.h"
#include "game/core/save.h"
#include "game/services/play_games_controller.h"
#include "platform/game_services/game_services_provider.h"

namespace game {

void SyncManager::Awake() {
  if (!playerDataSync) {
    MissingPiece::Report("SyncManager's playerDataSync", "the save store is not synced");
    return;
  }
  playerDataSync->onClientReady += [this] { OnClientReady(); };
}

void SyncManager::OnClientReady() {
  if (auto* controller = PlayGamesController::instance.get()) {
    controller->OnLogIn += [this] { OnLogIn(); };
    controller->OnLogOut += [this] { OnLogOut(); };
  }
  flows.FirstOfflineCheck();
  StartCoroutine(Uploader());
}

engine::Routine SyncManager::Uploader() {
  for (;;) {
    // The wait comes first, so the first periodic check falls 10 s after the client is ready;
    // FirstOfflineCheck covers the start. The loop has no exit of its own and ends when Restart
    // stops the coroutines.
    co_await engine::WaitForSecondsRealtime(kCheckSeconds);
    TryToSave();
  }
}

bool SyncManager::LoggedIn() const {
  const auto* controller = PlayGamesController::instance.get();
  return controller && controller->loggedIn();
}

std::string SyncManager::ExportStore() const {
  return Save::TryExport();
}

void SyncManager::RememberUsername() {
  Save::SetString("Username", platform::GameServices::Current().LocalUserAlias());
}

void SyncManager::Load(std::function<void(std::optional<PlayerData>)> answer) {
  // Without a client `answer` is dropped uncalled, which the port allows for a failed load: the
  // flow that asked simply goes no further.
  if (playerDataSync) playerDataSync->LoadDataFromDB(std::move(answer));
}

void SyncManager::Upload() {
  if (playerDataSync) playerDataSync->SaveDataToDB();
}

void SyncManager::DeleteEntry(const std::string& playerID) {
  if (playerDataSync) playerDataSync->DeleteEntry(playerID);
}

void SyncManager::ShowPopup(const PlayerData& data, std::function<void()> onDB,
                            std::function<void()> onLocal) {
  if (!templateChooseSaveState) {
    MissingPiece::Report("SyncManager's templateChooseSaveState",
                         "the player is never asked which save to keep");
    return;
  }
  PopupChooseSaveState& popup = templateChooseSaveState();
  popup.onChooseDatabase = std::move(onDB);
  popup.onChooseLocal = std::move(onLocal);
  popup.databaseData = data;
  popup.SetValues();
}

void SyncManager::ReplaceStore(const std::optional<std::string>& data) {
  Save::TryImport(data);
}

void SyncManager::Restart() {
  // Ends Uploader before the load begins, so no new periodic check starts while scene 0 is
  // loading.
  StopAllCoroutines();
  engine::SceneManager::LoadSceneAsync(0, engine::LoadSceneMode::Single);
}

bool SyncManager::StoreUnsynced() const {
  if (!playerDataSync) return false;
  // With no confirmed upload the whole store counts as unsynced. Otherwise content is compared,
  // not text, so the same keys in another order still count as synced.
  const auto& confirmed = playerDataSync->lastConfirmedUpload();
  return !confirmed || !SameStoreContent(*confirmed, Save::TryExport());
}

void SyncManager::PreserveUnsyncedStore() {
  const std::string store = Save::TryExport();
  const std::string path = engine::Application::PersistentDataPath() + "/data-before-logout-" +
                           engine::AtomicFile::UtcStamp() + ".json";
  // A failed write is logged and not passed on, because OnLogOut goes on to empty the store either
  // way.
  try {
    engine::AtomicFile::WriteAtomically(path, store);
    engine::Debug::LogWarning(
        "Signing out empties the save store before the cloud had all of it: "
        "the store is kept in " +
        path);
  } catch (const std::exception& e) {
    engine::Debug::LogError(
        "Signing out empties the save store, and the copy kept beside the save "
        "file could not be written (" +
        std::string(e.what()) + ")");
  }
}

}  // namespace game
