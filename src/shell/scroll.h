#pragma once
// The card container of a scroll view (the view's content). Its child
// "ButtonEmpty" is the template card: hidden at start and copied for every
// record. At the end of every frame it tells the cards of a pending language
// or price refresh ("OnLanguageChange", "RefreshUnlockItemData").
#include <memory>
#include <string>
#include <vector>

#include "platform/core/behaviour.h"
#include "platform/core/log.h"
#include "platform/core/node.h"
#include "platform/core/registry.h"
#include "platform/core/runtime.h"
#include "shell/scroll_item.h"

class Scroll : public platform::Behaviour {
 public:
  static constexpr const char* kTemplateName = "ButtonEmpty";

  platform::Ref<platform::Node> buttonEmpty;
  bool refreshLaguage = false;
  bool refreshPrice = false;
  // True while the list is being rebuilt (until ClearFlag).
  bool onClear = false;
  bool inScrollFunction = false;
  // Set whenever the scroll view moves; cleared at the end of every frame.
  bool isCalled = false;
  // Name of the chapter card to scroll to; empty: none.
  std::string tempNameScrollTo;

  void Awake() override;
  void OnEnable() override;

  // Rebuilds the list: one card of the registered type componentName per
  // record, in order. An unknown type, or one that is not a card of T, is
  // logged and gives no cards.
  template <class T>
  void AddList(const std::string& componentName, const std::vector<std::shared_ptr<T>>& items);
  // One card for the record, after the others; null (logged) as for AddList.
  template <class T>
  ScrollItem<T>* AddButton(const std::string& componentName, std::shared_ptr<T> data);
  // A shown copy of the template at the end of the list; null without a template.
  platform::Node* AddButton();
  // Destroys every card (not the template).
  void ClearScroll();
  // Targets the last playable chapter before the first locked or ended one
  // (and never one past the first free-to-unlock chapter), then scrolls there.
  void ScrollToLast();
  // Moves the cards so that the target card is at the left of the view with
  // a quarter of the card before it showing. A target that is not a
  // non-negative number does nothing.
  void ScrollToPosition();
  void ClearFlag();

 private:
  // The card type registered under the name, tried first as given, then by
  // its last part after a dot.
  static const platform::TypeInfo* FindCardType(const std::string& componentName);
  platform::Component* AddCard(const std::string& componentName);
  platform::Routine EndOfFrames();
};

template <class T>
ScrollItem<T>* Scroll::AddButton(const std::string& componentName, std::shared_ptr<T> data) {
  platform::Component* added = AddCard(componentName);
  if (added == nullptr) return nullptr;
  auto* card = dynamic_cast<ScrollItem<T>*>(added);
  if (card == nullptr) {
    platform::Log::Error("Scroll: " + componentName + " is not a card of this list");
    platform::Node* clone = added->node();
    clone->SetActive(false);
    platform::Destroy(clone);
    return nullptr;
  }
  card->SetData(std::move(data));
  return card;
}

template <class T>
void Scroll::AddList(const std::string& componentName, const std::vector<std::shared_ptr<T>>& items) {
  ClearScroll();
  for (const std::shared_ptr<T>& item : items)
    if (AddButton<T>(componentName, item) == nullptr) break;
  CancelInvoke("ClearFlag");
  Invoke("ClearFlag", 2);
  refreshLaguage = true;
}
