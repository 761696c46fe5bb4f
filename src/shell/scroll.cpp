/*
 * Builds, clears and positions a row of cards copied from one hidden template. Awake finds the
 * template, and AddList then clears the old cards, adds one per record and schedules ClearFlag to
 * end the rebuild. Refresh requests are only flags; the EndOfFrames routine turns them into
 * messages to the cards once per frame. ScrollToLast picks a target name from the book, and
 * ScrollToPosition converts it to an offset by adding up card widths.
 */
#include "shell/scroll.h"

#include <charconv>

#include "platform/ui/rect_transform.h"
#include "platform/ui/scroll_rect.h"
#include "shell/scrol_item_chapter.h"
#include "story/global_variables.h"

using platform::Log;
using platform::Node;

namespace {

// The chapter a child card shows, or null for any other child.
const TemplateStory::StoryChapter* CardChapter(const Node& child) {
  const auto* card = child.GetComponent<ScrolItemChapter>();
  return card ? card->data.get() : nullptr;
}

// Accepts "0" and "7" but not "-1", "7a" or "", so an empty target name counts as no target.
bool IsNonNegativeNumber(const std::string& text) {
  int value = 0;
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, value);
  return !text.empty() && ec == std::errc() && ptr == end && value >= 0;
}

}  // namespace

void Scroll::Awake() {
  if (auto* view = node()->GetComponentInParent<platform::ScrollRect>()) {
    // The listener may outlive this object, so it holds a Ref and tests it before use.
    platform::Ref<Scroll> self(this);
    view->onValueChanged.AddListener([self] {
      if (self) self->isCalled = true;
    });
  }
  // A template assigned through the registered field wins over the lookup by name.
  if (!buttonEmpty) buttonEmpty = node()->Find(kTemplateName);
  if (!buttonEmpty) {
    Log::Error("Scroll: no template card \"" + std::string(kTemplateName) + "\" under " + node()->name());
    return;
  }
  buttonEmpty->SetActive(false);
}

void Scroll::OnEnable() {
  StartRoutine("EndOfFrames", EndOfFrames());
}

platform::Routine Scroll::EndOfFrames() {
  for (;;) {
    co_await platform::EndOfFrame();
    if (refreshLaguage) {
      // Lowered before the messages go out, so a request raised by a card while it handles one is
      // kept for the next frame.
      refreshLaguage = false;
      node()->ForEachChild([](Node& child) {
        // Cards replaced by a rebuild may still be children while they wait for destruction; they
        // are skipped.
        if (!child.destroyPending()) platform::SendMessage(child, "OnLanguageChange");
      });
    }
    isCalled = false;
    if (refreshPrice) {
      refreshPrice = false;
      node()->ForEachChild([](Node& child) {
        if (!child.destroyPending()) platform::SendMessage(child, "RefreshUnlockItemData");
      });
    }
  }
}

// "TemplateStory.ScrolItemChapter", if not registered in full, is looked up again as
// "ScrolItemChapter". A name without a dot gets only the first try.
const platform::TypeInfo* Scroll::FindCardType(const std::string& componentName) {
  if (const platform::TypeInfo* type = platform::Registry::Find(componentName)) return type;
  const size_t dot = componentName.rfind('.');
  if (dot == std::string::npos) return nullptr;
  return platform::Registry::FindByShortOrFull(componentName.substr(dot + 1));
}

Node* Scroll::AddButton() {
  Node* original = buttonEmpty.get();
  if (original == nullptr) {
    Log::Error("Scroll: no template card to copy");
    return nullptr;
  }
  std::unique_ptr<Node> clone = platform::CloneTree(*original);
  // The template is inactive, so its copy has to be switched on.
  clone->SetActive(true);
  Node* added = node()->AddChild(std::move(clone));
  // Set after attaching, so the card ends up with the template's local scale whatever AddChild did
  // to it.
  if (added != nullptr) added->localScale = original->localScale;
  return added;
}

