/*
 * Holds screens as node trees under a hidden holder node and swaps the active one. LoadScene only
 * notes a name for the end of a frame, while LoadSceneNow builds the trees at once and passes them
 * to ReplaceActiveScene, which installs them or, while busy_ is above zero, stores them for later.
 * The active screen, the persistent one and the pending change live in the Runtime, so the
 * SceneManager calls need a current one.
 */
#include "platform/core/scene.h"

#include <algorithm>

#include "platform/core/lifecycle.h"
#include "platform/core/log.h"
#include "platform/core/play_events.h"
#include "platform/core/resource_cache.h"
#include "platform/core/runtime.h"

namespace platform {

Scene::Scene(std::string name) : name_(std::move(name)), root_(std::make_unique<Node>("<scene>")) {
  root_->isSceneRoot_ = true;
  root_->scene_ = this;
}

Scene::~Scene() = default;

Node* Scene::AddRoot(std::unique_ptr<Node> node) { return root_->AddChild(std::move(node)); }

void Scene::AddRoots(std::vector<std::unique_ptr<Node>> nodes) {
  // The holder joins the scene once every tree hangs under it.
  root_->scene_ = nullptr;
  std::vector<Ref<Node>> added;
  for (auto& node : nodes)
    if (Node* n = root_->AddChild(std::move(node))) added.emplace_back(n);
  root_->scene_ = this;
  // Each added tree gets its scene before the first is activated, so an Awake in one tree already
  // finds the others in place.
  for (const Ref<Node>& ref : added) ref->SetSceneRecursive(this);
  // An Awake may destroy or move a tree that has not woken yet.
  for (const Ref<Node>& ref : added)
    if (Node* n = ref.get(); n && n->scene() == this && !n->destroyPending() && n->activeInHierarchy())
      Lifecycle::Activate(*n);
}

// Looks at top-level nodes only; among equal names the first one wins.
Node* Scene::FindRoot(std::string_view name) const {
  for (int i = 0; i < root_->childCount(); ++i)
    if (root_->child(i)->name() == name) return root_->child(i);
  return nullptr;
}

Node* Scene::Find(std::string_view path) const { return root_->Find(path); }

void SceneManager::SetScreenBuilder(ScreenBuilder builder) { Runtime::Get().builder_ = std::move(builder); }

void SceneManager::LoadScene(const std::string& name) {
  Runtime& rt = Runtime::Get();
  // The latest request wins and also drops trees already built for an earlier one. The builder is
  // not asked until the change is applied, so an unknown name is reported only then.
  rt.ClearPendingScene();
  rt.pendingScene_ = name;
  rt.hasPendingScene_ = true;
}

// A failed build leaves the current screen untouched. True means the trees were built and handed
// over; while busy_ is above zero the screen itself changes later.
bool SceneManager::LoadSceneNow(const std::string& name) {
  Runtime& rt = Runtime::Get();
  if (!rt.builder_) {
    Log::Error("Screen '" + name + "' cannot be loaded: no screen builder is installed");
    return false;
  }
  std::vector<std::unique_ptr<Node>> roots;
  std::string error;
  if (!rt.builder_(name, roots, error)) {
    Log::Error("Screen '" + name + "' cannot be loaded: " + error);
    return false;
  }
  ReplaceActiveScene(name, std::move(roots));
  return true;
}

void SceneManager::ReplaceActiveScene(const std::string& name, std::vector<std::unique_ptr<Node>> roots) {
  Runtime& rt = Runtime::Get();
  std::string current = name;  // name may be one of the runtime's own strings
  if (rt.busy_ > 0) {
    // The caller may be a component of the screen being replaced: replacing
    // it now would free that component under its own feet. Wait instead.
    rt.ClearPendingScene();
    rt.pendingScene_ = std::move(current);
    rt.pendingRoots_ = std::move(roots);
    rt.pendingBuilt_ = true;
    rt.hasPendingScene_ = true;
    return;
  }
  // If the Awake of screen A calls LoadSceneNow for B, busy_ is 1, so B's trees are stored as
  // pending and the next round replaces A with B. A change requested by name does not loop here;
  // it stays pending for the end of a frame.
  for (int round = 0;; ++round) {
    rt.ClearPendingScene();
    ++rt.busy_;
    Lifecycle::Teardown(rt.active_->root());
    rt.active_ = std::make_unique<Scene>(current);
    rt.active_->AddRoots(std::move(roots));
    PlayEvents::Emit("screen", {{"name", current}});
    // A copy, so a listener may add or remove listeners; one removed during the loop is still
    // called this time.
    auto listeners = rt.loadedListeners_;
    for (auto& [id, listener] : listeners) listener(current);
    // What only the screen that was left used can go now.
    ReleaseUnusedResources();
    --rt.busy_;
    // A screen built while this one was changing (by its Awake, say) follows at once.
    if (!rt.hasPendingScene_ || !rt.pendingBuilt_) return;
    // Rounds count from 0, so 17 screens have been installed by now. The last one stays active and
    // the waiting one is dropped.
    if (round == 16) {
      Log::Error("Screens kept replacing each other as they woke; stopped at '" + current + "'");
      rt.ClearPendingScene();
      return;
    }
    current = rt.pendingScene_;
    roots = std::move(rt.pendingRoots_);
  }
}

// The pointer is good only until the next replacement, which frees this Scene.
Scene* SceneManager::ActiveScene() { return Runtime::Get().active_.get(); }
std::string SceneManager::ActiveSceneName() { return Runtime::Get().active_->name(); }
Scene& SceneManager::PersistentScene() { return *Runtime::Get().persistent_; }

void SceneManager::DontDestroyOnLoad(Node* node) {
  if (!node) return;
  Node* top = node->root();
  if (top->scene() == &PersistentScene()) return;
  if (!top->scene()) {
    Log::Error("DontDestroyOnLoad: node '" + top->name() + "' is not in a screen");
    return;
  }
  Node& holder = PersistentScene().root();
  // The node returned by root() is moved, not just the one passed in, so all that hangs under it
  // persists too.
  top->SetParent(&holder);
}

int SceneManager::AddLoadedListener(std::function<void(const std::string&)> listener) {
  Runtime& rt = Runtime::Get();
  rt.loadedListeners_.emplace_back(rt.nextListenerId_, std::move(listener));
  return rt.nextListenerId_++;
}

void SceneManager::RemoveLoadedListener(int id) {
  std::erase_if(Runtime::Get().loadedListeners_, [id](const auto& p) { return p.first == id; });
}

Node* SceneManager::Find(std::string_view path) {
  Runtime& rt = Runtime::Get();
  // The active screen wins when both hold a node at this path.
  if (Node* n = rt.active_->Find(path)) return n;
  return rt.persistent_->Find(path);
}

std::vector<Node*> SceneManager::Roots() {
  Runtime& rt = Runtime::Get();
  std::vector<Node*> out;
  // Nodes of the active screen come first, then the persistent ones; the hidden holders are left
  // out.
  for (Scene* s : {rt.active_.get(), rt.persistent_.get()})
    for (int i = 0; i < s->root().childCount(); ++i) out.push_back(s->root().child(i));
  return out;
}

}  // namespace platform
