#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "engine/physics/collider2d.h"
#include "engine/render/sprite_renderer.h"
#include "game/level/goal.h"

namespace engine {
class SceneObject;
}

namespace game {

// A tutorial area of an early level. The character running in freezes the game behind an
// information panel with a countdown bar; after the countdown a tap closes the panel and turns
// into a held fake touch, so the character performs the taught move. The touch ends when the
// character leaves the area, or after `timerTime` with `useTimer`. Once the level holding it is
// finished, a save flag under `tutorialName` keeps the tutorial away.
class TutorialInputManipulation : public engine::Component {
 public:
  int collisions = 0;  // the character's solid colliders inside the area
  engine::Ref<engine::SceneObject> infoPanel;
  engine::Coroutine runningRoutine;  // the panel routine while it runs
  bool editorTesting = false;        // kept for the level files; no effect in the game
  bool useTimer = false;
  float timerTime = 1;  // game seconds the held touch lasts with `useTimer`
  bool teleportPlayer = false;
  std::string tutorialName = "TestTutorial";
  float timeToWait = 1;  // real seconds before the panel can be closed
  // The countdown bar; its parent is the bar's frame. Drawn at scale 100 when full.
  engine::Ref<engine::SpriteRenderer> fillBar;
  bool waited = false;

  void ExitTutorial();

 protected:
  void OnEnable() override;
  void Start() override;
  void OnTriggerEnter2D(engine::Collider2D& other) override;
  void OnTriggerExit2D(engine::Collider2D& other) override;
  void OnDestroy() override;

 private:
  void BeginTutorial(engine::Collider2D& body);
  void SetDownOnGround(engine::Collider2D& body);
  engine::Routine Countdown();
  engine::Routine Panel();
  void SetBar(float remaining);

  engine::Ref<Goal> goal;
  engine::EventToken goalToken = 0;
};

}  // namespace game