platform::Component* Scroll::AddCard(const std::string& componentName) {
  const platform::TypeInfo* type = FindCardType(componentName);
  if (type == nullptr || !type->create) {
    Log::Error("Scroll: no card type " + componentName);
    return nullptr;
  }
  // The copy is made only once the type is known to be creatable, so a bad name leaves no empty
  // card in the list.
  Node* card = AddButton();
  return card ? card->AddComponent(type->create()) : nullptr;
}

void Scroll::ClearScroll() {
  onClear = true;
  // The cards are collected first, so that the children are not changed while they are being
  // walked. Those already waiting for destruction are left out and not destroyed twice.
  std::vector<Node*> cards;
  node()->ForEachChild([&](Node& child) {
    if (&child != buttonEmpty.get() && !child.destroyPending()) cards.push_back(&child);
  });
  for (Node* card : cards) {
    Log::Info("DestroyItem");
    // Hidden at once, so this frame's layout and scrolling already skip it.
    card->SetActive(false);
    platform::Destroy(card);
  }
}

void Scroll::ClearFlag() {
  Log::Info("ClearFlag");
  isCalled = true;
  onClear = false;
}

// With chapters "1" and "2" unlocked, "3" free to unlock and "4" locked, the target is "3". If the
// first chapter is locked or there is no book, the name stays empty and nothing moves.
void Scroll::ScrollToLast() {
  tempNameScrollTo.clear();
  if (const auto& book = TemplateStory::GlobalVariables::storyBook) {
    for (const auto& chapter : book->listChapter) {
      const TemplateStory::ChapterStatus status = chapter->state;
      if (status == TemplateStory::ChapterStatus::Lock || status == TemplateStory::ChapterStatus::End) break;
      tempNameScrollTo = chapter->name;
      if (status == TemplateStory::ChapterStatus::FreeToUnlock) break;
    }
  }
  ScrollToPosition();
}

void Scroll::ScrollToPosition() {
  Log::Info("ScrollToPosition : " + tempNameScrollTo);
  if (!IsNonNegativeNumber(tempNameScrollTo)) return;
  inScrollFunction = true;
  float sum = 0, quarter = 0;
  bool found = false;
  node()->ForEachChild([&](Node& child) {
    // The walk has no early exit, so once the target is found the remaining children fall through
    // here. Hidden and dying cards must not add to the offset.
    if (found || child.destroyPending() || !child.activeSelf()) return;
    if (&child == buttonEmpty.get()) return;
    const float width = platform::RectTransformUtil::GetSize(child).x;
    if (const TemplateStory::StoryChapter* chapter = CardChapter(child)) {
      if (chapter->name == tempNameScrollTo) {
        found = true;
        return;
      }
      // With cards 200 wide and the third as target, sum reaches 400 and quarter is 50, so x is
      // -350. For the first card both stay 0 and so does x.
      sum += width;
      quarter = width / 4;
    } else if (width > 0) {
      sum -= width;
    }
  });
  // The cards run left to right from the container's left edge, so bringing
  // the target to the view's left edge moves the container left by the cards
  // before it, less a quarter card so that the previous one peeks in.
  const float x = quarter - sum;
  node()->rect.anchoredPosition.x = x;
  // Stops any leftover scroll motion from carrying the container away from the new position.
  if (auto* view = node()->GetComponentInParent<platform::ScrollRect>()) view->StopMovement();
  inScrollFunction = false;
  Log::Info("ScrollToPositionY : " + std::to_string(x));
}

namespace {
// ClearFlag is the name AddList passes to Invoke and CancelInvoke, so the strings must stay equal.
const bool registered = platform::RegisterType<Scroll>("Scroll", [](platform::TypeBuilder<Scroll>& t) {
  t.Field("buttonEmpty", &Scroll::buttonEmpty);
  t.Method("ClearScroll", &Scroll::ClearScroll);
  t.Method("ScrollToLast", &Scroll::ScrollToLast);
  t.Method("ScrollToPosition", &Scroll::ScrollToPosition);
  t.Method("ClearFlag", &Scroll::ClearFlag);
});
}  // namespace
