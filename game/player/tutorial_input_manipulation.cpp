#include "game/player/tutorial_input_manipulation.h"

#include <algorithm>

#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "game/core/activation.h"
#include "game/core/helper.h"
#include "game/core/save.h"
#include "game/elements/collectables/game_manager_lookup.h"
#include "game/elements/modifiers/character_contact.h"
#include "game/player/input_manipulation.h"
#include "game/player/jumpmanager.h"
#include "game/player/player.h"
#include "platform/analytics/analytics_service.h"

namespace game {

void TutorialInputManipulation::OnEnable() {
  if (Save::GetBool(tutorialName)) {
    engine::SceneObject::Destroy(&gameObject());
    return;
  }
  SetActive(infoPanel, false);
}

void TutorialInputManipulation::Start() {
  auto manager = GameManagerLookup::Find();
  if (!manager || !manager->goal || goalToken != 0) return;
  goal = manager->goal;
  const std::string key = tutorialName;
  goalToken = goal->GoalReached.Subscribe([key] { Save::SetBool(key, true); });
}

void TutorialInputManipulation::OnTriggerEnter2D(engine::Collider2D& other) {
  if (!IsCharacterBody(other)) return;
  collisions += 1;
  if (collisions == 1) BeginTutorial(other);
}

void TutorialInputManipulation::BeginTutorial(engine::Collider2D& body) {
  if (teleportPlayer) SetDownOnGround(body);
  StartCoroutine(Countdown());
  runningRoutine = StartCoroutine(Panel());
}

void TutorialInputManipulation::SetDownOnGround(engine::Collider2D& body) {
  Player* character = CharacterOf(body);
  if (!character) return;
  if (character->rigidbody) character->rigidbody->SetVelocity({0, 0});
  const float h = character->jumpManager ? character->jumpManager->GetHeight() : -1;
  if (h > 0) character->transform().Translate(engine::Vector3{0, -h, 0});
}

engine::Routine TutorialInputManipulation::Countdown() {
  float remaining = timeToWait;
  InputManipulation* input = InputManipulation::Instance();
  if (input) input->waitingTutorial = true;
  while (remaining > 0) {
    remaining -= engine::Time::unscaledDeltaTime();
    co_await engine::WaitForEndOfFrame();
    SetBar(remaining);
  }
  if (fillBar && fillBar->gameObject().parent()) fillBar->gameObject().parent()->SetActive(false);
  if ((input = InputManipulation::Instance())) input->waitingTutorial = false;
  waited = true;
}

void TutorialInputManipulation::SetBar(float remaining) {
  if (!fillBar) return;
  const float width = std::clamp(100 * remaining / timeToWait, 0.0f, 100.0f);
  fillBar->transform().SetLocalScale(engine::Vector3{width, 100, 1});
}

engine::Routine TutorialInputManipulation::Panel() {
  const float saved = engine::Time::timeScale();
  engine::Time::SetTimeScale(0);
  SetActive(infoPanel, true);
  // The run stops at the physics step that entered the area, somewhere inside a frame; a press
  // of that frame that came after that moment (a replay's tap, timed to the step) is the first
  // tap on the open panel, not one before it.
  constexpr double kSlack = 1e-6;
  bool tapAfterStop =
      engine::Input::GetMouseButtonDown(0) &&
      engine::Input::primaryEdges().pressedAt + kSlack >= engine::Time::timeAsDouble();
  // A press on a button (pause, a dialog over the level) is meant for the button: only a tap on
  // the game itself closes the panel and becomes the held jump.
  co_await engine::WaitUntil([this, &tapAfterStop] {
    // A pause menu opened and resumed over the panel must not let the level run under it.
    engine::Time::SetTimeScale(0);
    const bool tapped = engine::Input::GetMouseButtonDown(0) || tapAfterStop;
    tapAfterStop = false;  // one look only: during a countdown it does nothing
    return waited && tapped && !Jumpmanager::IsTouchOverGui();
  });
  SetActive(infoPanel, false);
  engine::Time::SetTimeScale(saved);
  if (InputManipulation* input = InputManipulation::Instance()) input->StartFakeTouch();
  if (useTimer) {
    StartCoroutine(Helper::DoLaterOnSteps(
        [this] {
          collisions = 0;
          ExitTutorial();
        },
        timerTime));
  }
  platform::Analytics::Current().TutorialComplete({{"tutorial_id", tutorialName}});
}

void TutorialInputManipulation::OnTriggerExit2D(engine::Collider2D& other) {
  if (useTimer || !IsCharacterBody(other)) return;
  collisions -= 1;
  if (collisions == 0) ExitTutorial();
}

void TutorialInputManipulation::ExitTutorial() {
  if (InputManipulation* input = InputManipulation::Instance()) input->EndFakeTouch();
  if (runningRoutine.IsRunning()) StopCoroutine(runningRoutine);
  runningRoutine = {};
  gameObject().SetActive(false);
}

void TutorialInputManipulation::OnDestroy() {
  if (collisions > 0) {
    if (InputManipulation* input = InputManipulation::Instance()) input->EndFakeTouch();
  }
  if (goal && goalToken != 0) goal->GoalReached.Unsubscribe(goalToken);
  goalToken = 0;
}

}  // namespace game
