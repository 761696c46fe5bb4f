/*
 * Links a routine and the routines it awaits into a chain of coroutine frames and runs it from the
 * innermost end. A co_await on a wait type leaves a Wait record in the frame's own promise and
 * suspends; the caller of Resume has to check that record first. When an awaited routine ends, its
 * parent goes on within the same Resume call.
 */
#include "platform/core/routine.h"

#include <exception>
#include <string>

#include "platform/core/log.h"
#include "platform/core/time.h"

namespace platform {

std::coroutine_handle<> Routine::promise_type::FinalAwaiter::await_suspend(Handle h) noexcept {
  h.promise().done = true;
  if (Handle parent = h.promise().parent) {
    // Unlinked before the parent runs on, or Innermost would still lead to this finished frame.
    parent.promise().child = {};
    return parent;
  }
  return std::noop_coroutine();
}

// The exception ends here: the frame moves on to its final suspend, so an awaiting parent
// continues as after a normal end.
void Routine::promise_type::unhandled_exception() {
  try {
    throw;
  } catch (const std::exception& e) {
    Log::Error(std::string("A routine stopped on an exception: ") + e.what());
  } catch (...) {
    Log::Error("A routine stopped on an unknown exception");
  }
}

std::suspend_always Routine::promise_type::await_transform(Seconds s) {
  detail::BeginWait(wait, Wait::Kind::Seconds);
  // Set after BeginWait, which resets the whole wait. At time 10, Seconds(0.5) gives 10.5.
  wait.resumeAt = Time::time() + s.seconds;
  return {};
}

std::suspend_always Routine::promise_type::await_transform(RealSeconds s) {
  detail::BeginWait(wait, Wait::Kind::RealSeconds);
  wait.resumeAt = Time::unscaledTime() + s.seconds;
  return {};
}

std::suspend_always Routine::promise_type::await_transform(NextFrame) {
  detail::BeginWait(wait, Wait::Kind::NextFrame);
  return {};
}

std::suspend_always Routine::promise_type::await_transform(EndOfFrame) {
  detail::BeginWait(wait, Wait::Kind::EndOfFrame);
  return {};
}

std::suspend_always Routine::promise_type::await_transform(Until u) {
  detail::BeginWait(wait, Wait::Kind::Until);
  wait.condition = std::move(u.condition);
  return {};
}

Routine::promise_type::ChildAwaiter Routine::promise_type::await_transform(Routine& r) { return {r.handle_}; }

std::coroutine_handle<> Routine::promise_type::ChildAwaiter::await_suspend(Handle parentHandle) {
  child.promise().parent = parentHandle;
  parentHandle.promise().child = child;
  // Routines are created suspended, so handing back the child's handle is what starts it.
  return child;
}

Routine& Routine::operator=(Routine&& other) noexcept {
  if (this != &other) {
    if (handle_) handle_.destroy();
    handle_ = other.handle_;
    other.handle_ = {};
  }
  return *this;
}

Routine::~Routine() {
  if (handle_) handle_.destroy();
}

Routine::Handle Routine::Innermost() const {
  Handle h = handle_;
  while (h && h.promise().child) h = h.promise().child;
  return h;
}

bool Routine::Resume() {
  if (done()) return false;
  Innermost().resume();
  return !done();
}

}  // namespace platform
