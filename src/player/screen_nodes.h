#pragma once
// How the story screen's components find their partners: by the fixed node
// paths of their own screen ("Canvas/Panel/Talk", "Aplikacija" ...).
#include <string_view>

#include "platform/core/component.h"
#include "platform/core/node.h"
#include "platform/core/runtime.h"
#include "platform/core/scene.h"

namespace TemplateStory {

// The node at a path from the top-level nodes of the component's screen,
// then among the objects that survive screen changes; null when missing.
inline platform::Node* ScreenNode(const platform::Component& from, std::string_view path) {
  platform::Node* node = from.node();
  if (node == nullptr) return nullptr;
  if (platform::Scene* scene = node->scene())
    if (platform::Node* found = scene->Find(path)) return found;
  return platform::Runtime::Current() ? platform::SceneManager::Find(path) : nullptr;
}

// The component of type T on the node at that path; null when either is missing.
template <class T>
T* ScreenComponent(const platform::Component& from, std::string_view path) {
  platform::Node* node = ScreenNode(from, path);
  return node ? node->GetComponent<T>() : nullptr;
}

}  // namespace TemplateStory
