#pragma once

#include <coroutine>
#include <functional>
#include <memory>
#include <utility>

namespace engine {

class Component;
struct RoutineState;

// What a suspended routine is waiting for; filled by the awaitables below.
struct RoutineWait {
  enum class Kind { None, NextFrame, GameSeconds, RealSeconds, EndOfFrame, FixedUpdate, Until, Child };
  Kind kind = Kind::None;
  double until = 0;                 // clock value for the two seconds kinds
  std::function<bool()> predicate;  // Until
  RoutineState* child = nullptr;    // Child
  long long frame = 0;              // frame count when the wait began
};

// A deferred routine: a C++20 coroutine that suspends on the awaitables below. It does nothing
// until handed to Component::StartCoroutine, which runs it at once up to its first wait; from
// then on it belongs to that component and dies, without resuming, when the component is
// disabled, deactivated or destroyed.
class Routine {
 public:
  struct promise_type {
    RoutineWait wait;
    RoutineState* state = nullptr;

    Routine get_return_object() {
      return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
    }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception();
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine() = default;
  explicit Routine(Handle h) : handle(h) {}
  Routine(Routine&& other) noexcept : handle(std::exchange(other.handle, nullptr)) {}
  Routine& operator=(Routine&& other) noexcept {
    if (this != &other) {
      Destroy();
      handle = std::exchange(other.handle, nullptr);
    }
    return *this;
  }
  ~Routine() { Destroy(); }

  explicit operator bool() const { return static_cast<bool>(handle); }
  Handle Release() { return std::exchange(handle, nullptr); }

  // `co_await OtherRoutine()` runs the child under the same owner and resumes when it ends.
  bool await_ready() const noexcept { return false; }
  bool await_suspend(std::coroutine_handle<promise_type> parent);
  void await_resume() const noexcept {}

 private:
  void Destroy() {
    if (handle) handle.destroy();
    handle = nullptr;
  }
  Handle handle;
};

namespace detail {
template <RoutineWait::Kind K>
struct SimpleWait {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const;
  void await_resume() const noexcept {}
};
}  // namespace detail

// Waits this many seconds of game time (stands still while the time scale is 0).
struct WaitForSeconds {
  explicit WaitForSeconds(float s) : seconds(s) {}
  float seconds;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const;
  void await_resume() const noexcept {}
};

// Waits this many seconds of real time, whatever the time scale.
struct WaitForSecondsRealtime {
  explicit WaitForSecondsRealtime(float s) : seconds(s) {}
  float seconds;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const;
  void await_resume() const noexcept {}
};

// Resumes after the frame has been rendered.
using WaitForEndOfFrame = detail::SimpleWait<RoutineWait::Kind::EndOfFrame>;
// Resumes after the next fixed step's physics and contact callbacks.
using WaitForFixedUpdate = detail::SimpleWait<RoutineWait::Kind::FixedUpdate>;
// Resumes in the next frame, after Update.
using NextFrame = detail::SimpleWait<RoutineWait::Kind::NextFrame>;

// Resumes in the first frame (after Update) in which the predicate holds.
struct WaitUntil {
  explicit WaitUntil(std::function<bool()> p) : predicate(std::move(p)) {}
  std::function<bool()> predicate;
  bool await_ready() const { return predicate(); }
  void await_suspend(Routine::Handle h) const;
  void await_resume() const noexcept {}
};

// A handle to a started routine; reads as finished once it has ended or been stopped.
class Coroutine {
 public:
  Coroutine() = default;
  explicit Coroutine(std::shared_ptr<bool> running_) : running(std::move(running_)) {}
  bool IsRunning() const { return running && *running; }
  const std::shared_ptr<bool>& Flag() const { return running; }

 private:
  std::shared_ptr<bool> running;
};

}  // namespace engine
