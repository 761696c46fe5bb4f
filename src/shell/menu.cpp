#include "shell/menu.h"

#include "platform/anim/animator.h"
#include "platform/core/node.h"
#include "platform/core/registry.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/rect_transform.h"

namespace {
constexpr const char* kIsOpen = "IsOpen";
}  // namespace

bool Menu::IsOpen() const { return _animtor && _animtor->GetBool(kIsOpen); }

void Menu::SetIsOpen(bool open) {
  if (_animtor)
    _animtor->SetBool(kIsOpen, open);
  else
    node()->SetActive(open);
}

void Menu::ResetObject() { node()->SetActive(false); }

void Menu::Awake() {
  if (!_animtor) _animtor = node()->GetComponent<platform::Animator>();
  if (!_cancvasGroup) _cancvasGroup = node()->GetComponent<platform::CanvasGroup>();
  platform::RectTransformUtil::StretchToParent(*node());
}

void Menu::Update() {
  if (!_cancvasGroup || !_animtor) return;
  const bool open = _animtor->GetCurrentAnimatorStateInfo(0).IsName("Open");
  _cancvasGroup->interactable = open;
  _cancvasGroup->blocksRaycasts = open;
}

namespace {
const bool registered = platform::RegisterType<Menu>("Menu", [](platform::TypeBuilder<Menu>& t) {
  t.Field("_animtor", &Menu::_animtor);
  t.Field("_cancvasGroup", &Menu::_cancvasGroup);
  t.Method("ResetObject", &Menu::ResetObject);
});
}  // namespace
