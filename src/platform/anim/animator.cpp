/*
 * Plays animation driven by a controller: a system in each runtime steps its active animators in
 * the Animators phase. A step moves the state times on, gathers clip events, ends cross-fades and
 * checks transitions layer by layer, then blends all layers into one value array and writes it to
 * the bound nodes and components; the gathered events are sent last. Parameters, layers and
 * bindings belong to one controller, and Sync rebuilds them when the controller pointer has
 * changed, so the parameter setters, Play, CrossFade, Rebind and Advance call it before they use
 * them.
 */
#include "platform/anim/animator.h"

#include <algorithm>
#include <cmath>

#include "platform/core/animatable.h"
#include "platform/core/log.h"
#include "platform/core/node.h"
#include "platform/core/registry.h"
#include "platform/core/runtime.h"
#include "platform/core/time.h"

namespace platform {
namespace {

// Slack for summed frame times that land just short of a mark: a fade of 0.3 s that has reached
// 0.2999995 counts as finished.
constexpr double kTimeEpsilon = 1e-6;

// The animators of a runtime, stepped in its Animators phase.
struct AnimatorSystem {
  // Held by Ref, so an entry turns null once its animator is gone.
  std::vector<Ref<Animator>> list;

  // The callback captures this, so the system must stay at its address for as long as the runtime
  // runs its phases.
  explicit AnimatorSystem(Runtime& runtime) {
    runtime.AddSystem(FramePhase::Animators, [this] { StepAll(); });
  }

