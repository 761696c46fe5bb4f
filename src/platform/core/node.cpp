/*
 * Keeps the node tree consistent while nodes are added, moved, reordered and switched on or off,
 * and derives world transforms from local ones. A parent owns its children, while parent_ and
 * scene_ are plain back pointers that must be updated with every move. Operations that can change
 * activity work out the effective state in the scene and call Lifecycle only when it calls for it.
 * Top-level nodes hang from the scene's own root node, which parent() hides but parent_ does not.
 */
#include "platform/core/node.h"

#include <algorithm>
#include <cmath>

#include "platform/core/lifecycle.h"
#include "platform/core/log.h"
#include "platform/core/scene.h"

namespace platform {

// The product applies o first and this transform second. A move by (5, 0) times a scale of 2 takes
// (1, 0) to (7, 0).
Affine2 Affine2::operator*(const Affine2& o) const {
  Affine2 r;
  r.a = a * o.a + c * o.b;
  r.b = b * o.a + d * o.b;
  r.c = a * o.c + c * o.d;
  r.d = b * o.c + d * o.d;
  r.tx = a * o.tx + c * o.ty + tx;
  r.ty = b * o.tx + d * o.ty + ty;
  return r;
}

Affine2 Affine2::Inverse() const {
  const float det = a * d - b * c;
  // A matrix that cannot be inverted, for instance one with a zero scale, yields the identity
  // instead of dividing by almost zero.
  if (std::fabs(det) < 1e-12f) return {};
  Affine2 r;
  r.a = d / det;
  r.b = -b / det;
  r.c = -c / det;
  r.d = a / det;
  // Uses the already inverted 2x2 part. With scale 2 and tx 6, r.a is 0.5 and r.tx is -3, so 8
  // maps back to 1.
  r.tx = -(r.a * tx + r.c * ty);
  r.ty = -(r.b * tx + r.d * ty);
  return r;
}

// node_ is not taken from the source; AddComponent sets it when the copy is given to a node.
Component::Component(const Component& other) : Object(other), enabled_(other.enabled_) {}

void Component::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  if (enabled)
    Lifecycle::EnableComponent(*this);
  else
    Lifecycle::DisableComponent(*this);
}

Node::Node(std::string name) : name_(std::move(name)) {}
Node::~Node() = default;

bool Node::activeInHierarchy() const {
  // Follows parent_ rather than parent(), so the scene's root node takes part in the test as well.
  for (const Node* n = this; n; n = n->parent_)
    if (!n->active_) return false;
  return true;
}

void Node::SetActive(bool active) {
  if (active_ == active) return;
  // The state must be read before and after the flag changes. Under an inactive parent, or outside
  // a scene, both are false and only the flag is stored.
  const bool was = scene_ && activeInHierarchy();
  active_ = active;
  const bool now = scene_ && activeInHierarchy();
  if (was == now) return;
  if (now)
    Lifecycle::Activate(*this);
  else
    Lifecycle::Deactivate(*this);
}

Node* Node::parent() const { return parent_ && !parent_->isSceneRoot_ ? parent_ : nullptr; }

Node* Node::root() {
  Node* n = this;
  while (n->parent()) n = n->parent();
  return n;
}

std::string Node::Path() const {
  std::string path = name_;
  for (const Node* n = parent(); n; n = n->parent()) path = n->name_ + "/" + path;
  return path;
}

Node* Node::child(int index) const {
  if (index < 0 || index >= childCount()) return nullptr;
  return children_[index].get();
}

// busy_ is above zero while ForEachChild iterates over children_; inserting or erasing then would
// invalidate its iterators.
bool Node::ChildListBusy(const char* what) const {
  if (busy_ == 0) return false;
  Log::Error(std::string("Node '") + name_ + "': " + what + " while its children are being walked; refused");
  return true;
}

void Node::SetSceneRecursive(Scene* scene) {
  scene_ = scene;
  for (auto& c : children_) c->SetSceneRecursive(scene);
}

Node* Node::AddChild(std::unique_ptr<Node> child, int index) {
  if (!child || ChildListBusy("adding a child")) return nullptr;
  Node* raw = child.get();
  raw->parent_ = this;
  // Every index outside 0 to childCount() means append, not just -1.
  if (index < 0 || index > childCount()) index = childCount();
  children_.insert(children_.begin() + index, std::move(child));
  // The whole subtree must know its scene before Lifecycle::Activate runs on it.
  raw->SetSceneRecursive(scene_);
  if (scene_ && raw->activeInHierarchy()) Lifecycle::Activate(*raw);
  return raw;
}

Node* Node::CreateChild(std::string name) { return AddChild(std::make_unique<Node>(std::move(name))); }

std::unique_ptr<Node> Node::DetachFromParent() {
  if (!parent_) return nullptr;
  auto& siblings = parent_->children_;
  auto it = std::find_if(siblings.begin(), siblings.end(), [&](const auto& p) { return p.get() == this; });
  // Ownership is taken out before the erase, which would otherwise destroy this node. scene_ keeps
  // its old value, so the caller has to set it.
  std::unique_ptr<Node> self = std::move(*it);
  siblings.erase(it);
  parent_ = nullptr;
  return self;
}

