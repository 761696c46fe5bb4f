/*
 * Decides when component hooks run as nodes become active, inactive or destroyed. Each walk first
 * gathers references and then calls the hooks, and a component destroyed meanwhile reads as null
 * and is skipped. The flags awoken_ and enabledCalled_ pair Awake with OnDestroy and OnEnable with
 * OnDisable.
 */
#include "platform/core/lifecycle.h"

#include <vector>

#include "platform/core/node.h"

namespace platform {
namespace {
// Snapshots the components first: the calls may add or destroy others.
void CollectActive(Node& node, std::vector<Ref<Component>>& out) {
  // An inactive node hides its whole subtree, even children that are active themselves.
  if (!node.activeSelf()) return;
  for (const auto& c : node.components()) out.emplace_back(c.get());
  for (int i = 0; i < node.childCount(); ++i) CollectActive(*node.child(i), out);
}

// Ignores the active state, since nodes may already be inactive when they are disabled;
// DisableComponent filters by enabledCalled_ instead.
void CollectAll(Node& node, std::vector<Ref<Component>>& out) {
  for (const auto& c : node.components()) out.emplace_back(c.get());
  for (int i = 0; i < node.childCount(); ++i) CollectAll(*node.child(i), out);
}

bool LiveAndActive(const Component& c) { return c.node() && c.node()->scene() && c.node()->activeInHierarchy(); }
}  // namespace

void Lifecycle::EnableComponent(Component& c) {
  // A component on its way out is never woken, even by another's OnDisable or OnDestroy.
  if (c.destroyPending() || !LiveAndActive(c)) return;
  if (!c.awoken_) {
    // Set before the call, so a hook that leads back here cannot run Awake twice.
    c.awoken_ = true;
    c.Awake();
  }
  // Checked again because Awake may have deactivated the node. A component with enabled_ false is
  // awoken but gets no OnEnable.
  if (c.enabled_ && !c.enabledCalled_ && LiveAndActive(c)) {
    c.enabledCalled_ = true;
    c.OnEnable();
  }
}

void Lifecycle::DisableComponent(Component& c) {
  if (!c.enabledCalled_) return;
  c.enabledCalled_ = false;
  c.OnLifecycleDisable();
  c.OnDisable();
}

void Lifecycle::Activate(Node& node) {
  if (!node.scene() || !node.activeInHierarchy()) return;
  std::vector<Ref<Component>> list;
  CollectActive(node, list);
  for (auto& ref : list)
    if (Component* c = ref.get()) EnableComponent(*c);
}

void Lifecycle::Deactivate(Node& node) {
  std::vector<Ref<Component>> list;
  CollectAll(node, list);
  for (auto& ref : list)
    if (Component* c = ref.get()) DisableComponent(*c);
}

void Lifecycle::MarkDestroyPending(Node& node) {
  node.destroyPending_ = true;
  for (const auto& c : node.components()) c->destroyPending_ = true;
  for (int i = 0; i < node.childCount(); ++i) MarkDestroyPending(*node.child(i));
}

void Lifecycle::Teardown(Node& node) {
  MarkDestroyPending(node);
  std::vector<Ref<Component>> list;
  CollectAll(node, list);
  // All OnDisable calls finish before the first OnDestroy.
  for (auto& ref : list)
    if (Component* c = ref.get()) DisableComponent(*c);
  for (auto& ref : list) {
    Component* c = ref.get();
    // A component that was never awoken gets no OnDestroy.
    if (c && c->awoken_) {
      c->awoken_ = false;
      c->OnDestroy();
    }
  }
}

}  // namespace platform
