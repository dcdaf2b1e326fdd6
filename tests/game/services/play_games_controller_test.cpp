/*
 * Exercises the controller between the game and the platform's game service: login, progress,
 * scores and views. The scripted service records the calls and gives its prepared answers on a
 * later frame, so a test sets the answer, calls the controller, runs a frame and then checks the
 * records, the log or the event counters. The login is also kept in the save, where the next start
 * looks to decide whether to sign in.
 */
#include "game/services/play_games_controller.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "game/core/save.h"
#include "game/services/achievement_increasing.h"
#include "tests/support/game_services_fixture.h"

namespace {

using engine::LogLevel;
using engine::SceneObject;
using game::PlayGamesController;
using game::Save;

class PlayGamesControllerTest : public testing_support::GameServicesTest {
 protected:
  // Subscribes after the component was added. A sign-in begun at start is still counted, since its
  // answer arrives on a later frame. Anything the test puts in the save for the start must be
  // there before this call.
  PlayGamesController& Make() {
    auto& c = SceneObject::Create("PlayGames").AddComponent<PlayGamesController>();
    c.OnLogIn.Subscribe([this] { ++logIns; });
    c.OnLogOut.Subscribe([this] { ++logOuts; });
    return c;
  }
  int logIns = 0;
  int logOuts = 0;
};

TEST_F(PlayGamesControllerTest, WritingTheLoginStoresAndAnnouncesOnlyChanges) {
  PlayGamesController& c = Make();
  // A new controller is logged out, so this is no change: no event and no key in the save.
  c.SetLoggedIn(false);
  EXPECT_EQ(logIns + logOuts, 0);
  EXPECT_FALSE(Save::HasKey("PlayGamesLoginStatus")) << "the present value writes nothing";
  c.SetLoggedIn(true);
  // The repeated value must not announce a second login; logIns stays at 1.
  c.SetLoggedIn(true);
  EXPECT_EQ(logIns, 1);
  EXPECT_TRUE(Save::GetBool("PlayGamesLoginStatus"));
  c.SetLoggedIn(false);
  EXPECT_EQ(logOuts, 1);
  // Logging out keeps the key and stores false in it, so a missing key means the login never
  // changed.
  EXPECT_TRUE(Save::HasKey("PlayGamesLoginStatus"));
  EXPECT_FALSE(Save::GetBool("PlayGamesLoginStatus"));
}

TEST_F(PlayGamesControllerTest, SignsInAtStartWhenTheSaveSaysSo) {
  Save::SetBool("PlayGamesLoginStatus", true);
  PlayGamesController& c = Make();
  EXPECT_TRUE(log.Contains(LogLevel::Log, "Play Games will login at start"));
  // The request goes out while the component is being added, before any frame.
  EXPECT_EQ(service->authenticateCalls, 1);
  EXPECT_FALSE(c.loggedIn()) << "the answer comes on a later frame";
  Frames(1);
  EXPECT_TRUE(c.loggedIn());
  EXPECT_EQ(logIns, 1);
  EXPECT_TRUE(log.Contains(LogLevel::Log, "Sign-In Successfully"));
}

TEST_F(PlayGamesControllerTest, NoSignInAtStartWithoutTheSavedLogin) {
  Make();
  // Two frames, so that a sign-in put off by a frame would show as well.
  Frames(2);
  EXPECT_EQ(service->authenticateCalls, 0);
}

// The save says "logged in", the service says no: nothing is announced and the save learns it.
TEST_F(PlayGamesControllerTest, ARefusedSignInLeavesTheLoginFalse) {
  Save::SetBool("PlayGamesLoginStatus", true);
  service->authenticateAnswer = {false, "network unreachable"};
  PlayGamesController& c = Make();
  Frames(1);
  EXPECT_FALSE(c.loggedIn());
  // No logout is announced: the events follow the value in memory, which was false throughout, not
  // the stored true.
  EXPECT_EQ(logIns + logOuts, 0);
  // Written even though the value did not change during this run: the next start must not
  // try again on the strength of a stale true.
  EXPECT_TRUE(Save::HasKey("PlayGamesLoginStatus"));
  EXPECT_FALSE(Save::GetBool("PlayGamesLoginStatus"));
  EXPECT_TRUE(log.Contains(LogLevel::Log, "Sign-In Failed with error network unreachable"));
}

TEST_F(PlayGamesControllerTest, AuthenticatedAlreadyLogsInAtOnceAndSignOutLogsOut) {
  PlayGamesController& c = Make();
  // With the service signed in already, Authenticate sends no request and the login is there
  // without a frame.
  service->authenticated = true;
  c.Authenticate();
  EXPECT_TRUE(c.loggedIn());
  EXPECT_EQ(service->authenticateCalls, 0);
  // A refused sign-out leaves the player logged in, matching the service's state.
  service->signOutAnswer = {false, "busy"};
  c.LogOut();
  Frames(1);
  EXPECT_TRUE(c.loggedIn());
  EXPECT_TRUE(log.Contains(LogLevel::Log, "Request to signout local user failed."));
  EXPECT_TRUE(log.Contains(LogLevel::Log, "Error= busy."));
  // The default answer is success, so the same call now logs out.
  service->signOutAnswer = {};
  c.LogOut();
  Frames(1);
  EXPECT_FALSE(c.loggedIn());
  EXPECT_EQ(logOuts, 1);
}

// Steps become the share of the configuration's steps in per cent; under one per cent is not
// worth a report, and an achievement the configuration does not know is an error, not a
// division by zero.
TEST_F(PlayGamesControllerTest, StepsBecomePerCentOfTheConfiguredSteps) {
  PlayGamesController& c = Make();
  service->steps = {{"fifty", 50}, {"two_hundred", 200}};
  struct Case {
    const char* id;
    int step;
    // Empty means that no report may go out.
    std::optional<double> reported;
  };
  // 3 of 50 is 6 per cent, and 75 of 50 goes out as 150, not capped at 100. For 200 steps, 1 is
  // 0.5 per cent and is dropped, while 2 is exactly 1 and is sent.
  for (const Case& k : {Case{"fifty", 3, 6.0}, Case{"fifty", 50, 100.0}, Case{"fifty", 75, 150.0},
                        Case{"two_hundred", 1, std::nullopt}, Case{"two_hundred", 2, 1.0},
                        Case{"unknown", 5, std::nullopt}}) {
    SCOPED_TRACE(std::string(k.id) + " " + std::to_string(k.step));
    // The service keeps adding to its list, so it is emptied for the size check of each case.
    service->progressReports.clear();
    c.SetAchievementToStep(k.id, k.step);
    if (k.reported) {
      // No frame is needed: the service records the report during the call, and just the answer
      // comes later. No login is needed either, as the controller does not ask for one here.
      ASSERT_EQ(service->progressReports.size(), 1u);
      EXPECT_DOUBLE_EQ(service->progressReports[0].second, *k.reported);
    } else {
      EXPECT_TRUE(service->progressReports.empty());
    }
  }
  EXPECT_TRUE(log.Contains(LogLevel::Error,
                           "Request to report progress of achievement with GID= unknown failed."));
}

TEST_F(PlayGamesControllerTest, AZeroCountStoresAndReportsNothing) {
  Make();
  // The id has steps configured, so the silence below comes from the zero count and not from an
  // unknown achievement.
  service->steps["counter"] = 50;
  game::AchievementIncreasing counter("Counter", "counter");
  counter.LocalSafe();
  counter.CloudSafe();
  Frames(1);
  EXPECT_FALSE(Save::HasKey("Counter"));
  EXPECT_TRUE(service->progressReports.empty());
}

TEST_F(PlayGamesControllerTest, FailedReportsAreLoggedAsErrors) {
  PlayGamesController& c = Make();
  service->steps["fifty"] = 50;
  service->reportAnswer = {false, "not signed in"};
  c.UnlockAchievement("once");
  c.SetAchievementToStep("fifty", 3);
  Frames(1);
  EXPECT_TRUE(log.Contains(LogLevel::Error,
                           "Request to report progress of achievement with GID= once failed."));
  // The value in the message is the computed share, 3 of 50 = 6, not the step passed in.
  EXPECT_TRUE(
      log.Contains(LogLevel::Error,
                   "Request to report progress of achievement with GID= fifty, value= 6 failed."));
  // Both reports log the service's reason, hence two.
  EXPECT_EQ(log.Count(LogLevel::Error, "Error= not signed in."), 2);
}

TEST_F(PlayGamesControllerTest, ViewsOpenAndLogTheirClosing) {
  PlayGamesController& c = Make();
  c.ShowLeaderboardUI();
  c.ShowAchievementsUI();
  Frames(1);
  ASSERT_EQ(service->leaderboardViews.size(), 1u);
  // With no id given, the view opens the "default" leaderboard, which the shipped configuration
  // has to contain.
  EXPECT_EQ(service->leaderboardViews[0].first, "default");
  EXPECT_EQ(service->leaderboardViews[0].second, platform::LeaderboardTimeScope::AllTime);
  EXPECT_EQ(service->achievementViews, 1);
  EXPECT_TRUE(log.Contains(LogLevel::Log, "Leaderboard view dismissed."));
  // The line is logged even when the view closed without an error, so the text after the equals
  // sign is empty.
  EXPECT_TRUE(log.Contains(LogLevel::Log, "Error= ."));
  EXPECT_TRUE(log.Contains(LogLevel::Log, "Achievements view dismissed."));
  EXPECT_EQ(log.CountLevel(LogLevel::Error), 0) << "an empty error is not an error";
}

TEST_F(PlayGamesControllerTest, PostCallsBackEvenWhenItFails) {
  PlayGamesController& c = Make();
  service->reportAnswer = {false, "offline"};
  int called = 0;
  c.PostToLeaderboard(61234, "1_2", [&] { ++called; });
  Frames(1);
  // A caller waiting for the post to finish must not hang on a failure. The callback gets no
  // result, so it cannot tell the two apart.
  EXPECT_EQ(called, 1);
  ASSERT_EQ(service->scoreReports.size(), 1u);
  EXPECT_EQ(service->scoreReports[0], (std::pair<std::string, std::int64_t>{"1_2", 61234}));
  // A failed score is logged at the ordinary level, unlike a failed progress report, which is an
  // error.
  EXPECT_TRUE(
      log.Contains(LogLevel::Log, "Request to report score to leaderboard with GID= 1_2 failed."));
}

TEST_F(PlayGamesControllerTest, LoadedScoresGoToTheListThenThePlayerEvenWithAnError) {
  PlayGamesController& c = Make();
  service->scores = {{1, "a", "Ada", 50000}, {2, "b", "Ben", 61000}};
  service->ownScore = service->scores[1];
  // An error together with scores: the message is logged and both callbacks still receive what was
  // loaded.
  service->loadError = "partial";
  std::vector<std::string> order;
  c.LoadLeaderboards(
      "2_1",
      [&](std::vector<platform::LeaderboardScore> list) {
        order.push_back("list " + std::to_string(list.size()));
      },
      [&](std::optional<platform::LeaderboardScore> own) {
        order.push_back("own " + (own ? own->userName : std::string("none")));
      });
  Frames(1);
  // The shared vector records the order of the two callbacks: first the list, then the player's
  // own score.
  EXPECT_EQ(order, (std::vector<std::string>{"list 2", "own Ben"}));
  ASSERT_EQ(service->loads.size(), 1u);
  EXPECT_EQ(service->loads[0].maxResults, 100);
  EXPECT_EQ(service->loads[0].userScope, platform::LeaderboardUserScope::Global);
  EXPECT_TRUE(log.Contains(LogLevel::Log, "Error at loading Leaderboards: partial"));
}

TEST_F(PlayGamesControllerTest, SpareWrappersRememberTheLastSignIn) {
  // No controller is created in this test: the wrappers are static and work without an instance.
  EXPECT_TRUE(PlayGamesController::LastSessionAuthentificated()) << "true until told otherwise";
  service->authenticateAnswer = {false, "no account"};
  int succeeded = 0;
  PlayGamesController::Authentificate([&] { ++succeeded; });
  Frames(1);
  EXPECT_FALSE(PlayGamesController::LastSessionAuthentificated());
  EXPECT_FALSE(PlayGamesController::IsAuthentificated());
  service->authenticateAnswer = {};
  PlayGamesController::Authentificate([&] { ++succeeded; });
  Frames(1);
  // One in total after two attempts, so the refused sign-in did not run its callback.
  EXPECT_EQ(succeeded, 1);
  EXPECT_TRUE(PlayGamesController::LastSessionAuthentificated());
  EXPECT_TRUE(PlayGamesController::IsAuthentificated());
}

TEST_F(PlayGamesControllerTest, SecondControllerWarnsAndKeepsTheFirst) {
  PlayGamesController& first = Make();
  Make();
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "Google Games Controller existing two times"));
  // The second component is still created, but the shared instance goes on pointing at the first.
  EXPECT_EQ(PlayGamesController::instance.get(), &first);
}

}  // namespace
