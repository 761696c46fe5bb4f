#include "player/scene_effect.h"

#include <vector>

#include "platform/anim/animator.h"
#include "platform/core/node.h"
#include "platform/core/play_events.h"

namespace TemplateStory {

using platform::Node;

namespace {
// "Canvas/Panel/Talk", the interface of a story screen.
bool IsTalk(const Node* n) {
  const Node* panel = n->parent();
  return n->name() == "Talk" && panel && panel->name() == "Panel" && panel->parent() &&
         panel->parent()->name() == "Canvas";
}
}  // namespace

std::string SceneEffect::Name(const Node& node) {
  std::string path = node.name();
  for (const Node* up = node.parent(); up != nullptr; up = up->parent()) {
    if (IsTalk(up)) return path;
    path = up->name() + "/" + path;
  }
  return node.name();
}

void SceneEffect::Tell(const Node& node, bool on) {
  platform::PlayEvents::Emit("effect", {{"node", Name(node)}, {"state", on ? "on" : "off"}});
}

void SceneEffect::Set(Node& node, bool on) {
  if (node.activeSelf() == on) return;
  if (on) {
    // A hidden animator keeps where it stopped; a one-shot effect shown a
    // second time would otherwise show its last frame and never end.
    std::vector<platform::Animator*> animators;
    node.GetComponentsInChildren(animators, true);
    for (platform::Animator* animator : animators) animator->SetController(animator->controller);
  }
  node.SetActive(on);
  Tell(node, on);
}

}  // namespace TemplateStory
