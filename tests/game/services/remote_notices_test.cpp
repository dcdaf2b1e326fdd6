// The operators' messages to installed games: events turned into notices, news into the menu's
// text, the update popup and the apology for a maintenance.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/application.h"
#include "engine/core/scene_object.h"
#include "engine/ui/text.h"
#include "game/core/missing_piece.h"
#include "game/core/save.h"
#include "game/persistence/player_data.h"
#include "game/persistence/player_data_sync.h"
#include "game/rewards/notification_manager.h"
#include "game/services/load_news.h"
#include "game/services/remote_config.h"
#include "game/services/sorry_for_the_maintenance_popup.h"
#include "game/services/version_checker.h"
#include "platform/cloud/cloud_service.h"
#include "platform/notifications/scripted_notifications.h"
#include "platform/preferences/preferences.h"
#include "platform/remote_settings/remote_settings_service.h"
#include "tests/support/game_fixture.h"

namespace {

using engine::SceneObject;
using game::RemoteConfig;

// The notices the package was asked for, as text: "in 90 min: title/body" for one within a
// week, "at <local seconds>: title/body" for one further off.
std::vector<std::string> Sent(const platform::ScriptedNotifications& package) {
  // The package keeps its list in the order of the requests, so the texts come out in that order
  // and tests compare whole vectors, which also catches a notice too many.
  std::vector<std::string> sent;
  for (const auto& entry : package.scheduled) {
    const auto& notice = entry.notification;
    // The distance is taken from the clock the tests move, so a case run on a shifted day still
    // reads as minutes from that day's now.
    const std::int64_t ahead = notice.deliveryTime.Ticks() - engine::DateTime::Now().Ticks();
    // Rounding to the nearest minute absorbs the moment that passes between scheduling and
    // reading. It also shows that fractions are dropped before scheduling: a delivery 90.7 minutes
    // ahead would read as 91 here, while the tests expect 90.
    const long long minutes =
        std::llround(static_cast<double>(ahead) / (60.0 * engine::DateTime::TicksPerSecond));
    // The limit is 10080 minutes in either direction, so a time just past would show as negative
    // minutes. Further off, minutes from now would change with the day of the run, so the local
    // time itself is printed.
    sent.push_back(
        (std::llabs(minutes) < 7 * 24 * 60
             ? "in " + std::to_string(minutes) + " min"
             : "at " + std::to_string(std::llround(
                           static_cast<double>(notice.deliveryTime.ToLocalTime().Ticks()) /
                           engine::DateTime::TicksPerSecond))) +
        ": " + notice.title + "/" + notice.body);
  }
  return sent;
}

// Settings as a list of keys in the service's order, announced when the test says.
class ListedSettings : public platform::RemoteSettingsService {
 public:
  // A refresh is only counted. Nothing arrives until the test fills the values and invokes
  // Completed itself, so the tests decide what is there at each completion.
  void ForceRefresh() override { ++refreshes; }
  std::vector<std::string> GetKeys() const override {
    std::vector<std::string> keys;
    for (const auto& [key, value] : values) keys.push_back(key);
    return keys;
  }
  std::string GetString(const std::string& key, const std::string& fallback) const override {
    // A linear search that returns the first match. The pairs sit in a vector instead of a map
    // because a map would sort the keys and lose the order the tests set.
    for (const auto& [k, value] : values)
      if (k == key) return value;
    return fallback;
  }
  std::vector<std::pair<std::string, std::string>> values;
  int refreshes = 0;
};

// Installs a scripted settings service and a scripted notification package, then builds a
// RemoteConfig wired to a notification manager. Tests feed it either directly through ParseEvent
// or by filling the settings and invoking Completed, and read the outcome from the package.
class RemoteNoticesTest : public testing_support::GameTest {
 protected:
  RemoteNoticesTest() {
    auto owned = std::make_unique<ListedSettings>();
    // The plain pointer is taken before ownership moves into Install, since the unique_ptr is
    // empty afterwards. The same holds for the notification package below.
    settings = owned.get();
    platform::RemoteSettings::Install(std::move(owned));
    auto package = std::make_unique<platform::ScriptedNotifications>();
    notices = package.get();
    platform::Notifications::Install(std::move(package));
    SceneObject& object = SceneObject::Create("RemoteNotices");
    config = &object.AddComponent<RemoteConfig>();
    config->notificationManager = object.AddComponent<game::NotificationManager>();
    // One frame lets the components start, and starting already asks for a refresh, so the refresh
    // count is 1 when a test body begins.
    Frames(1);
  }
  // The clock offset belongs to the process and not to the fixture, so it is put back even when a
  // test leaves early.
  ~RemoteNoticesTest() override { engine::DateTime::MoveClockForTesting(0); }

