/*
 * Tests the decisions about when a save is uploaded, imported, deleted or put to the player, with
 * all outside effects replaced by a fake. The fake keeps the store, the login and the last sync in
 * plain fields and shares a cloud table and a clock with other fakes. A flow asks for a load, the
 * test answers it by hand, and the outcome is read from the fields and counters. Time moves only
 * when a test moves it, apart from the one that takes the real time for its record.
 */
#include "game/persistence/sync_flows.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <map>

#include "engine/core/debug.h"
#include "game/persistence/last_sync_text.h"

namespace game {
namespace {

using engine::DateTime;
using engine::DateTimeKind;
using engine::LogLevel;

// Written in the full layout with all three groups, so stores can be compared as plain strings in
// the checks.
std::string Store(int coins) {
  return R"({"intData":{"keys":["Coins"],"values":[)" + std::to_string(coins) +
         R"(]},"floatData":{"keys":[],"values":[]},"stringData":{"keys":[],"values":[]}})";
}
const std::string kEmptyStore =
    R"({"intData":{"keys":[],"values":[]},"floatData":{"keys":[],"values":[]},"stringData":{"keys":[],"values":[]}})";

using Table = std::map<std::string, PlayerData>;

// One game on one device: its store, its login, and a cloud table it may share with others.
// Loads wait until the test answers them, as cloud answers arrive on a later frame.
class FakePorts : public SyncPorts {
 public:
  // The table and the clock are held by reference and must outlive the fake. That sharing lets two
  // fakes act as two devices on one account.
  FakePorts(Table& sharedTable, DateTime& sharedClock, std::string deviceId)
      : table(sharedTable), clock(sharedClock), device(std::move(deviceId)) {}

  bool LoggedIn() const override { return loggedIn; }
  // The key of the cloud record changes with the login: the device's own id when logged out, the
  // social id when logged in.
  std::string Identifier() const override { return loggedIn ? social : device; }
  std::string DeviceId() const override { return device; }
  std::optional<std::string> LastUserIDSync() const override { return lastUser; }
  void SetLastUserIDSync(const std::string& id) override { lastUser = id; }
  DateTime LastSync() const override { return lastSync; }
  void SetLastSync(const DateTime& utc) override { lastSync = utc; }
  std::string ExportStore() const override { return store; }
  void RememberUsername() override { username = "Zoe"; }
  void Load(std::function<void(std::optional<PlayerData>)> answer) override {
    // The identity is noted now, so a login or logout before the answer does not change which
    // record is returned.
    loads.push_back({Identifier(), std::move(answer)});
  }
  void Upload() override {
    // Takes effect at once, unlike a load. The local time keeps its full precision while the
    // record gets whole-second text, so the two can differ by a fraction of a second right after
    // an upload.
    lastSync = clock;
    lastUser = Identifier();
    table[Identifier()] = PlayerData(Identifier(), FormatLastSync(clock), store);
    uploadedStore = store;
    ++uploads;
  }
  void DeleteEntry(const std::string& id) override {
    table.erase(id);
    deleted.push_back(id);
  }
  void ShowPopup(const PlayerData& record, std::function<void()> onDB,
                 std::function<void()> onLocal) override {
    popups.push_back({record, std::move(onDB), std::move(onLocal)});
  }
  void ReplaceStore(const std::optional<std::string>& data) override {
    // Without data the store becomes the empty one, which is what a logout leaves behind.
    store = data.value_or(kEmptyStore);
  }
  void Restart() override { ++restarts; }
  // Measured against the last upload of this fake only. An import does not touch uploadedStore, so
  // a store just taken from the cloud still counts as unsynced here.
  bool StoreUnsynced() const override { return !SameStoreContent(store, uploadedStore); }
  void PreserveUnsyncedStore() override { preserved = store; }

  // Answers the oldest load with what the table holds under the identity it was made for.
  void AnswerLoad() {
    ASSERT_FALSE(loads.empty()) << "no load is waiting";
    // Taken off the queue before it is called, so an answer that starts another load cannot
    // disturb it. The record is looked up now, not when the load was made, so changes to the table
    // in between are seen.
    auto [id, answer] = std::move(loads.front());
    loads.pop_front();
    auto it = table.find(id);
    answer(it == table.end() ? std::nullopt : std::optional<PlayerData>(it->second));
  }

