/*
 * A game service kept entirely on this computer: profiles, achievement progress and scores live in
 * one `record`, loaded at construction and written back as a whole. Public calls check sign-in and
 * configuration, change the record and pass their completion to MarkChanged, which queues a single
 * Flush for the next run of the dispatcher. Scores go through `leaderboards`, which is
 * LocalLeaderboards on the same record unless another backend is set. Refusals and answers that
 * need no write also travel through the dispatcher, so callers are not called back from inside
 * their own call.
 */
#include "platform/game_services/desktop_game_services.h"

#include <pwd.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <system_error>

#include "engine/core/atomic_file.h"
#include "engine/core/debug.h"
#include "platform/dispatch/main_thread_dispatcher.h"

namespace platform {
namespace {

constexpr const char* kNotSignedIn = "the player is not signed in";

// Copies everything into the queued action, because the caller's references may be gone when it
// runs. An empty `done` is allowed.
void Deliver(const ServiceCompletion& done, bool success, const std::string& error = {}) {
  MainThreadDispatcher::Instance().Enqueue([done, success, error] {
    if (done) done(success, error);
  });
}

void Deliver(const ViewClosed& closed, const std::string& error) {
  MainThreadDispatcher::Instance().Enqueue([closed, error] {
    if (closed) closed(error);
  });
}

// 32 hex digits of four random bits each make 128 bits, enough that two profiles will not share an
// id in practice.
std::string NewProfileId() {
  std::random_device device;
  std::string id;
  constexpr const char* kHex = "0123456789abcdef";
  for (int i = 0; i < 32; ++i) id += kHex[device() & 15u];
  return id;
}

// Compares byte by byte, and lengths must match too. The casts matter: tolower is undefined for
// the negative values that bytes above 0x7F have as plain char.
bool SameName(const std::string& a, const std::string& b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
    return std::tolower(static_cast<unsigned char>(x)) ==
           std::tolower(static_cast<unsigned char>(y));
  });
}

// A rename replaces an existing target on this platform, so a free name is looked for first: the
// stamp alone, then with "-2", "-3" and so on. Afterwards `ec` tells whether the rename worked.
std::string KeepAside(const std::string& path, std::error_code& ec) {
  std::string aside = path + ".unreadable-" + engine::AtomicFile::UtcStamp();
  for (int n = 2; std::filesystem::exists(aside, ec); ++n)
    aside = path + ".unreadable-" + engine::AtomicFile::UtcStamp() + "-" + std::to_string(n);
  std::filesystem::rename(path, aside, ec);
  return aside;
}

std::optional<std::string> ReadLimited(const std::string& path, std::string& error) {
  std::error_code ec;
  // Tested before opening, since a pipe under this name could block the read.
  if (!std::filesystem::is_regular_file(path, ec)) {
    error = "it is not a regular file";
    return std::nullopt;
  }
  const auto size = std::filesystem::file_size(path, ec);
  // The size is checked before reading, so a huge file is never pulled into memory.
  if (ec || size > ServiceRecord::kMaxBytes) {
    error = ec ? ec.message() : "it is larger than this service ever writes";
    return std::nullopt;
  }
  std::ifstream file(path, std::ios::binary);
  std::string bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  // A failed open also ends up here, because it sets the stream's fail bit.
  if (!file.good() && !file.eof()) {
    error = "it could not be read";
    return std::nullopt;
  }
  return bytes;
}

}  // namespace

// Drops control characters, trims spaces at both ends and limits the length in bytes. Nothing
// usable gives an empty string, which callers must handle.
std::string CleanAlias(const std::string& typed) {
  std::string clean;
  for (const char c : typed) {
    if (static_cast<unsigned char>(c) >= 0x20 && c != 0x7f) clean += c;
  }
  const auto first = clean.find_first_not_of(' ');
  if (first == std::string::npos) return {};
  clean = clean.substr(first, clean.find_last_not_of(' ') - first + 1);
  if (clean.size() > ServiceRecord::kMaxAliasLength) {
    // The limit may fall inside a UTF-8 character. Stepping back over continuation bytes finds
    // where that character starts, so it is dropped whole: a limit on the second byte of a
    // two-byte letter moves back by one.
    std::size_t cut = ServiceRecord::kMaxAliasLength;
    while (cut > 0 && (static_cast<unsigned char>(clean[cut]) & 0xC0) == 0x80) --cut;
    clean.resize(cut);
    // The cut can leave a space at the end that was inside the name before.
    clean.erase(clean.find_last_not_of(' ') + 1);
  }
  return clean;
}

