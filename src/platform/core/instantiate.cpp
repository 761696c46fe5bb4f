/*
 * Copies a node tree in two passes. The first creates the nodes and components and records which
 * copy belongs to which original; the second sends the registered fields through that record,
 * since a reference may name a node that is copied later. References leading out of the tree have
 * no entry and keep their target.
 */
#include "platform/core/log.h"
#include "platform/core/registry.h"
#include "platform/core/runtime.h"

namespace platform {
namespace {
struct Copy {
  std::unique_ptr<Node> root;
  RefRemap map;
  std::vector<Component*> components;
};

std::unique_ptr<Node> CopyNode(const Node& src, Copy& copy) {
  auto dst = std::make_unique<Node>(src.name());
  dst->tag = src.tag;
  dst->layer = src.layer;
  dst->localPosition = src.localPosition;
  dst->localEulerAngles = src.localEulerAngles;
  dst->localScale = src.localScale;
  dst->rect = src.rect;
  dst->SetActive(src.activeSelf());
  copy.map[&src] = dst.get();
  for (const auto& c : src.components()) {
    const TypeInfo* type = c->type();
    if (!type || !type->clone) {
      Log::Error("Instantiate: a component of '" + src.name() + "' cannot be copied (" +
                 (type ? type->name + " is not copyable" : std::string("unregistered type")) + ")");
      // The rest of the node is still copied. A reference to the skipped component finds no map
      // entry and goes on naming the original.
      continue;
    }
    Component* added = dst->AddComponent(type->clone(*c));
    copy.map[c.get()] = added;
    copy.components.push_back(added);
  }
  for (int i = 0; i < src.childCount(); ++i) dst->AddChild(CopyNode(*src.child(i), copy));
  return dst;
}
}  // namespace

std::unique_ptr<Node> CloneTree(const Node& original) {
  Copy copy;
  copy.root = CopyNode(original, copy);
  // Now that every copy exists, point inner references at the copies.
  for (Component* c : copy.components)
    for (const auto& [name, field] : c->type()->fields) field.remap(*c, copy.map);
  // The move is needed because root is a member, which a return does not move by itself.
  return std::move(copy.root);
}

Node* Instantiate(const Node& original, Node* parent) {
  // The copy is remapped before it is attached, so its inner references are right by the time
  // Lifecycle, which skips nodes without a scene, can wake its components.
  std::unique_ptr<Node> tree = CloneTree(original);
  if (parent) return parent->AddChild(std::move(tree));
  return SceneManager::ActiveScene()->AddRoot(std::move(tree));
}

}  // namespace platform
