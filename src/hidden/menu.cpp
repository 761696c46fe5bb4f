#include "hidden/menu.h"

#include "platform/anim/animator.h"
#include "platform/core/node.h"
#include "platform/core/registry.h"
#include "platform/core/scene.h"
#include "platform/ui/rect_transform.h"

namespace Hidden {

namespace {
constexpr const char* kIsOpen = "IsOpen";

platform::Node* FindShownByName(platform::Node& from, const std::string& name) {
  if (!from.activeInHierarchy()) return nullptr;
  if (from.name() == name) return &from;
  for (int i = 0; i < from.childCount(); ++i)
    if (platform::Node* found = FindShownByName(*from.child(i), name)) return found;
  return nullptr;
}
}  // namespace

bool Menu::IsOpen() const { return _animtor ? _animtor->GetBool(kIsOpen) : open_; }

void Menu::SetIsOpen(bool open) {
  open_ = open;
  if (_animtor) _animtor->SetBool(kIsOpen, open);
}

// The end of a closing animation hides the panel, unless it has been asked
// to open again meanwhile: a pop-up reopened within a slow frame of its
// close would otherwise vanish while the manager counts it open.
void Menu::ResetObject() {
  if (!IsOpen()) node()->SetActive(false);
}

void Menu::DisableObject(const std::string& gameObjectName) {
  platform::Node* target = platform::SceneManager::Find(gameObjectName);
  if (!target)
    for (platform::Node* root : platform::SceneManager::Roots())
      if ((target = FindShownByName(*root, gameObjectName))) break;
  if (target && target->activeSelf()) target->SetActive(false);
}

void Menu::Awake() {
  if (!_animtor) _animtor = node()->GetComponent<platform::Animator>();
  platform::RectTransformUtil::StretchToParent(*node());
}

namespace {
const bool registered = platform::RegisterType<Menu>("Hidden.Menu", [](platform::TypeBuilder<Menu>& t) {
  t.Field("_animtor", &Menu::_animtor);
  t.Method("ResetObject", &Menu::ResetObject);
  t.Method("DisableObject", &Menu::DisableObject);
});
}  // namespace

}  // namespace Hidden