// Sorts best first and gives equal values the same rank, skipping the places they use up: with
// lower better, 10, 12, 12, 15 get ranks 1, 2, 2, 4.
void RankLeaderboard(std::vector<LeaderboardScore>& scores, bool lowerIsBetter) {
  std::stable_sort(scores.begin(), scores.end(), [&](const auto& a, const auto& b) {
    if (a.value != b.value) return lowerIsBetter ? a.value < b.value : a.value > b.value;
    // Ties are listed by name so that their order does not depend on how the scores were stored.
    return a.userName < b.userName;
  });
  for (std::size_t i = 0; i < scores.size(); ++i) {
    const bool tie = i > 0 && scores[i].value == scores[i - 1].value;
    scores[i].rank = tie ? scores[i - 1].rank : static_cast<int>(i + 1);
  }
}

std::vector<LeaderboardScore> RankScores(const std::vector<ServiceScore>& scores,
                                         const ServiceRecord& record, bool lowerIsBetter) {
  std::vector<LeaderboardScore> ranked;
  for (const ServiceScore& s : scores) {
    const ServiceProfile* profile = record.Profile(s.profileId);
    ranked.push_back({0, s.profileId, profile ? profile->alias : "?", s.value});
  }
  RankLeaderboard(ranked, lowerIsBetter);
  return ranked;
}

// The leaderboards of this machine, in the service's own file.
class LocalLeaderboards : public LeaderboardBackend {
 public:
  // Holds a plain reference, so the service must outlive every local backend made from it.
  explicit LocalLeaderboards(DesktopGameServices& service_) : service(service_) {}

  // Keeps one score per player and board, the best. The name is not stored, because Top takes it
  // from the player's profile.
  void Submit(const std::string& board, bool lowerIsBetter, const std::string& playerId,
              const std::string&, std::int64_t value, ServiceCompletion done) override {
    std::vector<ServiceScore>& scores = service.record.leaderboards[board];
    auto it = std::find_if(scores.begin(), scores.end(),
                           [&](const ServiceScore& s) { return s.profileId == playerId; });
    if (it == scores.end()) {
      scores.push_back({playerId, value});
    } else if (lowerIsBetter ? value < it->value : value > it->value) {
      it->value = value;
    } else {
      // Nothing changed, so nothing is written, and the answer need not wait for a Flush.
      Deliver(done, true);
      return;
    }
    service.MarkChanged(std::move(done));
  }

  void Top(const std::string& board, bool lowerIsBetter, int maxResults,
           const std::string& playerId, ScoresLoaded done) override {
    // Uses find rather than [], which would add an empty board to the record just by looking at
    // it.
    const auto found = service.record.leaderboards.find(board);
    std::vector<LeaderboardScore> ranked;
    if (found != service.record.leaderboards.end())
      ranked = RankScores(found->second, service.record, lowerIsBetter);
    // Searched before the list is cut, so a player in place 40 still gets their own score and rank
    // when only one row is asked for. DynamoLeaderboards::Submit relies on this.
    std::optional<LeaderboardScore> own;
    for (const LeaderboardScore& s : ranked) {
      if (s.userId == playerId) own = s;
    }
    if (ranked.size() > static_cast<std::size_t>(maxResults)) ranked.resize(maxResults);
    MainThreadDispatcher::Instance().Enqueue([done, ranked, own] {
      if (done) done(ranked, own, {});
    });
  }

 private:
  DesktopGameServices& service;
};

DesktopGameServices::DesktopGameServices(std::string folder_, GameServicesConfig config_,
                                         std::string accountName_)
    : folder(std::move(folder_)),
      config(std::move(config_)),
      accountName(std::move(accountName_)),
      leaderboards(std::make_unique<LocalLeaderboards>(*this)),
      alive(std::make_shared<DesktopGameServices*>(this)) {
  Load();
}

DesktopGameServices::~DesktopGameServices() {
  // A change of the last frame has not reached the disk yet; nobody is left to answer.
  if (unsaved) {
    // With the list emptied, Flush writes the file but calls no completion into objects that may
    // already be gone.
    waitingForDisk.clear();
    Flush();
  }
}

void DesktopGameServices::SetViews(std::unique_ptr<ServiceViews> views_) {
  views = std::move(views_);
}

void DesktopGameServices::SetLeaderboardBackend(std::unique_ptr<LeaderboardBackend> backend) {
  // Passing null goes back to the local boards.
  leaderboards = backend ? std::move(backend) : MakeLocalLeaderboards();
}

