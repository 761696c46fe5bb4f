#pragma once
// The frame loop and the engine state it drives. One Runtime exists at a
// time (the program makes one; each test makes its own). A frame runs, in
// this order: raw input, input copy, Start/Update, routines, animators,
// LateUpdate, 2D trigger callbacks, render, end-of-frame routines, deferred
// destruction, then a requested screen change.
//
// Engine modules and game systems keep their per-frame state in the runtime
// (State<T>) rather than in statics, so it starts empty with each runtime and
// is gone with it.
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/core/scene.h"
#include "platform/core/time.h"

namespace platform {

class Behaviour;

enum class FramePhase { RawInput, InputCopy, Animators, Triggers, Render };

class Runtime {
 public:
  explicit Runtime(std::unique_ptr<Clock> clock = std::make_unique<FixedClock>());
  ~Runtime();
  Runtime(const Runtime&) = delete;
  Runtime& operator=(const Runtime&) = delete;

  // The live runtime; aborts when there is none.
  static Runtime& Get();
  static Runtime* Current();

  // Runs one frame.
  void Step();
  // Runs frames until count frames ran or Quit() was called.
  void Run(int frames);
  void Quit() { quit_ = true; }
  bool quitRequested() const { return quit_; }
  // True while end-of-frame routines run.
  bool inEndOfFrame() const { return inEndOfFrame_; }

  // Engine modules hook their work into the fixed phases; returns an id.
  int AddSystem(FramePhase phase, std::function<void()> system);
  void RemoveSystem(int id);

  // The runtime's one T, made on first use: T(Runtime&) when T takes the
  // runtime (to add its systems there), else T(). States are destroyed with
  // the runtime after its screens are torn down (so OnDestroy may still use
  // them), newest first, while the runtime is still current; one made during
  // that teardown is destroyed too. A state must not call State<T>() for its
  // own type while it is being made.
  template <class T>
  T& State();
  // The runtime's T when it was made, else null (nothing is made).
  template <class T>
  T* FindState() const;

  // Registers a behaviour whose routines or delayed calls need stepping.
  void TrackRoutines(Behaviour* behaviour);

  // Deferred destruction.
  void QueueDestroy(Object* object, double delay);
  // Destroys everything queued now (normally the end of the frame).
  void FlushDestroyed();

 private:
  friend class Time;
  friend class SceneManager;
  struct System {
    int id;
    FramePhase phase;
    std::function<void()> run;
  };
  struct Pending {
    Ref<Object> object;
    double at;
  };
  void RunSystems(FramePhase phase);
  void UpdatePhase(bool late);
  void StepRoutines(bool endOfFrame);
  void ApplySceneChange();
  void ClearPendingScene();
  void FlushDue();
  void DestroyObject(Object* object);
  void DestroyStates();

  // One state per type; the key is the address of a variable made for it.
  template <class T>
  static constexpr char kStateKey = 0;
  struct StateSlot {
    const void* key;
    std::unique_ptr<void, void (*)(void*)> object;
  };
  void* FindStateSlot(const void* key) const;

  std::unique_ptr<Clock> clock_;
  double time_ = 0, unscaledTime_ = 0;
  float delta_ = 0, unscaledDelta_ = 0, timeScale_ = 1;
  uint64_t frame_ = 0;
  bool quit_ = false;
  bool inEndOfFrame_ = false;

  std::vector<System> systems_;
  int nextSystemId_ = 1;
  std::vector<Ref<Behaviour>> routineOwners_;
  std::vector<Pending> destroyQueue_;
  std::vector<Ref<Component>> frameList_;

  // Screens.
  std::unique_ptr<Scene> active_;
  std::unique_ptr<Scene> persistent_;
  SceneManager::ScreenBuilder builder_;
  // The screen change waiting for the end of the frame: by name (built then)
  // or already built (an immediate change asked for while one was unsafe).
  std::string pendingScene_;
  bool hasPendingScene_ = false;
  bool pendingBuilt_ = false;
  std::vector<std::unique_ptr<Node>> pendingRoots_;
  // Above zero while component code may be on the stack (a frame, deferred
  // destruction, a screen change, shutdown): the screen is not replaced then.
  int busy_ = 0;
  std::vector<std::pair<int, std::function<void(const std::string&)>>> loadedListeners_;
  int nextListenerId_ = 1;

  std::vector<StateSlot> states_;

  Runtime* previous_ = nullptr;
};

template <class T>
T* Runtime::FindState() const {
  return static_cast<T*>(FindStateSlot(&kStateKey<T>));
}

template <class T>
T& Runtime::State() {
  static_assert(std::is_constructible_v<T, Runtime&> || std::is_default_constructible_v<T>,
                "a runtime state is made from the runtime or from nothing");
  if (T* found = FindState<T>()) return *found;
  std::unique_ptr<T> made;
  if constexpr (std::is_constructible_v<T, Runtime&>)
    made = std::make_unique<T>(*this);
  else
    made = std::make_unique<T>();
  T& state = *made;
  states_.push_back({&kStateKey<T>, {made.release(), [](void* p) { delete static_cast<T*>(p); }}});
  return state;
}

// Destroys a node (with its subtree) or a component at the end of the frame,
// or after delay seconds. OnDisable and OnDestroy run then. A screen's hidden
// holder of top-level nodes is refused with an error.
void Destroy(Object* object, double delay = 0);

// A deep copy of a subtree: every registered, copyable component is copied
// (others are left out with an error), and references inside the copy that
// pointed into the original point into the copy. The copy is added under
// parent (null: the top level of the active screen); null when the parent
// refuses it (its children are being walked).
Node* Instantiate(const Node& original, Node* parent);
// A detached deep copy, not yet in any scene.
std::unique_ptr<Node> CloneTree(const Node& original);

}  // namespace platform