void Node::SetParent(Node* newParent) {
  if (newParent == parent()) return;
  // The walk starts at newParent itself, so making a node its own parent is refused too. A cycle
  // would leave the subtree owning itself and make every upward walk endless.
  for (Node* n = newParent; n; n = n->parent_)
    if (n == this) {
      Log::Error("Node '" + name_ + "': cannot become a child of its own descendant");
      return;
    }
  Node* target = newParent ? newParent : (scene_ ? &scene_->root() : nullptr);
  if (!target || !parent_) {
    if (!target) return;
    Log::Error("Node '" + name_ + "': a detached node is added with AddChild, not SetParent");
    return;
  }
  // Both lists are checked before anything moves, so a refusal leaves the tree as it was.
  if (parent_->ChildListBusy("moving a child out") || target->ChildListBusy("moving a child in")) return;
  const bool was = scene_ && activeInHierarchy();
  std::unique_ptr<Node> self = DetachFromParent();
  parent_ = target;
  target->children_.push_back(std::move(self));
  SetSceneRecursive(target->scene_);
  const bool now = scene_ && activeInHierarchy();
  // Lifecycle runs only after the links, lists and scene are final. A move between two active
  // parents triggers neither call.
  if (was && !now) Lifecycle::Deactivate(*this);
  if (!was && now) Lifecycle::Activate(*this);
}

Node* Node::Find(std::string_view path) const {
  const Node* n = this;
  // Each pass cuts one name off the front: "a/b" looks for "a", then "b" below it. An empty path
  // returns this node, "a/" finds the same node as "a", and among children of equal name the first
  // wins.
  while (!path.empty() && n) {
    const size_t slash = path.find('/');
    const std::string_view step = path.substr(0, slash);
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    const Node* next = nullptr;
    for (const auto& c : n->children_)
      if (c->name_ == step) {
        next = c.get();
        break;
      }
    n = next;
  }
  return const_cast<Node*>(n);
}

void Node::ForEachChild(const std::function<void(Node&)>& visit) const {
  // A counter rather than a flag, so a visit may walk the same node again without unlocking the
  // list early.
  ++busy_;
  for (const auto& c : children_) visit(*c);
  --busy_;
}

int Node::GetSiblingIndex() const {
  if (!parent_) return 0;
  const auto& s = parent_->children_;
  return static_cast<int>(std::find_if(s.begin(), s.end(), [&](const auto& p) { return p.get() == this; }) - s.begin());
}

void Node::SetSiblingIndex(int index) {
  if (!parent_ || parent_->ChildListBusy("reordering children")) return;
  auto& s = parent_->children_;
  const int from = GetSiblingIndex();
  // The index is the final position, counted after the node is taken out: moving A to 2 in A, B, C
  // gives B, C, A.
  index = std::clamp(index, 0, static_cast<int>(s.size()) - 1);
  if (from == index) return;
  std::unique_ptr<Node> self = std::move(s[from]);
  s.erase(s.begin() + from);
  s.insert(s.begin() + index, std::move(self));
}

void Node::SetAsLastSibling() { SetSiblingIndex(parent_ ? static_cast<int>(parent_->children_.size()) - 1 : 0); }
void Node::SetAsFirstSibling() { SetSiblingIndex(0); }

Component* Node::AddComponent(std::unique_ptr<Component> component) {
  if (!component) return nullptr;
  Component* raw = component.get();
  raw->node_ = this;
  // A component added to a node on its way out goes with it, unwoken.
  if (destroyPending()) static_cast<Object*>(raw)->destroyPending_ = true;
  // The component is stored and linked to its node before it is enabled, so code run by Lifecycle
  // can already find it there.
  components_.push_back(std::move(component));
  Lifecycle::EnableComponent(*raw);
  return raw;
}

Affine2 Node::LocalMatrix() const {
  // Only the z angle, in degrees, has an effect here. The matrix scales first, then rotates, then
  // translates.
  const float rad = localEulerAngles.z * 3.14159265358979f / 180.0f;
  const float cs = std::cos(rad), sn = std::sin(rad);
  Affine2 m;
  m.a = cs * localScale.x;
  m.b = sn * localScale.x;
  m.c = -sn * localScale.y;
  m.d = cs * localScale.y;
  m.tx = localPosition.x;
  m.ty = localPosition.y;
  return m;
}

Affine2 Node::WorldMatrix() const {
  Affine2 m = LocalMatrix();
  // Ancestors are multiplied on the left, so the topmost one is applied last. Nothing is cached;
  // every call walks up again.
  for (const Node* n = parent(); n; n = n->parent()) m = n->LocalMatrix() * m;
  return m;
}

Vec3 Node::position() const {
  const Node* p = parent();
  const Vec2 world = p ? p->WorldMatrix().Apply(localPosition.xy()) : localPosition.xy();
  float z = localPosition.z;
  // z is a plain sum of offsets, untouched by the rotation or scale of ancestors, which act on x
  // and y alone.
  for (; p; p = p->parent()) z += p->localPosition.z;
  return {world.x, world.y, z};
}

void Node::SetPosition(Vec3 world) {
  const Node* p = parent();
  if (!p) {
    localPosition = world;
    return;
  }
  // The reverse of position(): x and y go through the parent's inverse and z loses the parent's
  // sum, so world z 5 under a parent at 3 is stored as 2.
  const Vec2 local = p->WorldMatrix().Inverse().Apply(world.xy());
  const float parentZ = p->position().z;
  localPosition = {local.x, local.y, world.z - parentZ};
}

}  // namespace platform
