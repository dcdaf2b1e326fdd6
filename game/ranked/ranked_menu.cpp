/*
 * Fills the race panel with two times and a leaderboard preview. ShowTime posts the best time and
 * hands over a callback that starts PreviewLeaderboard, whose two answers end in ShowScores and
 * ShowOwnRank. Those callbacks go through the main thread's queue and test that the panel still
 * exists before touching it. Without the services the same path runs with empty answers.
 */
#include "game/ranked/ranked_menu.h"

#include <algorithm>

#include "engine/core/scene_object.h"
#include "game/core/missing_piece.h"
#include "game/level/formatter.h"
#include "game/ranked/leaderboard_entry.h"
#include "game/services/play_games_controller.h"
#include "platform/dispatch/main_thread_dispatcher.h"

namespace game {
namespace {

void SetActive(const engine::Ref<engine::SceneObject>& o, bool on) {
  if (o) o->SetActive(on);
}

// The services may answer on any thread; the panel is touched only on the main one.
void OnMainThread(std::function<void()> action) {
  platform::MainThreadDispatcher::Instance().Enqueue(std::move(action));
}

}  // namespace

void RankedMenu::activate() {
  gameObject().SetActive(true);
}

void RankedMenu::deactivate() {
  gameObject().SetActive(false);
  SetActive(LoadingOverlay, true);
  SetActive(PlayersPosObject, false);
  if (!LeaderboardTransform) return;
  // ShowScores touches only the rows it fills. After a list of 60, one of 30 would otherwise leave
  // the old rows 31 to 60 in view.
  for (std::size_t i = 0; i < LeaderboardTransform->childCount(); ++i) {
    LeaderboardTransform->GetChild(i).SetActive(false);
  }
}

void RankedMenu::ShowTime(int time, int bestTime) {
  // The callbacks hold this reference instead of a bare pointer, because the panel may be gone by
  // the time they run.
  engine::Ref<RankedMenu> self(this);
  auto preview = [self] {
    OnMainThread([self] {
      if (self) self->PreviewLeaderboard();
    });
  };
  if (PlayGamesController* services = PlayGamesController::instance.get()) {
    // The preview is passed as the callback, not called here, so that it follows the post.
    services->PostToLeaderboard(bestTime, LeaderboardID, preview);
  } else {
    MissingPiece::Report("game services", "race times are not posted to the leaderboard");
    preview();
  }
  if (scoreText) scoreText->text = Formatter::ToTimeFormat(time);
  if (highScoreText) highScoreText->text = "Best Time: " + Formatter::ToTimeFormat(bestTime);
}

void RankedMenu::PreviewLeaderboard() {
  SetActive(LoadingOverlay, true);
  PlayGamesController* services = PlayGamesController::instance.get();
  if (!services) {
    // Both halves still run with nothing: the first pads the list and lifts the loading cover, the
    // second hides the rank.
    ShowScores(std::nullopt);
    ShowOwnRank(std::nullopt);
    return;
  }
  engine::Ref<RankedMenu> self(this);
  services->LoadLeaderboards(
      LeaderboardID,
      [self](std::vector<platform::LeaderboardScore> scores) {
        OnMainThread([self, scores = std::move(scores)] {
          if (self) self->ShowScores(scores);
        });
      },
      [self](std::optional<platform::LeaderboardScore> own) {
        OnMainThread([self, own = std::move(own)] {
          if (self) self->ShowOwnRank(own);
        });
      });
}

void RankedMenu::ShowOwnRank(const std::optional<platform::LeaderboardScore>& own) {
  SetActive(PlayersPosObject, own.has_value());
  if (own && PositionText) PositionText->text = " " + std::to_string(own->rank) + ".";
}

void RankedMenu::ShowScores(const std::optional<std::vector<platform::LeaderboardScore>>& scores) {
  const int listed = scores ? static_cast<int>(scores->size()) : 0;
  // 5 scores give 21 rows, 16 of them free; 50 give 50; 300 are cut to 101.
  const int rows = std::max(kMinimumRows, std::min(listed, kMaximumRows));
  for (int i = 0; i < rows && LeaderboardTransform; ++i) {
    engine::SceneObject* row = static_cast<std::size_t>(i) < LeaderboardTransform->childCount()
                                   ? &LeaderboardTransform->GetChild(i)
                                   : nullptr;
    if (!row && LeaderboardEntry) row = &LeaderboardEntry.Instantiate(LeaderboardTransform.get());
    auto* entry = row ? row->GetComponent<game::LeaderboardEntry>() : nullptr;
    // Reached when there is neither a child nor a template for this place, or when the row has no
    // entry component; the rows filled so far stay.
    if (!entry) break;
    if (i < listed) {
      const platform::LeaderboardScore& score = (*scores)[i];
      // The place shown is the service's rank, not the row number, so it need not match i + 1.
      entry->SetText(score.rank, score.userName, static_cast<int>(score.value));
    } else {
      entry->SetText(i + 1, "-", -1);
    }
  }
  SetActive(LoadingOverlay, false);
}

void RankedMenu::ShowLeaderboardUI() {
  if (PlayGamesController* services = PlayGamesController::instance.get()) {
    services->ShowLeaderboardUI(LeaderboardID);
  } else {
    MissingPiece::Report("game services", "the leaderboard cannot be opened");
  }
}

}  // namespace game
