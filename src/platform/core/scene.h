#pragma once
// Screens. A Scene is one screen's tree of top-level nodes. SceneManager
// keeps the active screen and the persistent objects that survive a change of
// screen; LoadScene replaces the active screen at the end of the frame and
// then tells every listener. After the listeners, the resources that only
// the screen left behind used are let go (ReleaseUnusedResources).
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/node.h"

namespace platform {

class Scene {
 public:
  explicit Scene(std::string name);
  ~Scene();
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  const std::string& name() const { return name_; }
  // The hidden holder of the top-level nodes.
  Node& root() { return *root_; }
  // Adds a detached tree as a top-level node; its components wake up.
  Node* AddRoot(std::unique_ptr<Node> node);
  // Adds detached trees as top-level nodes, all of them before any component
  // wakes, so each Awake finds the whole screen; then they wake in order.
  void AddRoots(std::vector<std::unique_ptr<Node>> nodes);
  // A top-level node by name, active or not.
  Node* FindRoot(std::string_view name) const;
  // "Root/child/..." from a top-level node.
  Node* Find(std::string_view path) const;

 private:
  std::string name_;
  std::unique_ptr<Node> root_;
};

class SceneManager {
 public:
  // Builds the named screen's top-level nodes, detached; false with an error text.
  using ScreenBuilder =
      std::function<bool(const std::string& name, std::vector<std::unique_ptr<Node>>& roots, std::string& error)>;
  static void SetScreenBuilder(ScreenBuilder builder);

  // Replaces the active screen at the end of the current frame. The latest
  // request of a frame wins; one made while a screen changes (by its Awake,
  // say) is applied at the end of the next frame.
  static void LoadScene(const std::string& name);
  // Builds the screen now and replaces the active one (start-up, tools and
  // tests). Returns false when the screen cannot be built; the previous screen
  // is then kept. Called during a frame, the replacement waits for its end;
  // during another screen change, for that change to finish.
  static bool LoadSceneNow(const std::string& name);
  // Replaces it with the given detached top-level nodes: the old screen is
  // torn down first, then the new nodes wake up, then listeners hear of it,
  // then unused resources are let go.
  // Now, unless a frame or another change is running (as for LoadSceneNow).
  static void ReplaceActiveScene(const std::string& name, std::vector<std::unique_ptr<Node>> roots);
  static Scene* ActiveScene();
  static std::string ActiveSceneName();
  static Scene& PersistentScene();
  // Moves a top-level node to the persistent objects.
  static void DontDestroyOnLoad(Node* node);

  // Called with the screen's name after each load; returns an id for removal.
  static int AddLoadedListener(std::function<void(const std::string&)> listener);
  static void RemoveLoadedListener(int id);

  // Path lookup over the active screen, then the persistent objects.
  static Node* Find(std::string_view path);
  // Every top-level node, persistent ones last.
  static std::vector<Node*> Roots();
};

}  // namespace platform
