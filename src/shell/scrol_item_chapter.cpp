/*
 * Fills one chapter card and answers taps on it, both steered by the chapter's current state.
 * SetData stores the chapter, wires the button, picks the picture and ends in OnStatusChange,
 * which switches the panels, labels, lock overlay and button. A tap arrives in OnClick and
 * branches on that same state; opening the map leaves the choice in GlobalVariables for the screen
 * change that follows, while an unlock goes back through OnStatusChange. SetData and OnClick check
 * the chapter for null first, because the private helpers behind them use it unchecked.
 */
#include "shell/scrol_item_chapter.h"

#include <charconv>
#include <optional>

#include "bridge/parvane_cms.h"
#include "platform/anim/animator.h"
#include "platform/core/log.h"
#include "platform/core/node.h"
#include "platform/core/play_events.h"
#include "platform/core/registry.h"
#include "platform/core/scene.h"
#include "platform/io/arabic_shaper.h"
#include "platform/io/host_activity.h"
#include "platform/io/prefs.h"
#include "platform/render/sprite_library.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "player/screen_nodes.h"
#include "shell/map_hidden_game_requests.h"
#include "shell/scroll_manager.h"
#include "story/general_global_variables.h"
#include "story/global_variables.h"

using platform::Log;
using TemplateStory::ChapterStatus;
using TemplateStory::GlobalVariables;

namespace {

// These are node names under the card and must equal the strings PanelOf returns; a panel whose
// name matches none of them is never switched on.
constexpr const char* kPanels[] = {"Unlocked", "FreeToUnlock", "Lock"};
// The first two letters of the middle node's name are Cyrillic, written as escapes because they
// look like Latin ones. Typing a plain "Mask" here would make Find miss the node.
constexpr const char* kPicture = "LocationImage/\u041C\u0430sk/Image";
constexpr const char* kLockOverlay = "LocationImage/Locked";
constexpr const char* kCover = "Canvas/Panel/TransitionCover";
// The screen change after the cover closes: the chapter's map on this
// screen, or the main menu opening on the map.
constexpr int kOpenMap = 5;
constexpr int kMainMenuOnMap = 8;

// Unlock, Promotion and End share the "Unlocked" panel through the default case; what sets an
// ended chapter apart is its disabled button.
const char* PanelOf(ChapterStatus status) {
  switch (status) {
    case ChapterStatus::FreeToUnlock: return "FreeToUnlock";
    case ChapterStatus::Lock: return "Lock";
    default: return "Unlocked";
  }
}

// The whole text must be a decimal int: "12" gives 12 and "-3" gives -3, while "12a" stops before
// the end, "" has no digits and a value too big for int sets ec, so those three give nullopt.
std::optional<int> Number(const std::string& text) {
  int value = 0;
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, value);
  if (text.empty() || ec != std::errc() || ptr != end) return std::nullopt;
  return value;
}

// The chapter's name in the player's language; English, then the chapter's
// number, when the book has no name in that language.
std::string LocalName(const TemplateStory::StoryChapter& chapter) {
  // The order of the list is the order of preference. With "_ar" selected and no "_ar" entry, the
  // "_usa" entry is returned; an entry that exists is returned even if its text is empty.
  for (const std::string& language : {GeneralGlobalVariables::strMyLanguage, std::string("_usa")}) {
    auto it = chapter.dicNameLanguages.find(language);
    if (it != chapter.dicNameLanguages.end()) return it->second;
  }
  return chapter.name;
}

bool RightToLeft() {
  const std::string& language = GeneralGlobalVariables::strMyLanguage;
  return language == "_ar" || language == "_ir";
}

// A right-to-left name for a label: broken into the label's lines in reading
// order first, then each line shaped, so a name of two lines reads from the
// top line down.
std::string ShapedInLines(platform::Text& label, const std::string& name) {
  // Layout breaks the text the label currently holds, so the name has to go in first. The label
  // keeps this unshaped name until the caller assigns the returned string.
  label.text = name;
  std::string lines;
  for (const platform::TextLineLayout& line : label.Layout().lines) {
    std::string piece = line.text;
    while (!piece.empty() && piece.back() == ' ') piece.pop_back();
    while (!piece.empty() && piece.front() == ' ') piece.erase(0, 1);
    // The break goes between pieces only, so blank lines at the top add no leading newline.
    if (!lines.empty()) lines += '\n';
    lines += piece;
  }
  // If the layout yields no lines, or only blank ones, the whole name is shaped unbroken rather
  // than lost.
  return platform::ArabicShaper::Shape(lines.empty() ? name : lines);
}

}  // namespace