  // A menu text with the placeholder, created now.
  engine::Text& NewsText(const std::string& authored) {
    SceneObject& object = SceneObject::Create("News");
    // The object stays inactive until the authored text and the link to it are set, so LoadNews
    // wakes up with something to fill in.
    object.SetActive(false);
    auto& text = object.AddComponent<engine::Text>();
    text.text = authored;
    object.AddComponent<game::LoadNews>().text = text;
    object.SetActive(true);
    return text;
  }

  // Borrowed pointers: the installed services belong to the platform layer and the config to its
  // scene object.
  ListedSettings* settings = nullptr;
  platform::ScriptedNotifications* notices = nullptr;
  RemoteConfig* config = nullptr;
};

// An event is title, body and time, separated by tildes. The table runs through the forms of the
// third field: a number of minutes, a small number for a daily notice, a date and time in several
// spellings, and values that must schedule nothing.
TEST_F(RemoteNoticesTest, EventsScheduleNoticesByTheirWhenField) {
  // The expected text is built the way Sent prints a far notice, as whole seconds of the local
  // time, so it holds in any time zone.
  const std::string at = "at " +
                         std::to_string(engine::DateTime(2030, 1, 2, 3, 4, 0).Ticks() /
                                        engine::DateTime::TicksPerSecond) +
                         ": Party/At two";
  struct Case {
    const char* event;
    std::string sent;  // empty: nothing scheduled
  };
  // 90.7 loses its fraction, and 0.5 and 0 both mean the daily notice. The three date spellings
  // name the same moment, and a fourth field changes nothing. A word, a 30th of February and a
  // number far too large for a date are each refused without a notice.
  const Case cases[] = {
      {"Coins~Double tonight~90.7", "in 90 min: Coins/Double tonight"},
      // A daily notice comes at once, once a day.
      {"Treat~Come back~0.5", "in 0 min: Treat/Come back"},
      {"Treat~Come back~0", "in 0 min: Treat/Come back"},
      {"Party~At two~2030-01-02 03:04", at},
      {"Party~At two~2030-01-02T03:04:00~ignored", at},
      {"Party~At two~1/2/2030 3:04:00 AM", at},
      {"Party~Never~soon", ""},
      {"Party~Never~2030-02-30 10:00", ""},
      {"Party~Never~1e300", ""},
  };
  int day = 0;
  for (const Case& c : cases) {
    // Without clearing, each case would also see the notices of the cases before it.
    notices->scheduled.clear();
    // A day apart, so that each daily notice is the first of its day.
    engine::DateTime::MoveClockForTesting(++day * engine::DateTime::TicksPerDay);
    config->ParseEvent(c.event);
    // An empty expectation has to become an empty vector. A vector holding one empty string would
    // never equal the result for an event that schedules nothing.
    EXPECT_EQ(Sent(*notices),
              c.sent.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.sent})
        << c.event;
  }
  engine::DateTime::MoveClockForTesting(0);
  // Two fields are too few for an event. The last case of the table scheduled nothing, so the list
  // is still empty here without another clear.
  config->ParseEvent("Only~two");
  EXPECT_TRUE(notices->scheduled.empty());
  EXPECT_TRUE(log.Contains(engine::LogLevel::Log, "Event : Only~two not created"));
}

