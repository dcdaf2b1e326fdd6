/*
 * Drives the desktop game services through sign-in, scores, achievements and their views, with
 * scripted pages in place of real windows. Requests finish through the main-thread dispatcher, so
 * a test makes a request, runs one frame and then looks at the answer. Starting the service again
 * on the same folder plays a restart of the game, where only what reached game_services.json
 * remains. The dispatcher and the write-failure switch are shared by the whole process, so the
 * fixture resets both after each test.
 */
#include "platform/game_services/desktop_game_services.h"

#include <stdlib.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include "engine/core/atomic_file.h"
#include "engine/core/debug.h"
#include "platform/dispatch/main_thread_dispatcher.h"
#include "tests/support/scripted_service_pages.h"

namespace {

using platform::DesktopGameServices;
using platform::GameServicesConfig;

GameServicesConfig Config() {
  GameServicesConfig config;
  config.serviceName = "Trek Club";
  // The last number is the count of steps: "once" is done in one, "fifty" needs 50, so each step
  // of it is worth 2 percent.
  config.achievements = {{"once", "svc.once", "Once", "Done once", "art/a.svg", 1},
                         {"fifty", "svc.fifty", "Fifty", "Fifty times", "art/b.svg", 50}};
  // "default" and "1_1" lead to the same board, race.1_1. Three identifiers therefore make two
  // boards.
  config.leaderboards = {{"default", "race.1_1", "Region 1", true},
                         {"1_1", "race.1_1", "Region 1", true},
                         {"1_2", "race.1_2", "Region 2", true}};
  return config;
}

using testing_support::ScriptedPages;

std::string ReadFile(const std::filesystem::path& path) {
  // A file that cannot be opened gives an empty string, not an error.
  std::ifstream in(path, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

class DesktopGameServicesTest : public ::testing::Test {
 protected:
  DesktopGameServicesTest() {
    std::string pattern = (std::filesystem::temp_directory_path() / "pt-services-XXXXXX").string();
    // If no folder could be made, the path stays empty.
    if (mkdtemp(pattern.data())) folder = pattern;
  }
  ~DesktopGameServicesTest() override {
    // The service goes first, while its folder still exists. Completions still queued are then
    // dropped, so that none runs in a later test.
    service.reset();
    platform::MainThreadDispatcher::Instance().Clear();
    // Undoes a write failure that a test set and did not take back, for instance because an
    // assertion ended it early.
    engine::AtomicFile::ResetStaticsForTesting();
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
  }

  // A new run of the game on the same data folder.
  DesktopGameServices& Start() {
    // The old service is destroyed before the new one is made, so two of them never work on the
    // same file.
    service.reset();
    service = std::make_unique<DesktopGameServices>(folder.string(), Config(), "ada");
    auto owned = std::make_unique<ScriptedPages>();
    // The service owns the pages; this pointer only borrows them and changes with each start. The
    // counters of the new pages start afresh, so a test sees the pages of the current run only.
    pages = owned.get();
    service->SetViews(std::move(owned));
    return *service;
  }
  static void NextFrame() { platform::MainThreadDispatcher::Instance().RunPending(); }

  // Runs `request` and the frame after it; what its completion said.
  std::pair<bool, std::string> Answer(
      const std::function<void(platform::ServiceCompletion)>& request) {
    std::optional<std::pair<bool, std::string>> answer;
    // The completion writes into a local variable, so it has to run within the single frame below.
    // An answer given before that frame fails the first check, and one that has not come by then
    // fails the second.
    request([&](bool ok, const std::string& error) { answer.emplace(ok, error); });
    EXPECT_FALSE(answer) << "completions come on a later frame";
    NextFrame();
    EXPECT_TRUE(answer);
    // Keeps a missing answer from throwing, so the test goes on and reports it as a failed
    // request.
    return answer.value_or(std::pair{false, std::string("no answer")});
  }
  bool SignIn(const std::optional<std::string>& name) {
    // The name is what the player will type; no value means that the player closes the page.
    pages->name = name;
    return Answer([&](auto done) { service->Authenticate(done); }).first;
  }

  std::filesystem::path folder;
  std::unique_ptr<DesktopGameServices> service;
  ScriptedPages* pages = nullptr;
  engine::LogCapture log;
};

TEST_F(DesktopGameServicesTest, AProfileIsMadeOnceAndSignsInAgainByItself) {
  Start();
  EXPECT_FALSE(service->IsAuthenticated());
  // The spaces around the name are cut off before it becomes the alias.
  ASSERT_TRUE(SignIn("  Ada  "));
  EXPECT_EQ(pages->lastRequest.suggestedAlias, "ada") << "the account's name on a first start";
  EXPECT_EQ(service->LocalUserAlias(), "Ada");
  const std::string id = service->LocalUserId();
  EXPECT_EQ(id.size(), 32u);
  EXPECT_TRUE(std::filesystem::exists(folder / "game_services.json"));

  Start();
  EXPECT_FALSE(service->IsAuthenticated()) << "until the game asks";
  // With no name scripted, a page would count as closed and refuse. Success shows that the
  // remembered sign-in was used.
  ASSERT_TRUE(SignIn(std::nullopt));
  EXPECT_EQ(pages->signIns, 0) << "signed in last time: no page";
  EXPECT_EQ(service->LocalUserId(), id);
}

TEST_F(DesktopGameServicesTest, AClosedSignInPageIsARefusal) {
  Start();
  pages->name = std::nullopt;
  const auto answer = Answer([&](auto done) { service->Authenticate(done); });
  EXPECT_FALSE(answer.first);
  EXPECT_EQ(answer.second, "the player closed the sign-in page");
  EXPECT_FALSE(service->IsAuthenticated());
  // Three spaces leave nothing after trimming, so this is refused like a closed page.
  EXPECT_FALSE(SignIn("   ")) << "a blank name signs nobody in";
  EXPECT_EQ(service->LocalUserId(), "");
}

// Two players of one machine: each keeps their identifier and best time, and the board ranks
// them together.
TEST_F(DesktopGameServicesTest, EveryProfileOfTheMachineKeepsItsScores) {
  Start();
  ASSERT_TRUE(SignIn("Ada"));
  const std::string ada = service->LocalUserId();
  EXPECT_TRUE(Answer([&](auto done) { service->ReportScore(52000, "1_1", done); }).first);
  // Scores are times, so lower is better: 58000 is accepted as a report but must not replace
  // 52000.
  EXPECT_TRUE(Answer([&](auto done) { service->ReportScore(58000, "1_1", done); }).first);
  ASSERT_TRUE(Answer([&](auto done) { service->SignOut(done); }).first);
  EXPECT_FALSE(service->IsAuthenticated());

  Start();
  ASSERT_TRUE(SignIn("Ben"));
  EXPECT_EQ(pages->signIns, 1) << "signed out: the page asks again";
  // The last player's name takes precedence over the account name "ada" once there is one.
  EXPECT_EQ(pages->lastRequest.suggestedAlias, "Ada");
  EXPECT_EQ(pages->lastRequest.knownProfiles, (std::vector<std::string>{"Ada"}));
  EXPECT_NE(service->LocalUserId(), ada);
  // Reported under "default" and read below under "1_1", which shows that both reach one board.
  EXPECT_TRUE(Answer([&](auto done) { service->ReportScore(49000, "default", done); }).first);

  std::vector<platform::LeaderboardScore> top;
  std::optional<platform::LeaderboardScore> own;
  // The lambda borrows top and own, so the frame has to run before either is read.
  service->LoadScores({"1_1", 100}, [&](auto list, auto mine, std::string error) {
    top = list;
    own = mine;
    EXPECT_EQ(error, "");
  });
  NextFrame();
  ASSERT_EQ(top.size(), 2u) << "\"default\" and \"1_1\" are one board";
  EXPECT_EQ(top[0].userName, "Ben");
  EXPECT_EQ(top[0].rank, 1);
  EXPECT_EQ(top[1].userName, "Ada");
  EXPECT_EQ(top[1].value, 52000) << "a slower time does not replace the best";
  ASSERT_TRUE(own);
  EXPECT_EQ(own->userName, "Ben");

  ASSERT_TRUE(Answer([&](auto done) { service->SignOut(done); }).first);
  // Differs from "Ada" only in case, and must find the old profile with its identifier instead of
  // making a third one.
  ASSERT_TRUE(SignIn("ada"));
  EXPECT_EQ(service->LocalUserId(), ada) << "the same name is the same profile";
}

TEST_F(DesktopGameServicesTest, ProgressIsKeptPerProfileAndOnlyGrows) {
  Start();
  EXPECT_FALSE(
      Answer([&](auto done) { service->ReportAchievementProgress("fifty", 6, done); }).first)
      << "nobody signed in";
  ASSERT_TRUE(SignIn("Ada"));
  // The count comes from the configuration; an unknown identifier gives 0.
  EXPECT_EQ(service->StepsToComplete("fifty"), 50);
  EXPECT_EQ(service->StepsToComplete("nope"), 0);
  EXPECT_TRUE(
      Answer([&](auto done) { service->ReportAchievementProgress("fifty", 6, done); }).first);
  // Reporting less than before succeeds but changes nothing: the 6 percent stay.
  EXPECT_TRUE(
      Answer([&](auto done) { service->ReportAchievementProgress("fifty", 2, done); }).first);
  EXPECT_TRUE(
      Answer([&](auto done) { service->ReportAchievementProgress("once", 100, done); }).first);
  EXPECT_FALSE(
      Answer([&](auto done) { service->ReportAchievementProgress("nope", 5, done); }).first);

  Start();
  ASSERT_TRUE(SignIn(std::nullopt));
  // Read after a restart, so the progress comes from the file. The key is the configured service
  // identifier svc.fifty, not the game's own name "fifty".
  const platform::ServiceProfile* profile = service->Record().Profile(service->LocalUserId());
  ASSERT_NE(profile, nullptr);
  EXPECT_EQ(profile->achievements.at("svc.fifty"), 6);
  bool closed = false;
  service->ShowAchievementsView([&](const std::string& error) {
    closed = true;
    EXPECT_EQ(error, "");
  });
  NextFrame();
  EXPECT_TRUE(closed);
  ASSERT_EQ(pages->achievements.size(), 2u);
  EXPECT_TRUE(pages->achievements[0].unlocked);
  // 6 percent of 50 steps are 3 steps.
  EXPECT_EQ(pages->achievements[1].stepsDone, 3);
  EXPECT_FALSE(pages->achievements[1].unlocked);
}

TEST_F(DesktopGameServicesTest, TheLeaderboardViewOpensOnTheAskedBoardAndMarksTheOwnRow) {
  Start();
  ASSERT_TRUE(SignIn("Ada"));
  Answer([&](auto done) { service->ReportScore(70000, "1_2", done); });
  // A view may be opened without a completion.
  service->ShowLeaderboardView("1_2", platform::LeaderboardTimeScope::AllTime, nullptr);
  NextFrame();
  // The two identifiers of race.1_1 appear as one entry, which puts Region 2 at index 1.
  EXPECT_EQ(pages->browser.titles, (std::vector<std::string>{"Region 1", "Region 2"}));
  ASSERT_EQ(pages->browser.first, 1);
  std::optional<platform::LeaderboardPage> page;
  // Rows are not part of the opened view: the browser asks for a board by its index, and the page
  // arrives on the next frame.
  pages->browser.load(1, [&](platform::LeaderboardPage p) { page = p; });
  NextFrame();
  ASSERT_TRUE(page);
  ASSERT_EQ(page->rows.size(), 1u);
  EXPECT_TRUE(page->rows[0].own);
  EXPECT_EQ(page->rows[0].value, 70000);
}

// The best hundred come back, and the player's own score also when it ranks below them.
TEST_F(DesktopGameServicesTest, TopScoresStopAtAHundredButTheOwnScoreComesAnyway) {
  // The file is written by hand before the start, because 120 players are quicker to list than to
  // sign in.
  platform::ServiceRecord record;
  for (int i = 0; i < 120; ++i) {
    const std::string id = "player" + std::to_string(i);
    record.profiles.push_back({id, "P" + std::to_string(i), {}});
    // Times rise with the index, so player110 has 51000 and 110 players ahead, which makes rank
    // 111.
    record.leaderboards["race.1_2"].push_back({id, 40000 + i * 100});
  }
  record.signedIn = "player110";
  std::ofstream(folder / "game_services.json") << record.ToJson();
  Start();
  ASSERT_TRUE(SignIn(std::nullopt));
  std::vector<platform::LeaderboardScore> top;
  std::optional<platform::LeaderboardScore> own;
  // Asks for 500 and still gets 100; the own score arrives separately.
  service->LoadScores({"1_2", 500}, [&](auto list, auto mine, std::string) {
    top = list;
    own = mine;
  });
  NextFrame();
  ASSERT_EQ(top.size(), 100u);
  EXPECT_EQ(top.front().rank, 1);
  EXPECT_EQ(top.back().rank, 100);
  ASSERT_TRUE(own);
  EXPECT_EQ(own->rank, 111);
  service->LoadScores({"1_2", 100, platform::LeaderboardUserScope::FriendsOnly},
                      [&](auto list, auto, std::string) { top = list; });
  NextFrame();
  ASSERT_EQ(top.size(), 1u) << "nobody has friends here: the own score alone";
  EXPECT_EQ(top[0].userName, "P110");
}

// A damaged file costs the service its memory, never the game its save: it is kept aside for
// a look, said so in the log, and the service starts empty.
TEST_F(DesktopGameServicesTest, ADamagedFileIsKeptAsideAndTheServiceStartsEmpty) {
  Start();
  ASSERT_TRUE(SignIn("Ada"));
  const std::string whole = ReadFile(folder / "game_services.json");
  // Ends the service first, so that it is not running while the file is replaced underneath it.
  service.reset();
  // A neighbour in the same folder that the recovery must leave untouched.
  std::ofstream(folder / "data.dat") << "the save file";
  // The cases are a file cut in half, text that is not JSON, JSON of the wrong shape, and a
  // well-formed record whose signed-in player has no profile. All count as damaged.
  for (const std::string& damaged :
       {whole.substr(0, whole.size() / 2), std::string("\x01garbage"), std::string("[]"),
        std::string(R"({"version":1,"signedIn":"x","profiles":[],"leaderboards":{}})")}) {
    SCOPED_TRACE(damaged.substr(0, 20));
    std::ofstream(folder / "game_services.json", std::ios::binary | std::ios::trunc) << damaged;
    // Emptied for each case, so the count of one error below belongs to this start alone.
    log.Clear();
    Start();
    EXPECT_TRUE(service->Record().profiles.empty());
    ASSERT_EQ(log.CountLevel(engine::LogLevel::Error), 1);
    const std::string& line = log.Lines().back().text;
    EXPECT_NE(line.find("cannot be read"), std::string::npos) << line;
    EXPECT_NE(line.find("kept as"), std::string::npos) << line;
    EXPECT_FALSE(std::filesystem::exists(folder / "game_services.json"));
    EXPECT_EQ(ReadFile(folder / "data.dat"), "the save file");
  }
  int kept = 0;
  for (const auto& entry : std::filesystem::directory_iterator(folder))
    kept += entry.path().filename().string().starts_with("game_services.json.unreadable-") ? 1 : 0;
  // One for each damaged file: a later one must not overwrite an earlier one, even when they
  // follow each other quickly.
  EXPECT_EQ(kept, 4);
}

// The completion says what happened on disk: a write that failed is not reported as done, and
// the change is written with the next one.
TEST_F(DesktopGameServicesTest, AFailedWriteFailsTheReport) {
  Start();
  ASSERT_TRUE(SignIn("Ada"));
  // Lets the write break off after ten bytes, too few for the whole record.
  engine::AtomicFile::SetFailAfterBytesForTesting(10);
  const auto failed = Answer([&](auto done) { service->ReportScore(5000, "1_1", done); });
  EXPECT_FALSE(failed.first);
  EXPECT_NE(failed.second.find("could not be written"), std::string::npos);
  engine::AtomicFile::SetFailAfterBytesForTesting(std::nullopt);
  // Only the new score is reported here, yet this write must also carry the 5000 that stayed in
  // memory.
  EXPECT_TRUE(Answer([&](auto done) { service->ReportScore(6000, "1_2", done); }).first);
  Start();
  // Read after a restart, so the earlier score really is in the file.
  EXPECT_EQ(service->Record().leaderboards.at("race.1_1").at(0).value, 5000);
}

TEST(GameServicesConfigTest, RefusesAConfigurationWithAFault) {
  const std::string good =
      R"({"serviceName":"S","achievements":[{"id":"a","title":"A","description":"d","icon":"i"}],"leaderboards":[]})";
  std::string error;
  ASSERT_TRUE(GameServicesConfig::Parse(good, error)) << error;
  // In order: no service name, an achievement with zero steps, two leaderboards with one
  // identifier, and text that is not JSON.
  for (
      const char* bad :
      {R"({"achievements":[],"leaderboards":[]})",
       R"({"serviceName":"S","achievements":[{"id":"a","title":"A","description":"d","icon":"i","steps":0}],"leaderboards":[]})",
       R"({"serviceName":"S","achievements":[],"leaderboards":[{"id":"x","title":"X"},{"id":"x","title":"Y"}]})",
       "not json"}) {
    SCOPED_TRACE(bad);
    // Cleared so that a message left by the previous case cannot pass for this one's.
    error.clear();
    EXPECT_FALSE(GameServicesConfig::Parse(bad, error));
    EXPECT_FALSE(error.empty());
  }
}

}  // namespace
