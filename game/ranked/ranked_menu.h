#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/template.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "platform/game_services/game_services_provider.h"

namespace game {

// The race panel: this race's time, the region's best, and a preview of the region's online
// leaderboard with the player's own rank. The best time is what goes to the leaderboard, so a
// slower race never lowers what the world sees.
class RankedMenu : public engine::Component {
 public:
  // At least this many places show, free ones padded; never more rows than the service's
  // 100 results and one more.
  static constexpr int kMinimumRows = 21;
  static constexpr int kMaximumRows = 101;

  engine::Ref<engine::Button> RetryButton;
  engine::Ref<engine::Button> LeaveButton;
  engine::Ref<engine::Text> scoreText;
  engine::Ref<engine::Text> highScoreText;
  std::string LeaderboardID;
  // Row i of the preview is child i of this container; rows are made from the template on
  // demand and kept for the next preview.
  engine::Ref<engine::SceneObject> LeaderboardTransform;
  engine::Template LeaderboardEntry;
  engine::Ref<engine::SceneObject> PlayersPosObject;
  engine::Ref<engine::Text> PositionText;
  engine::Ref<engine::SceneObject> LoadingOverlay;

  void activate();
  // Hidden and ready for the next race: loading shown, rank and rows hidden.
  void deactivate();
  void SetLeaderboardID(const std::string& ID) { LeaderboardID = ID; }
  // Both in milliseconds.
  void ShowTime(int time, int bestTime);
  void PreviewLeaderboard();
  void ShowLeaderboardUI();

  // The two halves of a loaded preview, also reached by tests.
  void ShowScores(const std::optional<std::vector<platform::LeaderboardScore>>& scores);
  void ShowOwnRank(const std::optional<platform::LeaderboardScore>& own);
};

}  // namespace game