// A null chapter also replaces the old one, and the card then ignores taps and status changes. The
// button is wired before OnStatusChange, which sets whether it can be pressed.
void ScrolItemChapter::SetData(std::shared_ptr<TemplateStory::StoryChapter> chapter) {
  data = std::move(chapter);
  if (!data) {
    Log::Error("ScrolItemChapter: no chapter");
    return;
  }
  node()->SetName(data->name);
  WireButton();
  ShowThumbnail();
  if (platform::Node* overlay = node()->Find(kLockOverlay)) overlay->SetActive(false);
  OnStatusChange();
}

// An ended or promotion chapter uses a picture named after itself, such as "chapter_3" for chapter
// "3"; any other takes the thumbnail of one of its scenes. When no picture node or sprite path is
// found, the image stays as it was.
void ScrolItemChapter::ShowThumbnail() {
  std::string spriteName;
  const ChapterStatus status = data->state;
  if (status == ChapterStatus::End || status == ChapterStatus::Promotion) {
    spriteName = "chapter_" + data->name;
  } else if (!data->listStoryScene.empty()) {
    // The last scene is the default, replaced by the current scene only if the player is in this
    // chapter.
    const TemplateStory::StoryScene* scene = &data->listStoryScene.back();
    auto& book = GlobalVariables::storyBook;
    const int32_t chapterIndex = book ? book->currentChapter : -1;
    // This compares pointers, not names: the card must hold the very object that is in the book's
    // list. The range test comes first because currentChapter may be negative or past the end.
    const bool cursorHere = chapterIndex >= 0 && chapterIndex < static_cast<int32_t>(book->listChapter.size()) &&
                            book->listChapter[chapterIndex] == data;
    if (cursorHere && book->currentScene >= 0 &&
        book->currentScene < static_cast<int32_t>(data->listStoryScene.size()))
      scene = book->GetCurrentScene();
    spriteName = scene->thumbName;
  }
  platform::Node* pictureNode = node()->Find(kPicture);
  auto* picture = pictureNode ? pictureNode->GetComponent<platform::Image>() : nullptr;
  if (picture == nullptr) {
    Log::Error("ScrolItemChapter: no picture at " + std::string(kPicture));
    return;
  }
  const std::optional<std::string> path = GeneralGlobalVariables::GetSprite(spriteName);
  if (!path) {
    Log::Warning("ScrolItemChapter: no thumbnail \"" + spriteName + "\" for chapter " + data->name);
    return;
  }
  picture->SetSprite(platform::SpriteLibrary::LoadSprite(*path));
}

// Can be run again whenever the state changes, since it sets every panel, the overlay and the
// button afresh instead of relying on what was shown before. Each run also emits a "shown" event.
void ScrolItemChapter::OnStatusChange() {
  if (!data) return;
  const ChapterStatus status = data->state;
  const std::string shown = PanelOf(status);
  const std::string name = LocalName(*data);
  for (const char* panel : kPanels) {
    platform::Node* node = this->node()->Find(panel);
    if (node == nullptr) {
      Log::Error("ScrolItemChapter: no panel " + std::string(panel));
      continue;
    }
    // One side is a std::string, so this compares the characters and not the addresses.
    node->SetActive(shown == panel);
    // Every panel carries the name, so a status change never shows a stale one.
    if (platform::Node* text = node->Find("Panel/Holder/Text"))
      if (auto* label = text->GetComponent<platform::Text>())
        label->text = RightToLeft() ? ShapedInLines(*label, name) : name;
  }
  if (platform::Node* overlay = node()->Find(kLockOverlay)) overlay->SetActive(status == ChapterStatus::Lock);
  // The stored reference is empty until WireButton has run, so the component is looked up directly
  // in that case.
  if (platform::Button* b = button.get() ? button.get() : GetComponent<platform::Button>())
    b->SetInteractable(status != ChapterStatus::End);
  Tell("shown");
}

// Reads the chapter without a null check; both callers test it first.
void ScrolItemChapter::Tell(const char* card) const {
  platform::PlayEvents::Emit("chapter",
                             {{"number", data->name}, {"status", TemplateStory::GlobalEnum::Name(data->state)}, {"card", card}});
}