std::unique_ptr<LeaderboardBackend> DesktopGameServices::MakeLocalLeaderboards() {
  return std::make_unique<LocalLeaderboards>(*this);
}

std::string DesktopGameServices::AccountUserName() {
  std::string name;
  if (const passwd* account = getpwuid(getuid()); account && account->pw_name)
    name = account->pw_name;
  if (name.empty()) {
    if (const char* user = std::getenv("USER")) name = user;
  }
  // Cleaned before the last test, since a name of only spaces or control characters ends up empty
  // as well.
  name = CleanAlias(name);
  return name.empty() ? "Player" : name;
}

void DesktopGameServices::Load() {
  const std::string path = FilePath();
  std::error_code ec;
  if (!std::filesystem::exists(path, ec)) return;  // a first start: no profiles yet
  std::string error;
  std::optional<std::string> bytes = ReadLimited(path, error);
  std::optional<ServiceRecord> read;
  if (bytes) read = ServiceRecord::Parse(*bytes, error);
  if (read) {
    record = std::move(*read);
    return;
  }
  // The unreadable file must be out of the way before anything changes, as the next Flush writes
  // to the same path and would replace it.
  const std::string aside = KeepAside(path, ec);
  engine::Debug::LogError(
      "The game-services file " + path + " cannot be read (" + error + ")" +
      (ec ? " and could not be moved aside (" + ec.message() + ")" : "; it was kept as " + aside) +
      ". Profiles, achievement progress and leaderboards start empty; the save file is not "
      "affected.");
}

// `authenticated` covers this run, while record.signedIn is what the file remembers; a profile is
// returned only when both agree. Do not hold the pointer across FinishSignIn, which erases and
// inserts profiles.
ServiceProfile* DesktopGameServices::SignedInProfile() {
  return authenticated ? record.Profile(record.signedIn) : nullptr;
}

std::string DesktopGameServices::LocalUserId() const {
  return authenticated ? record.signedIn : std::string();
}

std::string DesktopGameServices::LocalUserAlias() const {
  const ServiceProfile* profile = authenticated ? record.Profile(record.signedIn) : nullptr;
  return profile ? profile->alias : std::string();
}

void DesktopGameServices::Authenticate(ServiceCompletion done) {
  if (authenticated) return Deliver(done, true);
  // Signed in when the game last ran and never signed out: no need to ask again.
  if (!record.signedIn.empty()) {
    authenticated = true;
    return Deliver(done, true);
  }
  if (!views) {
    engine::Debug::LogWarning(
        "The desktop game service has no sign-in page to show: the game "
        "did not install its views");
    return Deliver(done, false, "no sign-in page is available");
  }
  if (signingIn) return Deliver(done, false, "a sign-in is already in progress");
  // Keeps a second call from opening another page. FinishSignIn clears it before anything else, so
  // a closed page or an empty name does not block the next attempt.
  signingIn = true;
  SignInRequest request;
  request.serviceName = config.serviceName;
  request.suggestedAlias = record.profiles.empty() ? accountName : record.profiles.front().alias;
  for (const ServiceProfile& p : record.profiles) request.knownProfiles.push_back(p.alias);
  std::weak_ptr<DesktopGameServices*> self = alive;
  views->ShowSignIn(request, [self, done](std::optional<std::string> alias) {
    if (auto service = self.lock()) (*service)->FinishSignIn(alias, done);
  });
}

void DesktopGameServices::FinishSignIn(const std::optional<std::string>& typed,
                                       ServiceCompletion done) {
  signingIn = false;
  if (!typed) return Deliver(done, false, "the player closed the sign-in page");
  const std::string alias = CleanAlias(*typed);
  if (alias.empty()) return Deliver(done, false, "no name was given");
  auto it = std::find_if(record.profiles.begin(), record.profiles.end(),
                         [&](const ServiceProfile& p) { return SameName(p.alias, alias); });
  // Typing "red fox" opens an existing profile "Red Fox" with its id, spelling and progress; only
  // an unknown name creates a profile. It is copied here because the erase below invalidates the
  // iterator.
  ServiceProfile profile =
      it != record.profiles.end() ? *it : ServiceProfile{NewProfileId(), alias, {}};
  if (it != record.profiles.end()) record.profiles.erase(it);
  // The last one signed in comes first: the next sign-in page offers their name.
  record.profiles.insert(record.profiles.begin(), profile);
  record.signedIn = profile.id;
  authenticated = true;
  MarkChanged(std::move(done));
}

