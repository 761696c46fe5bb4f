/*
 * Runs a behaviour's coroutines and its delayed calls by method name. Starting or scheduling adds
 * an entry and registers the behaviour with the runtime; StepRoutines() then resumes routines
 * whose wait is over and makes the calls that are due. Stopping and cancelling only mark entries,
 * because the code being run may itself start, stop or cancel work. Compact() erases marked
 * entries once stepping_ is back to 0, so nested steps never lose an entry they still use.
 */
#include "platform/core/behaviour.h"

#include <algorithm>

#include "platform/core/log.h"
#include "platform/core/node.h"
#include "platform/core/registry.h"
#include "platform/core/runtime.h"
#include "platform/core/time.h"

namespace platform {
namespace {
// Lets a call due at 2.0 run at 1.9999995 instead of slipping a frame through rounding.
constexpr double kTimeEpsilon = 1e-6;

std::string Describe(const Behaviour& b) {
  const TypeInfo* t = b.type();
  return (t ? t->name : std::string("behaviour")) + " on '" + (b.node() ? b.node()->name() : "?") + "'";
}
}  // namespace

Behaviour::~Behaviour() = default;

void Behaviour::StartRoutine(std::string name, Routine routine) {
  if (!routine.valid()) return;
  if (!isActiveAndEnabled()) {
    Log::Error("Routine '" + name + "' cannot start: " + Describe(*this) + " is not active");
    return;
  }
  auto entry = std::make_unique<Running>();
  entry->name = std::move(name);
  entry->routine = std::move(routine);
  // Stays valid if the routine starts others and routines_ reallocates, since the vector holds
  // pointers.
  Running* raw = entry.get();
  routines_.push_back(std::move(entry));
  Runtime::Get().TrackRoutines(this);
  ++stepping_;
  raw->executing = true;
  if (!raw->routine.Resume()) raw->stopped = true;
  raw->executing = false;
  if (--stepping_ == 0) Compact();
}

void Behaviour::StopRoutine(std::string_view name) {
  for (auto& r : routines_)
    if (r->name == name) r->stopped = true;
  if (stepping_ == 0) Compact();
}

void Behaviour::StopAllRoutines() {
  for (auto& r : routines_) r->stopped = true;
  if (stepping_ == 0) Compact();
}

bool Behaviour::IsRoutineRunning(std::string_view name) const {
  return std::any_of(routines_.begin(), routines_.end(),
                     [&](const auto& r) { return !r->stopped && r->name == name; });
}

void Behaviour::Invoke(std::string method, double delay) {
  invokes_.push_back({std::move(method), Time::time() + delay, -1});
  Runtime::Get().TrackRoutines(this);
}

void Behaviour::InvokeRepeating(std::string method, double delay, double rate) {
  // A negative rate marks a single call, so a rate of zero or less is raised to a millisecond to
  // keep it repeating.
  invokes_.push_back({std::move(method), Time::time() + delay, std::max(rate, 1e-3)});
  Runtime::Get().TrackRoutines(this);
}

void Behaviour::CancelInvoke() {
  for (auto& i : invokes_) i.cancelled = true;
  if (stepping_ == 0) Compact();
}

void Behaviour::CancelInvoke(std::string_view method) {
  for (auto& i : invokes_)
    if (i.method == method) i.cancelled = true;
  if (stepping_ == 0) Compact();
}

bool Behaviour::IsInvoking(std::string_view method) const {
  return std::any_of(invokes_.begin(), invokes_.end(),
                     [&](const Invocation& i) { return !i.cancelled && i.method == method; });
}

void Behaviour::StepRoutines(bool endOfFramePhase) {
  ++stepping_;
  // Routines added during this pass already ran to their first wait in StartRoutine(), so they are
  // left for the next one.
  const size_t count = routines_.size();
  for (size_t i = 0; i < count && i < routines_.size(); ++i) {
    Running* r = routines_[i].get();
    // An executing routine is one further up the call stack; resuming a coroutine that is not
    // suspended is undefined.
    if (r->stopped || r->executing) continue;
    if (!detail::WaitIsOver(r->routine.Innermost().promise().wait, endOfFramePhase)) continue;
    r->executing = true;
    if (!r->routine.Resume()) r->stopped = true;
    r->executing = false;
  }
  // Delayed calls belong to one phase, so stepping both phases in a frame does not make them
  // twice.
  if (!endOfFramePhase) {
    const size_t invokeCount = invokes_.size();
    for (size_t i = 0; i < invokeCount; ++i) {
      if (invokes_[i].cancelled || Time::time() + kTimeEpsilon < invokes_[i].at) continue;
      // Copied because the called method may add to invokes_ and move its storage.
      const std::string method = invokes_[i].method;
      if (invokes_[i].rate < 0)
        invokes_[i].cancelled = true;
      else
        invokes_[i].at += invokes_[i].rate;
      std::string error;
      if (!CallMethod(*this, method, {}, error)) {
        Log::Error("Invoke of '" + method + "' on " + Describe(*this) + " failed: " + error);
        // Drops every pending call of this name, so a failing repeat is not logged again and
        // again.
        CancelInvoke(method);
      }
    }
  }
  if (--stepping_ == 0) Compact();
}

void Behaviour::OnLifecycleDisable() {
  StopAllRoutines();
  CancelInvoke();
}

void Behaviour::Compact() {
  std::erase_if(routines_, [](const auto& r) { return r->stopped && !r->executing; });
  std::erase_if(invokes_, [](const Invocation& i) { return i.cancelled; });
}

}  // namespace platform
