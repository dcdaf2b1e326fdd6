/*
 * Answers finger queries from either the engine or a scripted fake touch, in two forms. The frame
 * flags are driven by two routines, whose awaits step them from down to held to up; the edge
 * counters are stamped at once with game time. StepFinger reads the counters instead of the flags
 * and remembers how many presses it has already handed out, separately for the real and the fake
 * finger.
 */
#include "game/player/input_manipulation.h"

#include "engine/core/debug.h"
#include "engine/core/time.h"
#include "engine/input/input.h"

namespace game {

bool InputManipulation::GetMouseButtonDown(int id) const {
  // A fake touch answers for every button id.
  return Faking() ? fakeDown : engine::Input::GetMouseButtonDown(id);
}

bool InputManipulation::GetMouseButton(int id) const {
  return Faking() ? fakeTouch : engine::Input::GetMouseButton(id);
}

bool InputManipulation::GetMouseButtonUp(int id) const {
  return Faking() ? fakeUp : engine::Input::GetMouseButtonUp(id);
}

void InputManipulation::StartFakeTouch() {
  fakeDown = fakeTouch = fakeUp = false;
  if (fakeEdges.releases < fakeEdges.presses) {
    ++fakeEdges.releases;  // a touch still held ends where the new one begins
    fakeEdges.releasedAt = engine::Time::timeAsDouble();
  }
  ++fakeEdges.presses;
  fakeEdges.pressedAt = engine::Time::timeAsDouble();
  StartCoroutine(PressRoutine());
}

void InputManipulation::EndFakeTouch() {
  if (!Faking()) {
    engine::Debug::Log("Fake touch ended twice");
    return;
  }
  if (fakeEdges.releases < fakeEdges.presses) {
    ++fakeEdges.releases;
    fakeEdges.releasedAt = engine::Time::timeAsDouble();
  }
  StartCoroutine(ReleaseRoutine());
}

engine::Routine InputManipulation::PressRoutine() {
  fakeDown = true;
  co_await engine::WaitForEndOfFrame();
  // Both flags change without an await between them, so Faking stays true and the real finger
  // cannot slip in.
  fakeDown = false;
  fakeTouch = true;
}

engine::Routine InputManipulation::ReleaseRoutine() {
  co_await engine::WaitForEndOfFrame();
  fakeTouch = false;
  fakeUp = true;
  co_await engine::WaitForEndOfFrame();
  // Clearing the last flag hands input back to the real finger.
  fakeUp = false;
}

bool InputManipulation::ReadButtonDown(int id) {
  const InputManipulation* self = Instance();
  return self ? self->GetMouseButtonDown(id) : engine::Input::GetMouseButtonDown(id);
}

bool InputManipulation::ReadButton(int id) {
  const InputManipulation* self = Instance();
  return self ? self->GetMouseButton(id) : engine::Input::GetMouseButton(id);
}

bool InputManipulation::ReadButtonUp(int id) {
  const InputManipulation* self = Instance();
  return self ? self->GetMouseButtonUp(id) : engine::Input::GetMouseButtonUp(id);
}

bool InputManipulation::WaitingTutorial() {
  const InputManipulation* self = Instance();
  return self && self->waitingTutorial;
}

namespace {

// Tap times and step times come from sums of doubles; allow for the rounding.
constexpr double kTimeSlack = 1e-6;

}  // namespace

StepFinger::Reading StepFinger::Read(double stepTime) {
  const engine::ButtonEdges real = engine::Input::primaryEdges();
  const InputManipulation* overrides = InputManipulation::Instance();
  if (!begun) {
    // Presses from before the step before this one were for something else (an earlier
    // character, a menu); one that came since is this one's.
    begun = true;
    // With a fixed step of 0.02, a first read at 5.00 writes off presses from before 4.98.
    const double recent = stepTime - engine::Time::kFixedStep - kTimeSlack;
    if (real.pressedAt < recent) realSeen = real.presses;
    if (overrides && overrides->FakeEdges().pressedAt < recent) {
      fakeSeen = overrides->FakeEdges().presses;
    }
  }
  if (overrides && overrides->Faking()) {
    realSeen = real.presses;  // the real finger is ignored while a fake one runs
    return ReadEdges(overrides->FakeEdges(), fakeSeen, stepTime);
  }
  if (overrides) fakeSeen = overrides->FakeEdges().presses;
  return ReadEdges(real, realSeen, stepTime);
}

// Only the press count moves on: a finger still down goes on reading as held, and fake presses are
// untouched.
void StepFinger::SkipPresses() {
  begun = true;
  realSeen = engine::Input::primaryEdges().presses;
}

StepFinger::Reading StepFinger::ReadEdges(const engine::ButtonEdges& edges, long long& seen,
                                          double stepTime) {
  Reading reading;
  // A press later than this step is not marked as seen, so a later step still takes it.
  const bool begun = edges.presses > 0 && edges.pressedAt <= stepTime + kTimeSlack;
  if (begun && edges.presses > seen) {
    reading.pressed = true;
    // Jumps to the total, so two presses since the last step count as one.
    seen = edges.presses;
  }
  // A tap that went down and up before the step gives pressed without held.
  const bool ended = edges.releases >= edges.presses && edges.releasedAt <= stepTime + kTimeSlack;
  reading.held = begun && !ended;
  return reading;
}

}  // namespace game
