#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/core/object.h"

namespace engine {
class Text;
}

namespace game {

class GameManager;

// The figures of the player's run through a level, shown as they play: the coins taken so far,
// in the corner of the screen, and at the goal a line on the result card with the time, the
// coins and the deaths. A run begins when a level is loaded and lasts over its retries until the
// goal; the coins are those paid into the wallet meanwhile (a coin taken before a death stays
// taken), the time is the finishing attempt's stopwatch.
class RunFigures : public engine::Component {
 public:
  // Scene settings: the manager whose runs are counted, the corner's number and the card's line.
  engine::Ref<GameManager> manager;
  engine::Ref<engine::Text> coinText;
  engine::Ref<engine::Text> summaryText;

  int coins() const;
  int deaths() const { return runDeaths; }

  // The card's line, e.g. "23s 700ms · 12 coins · 2 deaths"; without the time when the card
  // shows it large already (hard mode).
  static std::string Summary(int timeMs, bool withTime, int coins, int deaths);

 protected:
  void Update() override;

 private:
  void Wire();
  void BeginRun();
  void OnReset();
  void OnFinished();

  bool wired = false;
  bool warned = false;
  bool finished = false;
  std::string runKey;
  int coinsAtStart = 0;
  int runDeaths = 0;
  int shownCoins = -1;
};

}  // namespace game
