#include "platform/cloud/dynamo_leaderboards.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <random>

#include "engine/core/atomic_file.h"
#include "engine/core/debug.h"
#include "platform/cloud/aws_cloud_service.h"
#include "platform/game_services/desktop_game_services.h"
#include "tests/support/cloud_peers.h"
#include "tests/support/scripted_service_pages.h"
#include "tests/support/temp_folder.h"

namespace platform::cloud {
namespace {

using testsupport::PumpUntil;

// Boards of their own for every run: the local server keeps the table for the whole test run.
std::string FreshBoard(const std::string& name) {
  std::random_device device;
  return name + "." + std::to_string(device()) + std::to_string(device());
}

struct Loaded {
  std::vector<LeaderboardScore> scores;
  std::optional<LeaderboardScore> own;
  std::string error;
  bool done = false;
};

// One computer: its own data folder, game service with one signed-in player, and its own cloud
// identity. A second one built on the same folder is the same computer started again.
class Machine {
 public:
  Machine(const testing_support::TempFolder& folder, const CloudSettings& settings,
          const std::string& player, const GameServicesConfig& config) {
    service = std::make_unique<DesktopGameServices>(folder.path.string(), config, player);
    auto pages = std::make_unique<testing_support::ScriptedPages>();
    pages->name = player;
    service->SetViews(std::move(pages));
    service->SetLeaderboardBackend(std::make_unique<DynamoLeaderboards>(
        std::make_shared<AwsCloudService>(settings), service->MakeLocalLeaderboards()));
    bool signedIn = false;
    service->Authenticate([&](bool ok, const std::string&) { signedIn = ok; });
    EXPECT_TRUE(PumpUntil([&] { return signedIn; })) << player << " could not sign in";
  }

  std::pair<bool, std::string> Post(std::int64_t score, const std::string& board) {
    std::optional<std::pair<bool, std::string>> answer;
    service->ReportScore(score, board, [&](bool ok, const std::string& e) { answer = {ok, e}; });
    EXPECT_TRUE(PumpUntil([&] { return answer.has_value(); })) << "no answer to a post";
    return answer.value_or(std::pair{false, std::string("no answer")});
  }

  Loaded Load(const std::string& board, int maxResults = 100) {
    Loaded loaded;
    service->LoadScores(
        {board, maxResults, LeaderboardUserScope::Global, LeaderboardTimeScope::AllTime},
        [&](auto scores, auto own, std::string error) {
          loaded = {std::move(scores), std::move(own), std::move(error), true};
        });
    EXPECT_TRUE(PumpUntil([&] { return loaded.done; })) << "no answer to a load";
    return loaded;
  }

  std::string Id() const { return service->LocalUserId(); }

 private:
  std::unique_ptr<DesktopGameServices> service;
};

// "name value rank" per entry, best first: a board at a glance in a failure message.
std::string Board(const std::vector<LeaderboardScore>& scores) {
  std::string text;
  for (const LeaderboardScore& s : scores) {
    text += (text.empty() ? "" : ", ") + s.userName + " " + std::to_string(s.value) + " #" +
            std::to_string(s.rank);
  }
  return text;
}

class DynamoLeaderboardsTest : public ::testing::Test {
 protected:
  DynamoLeaderboardsTest() {
    config.serviceName = "Trek Club";
    config.leaderboards = {{"race", FreshBoard("race"), "Region 1", true},
                           {"coins", FreshBoard("coins"), "Coins", false}};
  }
  ~DynamoLeaderboardsTest() override {
    MainThreadDispatcher::Instance().Clear();
    engine::AtomicFile::ResetStaticsForTesting();
  }