  struct Popup {
    PlayerData record;
    std::function<void()> onDB, onLocal;
  };
  Table& table;
  DateTime& clock;
  std::string device;
  std::string social = "g-player";
  bool loggedIn = false;
  std::optional<std::string> lastUser;
  DateTime lastSync;
  std::string store = Store(5);
  std::string uploadedStore;
  std::optional<std::string> preserved;
  std::string username;
  std::deque<std::pair<std::string, std::function<void(std::optional<PlayerData>)>>> loads;
  std::vector<std::string> deleted;
  std::vector<Popup> popups;
  int uploads = 0;
  int restarts = 0;
};

class SyncFlowsTest : public ::testing::Test {
 protected:
  // The order matters: the fake refers to the table and the clock, and the flows refer to the
  // fake, so each is built after what it uses and destroyed before it.
  Table table;
  DateTime clock{2026, 12, 24, 15, 4, 5, DateTimeKind::Utc};
  FakePorts game{table, clock, "device-1"};
  SyncFlows flows{game};
  engine::LogCapture log;

  void Later(int seconds) {
    clock = DateTime(clock.Ticks() + seconds * DateTime::TicksPerSecond, DateTimeKind::Utc);
  }
};

TEST(LastSyncTextTest, EnUsGeneralFormWithoutLeadingZeros) {
  // The added ticks are a fraction of a second, which the text drops.
  const DateTime christmasEve(DateTime(2026, 12, 24, 15, 4, 5, DateTimeKind::Utc).Ticks() + 1234567,
                              DateTimeKind::Utc);
  EXPECT_EQ(FormatLastSync(christmasEve), "12/24/2026 3:04:05 PM");
  EXPECT_EQ(FormatLastSync(DateTime(2026, 1, 5, 9, 7, 3, DateTimeKind::Utc)),
            "1/5/2026 9:07:03 AM");
  // The twelve-hour clock has no hour 0: midnight is 12 AM and half past noon is 12:30 PM.
  EXPECT_EQ(FormatLastSync(DateTime(2026, 1, 5, 0, 0, 0, DateTimeKind::Utc)),
            "1/5/2026 12:00:00 AM");
  EXPECT_EQ(FormatLastSync(DateTime(2026, 1, 5, 12, 30, 0, DateTimeKind::Utc)),
            "1/5/2026 12:30:00 PM");
  for (const char* text : {"12/24/2026 3:04:05 PM", "1/5/2026 9:07:03 AM", "1/5/2026 12:00:00 AM",
                           "1/5/2026 12:30:00 PM"}) {
    auto read = ParseLastSync(text);
    ASSERT_TRUE(read) << text;
    EXPECT_EQ(FormatLastSync(*read), text);
  }
  // Besides a foreign layout these are a month 13, a 30 February and an hour 13 next to PM, so the
  // reader has to check ranges and not only the shape.
  for (const char* bad : {"", "2026-12-24T15:04:05Z", "13/1/2026 1:00:00 PM",
                          "2/30/2026 1:00:00 PM", "1/5/2026 13:00:00 PM"}) {
    EXPECT_FALSE(ParseLastSync(bad)) << bad;
  }
}

TEST(GetSyncStatusTest, ComparesTheWholeSecondTextWithTheFullInstant) {
  const DateTime upload(DateTime(2026, 12, 24, 15, 4, 5, DateTimeKind::Utc).Ticks() + 1234567,
                        DateTimeKind::Utc);
  const PlayerData record("id", "12/24/2026 3:04:05 PM", Store(1));
  struct Case {
    const char* name;
    std::optional<PlayerData> record;
    DateTime local;
    SyncStatus status;
  };
  // The record counts as new only if its time is later than the local one. After an upload the
  // local instant lies a fraction past the record's second, so the record is old; a default local
  // time lies before any real record. An unreadable time counts as old, so it cannot set off an
  // import.
  const Case cases[] = {
      {"no record", std::nullopt, upload, SyncStatus::NoDataInDatabase},
      {"just uploaded", record, upload, SyncStatus::OldDataInDatabase},
      {"equal seconds", record, DateTime(2026, 12, 24, 15, 4, 5, DateTimeKind::Utc),
       SyncStatus::OldDataInDatabase},
      {"never synced", record, DateTime(), SyncStatus::NewDataInDatabase},
      {"a second earlier", record, DateTime(2026, 12, 24, 15, 4, 4, DateTimeKind::Utc),
       SyncStatus::NewDataInDatabase},
      {"unreadable time", PlayerData("id", "yesterday", Store(1)), upload,
       SyncStatus::OldDataInDatabase},
  };
  for (const auto& c : cases) EXPECT_EQ(GetSyncStatus(c.record, c.local), c.status) << c.name;
}

TEST_F(SyncFlowsTest, CheckUploadsWhenTheCloudHasNothingAndThenRestsUntilTheStoreChanges) {
  flows.TryToSave();
  game.AnswerLoad();
  ASSERT_EQ(game.uploads, 1);
  EXPECT_EQ(table.at("device-1").data, Store(5));
  EXPECT_EQ(game.lastUser, "device-1");
  Later(10);
  // The record is not newer and the store has not changed, so this check loads but does not
  // upload.
  flows.TryToSave();
  game.AnswerLoad();
  EXPECT_EQ(game.uploads, 1) << "the cloud holds this store already";
  game.store = Store(9);
  Later(10);
  flows.TryToSave();
  game.AnswerLoad();
  EXPECT_EQ(game.uploads, 2);
  EXPECT_EQ(table.at("device-1").data, Store(9));
}

TEST_F(SyncFlowsTest, LoggedOutNewerRecordOfThisDeviceIsImportedWithoutPopup) {
  game.lastUser = "device-1";
  // About four minutes before the record's time. As lastUser is this device too, the record
  // continues the same history and needs no question.
  game.lastSync = DateTime(2026, 12, 24, 15, 0, 0, DateTimeKind::Utc);
  table["device-1"] = PlayerData("device-1", "12/24/2026 3:04:05 PM", Store(77));
  flows.TryToSave();
  game.AnswerLoad();
  EXPECT_TRUE(log.Contains(LogLevel::Log, "Import Data. Data was changed by dev or support"));
  EXPECT_TRUE(game.popups.empty());
  EXPECT_EQ(game.store, Store(77));
  EXPECT_EQ(game.restarts, 1);
  // The import must move the local sync time up to the record's at least, or the same record would
  // look new at the next check.
  EXPECT_EQ(GetSyncStatus(table.at("device-1"), game.lastSync), SyncStatus::OldDataInDatabase);
  EXPECT_TRUE(log.Contains(LogLevel::Log, "Importing finished"));
}

// Another device whose clock runs an hour fast wrote the record. It is taken once: each start
// after the import must not find it newer again and restart the game, for an hour.
TEST_F(SyncFlowsTest, ARecordStampedAheadOfThisClockIsImportedOnce) {
  game.lastUser = "device-1";
  // Real time is used here because the record has to lie ahead of the actual clock. If the import
  // stored only the current time, the record would stay newer for the next hour.
  const DateTime ahead(DateTime::UtcNow().Ticks() + 3600 * DateTime::TicksPerSecond,
                       DateTimeKind::Utc);
  table["device-1"] = PlayerData("device-1", FormatLastSync(ahead), Store(777));
  flows.FirstOfflineCheck();
  game.AnswerLoad();
  ASSERT_EQ(game.restarts, 1);
  EXPECT_EQ(game.store, Store(777));

  // New flows on the same fake stand for the next start: what the flows held in memory is gone,
  // while the store and the sync time persist.
  SyncFlows restarted{game};
  restarted.FirstOfflineCheck();
  game.AnswerLoad();
  restarted.TryToSave();
  game.AnswerLoad();
  EXPECT_EQ(game.restarts, 1) << "imported again after the restart";
}

TEST_F(SyncFlowsTest, LoggedInNewerRecordOfAnotherIdentityChangesNothing) {
  game.loggedIn = true;
  // The record is newer but the last sync belonged to another identity. While logged in, the
  // periodic check neither imports nor uploads nor asks in that case.
  game.lastUser = "someone-else";
  table["g-player"] = PlayerData("g-player", "12/24/2026 3:04:05 PM", Store(77));
  flows.TryToSave();
  game.AnswerLoad();
  EXPECT_EQ(game.store, Store(5));
  EXPECT_EQ(game.uploads, 0);
  EXPECT_EQ(game.restarts, 0);
  EXPECT_TRUE(game.popups.empty());
}

TEST_F(SyncFlowsTest, OtherHistoryAsksOnceAndTheLocalChoiceDeletesTheRecord) {
  // lastUser is unset, so nothing ties the local store to this record and the player has to
  // decide.
  table["device-1"] = PlayerData("device-1", "12/24/2026 3:04:05 PM", Store(77));
  flows.FirstOfflineCheck();
  game.AnswerLoad();
  ASSERT_EQ(game.popups.size(), 1u);
  EXPECT_TRUE(flows.asking);
  flows.FirstOfflineCheck();  // skipped while asking
  EXPECT_TRUE(game.loads.empty());
  // The periodic check still loads while the question is open, but its answer must not open
  // another popup.
  flows.TryToSave();
  game.AnswerLoad();
  EXPECT_EQ(game.popups.size(), 1u) << "a second popup while one is open";
  game.popups[0].onLocal();
  EXPECT_FALSE(flows.asking);
  // Choosing the local save deletes the cloud record and leaves the store alone; no upload is
  // needed for the choice itself.
  EXPECT_EQ(table.count("device-1"), 0u);
  EXPECT_EQ(game.store, Store(5));
}

TEST_F(SyncFlowsTest, OtherHistoryCloudChoiceImports) {
  table["device-1"] = PlayerData("device-1", "12/24/2026 3:04:05 PM", Store(77));
  flows.TryToSave();
  game.AnswerLoad();
  ASSERT_EQ(game.popups.size(), 1u);
  game.popups[0].onDB();
  EXPECT_FALSE(flows.asking);
  EXPECT_EQ(game.store, Store(77));
  EXPECT_EQ(game.restarts, 1);
}

TEST_F(SyncFlowsTest, LoginWithAnIdentityWithoutRecordDeletesTheDeviceRecordAndRemembersIt) {
  table["device-1"] = PlayerData("device-1", "12/24/2026 3:04:05 PM", Store(5));
  game.lastUser = "device-1";
  game.loggedIn = true;
  flows.OnLogIn();
  game.AnswerLoad();
  EXPECT_EQ(game.username, "Zoe");
  EXPECT_TRUE(log.Contains(LogLevel::Log, "Save does not exist"));
  // The record moves from the device's id to the account: the old one is deleted and the new id
  // remembered, while login itself uploads nothing.
  EXPECT_EQ(game.deleted, std::vector<std::string>{"device-1"});
  EXPECT_EQ(game.lastUser, "g-player");
  EXPECT_TRUE(game.popups.empty());
  EXPECT_EQ(game.uploads, 0);
}

TEST_F(SyncFlowsTest, LoginWithAnIdentityThatHasARecordAsksWhichToKeep) {
  table["device-1"] = PlayerData("device-1", "12/24/2026 3:04:05 PM", Store(5));
  table["g-player"] = PlayerData("g-player", "1/5/2026 9:07:03 AM", Store(300));
  game.loggedIn = true;
  flows.OnLogIn();
  game.AnswerLoad();
  // Checked before the choice, because keeping the local save deletes a second record. The
  // device's record goes without waiting for the player's answer.
  EXPECT_EQ(game.deleted, std::vector<std::string>{"device-1"});
  ASSERT_EQ(game.popups.size(), 1u);
  game.popups[0].onLocal();
  EXPECT_EQ(table.count("g-player"), 0u);
  EXPECT_EQ(game.lastUser, "g-player");
  EXPECT_FALSE(flows.asking) << "the login popup leaves asking alone";
}

TEST_F(SyncFlowsTest, LinkedLoginImportsOnlyANewerRecord) {
  game.loggedIn = true;
  game.lastUser = "g-player";
  // Four days before the record, and lastUser already names this account, so login imports without
  // a popup.
  game.lastSync = DateTime(2026, 1, 1, 0, 0, 0, DateTimeKind::Utc);
  table["g-player"] = PlayerData("g-player", "1/5/2026 9:07:03 AM", Store(300));
  flows.OnLogIn();
  game.AnswerLoad();
  EXPECT_TRUE(log.Contains(LogLevel::Log, "Already linked to the Database, checking for updates"));
  EXPECT_EQ(game.store, Store(300));
}

TEST_F(SyncFlowsTest, LogoutEmptiesTheStoreButKeepsUnsyncedProgressFirst) {
  // Makes the store count as uploaded, so the first logout has nothing to preserve.
  game.uploadedStore = game.store;
  flows.OnLogOut();
  EXPECT_EQ(game.store, kEmptyStore);
  EXPECT_EQ(game.restarts, 1);
  EXPECT_FALSE(game.preserved);

  game.store = Store(42);
  flows.OnLogOut();
  // Store 42 was never uploaded. The copy has to be made before the store is emptied, otherwise
  // the empty store would be what is kept.
  EXPECT_EQ(game.preserved, Store(42));
  EXPECT_EQ(game.store, kEmptyStore);
}

TEST_F(SyncFlowsTest, ARecordWithoutAReadableStoreNeverReplacesTheLocalOne) {
  // With a matching identity and an older sync time each record would normally be imported, so
  // only its unreadable content can stop that.
  game.lastUser = "device-1";
  for (const char* garbage : {"", "{\"intData\":{\"keys\":[\"Coins\"]", "[1,2]",
                              R"({"intData":{"keys":["Coins"],"values":["many"]}})"}) {
    // Set again in every round, because the upload of the round before moved it to the clock's
    // 15:04:05, and a record of that same second no longer counts as newer.
    game.lastSync = DateTime(2026, 1, 1, 0, 0, 0, DateTimeKind::Utc);
    table["device-1"] = PlayerData("device-1", "12/24/2026 3:04:05 PM", garbage);
    log.Clear();
    flows.TryToSave();
    game.AnswerLoad();
    EXPECT_EQ(game.restarts, 0) << garbage;
    const bool named = std::any_of(log.Lines().begin(), log.Lines().end(), [](const auto& line) {
      return line.level == LogLevel::Error &&
             line.text.rfind("The cloud record of device-1 in Pebbletreks_PlayerData", 0) == 0;
    });
    EXPECT_TRUE(named) << garbage;
    // The loop has just put the damaged record in the table, so finding store 5 there proves an
    // upload in this very round, even when the same store was uploaded in an earlier one.
    EXPECT_EQ(table.at("device-1").data, Store(5)) << "the local store goes on uploading";
  }
}

// Two games signed in to one account take turns playing; each check of either game either
// rests, uploads its own change or imports the other's change, and settles once nobody plays.
TEST_F(SyncFlowsTest, TwoGamesUnderOneIdentityTakeTurnsWithoutAnImportLoop) {
  FakePorts other(table, clock, "device-2");
  SyncFlows otherFlows(other);
  for (FakePorts* g : {&game, &other}) {
    g->loggedIn = true;
    g->lastUser = "g-player";
  }
  // Ten seconds pass before each check, so successive uploads get different times even in whole
  // seconds.
  auto check = [&](FakePorts& g, SyncFlows& f) {
    Later(10);
    f.TryToSave();
    g.AnswerLoad();
  };
  // The clock starts at 15:04:05, so this record is stamped 15:04:15.
  check(game, flows);  // the first game uploads 5 coins
  EXPECT_EQ(table.at("g-player").data, Store(5));
  other.store = Store(1);
  other.lastSync = DateTime(2026, 1, 1, 0, 0, 0, DateTimeKind::Utc);
  check(other, otherFlows);  // the record is newer: the second game takes it over
  EXPECT_EQ(other.store, Store(5));
  EXPECT_EQ(other.restarts, 1);
  other.store = Store(8);  // and is played on
  // The import brought this game's sync time level with the record, so its own change now goes up,
  // stamped 15:04:35.
  check(other, otherFlows);
  EXPECT_EQ(table.at("g-player").data, Store(8));
  // This game last synced at 15:04:15, so the record of 15:04:35 is newer and replaces its store.
  check(game, flows);  // the first game takes the second one's progress
  EXPECT_EQ(game.store, Store(8));
  EXPECT_EQ(game.restarts, 1);
  // Both hold store 8 now. The first game's last upload was store 5, so its StoreUnsynced still
  // says true; it has to rest all the same, or the two would go on uploading and importing in
  // turn.
  for (int round = 0; round < 5; ++round) {
    check(game, flows);
    check(other, otherFlows);
  }
  EXPECT_EQ(game.restarts, 1);
  EXPECT_EQ(other.restarts, 1);
  // One upload of store 5 by the first game and one of store 8 by the second.
  EXPECT_EQ(game.uploads + other.uploads, 2);
}

TEST_F(SyncFlowsTest, AnswersAfterTheFlowsAreGoneAreDropped) {
  table["device-1"] = PlayerData("device-1", "12/24/2026 3:04:05 PM", Store(77));
  {
    // The answer waits in the fake and outlives these flows, so it has to notice that they are
    // gone. Handled as usual, this record would have opened a popup, since lastUser is unset.
    SyncFlows shortLived(game);
    shortLived.TryToSave();
  }
  game.AnswerLoad();
  EXPECT_EQ(game.restarts, 0);
  EXPECT_TRUE(game.popups.empty());
}

}  // namespace
}  // namespace game
