#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/anim/animation_clip.h"
#include "engine/core/component.h"
#include "engine/core/object.h"

namespace engine {

class SpriteRenderer;

enum class AnimatorParameterType { Bool, Float, Trigger };
enum class AnimatorConditionMode { If, IfNot, Greater, Less };

// `If`/`IfNot` test a bool or a trigger; `Greater`/`Less` compare a float with `threshold`.
struct AnimatorCondition {
  AnimatorConditionMode mode = AnimatorConditionMode::If;
  std::string parameter;
  float threshold = 0;
};

struct AnimatorState {
  std::string name;
  AnimationClip clip;  // may have no frames: a timed state that only runs callbacks
  float speed = 1;
  // Seconds of one pass and whether it repeats, for states without frames.
  float length = 1;
  bool loop = true;
  std::function<void()> onEnter;
  std::function<void()> onExit;

  float Duration() const { return clip.frames.empty() ? length : clip.length(); }
};

struct AnimatorTransition {
  std::string from;  // empty: from any state
  std::string to;
  std::vector<AnimatorCondition> conditions;
  // With an exit time the transition waits until the state's normalized time reaches it.
  bool hasExitTime = false;
  float exitTime = 1;
  // Any-state transitions skip the state they lead to unless this is set.
  bool canTransitionToSelf = false;

  AnimatorTransition& When(AnimatorConditionMode mode, std::string parameter, float threshold = 0) {
    conditions.push_back({mode, std::move(parameter), threshold});
    return *this;
  }
  AnimatorTransition& ExitTime(float normalized) {
    hasExitTime = true;
    exitTime = normalized;
    return *this;
  }
};

struct AnimatorStateInfo {
  std::string name;
  // Passes through the state so far: 0.5 is halfway through the first, 2.25 a quarter into the
  // third (looping) pass. States that do not loop keep counting past 1.
  float normalizedTime = 0;
  float length = 0;  // seconds
  bool loop = true;
  bool IsName(const std::string& stateName) const { return name == stateName; }
};

// A state machine that picks which clip the SpriteRenderer of its object shows. It advances in
// LateUpdate by the game's frame time times `speed`, after every script's Update, so parameters
// set in Update take effect in the same frame. At most one transition fires per frame; a
// trigger is consumed by the transition that fires on it.
//
// In a state without frames from which no transition can fire until a parameter changes (a
// one-shot idling until its trigger), the animator rests from LateUpdate; every call that can
// change that wakes it in time for this frame's LateUpdate, and the state's time is caught up
// from the game clock. A state's fields (AnimatorState, AnimatorTransition) are therefore set
// while building, in the same frame as the AddState or AddTransition that returned them.
class Animator : public Component {
 public:
  // Multiplies the game time. A resting animator counts its whole rest at the speed it has when
  // it wakes or is read.
  float speed = 1;

  // The first state added is the initial state unless SetDefaultState names another.
  AnimatorState& AddState(std::string name, AnimationClip clip = {});
  void SetDefaultState(std::string name) {
    defaultState = std::move(name);
    Wake();
  }
  AnimatorTransition& AddTransition(std::string from, std::string to);
  AnimatorTransition& AddAnyStateTransition(std::string to) {
    return AddTransition("", std::move(to));
  }
  // Declares a parameter and the value Rebind restores (parameters set without being declared
  // default to false / 0).
  void AddParameter(std::string name, AnimatorParameterType type, float defaultValue = 0);

  void SetBool(const std::string& name, bool value);
  bool GetBool(const std::string& name) const;
  void SetFloat(const std::string& name, float value);
  float GetFloat(const std::string& name) const;
  void SetTrigger(const std::string& name);
  void ResetTrigger(const std::string& name);

  // While resting, the time counts the game clock up to now: read in Update, it is one frame
  // ahead of an animator that advanced every frame (which has not yet advanced this frame).
  AnimatorStateInfo GetCurrentAnimatorStateInfo() const;
  // Jumps to a state now (onExit/onEnter run), at a normalized time.
  void Play(const std::string& stateName, float normalizedTime = 0);
  // Back to the initial state at time 0 with every parameter at its default.
  void Rebind();
  // One step of `dt` seconds (before `speed`); LateUpdate calls it with the frame time.
  void Advance(float dt);
  // For a look nobody sees for now: stops advancing until Release, which catches the time held
  // up in one step in this frame's LateUpdate. Meant for looping states, where one long step
  // shows the frame that a step per frame would show; a transition waiting on its exit time
  // would fire late, once.
  void Hold();
  void Release();
  bool held() const { return holding; }

 protected:
  void Start() override;
  void OnDisable() override;
  void LateUpdate() override;

 private:
  struct Parameter {
    AnimatorParameterType type = AnimatorParameterType::Bool;
    float value = 0;
    float defaultValue = 0;
  };
  // The names of states and parameters that transitions refer to, turned into positions once
  // instead of compared as strings every frame. `sameAs` maps each state to the first state of
  // its name, which is the one FindState gives and the one name comparisons cannot tell apart.
  struct ResolvedTransition {
    int from = -1;  // a state's sameAs, or -1 for any state or a missing one
    int to = -1;
    std::size_t conditionCount = 0;
    std::vector<const Parameter*> parameters;  // null: never set, reads 0
  };
  void Resolve();
  bool ResolvedIsCurrent() const;

  AnimatorState* FindState(const std::string& name);
  const AnimatorState* Current() const;
  float NormalizedTime(const AnimatorState& state) const;
  // Seconds in the current state, counting the time rested since the last advance.
  float StateTime(const AnimatorState& state) const;
  float RestedTime(const AnimatorState& state) const;
  bool CanRest() const;
  void Wake();
  bool Holds(const AnimatorCondition& condition, const Parameter* parameter) const;
  bool CanFire(const AnimatorTransition& transition, const ResolvedTransition& resolved) const;
  void Fire(const AnimatorTransition& transition);
  void Enter(AnimatorState* state, float normalizedTime);
  void EnterInitial();
  void ShowFrame();
  float& Value(const std::string& name, AnimatorParameterType type);

  std::vector<AnimatorState> states;
  std::vector<AnimatorTransition> transitions;
  std::map<std::string, Parameter, std::less<>> parameters;
  std::string defaultState;
  int currentIndex = -1;
  float stateTime = 0;  // seconds in the current state, after speed
  // Game time of the last advance before resting; negative when the time is all in stateTime.
  double restedSince = -1;
  double advancedAt = 0;         // game time its state's time was last brought up to
  bool holding = false;          // Hold: no call may wake it before Release
  Ref<SpriteRenderer> renderer;  // the first on the object, found once
  std::vector<int> sameAs;
  std::vector<ResolvedTransition> resolved;
  // For each state (by sameAs), the transitions it may take in the order they are tried: the
  // any-state ones first, then its own, each in the order added.
  std::vector<std::vector<std::size_t>> candidates;
  // The frame of the current state last shown, and the state times between which it stays.
  int shownFrame = -1;
  float shownFrom = 0;
  float shownUntil = -1;
  std::uint64_t layoutChanges = 0;  // states, transitions or parameters added
  std::uint64_t resolvedAt = ~std::uint64_t{0};
};

}  // namespace engine