// Clearing record.signedIn makes the next Authenticate ask again, even after a restart. The
// profile and its progress stay in the record.
void DesktopGameServices::SignOut(ServiceCompletion done) {
  authenticated = false;
  if (record.signedIn.empty()) return Deliver(done, true);
  record.signedIn.clear();
  MarkChanged(std::move(done));
}

// When this returns true it has already answered `done`, so the caller must return without
// answering again.
bool DesktopGameServices::RefuseUnlessSignedIn(const ServiceCompletion& done) {
  if (SignedInProfile()) return false;
  Deliver(done, false, kNotSignedIn);
  return true;
}

void DesktopGameServices::ReportAchievementProgress(const std::string& globalId, double percent,
                                                    ServiceCompletion done) {
  if (RefuseUnlessSignedIn(done)) return;
  const AchievementSetting* setting = config.Achievement(globalId);
  if (!setting) return Deliver(done, false, "no achievement has the id " + globalId);
  // A NaN has to be stopped here: clamp lets it through, and the comparison with the kept value
  // would be false, so it would be stored.
  if (!std::isfinite(percent)) return Deliver(done, false, "the progress is not a number");
  // An achievement not reported before starts at 0 through the [] operator.
  double& kept = SignedInProfile()->achievements[setting->serviceId];
  const double reported = std::clamp(percent, 0.0, 100.0);
  // Progress never goes down, and repeating a value costs no write.
  if (reported <= kept) return Deliver(done, true);
  kept = reported;
  MarkChanged(std::move(done));
}

int DesktopGameServices::StepsToComplete(const std::string& globalId) const {
  const AchievementSetting* setting = config.Achievement(globalId);
  return setting ? setting->steps : 0;
}

void DesktopGameServices::ShowAchievementsView(ViewClosed closed) {
  const ServiceProfile* profile = SignedInProfile();
  if (!profile) return Deliver(closed, kNotSignedIn);
  if (!views) return Deliver(closed, "no achievements view is available");
  std::vector<AchievementRow> rows;
  for (const AchievementSetting& a : config.achievements) {
    const auto found = profile->achievements.find(a.serviceId);
    const double percent = found == profile->achievements.end() ? 0 : found->second;
    // Whole steps only, rounded down. The small addition absorbs rounding errors of the division:
    // 2.9999999999 counts as 3 steps, while 2.5 stays 2.
    const int done = static_cast<int>(std::floor(percent * a.steps / 100 + 1e-9));
    rows.push_back(
        {a.title, a.description, a.icon, a.steps, std::min(done, a.steps), percent >= 100});
  }
  views->ShowAchievements(config.serviceName, std::move(rows), [closed] { Deliver(closed, {}); });
}

LeaderboardBrowser DesktopGameServices::Browser(const LeaderboardSetting& opened) {
  LeaderboardBrowser browser;
  browser.serviceName = config.serviceName;
  // Global identifiers that share a leaderboard show it once.
  std::vector<const LeaderboardSetting*> boards;
  for (const LeaderboardSetting& l : config.leaderboards) {
    const bool shown = std::any_of(boards.begin(), boards.end(),
                                   [&](const auto* b) { return b->serviceId == l.serviceId; });
    if (shown) continue;
    // An index into the list without repeats, compared by serviceId: with boards A, A, B, opening
    // B gives 1, and opening the second A gives 0.
    if (l.serviceId == opened.serviceId) browser.first = static_cast<int>(boards.size());
    boards.push_back(&l);
    browser.titles.push_back(l.title);
  }
  std::weak_ptr<DesktopGameServices*> self = alive;
  browser.load = [self, boards](int index, std::function<void(LeaderboardPage)> shown) {
    auto service = self.lock();
    // The entries of `boards` point into this service's config, so the lock must succeed before
    // one is used. A bad index or a destroyed service gives no answer at all.
    if (!service || index < 0 || index >= static_cast<int>(boards.size())) return;
    const LeaderboardSetting& board = *boards[index];
    Leaderboard query{board.globalId, 100, LeaderboardUserScope::Global,
                      LeaderboardTimeScope::AllTime};
    const std::string own = (*service)->LocalUserId();
    (*service)->LoadScores(query, [shown, title = board.title, own](
                                      std::vector<LeaderboardScore> scores,
                                      std::optional<LeaderboardScore>, std::string error) {
      // Rows and error are both kept, because a backend may deliver scores together with a notice,
      // as the cloud one does when offline.
      LeaderboardPage page{title, {}, error};
      for (const LeaderboardScore& s : scores)
        page.rows.push_back({s.rank, s.userName, s.value, s.userId == own});
      if (shown) shown(std::move(page));
    });
  };
  return browser;
}