// Every key counts at each completion: two events give two notices, the news reaches a text
// made before it came and one made after.
TEST_F(RemoteNoticesTest, SettingsGiveNoticesAndNewsWhenTheyArrive) {
  EXPECT_EQ(settings->refreshes, 1) << "starting counts as gaining the focus";
  // This text is active before any news exists, so it can only change if the arrival of the news
  // reaches it.
  engine::Text& early = NewsText("News: <not loaded>");
  // The key decides what a value is used for: "Other" holds three fields separated by tildes but
  // gives no notice. The news stands between the two events to show that handling it does not end
  // the walk over the keys.
  settings->values = {{"Event1", "Coins~Double tonight~90.7"},
                      {"Other", "Not~an~event"},
                      {"News1", "Winter treks are open"},
                      {"Event2", "Treat~Come back~0.5"}};
  settings->Completed.Invoke(true, true, 200);
  EXPECT_EQ(Sent(*notices), (std::vector<std::string>{"in 90 min: Coins/Double tonight",
                                                      "in 0 min: Treat/Come back"}));
  EXPECT_EQ(RemoteConfig::RemoteNews, "Winter treks are open");
  EXPECT_EQ(early.text, "News: Winter treks are open");
  // This text is made after the news came, so it is filled when it wakes, and both placeholders in
  // it are replaced.
  EXPECT_EQ(NewsText("<not loaded> / <not loaded>").text,
            "Winter treks are open / Winter treks are open");

  // Going into the pause and coming back raise the count by one together, from 1 to 2.
  engine->SendApplicationPause(true);
  engine->SendApplicationPause(false);
  EXPECT_EQ(settings->refreshes, 2) << "coming back to the game refreshes";
  // The same events again schedule nothing twice; a changed one is a new event.
  settings->values[0].second = "Coins~Double tomorrow~90";
  // The notices of the first completion are dropped, so what follows shows only what the second
  // one added: the unchanged daily event adds nothing, the reworded first event adds one.
  notices->scheduled.clear();
  settings->Completed.Invoke(true, true, 200);
  EXPECT_EQ(Sent(*notices), std::vector<std::string>{"in 90 min: Coins/Double tomorrow"});
}

TEST_F(RemoteNoticesTest, EventsWithoutANotificationManagerSayWhatIsMissing) {
  // With the link cut, parsing a valid event must end in a report that names the absent piece, not
  // in a crash.
  config->notificationManager = nullptr;
  config->ParseEvent("Coins~Double tonight~90.7");
  EXPECT_TRUE(game::MissingPiece::Reported("the notification manager of RemoteConfig"));
}

// Answers the "version" record with `latest`, and nothing else.
class VersionCloud : public platform::cloud::CloudService {
 public:
  explicit VersionCloud(std::string latestVersion) : latest(std::move(latestVersion)) {}
  // Both calls answer before they return, so a test needs no waiting for a network.
  void RequestIdentity(platform::cloud::CloudDone done) override {
    done({true, {{"IdentityId", "eu-central-1:test"}}, "", ""});
  }
  void CallTable(const std::string& operation, nlohmann::json request,
                 platform::cloud::CloudDone done) override {
    // Counts table calls of every operation, so a test that expects 1 also rules out extra
    // requests.
    ++calls;
    // Anything but the version record gets a successful answer with an empty body, which is how a
    // record that does not exist looks here.
    platform::cloud::CloudAnswer answer{true, nlohmann::json::object(), "", ""};
    // The request is a copy, so indexing a key it lacks only adds a null to that copy, and the
    // comparison is then false.
    if (operation == "GetItem" && request["Key"]["socialID"]["S"] == "version") {
      // The latest version travels in the third field of an ordinary player record stored under
      // the name "version".
      answer.body["Item"] = game::PlayerData("version", "", latest).ToItem();
    }
    done(answer);
  }
  std::string latest;
  int calls = 0;
};

// Parts are compared from the left as whole numbers, and the first difference decides. As text
// "10" would sort before "9", and 1.4.10 would wrongly count as the older one.
TEST_F(RemoteNoticesTest, VersionsCompareByTheirPartsAsNumbers) {
  struct Case {
    const char* installed;
    const char* latest;
    bool older;
  };
  // When one version runs out of parts, the shorter is the older: 1.4 is older than 1.4.1 but not
  // the other way round. In 0.9 against 1 the first part settles it, 0 being below 1.
  for (const Case c :
       {Case{"1.4.9", "1.4.10", true}, Case{"1.4.1", "1.4", false}, Case{"1.4", "1.4.1", true},
        Case{"1.4.2", "1.4.2", false}, Case{"2.0", "1.9.9", false}, Case{"0.9", "1", true}}) {
    EXPECT_EQ(game::VersionChecker::IsOlder(c.installed, c.latest), c.older)
        << c.installed << " against " << c.latest;
  }
  EXPECT_TRUE(log.Contains(engine::LogLevel::Log, "end of string"));
  EXPECT_TRUE(log.Contains(engine::LogLevel::Log, "Version is smaller - current: 9 :10"));
  // A part that is not a whole number throws, so callers have to catch it. The next test shows the
  // checker turning this into an error in the log.
  EXPECT_THROW(game::VersionChecker::IsOlder("1.4", "1.4x"), std::invalid_argument);
}

