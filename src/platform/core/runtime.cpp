/*
 * Runs the game frame by frame: Step moves the clocks on, calls systems, components and routines
 * in a fixed order, then carries out due destruction and last a requested screen change. The work
 * lists hold Refs or ids that are looked up again before use, because the code being called may
 * remove what they stand for. busy_ is raised while such code runs, and a screen is replaced only
 * once it is back at zero. Time and the wait functions read the current runtime, so one must exist
 * before they are called.
 */
#include "platform/core/runtime.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <functional>

#include "platform/core/behaviour.h"
#include "platform/core/lifecycle.h"
#include "platform/core/log.h"
#include "platform/core/registry.h"

namespace platform {
namespace {
// The runtime that the static calls reach. Each constructor saves the previous value and the
// destructor puts it back, so nested runtimes must end in the reverse order of their making.
Runtime* g_current = nullptr;
// Slack for rounding when frame deltas are added up: ten steps of 0.1 sum to just under 1.0, and a
// wait until 1.0 should still end on the tenth.
constexpr double kTimeEpsilon = 1e-6;

int64_t NowMicros() {
  return std::chrono::duration_cast<std::chrono::microseconds>(
             std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

// An inactive node ends the walk for its whole subtree. A node's components come before those of
// its children, which fixes the order of Start, Update and LateUpdate.
void CollectLive(Node& node, std::vector<Ref<Component>>& out) {
  if (!node.activeSelf()) return;
  for (const auto& c : node.components())
    if (c->isActiveAndEnabled()) out.emplace_back(c.get());
  for (int i = 0; i < node.childCount(); ++i) CollectLive(*node.child(i), out);
}

}  // namespace

RealClock::RealClock() : last_(NowMicros()) {}

double RealClock::NextDelta() {
  const int64_t now = NowMicros();
  const double delta = static_cast<double>(now - last_) / 1e6;
  last_ = now;
  // A long stall counts as 0.1 seconds at most. After a pause of 3 seconds the other 2.9 are
  // dropped, since last_ has already moved on.
  return std::clamp(delta, 0.0, 0.1);
}

double Time::time() { return Runtime::Get().time_; }
float Time::deltaTime() { return Runtime::Get().delta_; }
double Time::unscaledTime() { return Runtime::Get().unscaledTime_; }
float Time::unscaledDeltaTime() { return Runtime::Get().unscaledDelta_; }
uint64_t Time::frameCount() { return Runtime::Get().frame_; }
float Time::timeScale() { return Runtime::Get().timeScale_; }
// A negative scale becomes 0, so scaled time can stop but not run backwards. The new scale counts
// from the next Step.
void Time::SetTimeScale(float scale) { Runtime::Get().timeScale_ = std::max(0.0f, scale); }

namespace detail {
void BeginWait(Wait& wait, Wait::Kind kind) {
  wait = Wait{};
  wait.kind = kind;
  wait.frame = Time::frameCount();
  wait.fromEndOfFrame = Runtime::Get().inEndOfFrame();
}

// Comparing frames keeps a timed wait from ending in the frame it began in, even Seconds(0). An
// EndOfFrame wait begun during Update of frame 7 ends after rendering in frame 7; one begun by an
// end-of-frame routine in frame 7 ends in frame 8.
bool WaitIsOver(const Wait& wait, bool endOfFramePhase) {
  const uint64_t frame = Time::frameCount();
  switch (wait.kind) {
    case Wait::Kind::None: return !endOfFramePhase;
    case Wait::Kind::EndOfFrame: return endOfFramePhase && (frame > wait.frame || !wait.fromEndOfFrame);
    case Wait::Kind::NextFrame: return !endOfFramePhase && frame > wait.frame;
    case Wait::Kind::Seconds:
      return !endOfFramePhase && frame > wait.frame && Time::time() + kTimeEpsilon >= wait.resumeAt;
    case Wait::Kind::RealSeconds:
      return !endOfFramePhase && frame > wait.frame && Time::unscaledTime() + kTimeEpsilon >= wait.resumeAt;
    case Wait::Kind::Until: return !endOfFramePhase && frame > wait.frame && wait.condition && wait.condition();
  }
  return false;
}
}  // namespace detail

Runtime::Runtime(std::unique_ptr<Clock> clock)
    : clock_(std::move(clock)),
      active_(std::make_unique<Scene>("")),
      persistent_(std::make_unique<Scene>("DontDestroyOnLoad")),
      previous_(g_current) {
  g_current = this;
}

Runtime::~Runtime() {
  // Tear the screens down while this runtime is still current; screen
  // changes asked for meanwhile are never applied.
  ++busy_;
  Lifecycle::Teardown(active_->root());
  Lifecycle::Teardown(persistent_->root());
  active_.reset();
  persistent_.reset();
  DestroyStates();
  g_current = previous_;
}

void Runtime::DestroyStates() {
  // Newest first: a state may use the ones made before it, also when it goes.
  while (!states_.empty()) {
    // The slot leaves the list before its object goes: a lookup from the destructor no longer
    // finds it, and a state made there is appended and destroyed by a later round.
    StateSlot last = std::move(states_.back());
    states_.pop_back();
    last.object.reset();
  }
}

void* Runtime::FindStateSlot(const void* key) const {
  for (const StateSlot& s : states_)
    if (s.key == key) return s.object.get();
  return nullptr;
}

Runtime& Runtime::Get() {
  if (!g_current) {
    Log::Error("No engine runtime exists");
    std::abort();
  }
  return *g_current;
}

Runtime* Runtime::Current() { return g_current; }

int Runtime::AddSystem(FramePhase phase, std::function<void()> system) {
  systems_.push_back({nextSystemId_, phase, std::move(system)});
  return nextSystemId_++;
}

void Runtime::RemoveSystem(int id) {
  std::erase_if(systems_, [id](const System& s) { return s.id == id; });
}

void Runtime::RunSystems(FramePhase phase) {
  // A system may add or remove systems while it runs.
  std::vector<int> ids;
  // Ids are collected first, so a system added during the phase waits for the next run of it, and
  // a removed one is not found below.
  for (const auto& s : systems_)
    if (s.phase == phase) ids.push_back(s.id);
  for (int id : ids) {
    auto it = std::find_if(systems_.begin(), systems_.end(), [id](const System& s) { return s.id == id; });
    if (it != systems_.end()) {
      // A copy, because the system may remove itself or make the vector reallocate while it runs.
      auto run = it->run;
      run();
    }
  }
}

void Runtime::Step() {
  const double dt = clock_->NextDelta();
  ++frame_;
  ++busy_;
  unscaledDelta_ = static_cast<float>(dt);
  unscaledTime_ += dt;
  // With a delta of 0.02 and a scale of 0.5, time_ gains 0.01 and unscaledTime_ gains 0.02.
  delta_ = static_cast<float>(dt * timeScale_);
  time_ += dt * timeScale_;

  RunSystems(FramePhase::RawInput);
  RunSystems(FramePhase::InputCopy);
  UpdatePhase(false);
  StepRoutines(false);
  RunSystems(FramePhase::Animators);
  UpdatePhase(true);
  RunSystems(FramePhase::Triggers);
  RunSystems(FramePhase::Render);
  inEndOfFrame_ = true;
  StepRoutines(true);
  inEndOfFrame_ = false;
  FlushDestroyed();
  // Lowered before the screen change; with busy_ still above zero, ReplaceActiveScene would only
  // queue the change again.
  --busy_;
  ApplySceneChange();
}

void Runtime::Run(int frames) {
  for (int i = 0; i < frames && !quit_; ++i) Step();
}

void Runtime::UpdatePhase(bool late) {
  // The list is taken once; components created meanwhile start next frame,
  // and ones destroyed or disabled meanwhile are skipped.
  frameList_.clear();
  CollectLive(active_->root(), frameList_);
  CollectLive(persistent_->root(), frameList_);
  // All Starts in the list come before the first Update, so an Update can count on the Starts of
  // the others. The late pass starts nothing and skips whatever has not started.
  if (!late) {
    for (auto& ref : frameList_) {
      Component* c = ref.get();
      if (c && !c->started_ && c->isActiveAndEnabled() && !c->destroyPending()) {
        c->started_ = true;
        c->Start();
      }
    }
  }
  for (auto& ref : frameList_) {
    Component* c = ref.get();
    if (!c || !c->isActiveAndEnabled() || c->destroyPending() || !c->started_) continue;
    if (late)
      c->LateUpdate();
    else
      c->Update();
  }
}

// A behaviour is listed once however often it registers, so it is stepped once per phase.
void Runtime::TrackRoutines(Behaviour* behaviour) {
  for (const auto& r : routineOwners_)
    if (r == behaviour) return;
  routineOwners_.emplace_back(behaviour);
}

void Runtime::StepRoutines(bool endOfFrame) {
  // The count is fixed up front: a behaviour registered during the loop is first stepped in the
  // next phase. Indexing stays valid when the vector grows, and entries are erased only after the
  // loop.
  const size_t count = routineOwners_.size();
  for (size_t i = 0; i < count; ++i) {
    Behaviour* b = routineOwners_[i].get();
    if (b && !b->destroyPending()) b->StepRoutines(endOfFrame);
  }
  std::erase_if(routineOwners_, [](const Ref<Behaviour>& r) { return !r || !r->HasPendingWork(); });
}

void Runtime::QueueDestroy(Object* object, double delay) {
  if (!object) return;
  auto* node = dynamic_cast<Node*>(object);
  if (node && node->isSceneRoot_) {
    Log::Error("The holder of a screen's top-level nodes cannot be destroyed; destroy its nodes instead");
    return;
  }
  // Without a delay the object is marked at once, which stops its updates and makes a repeated
  // call return early. With a delay it stays unmarked and keeps running: 2 seconds asked for at
  // time 10 fall due at 12 in scaled time.
  if (delay <= 0) {
    if (object->destroyPending_) return;
    if (node)
      Lifecycle::MarkDestroyPending(*node);
    else
      object->destroyPending_ = true;
  }
  destroyQueue_.push_back({Ref<Object>(object), time_ + std::max(0.0, delay)});
}

void Runtime::DestroyObject(Object* object) {
  if (auto* node = dynamic_cast<Node*>(object)) {
    Lifecycle::Teardown(*node);
    if (Node* still = Ref<Node>(node).get()) {
      if (still->parent_) {
        std::unique_ptr<Node> owned = still->DetachFromParent();
        owned.reset();
      }
    }
    return;
  }
  if (auto* component = dynamic_cast<Component*>(object)) {
    component->destroyPending_ = true;
    Lifecycle::DisableComponent(*component);
    if (component->awoken_) {
      // Cleared before the call so OnDestroy runs once; a component that never woke gets none.
      component->awoken_ = false;
      component->OnDestroy();
    }
    Node* owner = component->node();
    if (!owner) return;
    auto& list = owner->components_;
    std::erase_if(list, [component](const auto& p) { return p.get() == component; });
  }
}

void Runtime::FlushDestroyed() {
  // This can also be called outside a frame, and an OnDestroy that asks for a screen change must
  // find busy_ raised then too.
  ++busy_;
  FlushDue();
  --busy_;
}

void Runtime::FlushDue() {
  // OnDestroy may destroy more; keep going until the due part of the queue is empty.
  for (int guard = 0; guard < 64; ++guard) {
    std::vector<Ref<Object>> due;
    std::vector<Pending> later;
    for (auto& p : destroyQueue_) {
      if (p.at <= time_ + kTimeEpsilon)
        due.push_back(p.object);
      else
        later.push_back(p);
    }
    // Put back before anything is destroyed, so what an OnDestroy queues lands in the new list and
    // is seen by the next round.
    destroyQueue_ = std::move(later);
    if (due.empty()) return;
    for (auto& ref : due)
      if (Object* o = ref.get()) DestroyObject(o);
  }
  // What is still queued stays there for the next flush.
  Log::Error("Destruction kept queuing more destruction; stopped after 64 rounds");
}

void Runtime::ApplySceneChange() {
  if (!hasPendingScene_) return;
  // Copies: the change itself may ask for the next one.
  const std::string name = pendingScene_;
  std::vector<std::unique_ptr<Node>> roots = std::move(pendingRoots_);
  const bool built = pendingBuilt_;
  // Clearing after the change instead would wipe a request made by the new screen as it wakes.
  ClearPendingScene();
  if (built)
    SceneManager::ReplaceActiveScene(name, std::move(roots));
  else
    SceneManager::LoadSceneNow(name);
}

void Runtime::ClearPendingScene() {
  hasPendingScene_ = false;
  pendingBuilt_ = false;
  pendingScene_.clear();
  pendingRoots_.clear();
}

void Destroy(Object* object, double delay) {
  // Null is accepted even when no runtime exists, where Get would abort.
  if (object) Runtime::Get().QueueDestroy(object, delay);
}

}  // namespace platform