  GameServicesConfig config;
  testing_support::TempFolder ada{"pt-board-ada"}, bo{"pt-board-bo"}, cy{"pt-board-cy"};
  engine::LogCapture log;
};

TEST_F(DynamoLeaderboardsTest, PlayersOfDifferentMachinesMeetOnOneBoard) {
  PT_REQUIRE_CLOUD_PEERS(peers);
  Machine a(ada, peers.Settings(), "Ada", config);
  Machine b(bo, peers.Settings(), "Bo", config);
  ASSERT_EQ(a.Post(5000, "race"), (std::pair{true, std::string()}));
  ASSERT_TRUE(b.Post(4000, "race").first);
  EXPECT_TRUE(a.Post(6000, "race").first) << "a slower time is no failure";

  for (Machine* m : {&a, &b}) {
    const Loaded seen = m->Load("race");
    EXPECT_EQ(seen.error, "");
    EXPECT_EQ(Board(seen.scores), "Bo 4000 #1, Ada 5000 #2") << "each machine sees both";
    ASSERT_TRUE(seen.own);
    EXPECT_EQ(seen.own->userId, m->Id());
  }
  EXPECT_EQ(a.Load("race").own->rank, 2);

  // A third player ties with Bo; Ada then beats them both. Equal times share a rank.
  Machine c(cy, peers.Settings(), "Cy", config);
  ASSERT_TRUE(c.Post(4000, "race").first);
  ASSERT_TRUE(a.Post(3000, "race").first);
  EXPECT_EQ(Board(c.Load("race").scores), "Ada 3000 #1, Bo 4000 #2, Cy 4000 #2");

  // Higher scores rank first on a board that counts up.
  ASSERT_TRUE(a.Post(10, "coins").first);
  ASSERT_TRUE(b.Post(30, "coins").first);
  ASSERT_TRUE(b.Post(20, "coins").first);
  EXPECT_EQ(Board(a.Load("coins").scores), "Bo 30 #1, Ada 10 #2");
}

// Below the loaded top the player's rank is counted, not scanned for; ties count as equal.
TEST_F(DynamoLeaderboardsTest, APlayerBelowTheLoadedTopStillGetsTheirRank) {
  PT_REQUIRE_CLOUD_PEERS(peers);
  Machine a(ada, peers.Settings(), "Ada", config);
  Machine b(bo, peers.Settings(), "Bo", config);
  Machine c(cy, peers.Settings(), "Cy", config);
  ASSERT_TRUE(a.Post(1000, "race").first);
  ASSERT_TRUE(b.Post(2000, "race").first);
  ASSERT_TRUE(c.Post(2000, "race").first);

  const Loaded seen = c.Load("race", 1);
  EXPECT_EQ(Board(seen.scores), "Ada 1000 #1");
  ASSERT_TRUE(seen.own);
  EXPECT_EQ(seen.own->value, 2000);
  EXPECT_EQ(seen.own->rank, 2) << "Bo's equal time is not better";

  const Loaded other = a.Load("coins", 1);
  EXPECT_TRUE(other.scores.empty());
  EXPECT_FALSE(other.own) << "no score of the player on that board";
}

// With the cloud unreachable, scores stay on the computer and its own board is shown; the next
// post once the cloud is back takes the best of them online.
TEST_F(DynamoLeaderboardsTest, AnUnreachableCloudFallsBackToThisComputersBoard) {
  PT_REQUIRE_CLOUD_PEERS(peers);
  {
    Machine offline(ada, peers.Settings("refused"), "Ada", config);
    const auto posted = offline.Post(2500, "race");
    EXPECT_FALSE(posted.first);
    EXPECT_EQ(posted.second, "the online leaderboard cannot be reached (NetworkError)");
    const Loaded seen = offline.Load("race");
    EXPECT_EQ(Board(seen.scores), "Ada 2500 #1");
    EXPECT_EQ(seen.error, "offline (NetworkError), these are this computer's scores");
    EXPECT_TRUE(std::any_of(log.Lines().begin(), log.Lines().end(), [](const engine::LogLine& l) {
      return l.level == engine::LogLevel::Warning &&
             l.text.find("the score is kept on this computer") != std::string::npos;
    }));
  }
  Machine back(ada, peers.Settings(), "Ada", config);
  ASSERT_TRUE(back.Post(9000, "race").first);
  Machine b(bo, peers.Settings(), "Bo", config);
  EXPECT_EQ(Board(b.Load("race").scores), "Ada 2500 #1");
}

// Items come from every player's machine: only well-formed scores are shown, names cleaned.
TEST(DynamoLeaderboardsItemTest, OnlyWellFormedScoresAreRead) {
  const auto item = [](nlohmann::json score, nlohmann::json name) {
    nlohmann::json i = {{"board", {{"S", "b"}}}, {"playerId", {{"S", "p1"}}}};
    if (!score.is_null()) i["score"] = score;
    if (!name.is_null()) i["playerName"] = name;
    return i;
  };
  struct Case {
    nlohmann::json item;
    std::optional<std::string> shown;  // "name value", nothing when the item is skipped
  };
  const std::string longName(200, 'x');
  const Case cases[] = {
      {item({{"N", "4200"}}, {{"S", "Ada"}}), "Ada 4200"},
      {item({{"N", "4200"}}, nullptr), "? 4200"},
      {item({{"N", "-7"}}, {{"S", " Bo\n\x01 "}}), "Bo -7"},
      {item({{"N", "1"}}, {{"S", longName}}), std::string(40, 'x') + " 1"},
      {item({{"N", "12x"}}, {{"S", "Ada"}}), std::nullopt},
      {item({{"N", "1.5"}}, {{"S", "Ada"}}), std::nullopt},
      {item({{"S", "12"}}, {{"S", "Ada"}}), std::nullopt},
      {item(nullptr, {{"S", "Ada"}}), std::nullopt},
      {{{"score", {{"N", "1"}}}}, std::nullopt},
      {nlohmann::json::array(), std::nullopt},
  };
  for (const Case& c : cases) {
    const auto score = DynamoLeaderboards::ScoreOf(c.item);
    const std::optional<std::string> shown =
        score ? std::optional(score->userName + " " + std::to_string(score->value)) : std::nullopt;
    EXPECT_EQ(shown, c.shown) << c.item.dump();
  }
}

}  // namespace
}  // namespace platform::cloud
