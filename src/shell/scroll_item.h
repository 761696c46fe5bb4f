#pragma once
// The card base of a Scroll list. ScrollItemBase wires the card's button:
// once the card starts (or is given its data first), the button's code
// listeners are replaced by one that logs "Button pressed!" and calls
// OnClick. The listeners bound on the screen stay; setOffOnClickAction and
// setOnOnClickAction switch one of them off and on again by its number.
// ScrollItem<T> adds the record the card shows.
#include <map>
#include <memory>
#include <string>

#include "platform/core/behaviour.h"
#include "platform/core/object.h"

namespace platform {
class Button;
class Node;
}  // namespace platform

class ScrollItemBase : public platform::Behaviour {
 public:
  ScrollItemBase() = default;
  // A copy is not wired: its button is its own node's.
  ScrollItemBase(const ScrollItemBase& other);

  platform::Ref<platform::Button> button;
  // Kept for derived cards; the chapter card does not read it.
  std::string lastCenaPressed;

  virtual void OnClick() = 0;

  void Start() override { WireButton(); }
  // The screen's listener number `index` of the button runs again / no more.
  // An index the button does not have is logged and changes nothing.
  void setOnOnClickAction(int index);
  void setOffOnClickAction(int index);

 protected:
  // Runs once: finds the button on the card's node (logged when missing).
  void WireButton();

 private:
  bool wired_ = false;
  // Targets of the switched-off listeners, by their number.
  std::map<int, platform::Ref<platform::Node>> switchedOff_;
};

template <class T>
class ScrollItem : public ScrollItemBase {
 public:
  // The record shown; the same object the list was built from.
  std::shared_ptr<T> data;

  virtual void SetData(std::shared_ptr<T> record) = 0;
};
