#pragma once

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/object.h"
#include "engine/render/sprite.h"
#include "engine/ui/image.h"
#include "engine/ui/toggle.h"

namespace game {

class PlayGamesController;
class RaceManager;

// The menu's race switch. Usable only while the player is logged in to the game services: a
// race posts to their leaderboards, so without a login race mode cannot be switched on, and a
// log-out switches it off again.
class RankedToggle : public engine::Component {
 public:
  // Scene settings. `image1` is the "off" face lying over `image2`; it hides while on.
  engine::Ref<engine::Toggle> toggle;
  engine::Ref<engine::Image> image1;
  engine::Ref<engine::Image> image2;
  // Taken from `image1` before the first frame.
  engine::SpritePtr image1sprite;

  // Alpha of both images while the toggle cannot be used.
  static constexpr float kUnusableAlpha = 0.5882353f;

  // The toggle's value change. On fires Begin even while race mode is already on, so that every
  // listener lays itself out again.
  void OnToggle(bool b);
  // The services' leaderboard view of the menu ("default").
  void ShowLeaderboardUI();

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  void SetUsable(bool usable);
  void Apply(bool b);
  void Subscribe();

  // Both live in the background scene, longer than the menu: held to unsubscribe from them.
  engine::Ref<PlayGamesController> controller;
  engine::Ref<RaceManager> race;
  engine::EventToken valueToken = 0;
  engine::EventToken logInToken = 0;
  engine::EventToken logOutToken = 0;
  engine::EventToken endToken = 0;
};

}  // namespace game