// The popup comes for an older installed version only, once the client is ready.
TEST_F(RemoteNoticesTest, TheUpdatePopupShowsForAnOlderInstalledVersion) {
  // Holds the application's own version for the length of the test and puts it back on leaving.
  // The member is initialised before the constructor body runs, so it saves the old version before
  // the new one is set.
  struct InstalledVersion {
    const std::string built = engine::Application::Version();
    explicit InstalledVersion(const std::string& v) {
      engine::Application::SetVersionForTesting(v);
    }
    ~InstalledVersion() { engine::Application::SetVersionForTesting(built); }
  } installed("1.4.9");
  // Installed is 1.4.9 in each round: only 1.4.10 is newer. The same version, a shorter one and
  // one that cannot be compared bring no popup.
  for (const auto& [latest, popups] :
       std::map<std::string, int>{{"1.4.10", 1}, {"1.4.9", 0}, {"1.4", 0}, {"1.x", 0}}) {
    // The test keeps its own share of the cloud, so the calls can still be counted after the
    // client has used it.
    auto cloud = std::make_shared<VersionCloud>(latest);
    game::PlayerDataSync::InstallCloud(cloud);
    SceneObject& object = SceneObject::Create("Cloud " + latest);
    object.SetActive(false);
    auto& client = object.AddComponent<game::PlayerDataSync>();
    auto& checker = object.AddComponent<game::VersionChecker>();
    checker.playerDataSync = client;
    // The version is part of the popup's name, so a popup left from one round cannot be taken for
    // that of another.
    checker.updateToNewVersionTemplate =
        engine::Template("UpdateToNewVersion " + latest, [](SceneObject&) {});
    object.SetActive(true);
    Frames(2);
    // The version is asked for exactly once per start, whatever the answer turns out to be.
    EXPECT_EQ(cloud->calls, 1) << latest;
    EXPECT_EQ(SceneObject::Find("UpdateToNewVersion " + latest) != nullptr, popups == 1) << latest;
    // The client and checker must be gone before the next round installs another cloud.
    SceneObject::Destroy(&object);
    Frames(1);
  }
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error,
                           "The latest version \"1.x\" cannot be compared: \"x\" is not a whole "
                           "number"));
}

// The popup reads its condition under the spelling "TutorialFistJump" and writes under
// "TutorialFirstJump". Players' stored preferences carry these keys, so correcting either spelling
// would change who sees the apology.
TEST_F(RemoteNoticesTest, TheMaintenanceApologyKeysAreReadAndWrittenAsSpelled) {
  struct Case {
    const char* key;
    int value;
    bool shown;
  };
  for (const Case c : {Case{"TutorialFistJump", 1, true}, Case{"TutorialFistJump", 0, false},
                       Case{"TutorialFirstJump", 1, false}}) {
    platform::PreferencesStore& preferences = platform::Preferences::Current();
    // Both stores are emptied, since the platform preferences hold the condition and the save
    // holds the memory of having shown it. Left over, either would decide the next case.
    preferences.DeleteAll();
    preferences.SetInt(c.key, c.value);
    game::Save::RemoveAllKeys();
    for (int start = 0; start < 2; ++start) {
      SceneObject& object = SceneObject::Create("Apology");
      object.SetActive(false);
      object.AddComponent<game::SorryForTheMaintenancePopup>().maintenancePopup =
          engine::Template("Sorry", [](SceneObject&) {});
      // Waking the component is enough: the popup appears as a child at once, with no frame in
      // between.
      object.SetActive(true);
      // Only on the first start: the save store remembers it was shown.
      EXPECT_EQ(object.childCount(), c.shown && start == 0 ? 1u : 0u) << c.key << " " << start;
      SceneObject::Destroy(&object);
      Frames(1);
    }
    // The default of true stands for a key never written, so the flag reads false only after a
    // popup was shown.
    EXPECT_EQ(game::Save::GetBool("ShowMaintenancePopup", true), !c.shown) << c.key;
    if (c.shown) {
      // The fallback of -1 tells a written 0 from a key that was never written.
      EXPECT_EQ(preferences.GetInt("TutorialFirstJump", -1), 0);
    }
  }
}

}  // namespace
