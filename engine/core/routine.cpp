/*
 * Turns each co_await into a wait record on the coroutine's promise, holding its kind, deadline,
 * predicate or child. Nothing here resumes a timed or conditional wait; the routine is simply left
 * suspended with its record filled in.
 */
#include "engine/core/routine.h"

#include "engine/core/debug.h"
#include "engine/core/engine.h"
#include "engine/core/routine_state.h"

namespace engine {
namespace {

// Clears the predicate and child of the previous wait, so callers must set theirs afterwards.
void SetWait(Routine::Handle h, RoutineWait::Kind kind, double until = 0) {
  Engine& engine = Engine::Current();
  auto& wait = h.promise().wait;
  wait.kind = kind;
  wait.until = until;
  wait.predicate = nullptr;
  wait.child = nullptr;
  wait.frame = engine.clocks.frameCount;
  if (h.promise().state) h.promise().state->waitSequence = engine.NextWaitSequence();
  engine.NoteWait(static_cast<int>(kind), until);
}

}  // namespace

// Returns without rethrowing, so the routine goes on to its final suspend point.
void Routine::promise_type::unhandled_exception() {
  if (state && Engine::HasCurrent()) Engine::Current().ReportRoutineException(state);
}

template <RoutineWait::Kind K>
void detail::SimpleWait<K>::await_suspend(Routine::Handle h) const {
  SetWait(h, K);
}
// The template body lives in this source file, so each kind used elsewhere needs an instantiation
// here or it won't link.
template struct detail::SimpleWait<RoutineWait::Kind::EndOfFrame>;
template struct detail::SimpleWait<RoutineWait::Kind::FixedUpdate>;
template struct detail::SimpleWait<RoutineWait::Kind::NextFrame>;

void WaitForSeconds::await_suspend(Routine::Handle h) const {
  // The deadline is absolute: at game time 10, a wait of 0.5 stores 10.5.
  SetWait(h, RoutineWait::Kind::GameSeconds, Engine::Current().clocks.time + seconds);
}

void WaitForSecondsRealtime::await_suspend(Routine::Handle h) const {
  SetWait(h, RoutineWait::Kind::RealSeconds, Engine::Current().clocks.unscaledTime + seconds);
}

void WaitUntil::await_suspend(Routine::Handle h) const {
  SetWait(h, RoutineWait::Kind::Until);
  h.promise().wait.predicate = predicate;
}

bool Routine::await_suspend(std::coroutine_handle<promise_type> parent) {
  RoutineState* parentState = parent.promise().state;
  Engine& engine = Engine::Current();
  // Returning false resumes the parent at once, without running a child.
  if (!parentState || !handle) return false;
  // Released so that this Routine's destructor can't destroy the child frame after the hand-over.
  Handle child = Release();
  // Recorded before the child starts, because the child runs at once up to its first wait and
  // stamps its own wait after the parent's.
  SetWait(parent, RoutineWait::Kind::Child);
  std::shared_ptr<bool> running = engine.StartRoutine(parentState->owner, child.address(), parentState);
  if (!running || !*running) return false;  // the child ended at once: go straight on
  parent.promise().wait.child = engine.LastStarted();
  return true;
}

}  // namespace engine
