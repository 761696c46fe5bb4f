#pragma once
// A node of the scene tree. Nodes own their children and their components.
// Structural changes to a node's child list while ForEachChild walks it are
// refused with an error; destruction is deferred (see Destroy).
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/math.h"

namespace platform {

class Scene;

// Layout data of a node on a canvas; meaningless elsewhere.
struct RectData {
  Vec2 anchorMin{0.5f, 0.5f};
  Vec2 anchorMax{0.5f, 0.5f};
  Vec2 pivot{0.5f, 0.5f};
  Vec2 anchoredPosition;
  Vec2 sizeDelta{100, 100};
};

// A 2D affine transform (rotation about z), applied as m * p + t.
struct Affine2 {
  float a = 1, b = 0, c = 0, d = 1;  // column-major 2x2
  float tx = 0, ty = 0;
  Vec2 Apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
  Affine2 operator*(const Affine2& o) const;
  Affine2 Inverse() const;
};

class Node final : public Object {
 public:
  explicit Node(std::string name = "Node");
  ~Node() override;

  const std::string& name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  std::string tag = "Untagged";
  int layer = 0;

  Vec3 localPosition;
  Vec3 localEulerAngles;
  Vec3 localScale{1, 1, 1};
  RectData rect;

  // Active flag of this node alone, and whether it and every ancestor are active.
  bool activeSelf() const { return active_; }
  bool activeInHierarchy() const;
  // Runs OnEnable/OnDisable (and Awake the first time) on the affected components.
  void SetActive(bool active);

  // Parent node; null for a top-level node of a scene or a detached root.
  Node* parent() const;
  // The scene this node is in, or null while detached.
  Scene* scene() const { return scene_; }
  // The top-level ancestor (itself when top-level).
  Node* root();
  // "Canvas/Panel/Button" from the top-level ancestor.
  std::string Path() const;

  int childCount() const { return static_cast<int>(children_.size()); }
  Node* child(int index) const;
  // Takes a detached node (and its subtree) as the child at index (-1: last).
  // Returns it, or null (the node is dropped) while the children are walked.
  Node* AddChild(std::unique_ptr<Node> child, int index = -1);
  Node* CreateChild(std::string name);
  // Moves this node under another parent (null: top level of its scene).
  void SetParent(Node* newParent);
  // Children by name along a slash path ("a/b/c"); null when any step is missing.
  Node* Find(std::string_view path) const;
  // Walks the direct children; the child list cannot change during the walk.
  void ForEachChild(const std::function<void(Node&)>& visit) const;

  int GetSiblingIndex() const;
  void SetSiblingIndex(int index);
  void SetAsLastSibling();
  void SetAsFirstSibling();

  template <class T, class... Args>
  T* AddComponent(Args&&... args) {
    return static_cast<T*>(AddComponent(std::make_unique<T>(std::forward<Args>(args)...)));
  }
  Component* AddComponent(std::unique_ptr<Component> component);
  template <class T>
  T* GetComponent() const {
    for (const auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get())) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponents() const {
    std::vector<T*> out;
    for (const auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    return out;
  }
  // This node and those below it, depth first. Unless includeInactive, none
  // when this node is not active in its hierarchy, and none below an inactive node.
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy()) return nullptr;
    return FindBelow<T>(includeInactive);
  }
  template <class T>
  void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy()) return;
    CollectBelow(out, includeInactive);
  }
  template <class T>
  T* GetComponentInParent() const {
    for (const Node* n = this; n; n = n->parent())
      if (auto* t = n->GetComponent<T>()) return t;
    return nullptr;
  }
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

  // World transform from the local transforms of this node and its ancestors.
  Affine2 LocalMatrix() const;
  Affine2 WorldMatrix() const;
  Vec3 position() const;
  void SetPosition(Vec3 world);

 private:
  friend class Runtime;
  friend class Scene;
  friend struct Lifecycle;
  bool ChildListBusy(const char* what) const;
  template <class T>
  T* FindBelow(bool includeInactive) const {
    if (auto* t = GetComponent<T>()) return t;
    for (const auto& ch : children_)
      if (includeInactive || ch->active_)
        if (auto* t = ch->FindBelow<T>(includeInactive)) return t;
    return nullptr;
  }
  template <class T>
  void CollectBelow(std::vector<T*>& out, bool includeInactive) const {
    for (const auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    for (const auto& ch : children_)
      if (includeInactive || ch->active_) ch->CollectBelow(out, includeInactive);
  }
  void SetSceneRecursive(Scene* scene);
  std::unique_ptr<Node> DetachFromParent();

  std::string name_;
  bool active_ = true;
  bool isSceneRoot_ = false;
  Node* parent_ = nullptr;
  Scene* scene_ = nullptr;
  mutable int busy_ = 0;
  std::vector<std::unique_ptr<Node>> children_;
  std::vector<std::unique_ptr<Component>> components_;
};

template <class T>
T* Component::GetComponent() const {
  return node_ ? node_->GetComponent<T>() : nullptr;
}

}  // namespace platform
