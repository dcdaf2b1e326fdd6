#include <memory>

#include "engine/core/debug.h"
#include "platform/dispatch/main_thread_dispatcher.h"
#include "platform/game_services/game_services_provider.h"

namespace platform {
namespace {

constexpr const char* kNoService = "no game service is installed";

// Stands in until a provider is installed: every request fails on the next frame, and the first
// one says in the log what is missing.
class MissingService : public GameServicesProvider {
 public:
  std::string ServiceName() const override { return "Game services"; }
  bool IsAuthenticated() const override { return false; }
  std::string LocalUserId() const override { return {}; }
  std::string LocalUserAlias() const override { return {}; }
  void Authenticate(ServiceCompletion done) override { Refuse(std::move(done)); }
  void SignOut(ServiceCompletion done) override { Refuse(std::move(done)); }
  void ReportAchievementProgress(const std::string&, double, ServiceCompletion done) override {
    Refuse(std::move(done));
  }
  int StepsToComplete(const std::string&) const override { return 0; }
  void ShowAchievementsView(ViewClosed closed) override { Close(std::move(closed)); }
  void ShowLeaderboardView(const std::string&, LeaderboardTimeScope, ViewClosed closed) override {
    Close(std::move(closed));
  }
  void ReportScore(std::int64_t, const std::string&, ServiceCompletion done) override {
    Refuse(std::move(done));
  }
  void LoadScores(const Leaderboard&, ScoresLoaded done) override {
    Warn();
    MainThreadDispatcher::Instance().Enqueue([done] {
      if (done) done({}, std::nullopt, kNoService);
    });
  }

 private:
  void Warn() {
    if (warned) return;
    warned = true;
    engine::Debug::LogWarning(
        "Game services were asked for before a provider was installed: sign-in, achievements "
        "and leaderboards do nothing in this run");
  }
  void Refuse(ServiceCompletion done) {
    Warn();
    MainThreadDispatcher::Instance().Enqueue([done] {
      if (done) done(false, kNoService);
    });
  }
  void Close(ViewClosed closed) {
    Warn();
    MainThreadDispatcher::Instance().Enqueue([closed] {
      if (closed) closed(kNoService);
    });
  }
  bool warned = false;
};

// A function-local static is built on first use, so the slot is ready even for a caller that runs
// during static initialisation.
std::unique_ptr<GameServicesProvider>& Installed() {
  static std::unique_ptr<GameServicesProvider> provider;
  return provider;
}

}  // namespace

// The reference lasts only until the next install or reset, which destroys the object behind it;
// fetch it again rather than storing it.
GameServicesProvider& GameServices::Current() {
  if (!Installed()) Installed() = std::make_unique<MissingService>();
  return *Installed();
}

void GameServices::Install(std::unique_ptr<GameServicesProvider> provider) {
  Installed() = std::move(provider);
}

bool GameServices::IsInstalled() {
  return Installed() != nullptr && dynamic_cast<MissingService*>(Installed().get()) == nullptr;
}

void GameServices::ResetForTesting() {
  Installed().reset();
}

}  // namespace platform
