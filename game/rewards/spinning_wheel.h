#pragma once

#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/object.h"
#include "engine/core/template.h"

namespace engine {
class Button;
class SceneObject;
}  // namespace engine

namespace game {

class ISpinningWheelReward;
class PersistentTimer;
class SpinningWheelAnimator;

// The prize wheel of the menu. A free spin is there whenever the cooldown does not run; using
// the last spin starts the cooldown, during which a watched advertisement gives a spin on the
// richer premium wheel. Before each spin every segment gets a prize drawn from the wheel's
// configuration string (one character per segment, the order irrelevant).
class SpinningWheel : public engine::Component {
 public:
  engine::Ref<engine::SceneObject> wheel;
  // The segments, children of `wheel` in ring order; each holds at most one prize as its first
  // child.
  std::vector<engine::Ref<engine::SceneObject>> rectTransforms;
  float distanceLerp = 0.5f;  // the segments' distance from the centre, of the wheel's radius
  engine::Template rewardTemplate0;
  engine::Template rewardTemplate1;
  std::string configWheelFree = "000000000111";
  std::string configWheelPremium = "000000111111";
  engine::Ref<PersistentTimer> timer;
  engine::Ref<SpinningWheelAnimator> wheelAnimator;
  engine::Ref<engine::SceneObject> playButton;
  engine::Ref<engine::Button> adButton;
  engine::Ref<engine::Button> adButtonOnPanel;
  engine::Ref<engine::SceneObject> panelAdButton;
  engine::Ref<engine::SceneObject> backButton;
  // Spins available in this run; none until a wheel starts.
  static inline int spinnsLeft = 0;
  int rewardIndex = 0;
  int timesSpinnedInRow = 0;
  bool premium = false;
  // After each set-up, with `premium` telling which wheel it is: the scene shows its look.
  engine::Event<> OnWheelSetUp;

  void Play();
  // The successful end of a rewarded advertisement from one of the advertisement buttons.
  void OnWatchFinishedSuccessful();
  void Collect();
  void CreateWheel();
  void SetFreeWheel();
  void SetPremiumWheel();
  void ActivateButtons();
  void SetTransformInCircle();
  // Lays the segments out on the screen where the turned wheel carries them: the interface's
  // rectangles do not turn with their parent, so this follows each turn.
  void PlaceSegments();
  void ShowCollectableReward();
  // The prize of the winning segment, or nullptr when it has none.
  ISpinningWheelReward* WinningReward() const;

  static void ResetStaticsForTesting() { spinnsLeft = 0; }

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  void SetUpWheel(const std::string& config, bool isPremium);
  void RefreshAdButtons();
  void OnCooldownFinished();
  void ShowTimerPanelWhenOutOfSpins();

  std::vector<engine::EventToken> adCounterTokens;
};

}  // namespace game
