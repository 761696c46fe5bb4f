#pragma once
// What the chapter list lists: every chapter of the loaded book, as chapter
// cards in the Scroll on the same node, scrolled to the chapter to go on
// with. It also keeps the chapter list's settings that cards read: the
// player name that unlocks a locked chapter when tapped, and the analytics
// event names of promotion cards.
#include <string>
#include <vector>

#include "platform/core/behaviour.h"
#include "platform/core/object.h"
#include "platform/render/texture.h"

class Scroll;

namespace platform {
class Node;
}

// Defaults of the settings, for cards outside a list (the end menu's card).
struct ChapterListSettings {
  // A player with this name opens a locked chapter by tapping it.
  std::string nameToUnlockChapters = "Zirpadunhowe";
  // A promotion card whose chapter is named promotionKey sends
  // promotionEventForKey, any other promotion card promotionEventOther.
  std::string promotionKey = "Promotion";
  std::string promotionEventForKey = "PromotionMainGame";
  std::string promotionEventOther = "PromotionOtherGame";
};

class ScrollManager : public platform::Behaviour, public ChapterListSettings {
 public:
  static constexpr const char* kCardType = "TemplateStory.ScrolItemChapter";

  // Chapter pictures set on the screen, found by sprite name.
  std::vector<platform::SpritePtr> spriteChapterThumb;
  platform::Ref<Scroll> scroll;

  void Awake() override;

  // Rebuilds the list for a category; only "Chapter" is known (any other is
  // logged and lists nothing, but the view is still reset and scrolled).
  void OpenScroll(const std::string& name);
  // Opens it again after GeneralGlobalVariables::timeForScrollRefresh
  // seconds; a pending delayed open is cancelled first.
  void OpenScrollAfter(const std::string& name);
  // The chapter picture of that name (the last one when several match);
  // null when there is none.
  platform::SpritePtr ReturnSprite(const std::string& spriteName) const;

  // The settings for a card: those of the list the card is in, else the defaults.
  static const ChapterListSettings& SettingsFor(const platform::Node& card);

 private:
  platform::Routine NativeAdSlot();
  platform::Routine OpenAfter(std::string name);
};
