#pragma once
// One chapter card of the chapter list: the chapter's picture, its name in
// the player's language and the panel of its status ("Unlocked",
// "FreeToUnlock" or "Lock", each with its text at "<panel>/Panel/Holder/Text";
// the picture at "LocationImage/Маsk/Image" under the lock overlay
// "LocationImage/Locked"). A tap answers by the status: open the chapter's
// map, offer a rewarded video, ask to finish the chapters before, or open a
// promotion's store link. Showing the card and a tap on it are told to the
// play events: "chapter" with its number, status and "shown" or "tapped".
#include <memory>
#include <string>

#include "shell/scroll_item.h"
#include "story/story_chapter.h"

class ScrollManager;

class ScrolItemChapter : public ScrollItem<TemplateStory::StoryChapter> {
 public:
  // Set at creation; nothing reads it.
  int refreshrate = 60;

  // Shows the chapter: names the node after it, sets the picture, then the status.
  void SetData(std::shared_ptr<TemplateStory::StoryChapter> chapter) override;
  // Shows the panel of the chapter's status with the chapter's name.
  void OnStatusChange();
  void OnClick() override;
  // The card has nothing of its own to redraw for these.
  void OnLanguageChange() {}
  void RefreshUnlockItemData() {}

 private:
  void Tell(const char* card) const;
  void ShowThumbnail();
  void OpenMap();
  void OfferRewardedVideo();
  void TryUnlock();
  void OpenPromotion();
};