  void StepAll() {
    // Dead entries are removed only here, before the walk, so the indexes stay put while the
    // animators are stepped.
    std::erase_if(list, [](const Ref<Animator>& r) { return !r; });
    // Animators enabled by an event join at the end of the list and step from
    // the next frame; nothing else changes the list while it is walked.
    const size_t count = list.size();
    // Goes by index because an event may enable another animator, and the emplace_back in OnEnable
    // may then move the list's storage, which would invalidate iterators.
    for (size_t i = 0; i < count; ++i) {
      Animator* a = list[i].get();
      if (!a || !a->isActiveAndEnabled() || a->destroyPending()) continue;
      a->Step(a->unscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime());
    }
  }
};

std::string Where(const Component& c) { return c.node() ? "'" + c.node()->Path() + "'" : "a detached node"; }

// A blend that gives exactly a at 0 and exactly b at 1, whatever their sizes.
float Mix(float a, float b, float t) { return a * (1 - t) + b * t; }

// With length 2 and time 5 a looping clip is sampled at 1, any other at its end, 2. The length
// test also keeps fmod from dividing by zero.
float ClipTime(const AnimClip& clip, double time) {
  if (clip.length <= 0) return 0;
  if (clip.loop) return static_cast<float>(std::fmod(time, static_cast<double>(clip.length)));
  return static_cast<float>(std::min(time, static_cast<double>(clip.length)));
}

// The component a colour, fill or enabled curve works on.
Component* FindComponent(Node& node, const std::string& typeName, bool needAnimatable) {
  // The first match in component order wins. An empty type name accepts the first component that
  // passes the Animatable test; otherwise the full registered name or the part after its last dot
  // must match, so "Image" also finds "UI.Image". A component without type information matches
  // only the empty name.
  for (const auto& c : node.components()) {
    if (needAnimatable && !dynamic_cast<Animatable*>(c.get())) continue;
    if (typeName.empty()) return c.get();
    const TypeInfo* t = c->type();
    if (!t) continue;
    if (t->name == typeName) return c.get();
    const size_t dot = t->name.rfind('.');
    if (dot != std::string::npos && std::string_view(t->name).substr(dot + 1) == typeName) return c.get();
  }
  return nullptr;
}

}  // namespace

// Copies the settings only. Parameter values, state times and bindings stay behind, as the
// bindings point at the other animator's nodes; the copy builds its own through Sync and Rebind.
Animator::Animator(const Animator& other)
    : Component(other), controller(other.controller), speed(other.speed), unscaledTime(other.unscaledTime) {}

Animator::~Animator() = default;

void Animator::Awake() { Sync(); }

void Animator::OnEnable() {
  Runtime* runtime = Runtime::Current();
  // Without a runtime the animator is not listed and so is not stepped; it joins when it is
  // enabled again under one.
  if (!runtime) return;
  // A disabled animator stays listed (and is skipped), so enabling it again
  // must not list it twice.
  auto& list = runtime->State<AnimatorSystem>().list;
  if (std::find(list.begin(), list.end(), this) == list.end()) list.emplace_back(this);
}

// Resets even when the same controller is passed, which restarts its states and parameters. A
// direct assignment to the field is noticed by Sync only if the pointer differs.
void Animator::SetController(AnimatorControllerPtr c) {
  controller = std::move(c);
  Reset();
}

void Animator::Sync() {
  if (activeController_ != controller.get()) Reset();
}

void Animator::Reset() {
  // Recorded first, so that Sync sees the two pointers as equal from now on, also when both are
  // null.
  activeController_ = controller.get();
  params_.clear();
  layers_.clear();
  bindings_.clear();
  // Makes the next Advance bind again, which takes the nodes' values at that moment as the new
  // base. Write also reads this flag to notice a reset in the middle of its loop.
  bound_ = false;
  if (!controller) return;
  // params_ runs parallel to the controller's parameter list; conditions index it directly.
  for (const AnimParam& p : controller->parameters()) params_.push_back(p.defaultValue);
  const auto& defs = controller->layers();
  layers_.resize(defs.size());
  for (size_t i = 0; i < defs.size(); ++i) {
    layers_[i].weight = defs[i].defaultWeight;
    Enter(static_cast<int>(i), layers_[i].current, defs[i].defaultState, 0);
    // Set after Enter, which clears the flag; it makes the first Advance show time 0 instead of
    // skipping ahead by a frame.
    layers_[i].current.justEntered = true;
  }
  // Each target owns four channels whatever its property uses, so target 3 has channels 12 to 15.
  const size_t channels = controller->targets().size() * 4;
  values_.assign(channels, 0);
  layerValues_.assign(channels, 0);
  stateValues_.assign(channels, 0);
  touched_.assign(channels, 0);
}

// ---- Parameters ----

int Animator::ParamIndex(std::string_view name, AnimParamType type, bool warn) const {
  // A changed controller that Sync has not yet taken up counts as not found, because params_ still
  // belongs to the old one. A name of the wrong type gives -1 as well; the setters log that, the
  // getters quietly return their default.
  const int i = controller && !Stale() ? controller->FindParameter(name) : -1;
  if (i >= 0 && controller->parameters()[i].type == type) return i;
  if (warn)
    Log::Warning("Animator on " + Where(*this) + ": no " + EnumName(type) + " parameter '" + std::string(name) + "'" +
                 (controller ? "" : " (it has no controller)"));
  return -1;
}

void Animator::SetBool(std::string_view name, bool value) {
  Sync();
  if (int i = ParamIndex(name, AnimParamType::Bool, true); i >= 0) params_[i] = value ? 1 : 0;
}
bool Animator::GetBool(std::string_view name) const {
  const int i = ParamIndex(name, AnimParamType::Bool, false);
  return i >= 0 && i < static_cast<int>(params_.size()) && params_[i] != 0;
}
void Animator::SetInteger(std::string_view name, int value) {
  Sync();
  if (int i = ParamIndex(name, AnimParamType::Int, true); i >= 0) params_[i] = value;
}
int Animator::GetInteger(std::string_view name) const {
  const int i = ParamIndex(name, AnimParamType::Int, false);
  return i >= 0 && i < static_cast<int>(params_.size()) ? static_cast<int>(params_[i]) : 0;
}
void Animator::SetFloat(std::string_view name, float value) {
  Sync();
  if (int i = ParamIndex(name, AnimParamType::Float, true); i >= 0) params_[i] = value;
}
float Animator::GetFloat(std::string_view name) const {
  const int i = ParamIndex(name, AnimParamType::Float, false);
  return i >= 0 && i < static_cast<int>(params_.size()) ? static_cast<float>(params_[i]) : 0.0f;
}
void Animator::SetTrigger(std::string_view name) {
  Sync();
  // Stays set until a transition that uses it is taken, ResetTrigger is called or the animator is
  // reset, so a trigger raised too early waits for its transition.
  if (int i = ParamIndex(name, AnimParamType::Trigger, true); i >= 0) params_[i] = 1;
}
void Animator::ResetTrigger(std::string_view name) {
  Sync();
  if (int i = ParamIndex(name, AnimParamType::Trigger, true); i >= 0) params_[i] = 0;
}
bool Animator::GetTrigger(std::string_view name) const {
  const int i = ParamIndex(name, AnimParamType::Trigger, false);
  return i >= 0 && i < static_cast<int>(params_.size()) && params_[i] != 0;
}
// Looks at the name alone, unlike the typed getters and setters.
bool Animator::HasParameter(std::string_view name) const { return controller && controller->FindParameter(name) >= 0; }

// ---- Layers and states ----

int Animator::layerCount() const { return controller ? static_cast<int>(controller->layers().size()) : 0; }

int Animator::GetLayerIndex(std::string_view name) const { return controller ? controller->FindLayer(name) : -1; }

std::string Animator::GetLayerName(int layer) const {
  if (layer < 0 || layer >= layerCount()) return {};
  return controller->layers()[layer].name;
}

void Animator::SetLayerWeight(int layer, float weight) {
  Sync();
  if (layer < 0 || layer >= static_cast<int>(layers_.size())) {
    Log::Warning("Animator on " + Where(*this) + ": no layer " + std::to_string(layer));
    return;
  }
  // Caught here because a NaN weight would go through Mix into each channel the layer touches and
  // from there into the nodes.
  if (std::isnan(weight)) {
    Log::Warning("Animator on " + Where(*this) + ": layer " + std::to_string(layer) + " weight is not a number");
    return;
  }
  layers_[layer].weight = Clamp01(weight);
}

float Animator::GetLayerWeight(int layer) const {
  if (layer < 0 || layer >= static_cast<int>(layers_.size())) return 0;
  return layers_[layer].weight;
}

// Gives 0 for no state and for a state without a clip; callers take that as having no length. The
// controller must be set, as it is not tested here.
float Animator::StateLength(int layer, int state) const {
  if (state < 0) return 0;
  const int clip = controller->layers()[layer].states[state].clip;
  return clip < 0 ? 0 : controller->clips()[clip].length;
}

bool Animator::StateLoops(int layer, int state) const {
  if (state < 0) return false;
  const int clip = controller->layers()[layer].states[state].clip;
  return clip >= 0 && controller->clips()[clip].loop;
}

// Does not wrap: a 2 s loop at 5 s gives 2.5, two full passes and a half. A state without length
// reads 0 until time has moved and 1 afterwards.
float Animator::Normalized(int layer, const Playing& p) const {
  const float length = StateLength(layer, p.state);
  if (length <= 0) return p.time > 0 ? 1.0f : 0.0f;
  return static_cast<float>(p.time / length);
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int layer) const {
  AnimatorStateInfo info;
  if (!controller || Stale() || layer < 0 || layer >= static_cast<int>(layers_.size())) return info;
  const Playing& p = layers_[layer].current;
  if (p.state < 0) return info;
  info.name = controller->layers()[layer].states[p.state].name;
  info.normalizedTime = Normalized(layer, p);
  info.length = StateLength(layer, p.state);
  info.loop = StateLoops(layer, p.state);
  return info;
}

AnimatorStateInfo Animator::GetNextAnimatorStateInfo(int layer) const {
  AnimatorStateInfo info;
  // IsInTransition also covers a null or changed controller and a layer out of range, so none of
  // these is tested again below.
  if (!IsInTransition(layer)) return info;
  const Playing& p = layers_[layer].next;
  info.name = controller->layers()[layer].states[p.state].name;
  info.normalizedTime = Normalized(layer, p);
  info.length = StateLength(layer, p.state);
  info.loop = StateLoops(layer, p.state);
  return info;
}

bool Animator::IsInTransition(int layer) const {
  return controller && !Stale() && layer >= 0 && layer < static_cast<int>(layers_.size()) &&
         layers_[layer].inTransition;
}

// The start is a fraction of the clip: 0.5 on a 2 s clip starts at 1 s, and an event at exactly 1
// s is then taken as fired. Negative values start at 0, as does any state without a clip.
void Animator::Enter(int layer, Playing& p, int state, float normalizedTime) {
  p.state = state;
  p.time = std::max(0.0f, normalizedTime) * StateLength(layer, state);
  p.prevTime = p.time;
  // Events at the very start fire; on a jump into the middle, only later ones.
  p.firedUpTo = p.time > 0 ? p.time : -1;
  p.justEntered = false;
}

// Gives the layer that has the state, or -1. A layer of 0 or more is searched alone, without
// looking for a prefix. Otherwise "Base.Run" is tried as state "Run" on layer "Base", and
// stateName is shortened for the caller; if that fails, the whole name is sought in all layers, so
// a state name may itself contain a dot.
int Animator::ResolveLayer(std::string_view& stateName, int layer) const {
  if (!controller) return -1;
  const auto& defs = controller->layers();
  if (layer >= 0) return layer < static_cast<int>(defs.size()) && defs[layer].FindState(stateName) >= 0 ? layer : -1;
  const size_t dot = stateName.find('.');
  if (dot != std::string_view::npos) {
    const int named = controller->FindLayer(stateName.substr(0, dot));
    if (named >= 0 && defs[named].FindState(stateName.substr(dot + 1)) >= 0) {
      stateName = stateName.substr(dot + 1);
      return named;
    }
  }
  for (size_t i = 0; i < defs.size(); ++i)
    if (defs[i].FindState(stateName) >= 0) return static_cast<int>(i);
  return -1;
}

bool Animator::Play(std::string_view stateName, int layer, float normalizedTime) {
  Sync();
  // A copy, because ResolveLayer may cut off the layer prefix; the warning still shows the full
  // name.
  std::string_view name = stateName;
  const int l = ResolveLayer(name, layer);
  if (l < 0) {
    Log::Warning("Animator on " + Where(*this) + ": no state '" + std::string(stateName) + "' to play");
    return false;
  }
  LayerState& s = layers_[l];
  Enter(l, s.current, controller->layers()[l].FindState(name), normalizedTime);
  // It shows its first frame this frame and advances from the next.
  s.current.justEntered = true;
  // A running cross-fade is dropped with its incoming state, so the played state is shown alone.
  s.inTransition = false;
  return true;
}

bool Animator::CrossFade(std::string_view stateName, float duration, int layer) {
  // Without a fade time this is a plain jump from the start of the state.
  if (duration <= 0) return Play(stateName, layer);
  Sync();
  std::string_view name = stateName;
  const int l = ResolveLayer(name, layer);
  if (l < 0) {
    Log::Warning("Animator on " + Where(*this) + ": no state '" + std::string(stateName) + "' to cross-fade to");
    return false;
  }
  LayerState& s = layers_[l];
  // When a fade is interrupted its incoming state becomes the outgoing one; the new fade starts
  // from that state alone, not from the half-mixed pose.
  if (s.inTransition) s.current = s.next;
  Enter(l, s.next, controller->layers()[l].FindState(name), 0);
  s.next.justEntered = true;
  s.inTransition = true;
  s.fadeElapsed = 0;
  s.fadeDuration = duration;
  return true;
}

// ---- Transitions ----

bool Animator::ConditionsHold(const AnimTransition& t) {
  // All conditions must hold, and an empty list holds at once, which suits transitions that wait
  // only for their exit time.
  for (const AnimCondition& c : t.conditions) {
    const double v = params_[c.param];
    bool ok = false;
    switch (c.op) {
      case AnimCondOp::True:
      case AnimCondOp::Trigger: ok = v != 0; break;
      case AnimCondOp::False: ok = v == 0; break;
      case AnimCondOp::Equals: ok = v == c.threshold; break;
      case AnimCondOp::NotEqual: ok = v != c.threshold; break;
      case AnimCondOp::Greater: ok = v > c.threshold; break;
      case AnimCondOp::Less: ok = v < c.threshold; break;
    }
    if (!ok) return false;
  }
  return true;
}

// Called only once the transition is certain to be taken, so a trigger is not lost on one that
// fails. Parameters are shared by all layers: a trigger used up by layer 0 is already 0 when layer
// 1 is checked in the same step.
void Animator::ConsumeTriggers(const AnimTransition& t) {
  for (const AnimCondition& c : t.conditions)
    if (c.op == AnimCondOp::Trigger) params_[c.param] = 0;
}

bool Animator::ExitReached(int layer, const Playing& p, float exitTime) const {
  // For a state that does not loop, or an exit time of 1 or more, the total time played counts, so
  // an exit time of 2 on a loop waits for two full passes.
  const float now = Normalized(layer, p);
  if (!StateLoops(layer, p.state) || exitTime >= 1 || StateLength(layer, p.state) <= 0)
    return now + kTimeEpsilon >= exitTime;
  // A looping state offers the exit once in every pass.
  const float before = p.prevTime == p.time ? now : static_cast<float>(p.prevTime / StateLength(layer, p.state));
  // k is the latest pass whose exit point has been reached; the exit counts only if that point
  // lies after the previous frame. With exitTime 0.75 and a move from 1.6 to 1.8, k is 1 and 1.75
  // is above 1.6, so it counts; from 1.8 to 2.0 the same 1.75 lies behind and it does not.
  const double k = std::floor(now - exitTime + kTimeEpsilon);
  return k >= 0 && exitTime + k > before + kTimeEpsilon;
}

void Animator::StartTransition(int layer, const AnimTransition& t) {
  LayerState& s = layers_[layer];
  if (t.duration <= 0) {
    // The justEntered flag stays false here, unlike in Play: the layer has already advanced in
    // this step, so the new state shows its start now and moves on with the next one.
    Enter(layer, s.current, t.to, t.offset);
    s.inTransition = false;
    return;
  }
  Enter(layer, s.next, t.to, t.offset);
  s.inTransition = true;
  s.fadeElapsed = 0;
  s.fadeDuration = t.duration;
}

bool Animator::CheckTransitions(int layer) {
  const AnimLayer& def = controller->layers()[layer];
  const Playing& cur = layers_[layer].current;
  // Any-state transitions go before the state's own, each list in its given order, and the first
  // that fits ends the search.
  for (const AnimTransition& t : def.anyState) {
    // Without this test a condition that stays true would restart the state it leads to again and
    // again.
    if (t.to == cur.state && !t.canTransitionToSelf) continue;
    if (!ConditionsHold(t)) continue;
    ConsumeTriggers(t);
    StartTransition(layer, t);
    return true;
  }
  if (cur.state < 0) return false;
  for (const AnimTransition& t : def.states[cur.state].transitions) {
    // The exit time is tested before the conditions, and triggers are used up only after both
    // pass, so a trigger set early in the clip waits for the exit.
    if (t.hasExitTime && !ExitReached(layer, cur, t.exitTime)) continue;
    if (!ConditionsHold(t)) continue;
    ConsumeTriggers(t);
    StartTransition(layer, t);
    return true;
  }
  return false;
}

// ---- Events ----

void Animator::CollectEvents(int layer, Playing& p, std::vector<FiredEvent>& out) {
  // Events count when they lie after from and up to and including upTo. As firedUpTo keeps the
  // slack too, an event fired slightly early is not fired again in the next frame.
  const double upTo = p.time + kTimeEpsilon;
  const double from = p.firedUpTo;
  if (upTo <= from) return;
  // Moved on before the weight test, so events passed while the layer has no weight are dropped
  // and do not come all at once when the weight returns.
  p.firedUpTo = upTo;
  if (p.state < 0 || layers_[layer].weight <= 0) return;
  const int clipIndex = controller->layers()[layer].states[p.state].clip;
  if (clipIndex < 0) return;
  const AnimClip& clip = controller->clips()[clipIndex];
  if (clip.events.empty()) return;
  auto emit = [&](const AnimEventDef& e) { out.push_back({e.method, e.argument, e.required}); };
  if (!clip.loop || clip.length <= 0) {
    for (const AnimEventDef& e : clip.events)
      if (e.time > from && e.time <= upTo) emit(e);
    return;
  }
  // Each pass of a loop fires its events again, in time order.
  const double len = clip.length;
  // Starts at the pass that holds from. With length 2, from 3.5, upTo 4.2 and an event at 0.1, k
  // begins at 1, where 2.1 is too early, and k 2 gives 4.1, which fires. The limit of 1000 passes
  // bounds the work when a very short clip meets a long frame.
  double k = std::max(0.0, std::floor(from / len));
  for (int passes = 0; k * len <= upTo && passes < 1000; k += 1, ++passes)
    for (const AnimEventDef& e : clip.events) {
      const double at = k * len + e.time;
      if (at > from && at <= upTo) emit(e);
    }
}

// ---- Evaluation ----

void Animator::Rebind() {
  Sync();
  bound_ = true;
  bindings_.clear();
  if (!controller || !node()) return;
  const auto& targets = controller->targets();
  // Kept parallel to the controller's targets. A target whose node or component is missing keeps
  // its place with ok unset, and Write skips it.
  bindings_.resize(targets.size());
  for (size_t i = 0; i < targets.size(); ++i) {
    const AnimTarget& t = targets[i];
    Binding& b = bindings_[i];
    Node* n = t.path.empty() ? node() : node()->Find(t.path);
    if (!n) {
      Log::Warning("Animator on " + Where(*this) + ": no node '" + t.path + "' to animate (" + controller->path() + ")");
      continue;
    }
    b.node = n;
    // The values found now become the base that the layers blend over, so binding again in the
    // middle of an animation takes the animated pose as the base.
    float* v = b.base;
    switch (t.property) {
      case AnimProperty::Position: v[0] = n->localPosition.x, v[1] = n->localPosition.y, v[2] = n->localPosition.z; break;
      case AnimProperty::Rotation:
        v[0] = n->localEulerAngles.x, v[1] = n->localEulerAngles.y, v[2] = n->localEulerAngles.z;
        break;
      case AnimProperty::Scale: v[0] = n->localScale.x, v[1] = n->localScale.y, v[2] = n->localScale.z; break;
      case AnimProperty::AnchoredPosition: v[0] = n->rect.anchoredPosition.x, v[1] = n->rect.anchoredPosition.y; break;
      case AnimProperty::SizeDelta: v[0] = n->rect.sizeDelta.x, v[1] = n->rect.sizeDelta.y; break;
      case AnimProperty::Active: v[0] = n->activeSelf() ? 1.0f : 0.0f; break;
      case AnimProperty::Color:
      case AnimProperty::Fill:
      case AnimProperty::Enabled: {
        // Switching on or off works with any component; colour and fill need one that implements
        // Animatable.
        Component* c = FindComponent(*n, t.component, t.property != AnimProperty::Enabled);
        if (!c) {
          Log::Warning("Animator on " + Where(*this) + ": node '" + n->Path() + "' has no " +
                       (t.component.empty() ? std::string("component with a colour or fill") : t.component) +
                       " to animate (" + controller->path() + ")");
          continue;
        }
        b.component = c;
        if (t.property == AnimProperty::Enabled) {
          v[0] = c->enabled() ? 1.0f : 0.0f;
        } else if (auto* a = dynamic_cast<Animatable*>(c)) {
          if (t.property == AnimProperty::Color) {
            const Color col = a->animColor();
            v[0] = col.r, v[1] = col.g, v[2] = col.b, v[3] = col.a;
          } else {
            v[0] = a->animFill();
          }
        }
        break;
      }
    }
    b.ok = true;
  }
}

void Animator::Sample(const Playing& p, int layer, unsigned char mark) {
  if (p.state < 0) return;
  const int clipIndex = controller->layers()[layer].states[p.state].clip;
  if (clipIndex < 0) return;
  const AnimClip& clip = controller->clips()[clipIndex];
  const float t = ClipTime(clip, p.time);
  // Mark 1 is the current state, mark 2 the incoming one, each with its own array. The marks are
  // bits, so a channel set by both holds 3.
  std::vector<float>& into = mark == 1 ? layerValues_ : stateValues_;
  for (const AnimCurve& curve : clip.curves) {
    // Target 2 with first channel 1 starts at channel 9.
    const int base = curve.target * 4 + curve.firstChannel;
    for (int i = 0; i < curve.channelCount; ++i) {
      const int ch = base + i;
      into[ch] = curve.Sample(i, t);
      // Tested before the mark is set, so that each channel enters the list once even when both
      // states drive it.
      if (!touched_[ch]) touchedList_.push_back(ch);
      touched_[ch] |= mark;
    }
  }
}

void Animator::Evaluate() {
  const auto& targets = controller->targets();
  // Each step starts again from the base, so blends do not add up over frames, and a channel no
  // active state drives goes back to its base value.
  for (size_t i = 0; i < targets.size(); ++i)
    for (int ch = 0; ch < 4; ++ch) values_[i * 4 + ch] = i < bindings_.size() ? bindings_[i].base[ch] : 0;
  // Later layers blend over the result of the earlier ones, so layer order matters.
  for (size_t l = 0; l < layers_.size(); ++l) {
    const LayerState& s = layers_[l];
    if (s.weight <= 0) continue;
    touchedList_.clear();
    Sample(s.current, static_cast<int>(l), 1);
    if (s.inTransition) {
      const float progress = s.fadeDuration > 0 ? Clamp01(s.fadeElapsed / s.fadeDuration) : 1.0f;
      Sample(s.next, static_cast<int>(l), 2);
      for (int ch : touchedList_) {
        // A state without a curve for the channel holds the value from below.
        const float from = (touched_[ch] & 1) ? layerValues_[ch] : values_[ch];
        // Example: the value from below is 10, the current state gives 20 and the next has no
        // curve here. At progress 0.25 the layer gives 17.5, and with weight 0.5 the channel ends
        // at 13.75.
        const float to = (touched_[ch] & 2) ? stateValues_[ch] : values_[ch];
        layerValues_[ch] = Mix(from, to, progress);
      }
    }
    for (int ch : touchedList_) {
      values_[ch] = Mix(values_[ch], layerValues_[ch], s.weight);
      // Cleared for the next layer, whose Sample relies on empty marks to fill the list.
      touched_[ch] = 0;
    }
  }
}

void Animator::Write() {
  // Switching a node or component on or off runs other code, which may
  // replace the controller (and with it targets and values): stop then.
  const AnimatorControllerPtr keep = controller;
  const auto& targets = keep->targets();
  for (size_t i = 0; i < bindings_.size(); ++i) {
    const Binding& b = bindings_[i];
    if (!b.ok) continue;
    Node* n = b.node.get();
    if (!n) continue;
    const AnimTarget& t = targets[i];
    const float* v = &values_[i * 4];
    // Only channels in the mask are written, so a curve on x alone leaves y and z to other code.
    const unsigned m = t.channelMask;
    auto set3 = [&](Vec3& to) {
      if (m & 1) to.x = v[0];
      if (m & 2) to.y = v[1];
      if (m & 4) to.z = v[2];
    };
    auto set2 = [&](Vec2& to) {
      if (m & 1) to.x = v[0];
      if (m & 2) to.y = v[1];
    };
    switch (t.property) {
      case AnimProperty::Position: set3(n->localPosition); break;
      case AnimProperty::Rotation: set3(n->localEulerAngles); break;
      case AnimProperty::Scale: set3(n->localScale); break;
      case AnimProperty::AnchoredPosition: set2(n->rect.anchoredPosition); break;
      case AnimProperty::SizeDelta: set2(n->rect.sizeDelta); break;
      case AnimProperty::Active: {
        // Switches are blended as numbers like the rest and turn on from the halfway point.
        const bool on = v[0] >= 0.5f;
        // Skips the call when nothing changes, so other code is not run on every frame.
        if (n->activeSelf() == on) break;
        n->SetActive(on);
        // Both tests are needed: a new controller changes the pointer, while setting the same one
        // again only clears bound_ through Reset.
        if (controller != keep || !bound_) return;
        break;
      }
      case AnimProperty::Color:
      case AnimProperty::Fill:
      case AnimProperty::Enabled: {
        Component* c = b.component.get();
        if (!c) break;
        if (t.property == AnimProperty::Enabled) {
          const bool on = v[0] >= 0.5f;
          if (c->enabled() == on) break;
          c->SetEnabled(on);
          if (controller != keep || !bound_) return;
        } else if (auto* a = dynamic_cast<Animatable*>(c)) {
          if (t.property == AnimProperty::Fill) {
            a->SetAnimFill(v[0]);
          } else {
            // Starts from the present colour so that the channels outside the mask keep their
            // values.
            Color col = a->animColor();
            if (m & 1) col.r = v[0];
            if (m & 2) col.g = v[1];
            if (m & 4) col.b = v[2];
            if (m & 8) col.a = v[3];
            a->SetAnimColor(col);
          }
        }
        break;
      }
    }
  }
}

void Animator::Advance(float dt, std::vector<FiredEvent>& events) {
  Sync();
  if (!controller) return;
  if (!bound_) Rebind();
  // A negative speed counts as 0, so the animator stops and does not run backwards.
  dt *= std::max(0.0f, speed);
  const auto& defs = controller->layers();
  for (size_t li = 0; li < layers_.size(); ++li) {
    const int l = static_cast<int>(li);
    LayerState& s = layers_[l];
    auto advance = [&](Playing& p) {
      // Updated even for a state just entered, so ExitReached sees no movement in that frame.
      p.prevTime = p.time;
      if (p.justEntered) {
        p.justEntered = false;
        return;
      }
      // The state's own speed comes on top: a frame of 0.02 s at animator speed 2 and state speed
      // 0.5 adds 0.02 s. The fade below is not scaled by state speed.
      if (p.state >= 0) p.time += static_cast<double>(dt) * defs[l].states[p.state].speed;
    };
    advance(s.current);
    if (s.inTransition) {
      advance(s.next);
      s.fadeElapsed += dt;
    }
    CollectEvents(l, s.current, events);
    if (s.inTransition) {
      CollectEvents(l, s.next, events);
      if (s.fadeElapsed + kTimeEpsilon >= s.fadeDuration) {
        // Takes over the time and firedUpTo too, so the state runs on without a jump and its past
        // events do not fire again.
        s.current = s.next;
        s.inTransition = false;
      }
    }
    // Transitions wait while a fade runs, but one may start in the same frame in which a fade
    // ends.
    if (!s.inTransition && CheckTransitions(l)) {
      // A state entered now fires its events at time 0 this frame.
      CollectEvents(l, s.inTransition ? s.next : s.current, events);
    }
  }
  // Done once all layers have moved, so the pose mixes states of the same moment.
  Evaluate();
  Write();
}

void Animator::Step(float dt) {
  std::vector<FiredEvent> events;
  // The pose is written before any event is sent, so the receivers see the nodes as they are in
  // this frame.
  Advance(dt, events);
  if (events.empty()) return;
  // An event may destroy nodes or change the screen: hold both by Ref. Once
  // an event hides, switches off or destroys the animator, the rest of the
  // frame's events belong to an animation that no longer plays.
  const Ref<Animator> self(this);
  const Ref<Node> target = node();
  // If the animator was already inactive when stepped, being inactive is no reason to hold back
  // its events; only a change during the loop is.
  const bool live = isActiveAndEnabled();
  for (const FiredEvent& e : events) {
    Node* n = target.get();
    const Animator* a = self.get();
    // Tested again before each event, because the one just sent may have changed any of this.
    if (!n || !a || a->destroyPending() || (live && !a->isActiveAndEnabled())) break;
    SendMessage(*n, e.method, e.argument, e.required);
  }
}

namespace {
// Makes the fields and methods reachable by name. A controller set through its field does not pass
// SetController; Sync picks up the new pointer at the next step.
const bool registered = RegisterType<Animator>("Animator", [](TypeBuilder<Animator>& t) {
  t.Field("controller", &Animator::controller);
  t.Field("speed", &Animator::speed);
  t.Field("unscaledTime", &Animator::unscaledTime);
  t.Method("Play", &Animator::PlayByName);
  t.Method("SetTrigger", &Animator::SetTriggerByName);
  t.Method("ResetTrigger", &Animator::ResetTriggerByName);
  t.Method("Rebind", &Animator::Rebind);
});
}  // namespace

}  // namespace platform
