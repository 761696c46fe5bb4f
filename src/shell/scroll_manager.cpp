/*
 * Opens the chapter list and scrolls it to where the player should go on. OpenScroll hands the
 * book's chapters to Scroll, resets the view and scrolls at once, then NativeAdSlot scrolls again
 * a few frames later. OpenScrollAfter does the same after a delay. Cards reach the list's settings
 * through SettingsFor, which searches their parents.
 */
#include "shell/scroll_manager.h"

#include "platform/core/log.h"
#include "platform/core/node.h"
#include "platform/core/registry.h"
#include "platform/render/sprite_library.h"
#include "platform/ui/scroll_rect.h"
#include "shell/scrol_item_chapter.h"
#include "shell/scroll.h"
#include "story/general_global_variables.h"
#include "story/global_variables.h"

using platform::Log;

void ScrollManager::Awake() {
  if (!scroll) scroll = GetComponent<Scroll>();
  if (!scroll) Log::Error("ScrollManager: no Scroll on " + node()->name());
}

void ScrollManager::OpenScroll(const std::string& name) {
  if (name == "Chapter") {
    std::vector<std::shared_ptr<TemplateStory::StoryChapter>> chapters;
    // Copies the pointers only, so cards and book share the same chapters. Without a book the list
    // is empty, which still clears the old cards.
    if (const auto& book = TemplateStory::GlobalVariables::storyBook) chapters = book->listChapter;
    if (Scroll* s = scroll.get()) s->AddList<TemplateStory::StoryChapter>(kCardType, chapters);
  } else {
    Log::Error("Pozvana je kategorija sa razlicitim imenom: - " + name);
  }
  // Back to the start first, so the list rests there when ScrollToLast finds no target.
  if (auto* view = node()->GetComponentInParent<platform::ScrollRect>()) view->SetHorizontalNormalizedPosition(0);
  // Stopped before it is started again, so reopening the list quickly does not leave two routines
  // scrolling it.
  StopRoutine("NativeAdSlot");
  if (isActiveAndEnabled()) StartRoutine("NativeAdSlot", NativeAdSlot());
  if (Scroll* s = scroll.get()) s->ScrollToLast();
}

platform::Routine ScrollManager::NativeAdSlot() {
  co_await platform::NextFrame();
  // The slot reads where the list stops, as the native-ad placement did; the
  // value itself decides nothing here.
  (void)TemplateStory::GlobalVariables::GetLastUnlockSceneIndex();
  co_await platform::NextFrame();
  co_await platform::NextFrame();
  // Three frames after opening, the offset is worked out again from the card widths as they are by
  // then.
  if (Scroll* s = scroll.get()) s->ScrollToLast();
}

void ScrollManager::OpenScrollAfter(const std::string& name) {
  StopRoutine("OpenScrollAfter");
  if (!isActiveAndEnabled()) {
    Log::Error("OpenScrollAfter: the chapter list is not shown");
    return;
  }
  StartRoutine("OpenScrollAfter", OpenAfter(name));
}

// The name is taken by value because the routine outlives the call; a reference could dangle after
// the wait.
platform::Routine ScrollManager::OpenAfter(std::string name) {
  co_await platform::Seconds(GeneralGlobalVariables::timeForScrollRefresh);
  OpenScroll(name);
}

platform::SpritePtr ScrollManager::ReturnSprite(const std::string& spriteName) const {
  platform::SpritePtr found;
  for (const platform::SpritePtr& sprite : spriteChapterThumb)
    if (sprite && sprite->name == spriteName) found = sprite;
  return found;
}

const ChapterListSettings& ScrollManager::SettingsFor(const platform::Node& card) {
  // Static, so the returned reference stays valid for cards outside any list.
  static const ChapterListSettings defaults;
  const ScrollManager* list = card.GetComponentInParent<ScrollManager>();
  return list ? static_cast<const ChapterListSettings&>(*list) : defaults;
}

namespace {
const bool registered =
    platform::RegisterType<ScrollManager>("ScrollManager", [](platform::TypeBuilder<ScrollManager>& t) {
      t.Field("spriteChapterThumb", &ScrollManager::spriteChapterThumb);
      t.Field("scroll", &ScrollManager::scroll);
      // The type is spelled out because these members belong to the base ChapterListSettings, and
      // a pointer to them has the base's type.
      t.Field<std::string>("nameToUnlockChapters", &ScrollManager::nameToUnlockChapters);
      t.Field<std::string>("promotionKey", &ScrollManager::promotionKey);
      t.Field<std::string>("promotionEventForKey", &ScrollManager::promotionEventForKey);
      t.Field<std::string>("promotionEventOther", &ScrollManager::promotionEventOther);
      t.Method<void, const std::string&>("OpenScroll", &ScrollManager::OpenScroll);
      t.Method<void, const std::string&>("OpenScrollAfter", &ScrollManager::OpenScrollAfter);
    });
}  // namespace
