#pragma once
// Routines: timed sequences written as C++20 coroutines.
//
//   Routine Blink() { for (;;) { co_await Seconds(0.5); Toggle(); } }
//   StartRoutine("Blink", Blink());
//
// A routine runs at once up to its first wait. Waits are resumed by the frame
// loop: Seconds, NextFrame and Until in the routine phase of a later frame,
// EndOfFrame after rendering. `co_await Other()` runs another routine to its
// end before going on.
#include <coroutine>
#include <cstdint>
#include <functional>

namespace platform {

struct Seconds {
  double seconds;
  explicit Seconds(double s) : seconds(s) {}
};
// Like Seconds, but unaffected by Time::SetTimeScale.
struct RealSeconds {
  double seconds;
  explicit RealSeconds(double s) : seconds(s) {}
};
struct NextFrame {};
struct EndOfFrame {};
struct Until {
  std::function<bool()> condition;
  explicit Until(std::function<bool()> c) : condition(std::move(c)) {}
};

struct Wait {
  enum class Kind { None, Seconds, RealSeconds, NextFrame, EndOfFrame, Until };
  Kind kind = Kind::None;
  double resumeAt = 0;       // Seconds / RealSeconds
  uint64_t frame = 0;        // frame in which the wait began
  bool fromEndOfFrame = false;
  std::function<bool()> condition;
};

class Routine {
 public:
  struct promise_type;
  using Handle = std::coroutine_handle<promise_type>;

  struct promise_type {
    Wait wait;
    Handle child;                   // the routine this one is awaiting
    Handle parent;                  // the routine awaiting this one
    bool done = false;

    Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    struct FinalAwaiter {
      bool await_ready() noexcept { return false; }
      std::coroutine_handle<> await_suspend(Handle h) noexcept;
      void await_resume() noexcept {}
    };
    FinalAwaiter final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception();

    std::suspend_always await_transform(Seconds s);
    std::suspend_always await_transform(RealSeconds s);
    std::suspend_always await_transform(NextFrame);
    std::suspend_always await_transform(EndOfFrame);
    std::suspend_always await_transform(Until u);
    struct ChildAwaiter {
      Handle child;
      bool await_ready() { return !child || child.done(); }
      std::coroutine_handle<> await_suspend(Handle parentHandle);
      void await_resume() {}
    };
    ChildAwaiter await_transform(Routine& r);
    ChildAwaiter await_transform(Routine&& r) { return await_transform(r); }
  };

  Routine() = default;
  Routine(Routine&& other) noexcept : handle_(other.handle_) { other.handle_ = {}; }
  Routine& operator=(Routine&& other) noexcept;
  Routine(const Routine&) = delete;
  ~Routine();

  bool valid() const { return static_cast<bool>(handle_); }
  bool done() const { return !handle_ || handle_.promise().done; }
  // The frame that is waiting now (the innermost awaited routine).
  Handle Innermost() const;
  // Resumes the innermost frame once; returns false when it has finished.
  bool Resume();

 private:
  explicit Routine(Handle h) : handle_(h) {}
  Handle handle_;
};

namespace detail {
// Whether a wait is over in the given phase; defined by the frame loop.
bool WaitIsOver(const Wait& wait, bool endOfFramePhase);
void BeginWait(Wait& wait, Wait::Kind kind);
}  // namespace detail

}  // namespace platform
