/*
 * Opens and closes a panel through one animator flag and reports real changes only. SetIsOpen goes
 * through SetPanelOpen, which other code can also call with a bare animator; Update then lets the
 * animator's state decide about input. Without an animator, the node's own active flag stands in
 * for the open flag.
 */
#include "shell/menu.h"

#include "platform/anim/animator.h"
#include "platform/core/node.h"
#include "platform/core/play_events.h"
#include "platform/core/registry.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/rect_transform.h"

namespace {
constexpr const char* kIsOpen = "IsOpen";
}  // namespace

bool Menu::IsOpen() const { return _animtor && _animtor->GetBool(kIsOpen); }

void SetPanelOpen(platform::Animator& animator, bool open) {
  // The old value is read before the write, so setting the flag to what it already is tells
  // nothing.
  const bool was = animator.GetBool(kIsOpen);
  animator.SetBool(kIsOpen, open);
  if (was != open) TellPanel(*animator.node(), open);
}

void TellPanel(const platform::Node& panel, bool open) {
  if (!panel.GetComponent<Menu>()) return;
  platform::PlayEvents::Emit("menu", {{"panel", panel.name()}, {"state", open ? "open" : "closed"}});
}

void Menu::SetIsOpen(bool open) {
  if (_animtor) {
    SetPanelOpen(*_animtor, open);
    return;
  }
  const bool was = node()->activeSelf();
  node()->SetActive(open);
  if (was != open) TellPanel(*node(), open);
}

// The end of a closing animation hides the panel, unless it was opened again
// meanwhile (a long frame can carry the old closing to its end).
void Menu::ResetObject() {
  // Without an animator IsOpen is false, so the node is hidden in any case.
  if (!IsOpen()) node()->SetActive(false);
}

void Menu::Awake() {
  if (!_animtor) _animtor = node()->GetComponent<platform::Animator>();
  if (!_cancvasGroup) _cancvasGroup = node()->GetComponent<platform::CanvasGroup>();
  platform::RectTransformUtil::StretchToParent(*node());
}

void Menu::Update() {
  if (!_cancvasGroup || !_animtor) return;
  // Input follows the state on layer 0 and not the flag, so a panel told to open takes no taps
  // until its animator has reached that state.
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