void ScrolItemChapter::OnClick() {
  if (!data) return;
  Log::Info("Klikno na ItemChapter " + data->name);
  // Emitted before the switch so that the event carries the status the player tapped, not the one
  // an unlock may leave behind.
  Tell("tapped");
  switch (data->state) {
    case ChapterStatus::Unlock: OpenMap(); return;
    case ChapterStatus::FreeToUnlock: OfferRewardedVideo(); return;
    case ChapterStatus::Lock: TryUnlock(); return;
    case ChapterStatus::Promotion: OpenPromotion(); return;
    case ChapterStatus::End: return;
  }
}

// The globals are written before the cover starts to close, because the screen change at the end
// of that animation depends on them.
void ScrolItemChapter::OpenMap() {
  GlobalVariables::selectedChapter = data;
  // The old map must be saved before the next line overwrites it: with mapToShow "3" and a tap on
  // card "4", prevMapToShow becomes "3" and mapToShow "4". The node carries the chapter's name
  // because SetData gave it that.
  GlobalVariables::prevMapToShow = GlobalVariables::mapToShow;
  GlobalVariables::mapToShow = node()->name();
  GlobalVariables::isNextScene = platform::SceneManager::ActiveSceneName() == "EndMenu" ? kMainMenuOnMap : kOpenMap;
  HiddenGameRequests::SetUpTransitionScreen();
  // The cover's closing animation ends in the screen change of the code above.
  if (auto* cover = TemplateStory::ScreenComponent<platform::Animator>(*this, kCover))
    cover->SetBool("IsOpen", false);
  else
    Log::Error("ScrolItemChapter: no transition cover at " + std::string(kCover));
}

void ScrolItemChapter::OfferRewardedVideo() {
  if (std::optional<int> number = Number(data->name)) {
    // Stored one below the chapter's number, so chapter "4" saves 3. It is saved before ShowAd is
    // called, so the value is already in the prefs when the video is requested.
    platform::PlayerPrefs::SetInt("ChapterReward", *number - 1);
    platform::PlayerPrefs::Save();
  } else {
    Log::Error("ScrolItemChapter: chapter name \"" + data->name + "\" is not a number");
  }
  if (ParvaneCMS* cms = ParvaneCMS::Instance()) {
    cms->FlurryEvent("GetReward" + data->name);
    cms->ShowAd("Reward");
  } else {
    Log::Error("ScrolItemChapter: no ParvaneCMS for the rewarded video");
  }
}

void ScrolItemChapter::TryUnlock() {
  const ChapterListSettings& settings = ScrollManager::SettingsFor(*node());
  // An empty setting turns this off; without the emptiness test, a player with an empty name would
  // match it.
  if (!settings.nameToUnlockChapters.empty() && GlobalVariables::strMyName == settings.nameToUnlockChapters) {
    if (GlobalVariables::storyBook) GlobalVariables::storyBook->SetChaoterUnlock(*data);
    OnStatusChange();
    return;
  }
  // Only these two screens show the request to finish earlier chapters; on any other the tap ends
  // here.
  const std::string screen = platform::SceneManager::ActiveSceneName();
  if (screen == "MainMenu" || screen == "EndMenu") GlobalVariables::ShowFinishPrevious();
}

void ScrolItemChapter::OpenPromotion() {
  const ChapterListSettings& settings = ScrollManager::SettingsFor(*node());
  // Both choices are members of settings, so the reference stays valid without a copy. The link is
  // opened even when there is no ParvaneCMS to take the event.
  const std::string& event =
      data->name == settings.promotionKey ? settings.promotionEventForKey : settings.promotionEventOther;
  if (ParvaneCMS* cms = ParvaneCMS::Instance()) cms->FlurryEvent(event);
  platform::HostActivity::OpenUrl(data->linkgp);
}

namespace {
// Runs during static initialization. The type name is the part after the dot in
// ScrollManager::kCardType, and OnLanguageChange and RefreshUnlockItemData are the messages Scroll
// sends, so these strings must change together with theirs.
const bool registered =
    platform::RegisterType<ScrolItemChapter>("ScrolItemChapter", [](platform::TypeBuilder<ScrolItemChapter>& t) {
      t.Field("refreshrate", &ScrolItemChapter::refreshrate);
      t.Method("OnStatusChange", &ScrolItemChapter::OnStatusChange);
      t.Method("OnClick", &ScrolItemChapter::OnClick);
      t.Method("OnLanguageChange", &ScrolItemChapter::OnLanguageChange);
      t.Method("RefreshUnlockItemData", &ScrolItemChapter::RefreshUnlockItemData);
    });
}  // namespace
