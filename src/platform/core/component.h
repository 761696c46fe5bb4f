#pragma once
// Components live on nodes. The lifecycle hooks run in this order:
// Awake (first time the node is active in a live scene), OnEnable, Start
// (before the first Update), Update and LateUpdate each frame, OnDisable
// (disabled, node deactivated, or destroyed), OnDestroy.
#include <memory>
#include <string>

#include "platform/core/object.h"

namespace platform {

class Node;
struct TypeInfo;

class Component : public Object {
 public:
  Component() = default;
  // Copies start unattached and unawakened; see Instantiate.
  Component(const Component& other);
  ~Component() override = default;

  Node* node() const { return node_; }
  bool enabled() const { return enabled_; }
  // Calls OnEnable/OnDisable when the change takes effect on a live node.
  void SetEnabled(bool enabled);
  // Enabled, on a node active in the hierarchy of a live scene.
  bool isActiveAndEnabled() const { return enabledCalled_; }

  // The registered type of this component, or null when it was never registered.
  const TypeInfo* type() const;

  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void Update() {}
  virtual void LateUpdate() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}

  template <class T>
  T* GetComponent() const;

 protected:
  // Behaviours stop their routines here.
  virtual void OnLifecycleDisable() {}

 private:
  friend class Node;
  friend class Runtime;
  friend struct Lifecycle;
  Node* node_ = nullptr;
  bool enabled_ = true;
  bool awoken_ = false;
  bool enabledCalled_ = false;
  bool started_ = false;
};

}  // namespace platform
