#pragma once
// Animator: plays an AnimatorController on its node. Every frame, in the
// Animators phase, each layer advances its state (and the state it is
// cross-fading from), takes at most one transition, and the clips' values
// are blended layer over layer by weight and written to the node and its
// children; clip events then call methods by name on the animator's node
// (the rest of a frame's events are dropped once one hides, switches off or
// destroys the animator).
//
// Properties that any clip of the controller animates are owned by the
// animator while it runs: each frame they start from the value they had
// when the animator bound them (its first step, or Rebind) and are
// overwritten. A layer of weight w moves them w of the way from the layers
// below towards its own value; a state that does not animate a property
// leaves the value from below.
//
// States and parameters survive the node being hidden and shown again.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/anim/controller.h"
#include "platform/core/component.h"

namespace platform {

class Node;

struct AnimatorStateInfo {
  std::string name;          // empty when the layer has no state
  float normalizedTime = 0;  // loops count on past 1; non-looping states stop advancing their values at 1
  float length = 0;          // seconds of the state's clip (0 for an empty state)
  bool loop = false;
  bool IsName(std::string_view n) const { return name == n; }
};

class Animator : public Component {
 public:
  Animator() = default;
  Animator(const Animator& other);
  ~Animator() override;

  // Screen fields.
  AnimatorControllerPtr controller;
  float speed = 1;
  bool unscaledTime = false;  // step on real time, unaffected by Time::SetTimeScale

  // Replaces the controller; states, weights and parameters restart from its defaults.
  void SetController(AnimatorControllerPtr c);

  // Parameters. Setting an unknown name, or one of another type, logs a warning and does nothing;
  // reading one gives false / 0.
  void SetBool(std::string_view name, bool value);
  bool GetBool(std::string_view name) const;
  void SetInteger(std::string_view name, int value);
  int GetInteger(std::string_view name) const;
  void SetFloat(std::string_view name, float value);
  float GetFloat(std::string_view name) const;
  // A trigger stays set until a transition that tests it is taken, or ResetTrigger.
  void SetTrigger(std::string_view name);
  void ResetTrigger(std::string_view name);
  bool GetTrigger(std::string_view name) const;
  bool HasParameter(std::string_view name) const;

  // Layers.
  int layerCount() const;
  int GetLayerIndex(std::string_view name) const;  // -1 when missing
  std::string GetLayerName(int layer) const;
  void SetLayerWeight(int layer, float weight);  // clamped to 0..1; a NaN is refused with a warning
  float GetLayerWeight(int layer) const;

  // The playing state; during a cross-fade it is the state being left, as
  // GetNextAnimatorStateInfo gives the one being entered.
  AnimatorStateInfo GetCurrentAnimatorStateInfo(int layer = 0) const;
  AnimatorStateInfo GetNextAnimatorStateInfo(int layer = 0) const;
  std::string GetCurrentStateName(int layer = 0) const { return GetCurrentAnimatorStateInfo(layer).name; }
  bool IsInTransition(int layer = 0) const;

  // Jumps to a state now, without a cross-fade ("Layer.State" names the
  // layer; otherwise the first layer with such a state, or the given one).
  // False (and a warning) when there is no such state.
  bool Play(std::string_view stateName, int layer = -1, float normalizedTime = 0);
  // Cross-fades to a state over duration seconds.
  bool CrossFade(std::string_view stateName, float duration, int layer = -1);

  // Looks the animated nodes up again and takes their current values as the base.
  void Rebind();
  // Advances by dt seconds and writes the values; events are handed to sink
  // (the frame loop passes them on by method name, see Step()).
  struct FiredEvent {
    std::string method;
    Value argument;
    bool required;
  };
  void Advance(float dt, std::vector<FiredEvent>& events);
  // Advance, then send the events to the node (what the frame loop does).
  void Step(float dt);

  void Awake() override;
  void OnEnable() override;

  // Entry points for calls by name (button listeners, events, SendMessage).
  void PlayByName(const std::string& stateName) { Play(stateName); }
  void SetTriggerByName(const std::string& name) { SetTrigger(name); }
  void ResetTriggerByName(const std::string& name) { ResetTrigger(name); }

 private:
  struct Playing {
    int state = -1;
    double time = 0;        // seconds into the state, growing past the clip length
    double prevTime = 0;    // time before this frame's advance
    double firedUpTo = -1;  // events up to this time have fired
    bool justEntered = false;
  };
  struct LayerState {
    float weight = 1;
    Playing current;
    Playing next;  // the state being cross-faded to
    bool inTransition = false;
    float fadeElapsed = 0, fadeDuration = 0;
  };
  struct Binding {
    Ref<Node> node;
    Ref<Component> component;
    bool ok = false;
    float base[4] = {0, 0, 0, 0};
  };

  // Restarts from the controller's defaults when the controller field changed.
  void Sync();
  bool Stale() const { return activeController_ != controller.get(); }
  void Reset();
  float StateLength(int layer, int state) const;
  bool StateLoops(int layer, int state) const;
  float Normalized(int layer, const Playing& p) const;
  void Enter(int layer, Playing& p, int state, float normalizedTime);
  bool CheckTransitions(int layer);
  bool ConditionsHold(const AnimTransition& t);
  void ConsumeTriggers(const AnimTransition& t);
  void StartTransition(int layer, const AnimTransition& t);
  void CollectEvents(int layer, Playing& p, std::vector<FiredEvent>& out);
  bool ExitReached(int layer, const Playing& p, float exitTime) const;
  void Sample(const Playing& p, int layer, unsigned char mark);
  void Evaluate();
  void Write();
  int ResolveLayer(std::string_view& stateName, int layer) const;
  int ParamIndex(std::string_view name, AnimParamType type, bool warn) const;

  const AnimatorController* activeController_ = nullptr;
  std::vector<double> params_;
  std::vector<LayerState> layers_;
  std::vector<Binding> bindings_;
  bool bound_ = false;
  // Scratch buffers of the evaluation, kept to avoid allocating each frame.
  std::vector<float> values_, layerValues_, stateValues_;
  std::vector<unsigned char> touched_;
  std::vector<int> touchedList_;
};

}  // namespace platform
