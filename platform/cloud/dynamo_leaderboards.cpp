/*
 * Sends scores to a DynamoDB table through CloudService and reads them back, with a local
 * LeaderboardBackend as first store and fallback. Submit stores locally, reads the local best and
 * then makes a conditional Post; Top runs a Query, then FindOwn and, when the player is not among
 * the top rows, CountBetter for the rank. If that first Query fails, ShowLocal answers from the
 * local boards. Each step starts the next from its callback and carries a copied Request, since
 * the caller's strings may be gone by then. Callbacks that use the backend first lock a weak
 * handle and end without calling done once it has expired.
 */
#include "platform/cloud/dynamo_leaderboards.h"

#include <algorithm>
#include <charconv>
#include <limits>

#include "engine/core/debug.h"
#include "platform/game_services/desktop_game_services.h"

namespace platform::cloud {
namespace {

using nlohmann::json;

json Text(const std::string& value) {
  return {{"S", value}};
}

// DynamoDB carries numbers as text inside an "N" attribute, so 1250 becomes {"N": "1250"} and
// keeps all 64 bits on the way.
json Number(std::int64_t value) {
  return {{"N", std::to_string(value)}};
}

// The pointer leads into `item` and is valid only as long as that is; a missing attribute or one
// of another type gives null.
const std::string* TextOf(const json& item, const char* name) {
  auto it = item.find(name);
  if (it == item.end() || !it->is_object()) return nullptr;
  auto s = it->find("S");
  return s != it->end() && s->is_string() ? s->get_ptr<const std::string*>() : nullptr;
}

// Gives a value only for a whole number that fits 64 bits. The parse must use up the entire text:
// "12.5" stops at the point and is refused, as are an empty text and one out of range.
std::optional<std::int64_t> NumberOf(const json& item, const char* name) {
  auto it = item.find(name);
  if (it == item.end() || !it->is_object()) return std::nullopt;
  auto n = it->find("N");
  if (n == it->end() || !n->is_string()) return std::nullopt;
  const std::string& text = n->get_ref<const std::string&>();
  std::int64_t value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

// A better score than the one named :v, in the words of a condition or key expression.
std::string BetterThanValue(bool lowerIsBetter) {
  // Strict on purpose: equal scores do not count as better, so tied players get the same rank from
  // CountBetter.
  return lowerIsBetter ? "#s < :v" : "#s > :v";
}

}  // namespace

// `alive` points to a pointer to this object. Locking it keeps only that pointer alive, not the
// backend, so callbacks must run on the thread that destroys the backend.
DynamoLeaderboards::DynamoLeaderboards(std::shared_ptr<CloudService> cloud_,
                                       std::unique_ptr<LeaderboardBackend> local_)
    : cloud(std::move(cloud_)),
      local(std::move(local_)),
      alive(std::make_shared<DynamoLeaderboards*>(this)) {}

DynamoLeaderboards::~DynamoLeaderboards() = default;

json DynamoLeaderboards::Key(const std::string& board, const std::string& playerId) {
  return {{"board", Text(board)}, {"playerId", Text(playerId)}};
}

std::optional<LeaderboardScore> DynamoLeaderboards::ScoreOf(const json& item) {
  if (!item.is_object()) return std::nullopt;
  const std::string* id = TextOf(item, "playerId");
  const std::optional<std::int64_t> value = NumberOf(item, "score");
  // Without a player or a readable score the item cannot be ranked, so the callers leave it out; a
  // missing name is tolerated and shown as "?".
  if (!id || id->empty() || !value) return std::nullopt;
  const std::string* name = TextOf(item, "playerName");
  // Names come from other players' machines: held to what a sign-in here would accept.
  std::string shown = name ? CleanAlias(*name) : std::string();
  // Rank 0 is a placeholder: RankLeaderboard fills it in for the top rows, and FindOwn for a
  // player below them.
  return LeaderboardScore{0, *id, shown.empty() ? "?" : shown, *value};
}

void DynamoLeaderboards::Submit(const std::string& board, bool lowerIsBetter,
                                const std::string& playerId, const std::string& playerName,
                                std::int64_t value, ServiceCompletion done) {
  const Request request{board, lowerIsBetter, playerId};
  std::weak_ptr<DynamoLeaderboards*> self = alive;
  // The machine's board keeps every score first, so nothing is lost while offline; its best is
  // what goes online, which also brings up a best whose own post failed earlier.
  local->Submit(
      board, lowerIsBetter, playerId, playerName, value,
      [self, request, playerName, value, done](bool, const std::string&) {
        // The local result is ignored: even when the local write failed, the score is still worth
        // posting.
        auto backend = self.lock();
        if (!backend) return;
        (*backend)->local->Top(
            request.board, request.lowerIsBetter, 1, request.playerId,
            [self, request, playerName, value, done](
                std::vector<LeaderboardScore>, std::optional<LeaderboardScore> own, std::string) {
              if (auto b = self.lock())
                (*b)->Post(request, playerName, own ? own->value : value, done);
            });
      });
}

void DynamoLeaderboards::Post(const Request& request, const std::string& playerName,
                              std::int64_t best, ServiceCompletion done) {
  // UpdateItem creates the item when the player has none on this board. The condition is checked
  // together with the write, so a worse score cannot replace a better one posted from elsewhere.
  // With lower better, a stored 80 and a new 75, ":v < #s" holds and 75 is written; a new 90
  // leaves the item alone.
  json update = {{"TableName", kTableName},
                 {"Key", Key(request.board, request.playerId)},
                 {"UpdateExpression", "SET #s = :v, #n = :n"},
                 {"ConditionExpression", "attribute_not_exists(#s) OR :v " +
                                             std::string(request.lowerIsBetter ? "< #s" : "> #s")},
                 {"ExpressionAttributeNames", {{"#s", "score"}, {"#n", "playerName"}}},
                 {"ExpressionAttributeValues", {{":v", Number(best)}, {":n", Text(playerName)}}}};
  // The condition is strict, so sending an unchanged best again fails it and is reported as
  // success. That is the usual case, because Submit posts the local best even when the new score
  // did not beat it.
  cloud->CallTable("UpdateItem", std::move(update), [request, done](const CloudAnswer& answer) {
    // A failed condition means the board already holds a better score of this player.
    if (answer.ok || answer.error == "ConditionalCheckFailedException") {
      if (done) done(true, {});
      return;
    }
    engine::Debug::LogWarning("Posting to the online leaderboard " + request.board +
                              " failed: " + answer.Describe() +
                              "; the score is kept on this computer and goes online with the "
                              "next one");
    if (done) done(false, "the online leaderboard cannot be reached (" + answer.error + ")");
  });
}

void DynamoLeaderboards::Top(const std::string& board, bool lowerIsBetter, int maxResults,
                             const std::string& playerId, ScoresLoaded done) {
  const Request request{board, lowerIsBetter, playerId};
  // The index is sorted by score, so reading forward gives the lowest first and backward the
  // highest; either way the first rows are the best. DynamoDB refuses a Limit below 1, hence the
  // max.
  json query = {{"TableName", kTableName},
                {"IndexName", kScoreIndex},
                {"KeyConditionExpression", "#b = :b"},
                {"ExpressionAttributeNames", {{"#b", "board"}}},
                {"ExpressionAttributeValues", {{":b", Text(board)}}},
                {"ScanIndexForward", lowerIsBetter},
                {"Limit", std::max(1, maxResults)}};
  std::weak_ptr<DynamoLeaderboards*> self = alive;
  cloud->CallTable("Query", std::move(query),
                   [self, request, maxResults, done](const CloudAnswer& answer) {
                     auto backend = self.lock();
                     if (!backend) return;
                     if (!answer.ok) {
                       (*backend)->ShowLocal(request, maxResults, answer, done);
                       return;
                     }
                     std::vector<LeaderboardScore> top;
                     // Items that ScoreOf cannot read are skipped, so the list may be shorter than
                     // maxResults.
                     for (const json& item : answer.body.value("Items", json::array())) {
                       if (auto score = ScoreOf(item)) top.push_back(std::move(*score));
                     }
                     // The index orders by score alone; this also orders ties by name and sets the
                     // ranks. Counting from 1 is right because the page starts at the best score.
                     RankLeaderboard(top, request.lowerIsBetter);
                     (*backend)->FindOwn(request, std::move(top), done);
                   });
}

void DynamoLeaderboards::FindOwn(const Request& request, std::vector<LeaderboardScore> top,
                                 ScoresLoaded done) {
  // A player among the top rows already has a rank, which saves two more requests. `s` points into
  // the buffer of `top`, which a vector move hands over whole, so it stays valid while the
  // arguments are built.
  for (const LeaderboardScore& s : top) {
    if (s.userId == request.playerId) return done(std::move(top), s, {});
  }
  std::weak_ptr<DynamoLeaderboards*> self = alive;
  // Shared because std::function needs copyable callbacks: the callbacks pass one list along
  // without copying the rows, and whichever one answers moves it out.
  auto shared = std::make_shared<std::vector<LeaderboardScore>>(std::move(top));
  cloud->GetItem(kTableName, Key(request.board, request.playerId),
                 [self, request, shared, done](const CloudAnswer& answer) {
                   auto backend = self.lock();
                   if (!backend) return;
                   // The top rows are already here, so they are delivered along with the error.
                   if (!answer.ok) return done(std::move(*shared), std::nullopt, answer.Describe());
                   std::optional<LeaderboardScore> own;
                   // DynamoDB leaves "Item" out when the key does not exist. The player then has
                   // no score on this board, which is no error.
                   if (auto item = answer.body.find("Item"); item != answer.body.end())
                     own = ScoreOf(*item);
                   if (!own) return done(std::move(*shared), std::nullopt, {});
                   (*backend)->CountBetter(
                       request, own->value, nullptr, 0,
                       [shared, own, done](std::optional<std::int64_t> better) mutable {
                         if (!better) {
                           return done(std::move(*shared), std::nullopt,
                                       "the player's rank cannot be read");
                         }
                         // One more than the number of better scores: 3 better ones give rank 4,
                         // just as RankLeaderboard would. The limit is applied before the cast, so
                         // a huge count cannot wrap to a negative rank.
                         own->rank = static_cast<int>(
                             std::min<std::int64_t>(*better + 1, std::numeric_limits<int>::max()));
                         done(std::move(*shared), own, {});
                       });
                 });
}

// Calls itself from its own callback until no page is left. `start` is null for the first page and
// `counted` carries the sum so far: pages of 1000 and 400 answer 1400.
void DynamoLeaderboards::CountBetter(const Request& request, std::int64_t value, json start,
                                     std::int64_t counted,
                                     std::function<void(std::optional<std::int64_t>)> done) {
  json query = {{"TableName", kTableName},
                {"IndexName", kScoreIndex},
                {"KeyConditionExpression", "#b = :b AND " + BetterThanValue(request.lowerIsBetter)},
                {"ExpressionAttributeNames", {{"#b", "board"}, {"#s", "score"}}},
                {"ExpressionAttributeValues", {{":b", Text(request.board)}, {":v", Number(value)}}},
                {"Select", "COUNT"}};
  // DynamoDB resumes after this key, which must be the previous page's LastEvaluatedKey unchanged.
  if (!start.is_null()) query["ExclusiveStartKey"] = std::move(start);
  std::weak_ptr<DynamoLeaderboards*> self = alive;
  cloud->CallTable("Query", std::move(query),
                   [self, request, value, counted, done](const CloudAnswer& answer) {
                     auto backend = self.lock();
                     if (!backend) return;
                     const auto count = answer.ok ? answer.body.find("Count") : answer.body.end();
                     // A failed page discards the pages already counted: a partial sum would show
                     // the player a better rank than they have.
                     if (!answer.ok || count == answer.body.end() || !count->is_number_integer()) {
                       engine::Debug::LogWarning("Counting the scores above a player's on " +
                                                 request.board + " failed: " + answer.Describe());
                       return done(std::nullopt);
                     }
                     const std::int64_t total = counted + count->get<std::int64_t>();
                     // A large board answers the count one page at a time.
                     auto next = answer.body.find("LastEvaluatedKey");
                     if (next == answer.body.end() || !next->is_object()) return done(total);
                     (*backend)->CountBetter(request, value, *next, total, done);
                   });
}

// Passes the local rows on together with a text saying why they are shown, so the receiver gets
// scores and an error at once and should not treat the error as an empty list.
void DynamoLeaderboards::ShowLocal(const Request& request, int maxResults,
                                   const CloudAnswer& failure, ScoresLoaded done) {
  engine::Debug::LogWarning("Loading the online leaderboard " + request.board +
                            " failed: " + failure.Describe() + "; showing this computer's scores");
  const std::string shown = "offline (" + failure.error + "), these are this computer's scores";
  local->Top(
      request.board, request.lowerIsBetter, maxResults, request.playerId,
      [done, shown](std::vector<LeaderboardScore> scores, std::optional<LeaderboardScore> own,
                    std::string) { done(std::move(scores), std::move(own), shown); });
}

}  // namespace platform::cloud