void DesktopGameServices::ShowLeaderboardView(const std::string& globalId, LeaderboardTimeScope,
                                              ViewClosed closed) {
  if (!SignedInProfile()) return Deliver(closed, kNotSignedIn);
  const LeaderboardSetting* board = config.LeaderboardFor(globalId);
  if (!board) return Deliver(closed, "no leaderboard has the id " + globalId);
  if (!views) return Deliver(closed, "no leaderboard view is available");
  // Every score is kept for all time; the other scopes show the same list.
  views->ShowLeaderboards(Browser(*board), [closed] { Deliver(closed, {}); });
}

// The board is addressed by serviceId, so global ids that share one also share its scores.
void DesktopGameServices::ReportScore(std::int64_t score, const std::string& globalId,
                                      ServiceCompletion done) {
  if (RefuseUnlessSignedIn(done)) return;
  const LeaderboardSetting* board = config.LeaderboardFor(globalId);
  if (!board) return Deliver(done, false, "no leaderboard has the id " + globalId);
  const ServiceProfile& player = *SignedInProfile();
  leaderboards->Submit(board->serviceId, board->lowerIsBetter, player.id, player.alias, score,
                       std::move(done));
}

void DesktopGameServices::LoadScores(const Leaderboard& query, ScoresLoaded done) {
  // Holds `done` by reference and copies it into the queue, so it may only be used before `done`
  // is moved away below.
  const auto refuse = [&done](const std::string& error) {
    MainThreadDispatcher::Instance().Enqueue([done, error] {
      if (done) done({}, std::nullopt, error);
    });
  };
  const ServiceProfile* player = SignedInProfile();
  if (!player) return refuse(kNotSignedIn);
  const LeaderboardSetting* board = config.LeaderboardFor(query.globalId);
  if (!board) return refuse("no leaderboard has the id " + query.globalId);
  // Whatever the caller asks, 1 to 100 rows are requested: 0 becomes 1 and 500 becomes 100.
  const int most = std::clamp(query.maxResults, 1, 100);
  if (query.userScope == LeaderboardUserScope::Global) {
    leaderboards->Top(board->serviceId, board->lowerIsBetter, most, player->id, std::move(done));
    return;
  }
  // Nobody has friends on this machine's service: the player's own score is the whole list.
  leaderboards->Top(board->serviceId, board->lowerIsBetter, 100, player->id,
                    [done](std::vector<LeaderboardScore>, std::optional<LeaderboardScore> own,
                           std::string error) {
                      std::vector<LeaderboardScore> mine;
                      // The score keeps its rank among all players, so the single row may well
                      // show rank 40.
                      if (own) mine.push_back(*own);
                      if (done) done(mine, own, error);
                    });
}

// Must be called after the record has been changed. `done` is answered by Flush, once the outcome
// of the write is known.
void DesktopGameServices::MarkChanged(ServiceCompletion done) {
  waitingForDisk.push_back(std::move(done));
  unsaved = true;
  // A queued Flush writes the whole record and so includes this change as well.
  if (flushQueued) return;
  flushQueued = true;
  // Every change of this frame goes to disk in one write at the start of the next.
  std::weak_ptr<DesktopGameServices*> self = alive;
  MainThreadDispatcher::Instance().Enqueue([self] {
    if (auto service = self.lock()) (*service)->Flush();
  });
}

void DesktopGameServices::Flush() {
  // Reset first, so that a change made by a completion below queues a new write.
  flushQueued = false;
  std::string error;
  try {
    // The error code is not looked at: if the folder is missing, the write after it fails and is
    // reported.
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    engine::AtomicFile::WriteAtomically(FilePath(), record.ToJson());
    // Reached only when the write succeeded. After a failure `unsaved` stays true, and the
    // destructor tries once more.
    unsaved = false;
  } catch (const std::exception& e) {
    error = std::string("the game-services file could not be written: ") + e.what();
    engine::Debug::LogError("Cannot write the game-services file " + FilePath() + " (" + e.what() +
                            "); the change is kept in memory and written with the "
                            "next one");
  }
  std::vector<ServiceCompletion> answered;
  // Taken out before the calls, since a completion may report something new and add to
  // waitingForDisk during the loop.
  answered.swap(waitingForDisk);
  for (ServiceCompletion& done : answered) {
    if (done) done(error.empty(), error);
  }
}

}  // namespace platform
