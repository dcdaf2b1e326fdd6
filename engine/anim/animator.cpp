#include "engine/anim/animator.h"

#include <algorithm>
#include <limits>

#include "engine/core/debug.h"
#include "engine/core/time.h"
#include "engine/render/sprite_renderer.h"

namespace engine {

AnimatorState& Animator::AddState(std::string name, AnimationClip clip) {
  if (defaultState.empty()) defaultState = name;
  ++layoutChanges;
  Wake();
  states.push_back({});
  states.back().name = std::move(name);
  states.back().clip = std::move(clip);
  return states.back();
}

AnimatorTransition& Animator::AddTransition(std::string from, std::string to) {
  ++layoutChanges;
  Wake();
  transitions.push_back({});
  transitions.back().from = std::move(from);
  transitions.back().to = std::move(to);
  return transitions.back();
}

void Animator::AddParameter(std::string name, AnimatorParameterType type, float defaultValue) {
  parameters[std::move(name)] = {type, defaultValue, defaultValue};
  ++layoutChanges;
  Wake();
}

float& Animator::Value(const std::string& name, AnimatorParameterType type) {
  // The caller is about to change a value a transition may wait for.
  Wake();
  auto it = parameters.find(name);
  if (it == parameters.end()) {
    it = parameters.emplace(name, Parameter{type, 0, 0}).first;
    ++layoutChanges;
  }
  return it->second.value;
}

void Animator::SetBool(const std::string& name, bool value) {
  Value(name, AnimatorParameterType::Bool) = value ? 1.0f : 0.0f;
}
bool Animator::GetBool(const std::string& name) const {
  auto it = parameters.find(name);
  return it != parameters.end() && it->second.value != 0;
}
void Animator::SetFloat(const std::string& name, float value) {
  Value(name, AnimatorParameterType::Float) = value;
}
float Animator::GetFloat(const std::string& name) const {
  auto it = parameters.find(name);
  return it == parameters.end() ? 0.0f : it->second.value;
}
void Animator::SetTrigger(const std::string& name) {
  Value(name, AnimatorParameterType::Trigger) = 1;
}
void Animator::ResetTrigger(const std::string& name) {
  Value(name, AnimatorParameterType::Trigger) = 0;
}

AnimatorState* Animator::FindState(const std::string& name) {
  for (auto& state : states) {
    if (state.name == name) return &state;
  }
  return nullptr;
}

const AnimatorState* Animator::Current() const {
  return currentIndex >= 0 ? &states[currentIndex] : nullptr;
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo() const {
  const AnimatorState* state = Current();
  if (!state) return {};
  const float duration = state->Duration();
  const bool loop = state->clip.frames.empty() ? state->loop : state->clip.loop;
  return {state->name, NormalizedTime(*state), duration, loop};
}

float Animator::NormalizedTime(const AnimatorState& state) const {
  const float duration = state.Duration();
  return duration > 0 ? StateTime(state) / duration : 0;
}

float Animator::StateTime(const AnimatorState& state) const {
  return stateTime + RestedTime(state);
}

float Animator::RestedTime(const AnimatorState& state) const {
  if (restedSince < 0) return 0;
  const double rested = std::max(0.0, Time::timeAsDouble() - restedSince);
  return static_cast<float>(rested) * speed * state.speed;
}

void Animator::Start() {
  if (currentIndex < 0) EnterInitial();
}

void Animator::OnDisable() {
  // Switched off, the state's time stands still: keep what it rested (switched off before this
  // frame's LateUpdate, that includes this frame) and count frames again from the next enabling.
  if (const AnimatorState* state = Current()) stateTime = StateTime(*state);
  restedSince = -1;
  Wake();
}

void Animator::LateUpdate() {
  float dt = Time::deltaTime();
  if (restedSince >= 0) {
    // The frames rested through and this one, in one step: in a state without frames, nothing
    // that a single step decides differs from what a step per frame would have decided.
    dt = static_cast<float>(Time::timeAsDouble() - restedSince);
    restedSince = -1;
  }
  Advance(dt);
  advancedAt = Time::timeAsDouble();
  if (CanRest()) {
    restedSince = Time::timeAsDouble();
    RestHooks(kLateUpdateHook);
  }
}

void Animator::Wake() {
  if (!holding) WakeHooks(kLateUpdateHook);
}

void Animator::Hold() {
  if (holding) return;
  holding = true;
  if (restedSince < 0) restedSince = advancedAt;
  RestHooks(kLateUpdateHook);
}

void Animator::Release() {
  if (!holding) return;
  holding = false;
  Wake();
}

// A state with frames keeps showing its frame every frame (a look swapped onto the renderer by
// another script is put back to the reference frame each time), so only states without frames
// rest; and only while no transition out of them waits for time alone.
bool Animator::CanRest() const {
  const AnimatorState* state = Current();
  if (!state) return true;  // nothing to play until a state or a default is added
  if (!state->clip.frames.empty() || !ResolvedIsCurrent()) return false;
  const int current = sameAs[currentIndex];
  for (const std::size_t i : candidates[current]) {
    const AnimatorTransition& transition = transitions[i];
    const ResolvedTransition& r = resolved[i];
    const bool fromAny = transition.from.empty();
    if (fromAny && !transition.canTransitionToSelf && r.to >= 0 && r.to == current) continue;
    bool holds = true;
    for (std::size_t c = 0; holds && c < transition.conditions.size(); ++c) {
      holds = Holds(transition.conditions[c], r.parameters[c]);
    }
    if (holds) return false;  // fires on the next frame, or when its exit time comes
  }
  return true;
}

void Animator::Rebind() {
  for (auto& [name, parameter] : parameters) parameter.value = parameter.defaultValue;
  currentIndex = -1;
  restedSince = -1;
  Wake();
  EnterInitial();
}

// Parameters set before the first frame stay: a script may set them in its own Awake.
void Animator::EnterInitial() {
  if (AnimatorState* initial = FindState(defaultState)) Enter(initial, 0);
}

void Animator::Play(const std::string& stateName, float normalizedTime) {
  AnimatorState* state = FindState(stateName);
  if (!state) {
    Debug::LogWarning("animator on " + name() + " has no state named " + stateName);
    return;
  }
  Enter(state, normalizedTime);
}

void Animator::Enter(AnimatorState* state, float normalizedTime) {
  if (const AnimatorState* old = Current(); old && old->onExit) old->onExit();
  currentIndex = static_cast<int>(state - states.data());
  stateTime = normalizedTime * state->Duration();
  // Entered while held, it counts the hold from here.
  advancedAt = Time::timeAsDouble();
  restedSince = holding ? advancedAt : -1;
  shownUntil = -std::numeric_limits<float>::infinity();  // look the frame up
  Wake();
  ShowFrame();
  if (state->onEnter) state->onEnter();
}

void Animator::Advance(float dt) {
  if (currentIndex < 0) EnterInitial();
  const AnimatorState* state = Current();
  if (!state) return;
  stateTime += dt * speed * state->speed;
  if (!ResolvedIsCurrent()) Resolve();
  for (const std::size_t i : candidates[sameAs[currentIndex]]) {
    if (!CanFire(transitions[i], resolved[i])) continue;
    Fire(transitions[i]);
    return;
  }
  ShowFrame();
}

bool Animator::ResolvedIsCurrent() const {
  if (resolvedAt != layoutChanges || resolved.size() != transitions.size()) return false;
  // Conditions are added to a transition after AddTransition has returned it.
  for (std::size_t i = 0; i < transitions.size(); ++i) {
    if (resolved[i].conditionCount != transitions[i].conditions.size()) return false;
  }
  return true;
}

void Animator::Resolve() {
  sameAs.assign(states.size(), -1);
  for (std::size_t i = 0; i < states.size(); ++i) {
    const AnimatorState* first = FindState(states[i].name);
    sameAs[i] = static_cast<int>(first - states.data());
  }
  auto indexOf = [this](const std::string& name) {
    const AnimatorState* state = FindState(name);
    return state ? static_cast<int>(state - states.data()) : -1;
  };
  resolved.assign(transitions.size(), {});
  for (std::size_t i = 0; i < transitions.size(); ++i) {
    const AnimatorTransition& transition = transitions[i];
    ResolvedTransition& r = resolved[i];
    r.from = transition.from.empty() ? -1 : indexOf(transition.from);
    r.to = indexOf(transition.to);
    r.conditionCount = transition.conditions.size();
    for (const auto& condition : transition.conditions) {
      auto it = parameters.find(condition.parameter);
      r.parameters.push_back(it == parameters.end() ? nullptr : &it->second);
    }
  }
  candidates.assign(states.size(), {});
  for (std::size_t s = 0; s < states.size(); ++s) {
    if (sameAs[s] != static_cast<int>(s)) continue;  // a later state of a repeated name
    for (int pass = 0; pass < 2; ++pass) {
      for (std::size_t i = 0; i < transitions.size(); ++i) {
        const bool fromAny = transitions[i].from.empty();
        if (pass == 0 ? fromAny : !fromAny && resolved[i].from == static_cast<int>(s)) {
          candidates[s].push_back(i);
        }
      }
    }
  }
  resolvedAt = layoutChanges;
}

bool Animator::Holds(const AnimatorCondition& condition, const Parameter* parameter) const {
  const float value = parameter ? parameter->value : 0.0f;
  switch (condition.mode) {
    case AnimatorConditionMode::If:
      return value != 0;
    case AnimatorConditionMode::IfNot:
      return value == 0;
    case AnimatorConditionMode::Greater:
      return value > condition.threshold;
    case AnimatorConditionMode::Less:
      return value < condition.threshold;
  }
  return false;
}

bool Animator::CanFire(const AnimatorTransition& transition, const ResolvedTransition& r) const {
  const AnimatorState* state = Current();
  if (transition.from.empty() && !transition.canTransitionToSelf && r.to >= 0 &&
      r.to == sameAs[currentIndex]) {
    return false;
  }
  if (transition.hasExitTime && NormalizedTime(*state) < transition.exitTime) {
    return false;
  }
  for (std::size_t i = 0; i < transition.conditions.size(); ++i) {
    if (!Holds(transition.conditions[i], r.parameters[i])) return false;
  }
  return true;
}

void Animator::Fire(const AnimatorTransition& transition) {
  AnimatorState* target = FindState(transition.to);
  if (!target) {
    Debug::LogWarning("animator on " + name() + " has a transition to a missing state " +
                      transition.to);
    return;
  }
  for (const auto& condition : transition.conditions) {
    auto it = parameters.find(condition.parameter);
    if (it != parameters.end() && it->second.type == AnimatorParameterType::Trigger) {
      it->second.value = 0;
    }
  }
  Enter(target, 0);
}

void Animator::ShowFrame() {
  const AnimatorState* state = Current();
  if (!state || state->clip.frames.empty()) return;
  // Components are only ever appended, so once found the first renderer stays the first.
  if (!renderer) renderer = GetComponent<SpriteRenderer>();
  SpriteRenderer* target = renderer.get();
  if (!target) return;
  // Most frames of the game fall inside one frame of the clip; the renderer is still set every
  // time, since a look may have been swapped onto it since.
  const int count = static_cast<int>(state->clip.frames.size());
  if (!(stateTime >= shownFrom && stateTime < shownUntil && shownFrame < count)) {
    shownFrame = state->clip.FrameAt(stateTime, shownUntil);
    shownFrom = stateTime;
  }
  const SpritePtr& sprite = state->clip.frames[shownFrame];
  if (target->sprite != sprite) target->sprite = sprite;
}

}  // namespace engine
