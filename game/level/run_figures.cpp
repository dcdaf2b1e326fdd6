#include "game/level/run_figures.h"

#include "engine/core/debug.h"
#include "engine/ui/text.h"
#include "game/economy/coin_management.h"
#include "game/level/formatter.h"
#include "game/level/game_manager.h"
#include "game/level/play_mode_switch.h"
#include "game/player/player.h"

namespace game {
namespace {

int WalletCoins() {
  const CoinManagement* wallet = CoinManagement::Instance();
  return wallet ? wallet->GetCount() : 0;
}

std::string Counted(int n, const char* one, const char* many) {
  return std::to_string(n) + " " + (n == 1 ? one : many);
}

}  // namespace

std::string RunFigures::Summary(int timeMs, bool withTime, int coins, int deaths) {
  std::string line =
      withTime && timeMs >= 0 ? Formatter::ToTimeFormat(timeMs) + "  \xC2\xB7  " : "";
  line += Counted(coins, "coin", "coins") + "  \xC2\xB7  ";
  line += deaths == 0 ? std::string("no deaths") : Counted(deaths, "death", "deaths");
  return line;
}

int RunFigures::coins() const {
  return std::max(0, WalletCoins() - coinsAtStart);
}

void RunFigures::Update() {
  if (!wired) Wire();
  const int now = coins();
  if (coinText && now != shownCoins) {
    coinText->text = std::to_string(now);
    shownCoins = now;
  }
}

// The manager builds its character in its own Start, which may come after this one's: the lists
// are joined on the first frame that has them all.
void RunFigures::Wire() {
  if (!manager || !manager->player) {
    if (!manager && !warned) {
      engine::Debug::LogWarning(
          "RunFigures has no GameManager: the world scene must give it one, "
          "or the level shows no coins and the goal card no figures");
      warned = true;
    }
    return;
  }
  wired = true;
  engine::Ref<RunFigures> self(*this);
  manager->Reset.Subscribe([self] {
    if (self) self->OnReset();
  });
  manager->OnLevelFinished.Subscribe([self] {
    if (self) self->OnFinished();
  });
  manager->player->PlayerDeath.Subscribe([self] {
    if (self) ++self->runDeaths;
  });
  BeginRun();
}

void RunFigures::BeginRun() {
  runKey = manager ? manager->currentLevelKey : "";
  coinsAtStart = WalletCoins();
  runDeaths = 0;
  finished = false;
}

// A retry after a death goes on with the run; a new level, or the same one again after its goal,
// begins a new one.
void RunFigures::OnReset() {
  if (finished || !manager || manager->currentLevelKey != runKey) BeginRun();
}

void RunFigures::OnFinished() {
  finished = true;
  if (!summaryText || !manager) return;
  summaryText->text =
      Summary(manager->lastFinishTime, !PlayModeSwitch::IsHardMode(), coins(), runDeaths);
}

}  // namespace game
