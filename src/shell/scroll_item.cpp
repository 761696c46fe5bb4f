/*
 * Connects a card's button to its OnClick and lets single listeners be muted and restored.
 * WireButton runs from Start or from a derived card's SetData, whichever comes first, and fills
 * the button reference that the two switching methods need.
 */
#include "shell/scroll_item.h"

#include "platform/core/log.h"
#include "platform/core/node.h"
#include "platform/ui/button.h"

// The button, the wired flag and the muted listeners are left at their defaults, so the copy wires
// itself to its own node.
ScrollItemBase::ScrollItemBase(const ScrollItemBase& other)
    : platform::Behaviour(other), lastCenaPressed(other.lastCenaPressed) {}

void ScrollItemBase::WireButton() {
  if (wired_) return;
  // Set before the search, so a missing button is logged once and not looked for again.
  wired_ = true;
  button = GetComponent<platform::Button>();
  if (!button) {
    platform::Log::Error("ScrollItem: no button on " + node()->name());
    return;
  }
  button->onClick.RemoveAllListeners();
  platform::Ref<ScrollItemBase> self(this);
  button->onClick.AddListener([self] {
    if (!self) return;
    platform::Log::Info("Button pressed!");
    self->OnClick();
  });
}

void ScrollItemBase::setOffOnClickAction(int index) {
  platform::Button* b = button.get();
  if (!b || index < 0 || index >= static_cast<int>(b->onClick.bindings().size())) {
    platform::Log::Error("setOffOnClickAction: no listener " + std::to_string(index));
    return;
  }
  platform::ListenerBinding& binding = b->onClick.bindings()[index];
  if (!binding.target) return;  // off already
  // The target is kept under its index before being cleared, as it is the only way to restore it.
  switchedOff_[index] = binding.target;
  binding.target = nullptr;  // a listener without a target is skipped
}

void ScrollItemBase::setOnOnClickAction(int index) {
  platform::Button* b = button.get();
  if (!b || index < 0 || index >= static_cast<int>(b->onClick.bindings().size())) {
    platform::Log::Error("setOnOnClickAction: no listener " + std::to_string(index));
    return;
  }
  auto it = switchedOff_.find(index);
  if (it == switchedOff_.end()) return;  // on already
  b->onClick.bindings()[index].target = it->second;
  switchedOff_.erase(it);
}
