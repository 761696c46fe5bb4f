#pragma once
// A component with routines and delayed calls. Both stop when the behaviour
// is disabled, its node deactivated, or it is destroyed.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/routine.h"

namespace platform {

class Behaviour : public Component {
 public:
  Behaviour() = default;
  // A copy starts with no routines or delayed calls.
  Behaviour(const Behaviour& other) : Component(other) {}
  ~Behaviour() override;

  // Runs the routine now up to its first wait, then from the frame loop.
  // Refused (with an error) while the behaviour is not active and enabled.
  void StartRoutine(std::string name, Routine routine);
  void StartRoutine(Routine routine) { StartRoutine("", std::move(routine)); }
  // Stops every running routine of that name.
  void StopRoutine(std::string_view name);
  void StopAllRoutines();
  bool IsRoutineRunning(std::string_view name) const;

  // Calls the registered method `method` of this behaviour after delay seconds;
  // a method it does not have is logged when the time comes, and not retried.
  void Invoke(std::string method, double delay);
  void InvokeRepeating(std::string method, double delay, double rate);
  void CancelInvoke();
  void CancelInvoke(std::string_view method);
  bool IsInvoking(std::string_view method) const;

  // Steps the routines waiting in this phase; called by the frame loop.
  void StepRoutines(bool endOfFramePhase);
  bool HasPendingWork() const { return !routines_.empty() || !invokes_.empty(); }

 protected:
  void OnLifecycleDisable() override;

 private:
  struct Running {
    std::string name;
    Routine routine;
    bool stopped = false;
    bool executing = false;
  };
  struct Invocation {
    std::string method;
    double at;
    double rate;  // < 0: once
    bool cancelled = false;
  };
  void Compact();
  std::vector<std::unique_ptr<Running>> routines_;
  std::vector<Invocation> invokes_;
  int stepping_ = 0;
};

}  // namespace platform
