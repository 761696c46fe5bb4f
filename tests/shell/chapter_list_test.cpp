// The chapter list: the shipped list prefab on a small screen, over a book
// made in the test, with an in-memory store and a recording host.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/anim/animator.h"
#include "platform/core/log.h"
#include "platform/core/play_events.h"
#include "platform/core/process_state.h"
#include "platform/core/runtime.h"
#include "platform/core/scene.h"
#include "platform/io/arabic_shaper.h"
#include "platform/io/host_activity.h"
#include "platform/io/prefs.h"
#include "platform/io/resources.h"
#include "platform/io/screen_loader.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "shell/map_hidden_game_requests.h"
#include "shell/scrol_item_chapter.h"
#include "shell/scroll.h"
#include "shell/scroll_manager.h"
#include "story/general_global_variables.h"
#include "story/global_variables.h"

namespace {

using platform::Node;
using platform::PlayerPrefs;
using TemplateStory::ChapterStatus;
using TemplateStory::GlobalVariables;
using TemplateStory::StoryChapter;

// Builds a small book in memory, opens the chapter list over it and checks what the cards show,
// where the list scrolls and what a tap does. MakeBook fills the global book, Open loads the
// screen, steps once and has the ScrollManager build one card per chapter; tests then find cards
// by chapter name, press them and read the outcome from globals, prefs, the recording host,
// counters and play events. The book must be made before Open, since the cards are built from it.
// Globals and prefs last through a second Open within a test.
constexpr const char* kList = "Canvas/Chapters/Holder_ChaptersNew/ChapterScroll";

// Holds just what the list touches. The nodes that kList names below `Chapters` come from the
// prefab, and CoverOpen reads the animator on TransitionCover.
const char* const kScreen = R"xml(<screen>
  <node name="EventSystem"><component type="EventSystem"/></node>
  <node name="ParvaneCMS"><component type="ParvaneCMS"/></node>
  <node name="Canvas">
    <component type="Canvas"/>
    <node name="Chapters" stretch="true"><instance prefab="Screens/Prefabs/Shell/ChapterList"/></node>
    <node name="Panel" stretch="true">
      <node name="TransitionCover" stretch="true">
        <component type="CanvasGroup"/>
        <component type="Animator"><field name="controller" value="Animations/TransitionCover"/></component>
        <node name="Picture"/>
      </node>
    </node>
  </node>
</screen>)xml";

// One row of a test book. The name also becomes the card's node name, which is how Card and Tap
// find it.
struct ChapterRow {
  std::string name;
  ChapterStatus state;
  std::vector<std::string> thumbs;  // one scene per thumbnail, ids name + "_" + position
};

class ChapterListTest : public ::testing::Test {
 protected:
  // The reset comes first, so that it cannot undo the store, content root, host, language and
  // hooks set after it. The two hooks stand in for the transition picture and the pop-up and only
  // count their calls.
  ChapterListTest() {
    platform::ResetProcessState();
    PlayerPrefs::UseMemory();
    platform::Resources::SetRoot(STORYHUNT_CONTENT_DIR);
    host = &platform::HostActivity::UseRecorder();
    GeneralGlobalVariables::strMyLanguage = "_usa";
    GlobalVariables::strMyName = "Player";
    HiddenGameRequests::setUpTransitionScreen = [this] { ++transitionPictures; };
    GlobalVariables::showFinishPrevious = [this] { ++finishPreviousPopUps; };
    // Writes each chapter event as one string: a card being shown gives `1:Unlock`, a tapped one
    // gives `tapped 1:Unlock`.
    platform::PlayEvents::SetListener([this](const platform::PlayEvent& e) {
      if (e.kind == "chapter")
        chapterEvents.push_back((e.Field("card") == "tapped" ? "tapped " : "") + e.Field("number") + ":" + e.Field("status"));
    });
  }
  // The listener captures this fixture, so it is removed before the fixture goes away.
  ~ChapterListTest() override {
    platform::PlayEvents::SetListener({});
    platform::HostActivity::Use(nullptr);
    platform::ResetProcessState();
  }

  static void MakeBook(const std::vector<ChapterRow>& chapters) {
    auto book = std::make_shared<TemplateStory::StoryBook>();
    for (const ChapterRow& row : chapters) {
      auto chapter = std::make_shared<StoryChapter>();
      chapter->name = row.name;
      chapter->state = row.state;
      // Names exist in two languages only; the fallback test relies on `_ko` being absent.
      chapter->dicNameLanguages = {{"_usa", "Chapter " + row.name}, {"_ar", "الفصل " + row.name}};
      chapter->linkgp = "https://example.org/promo/" + row.name;
      for (size_t i = 0; i < row.thumbs.size(); ++i) {
        TemplateStory::StoryScene scene;
        // Chapter `1` at position 0 gives `scene_1_0`, whose ending is the id in the
        // `FinishedHidden_1_0` pref that the tests use to hand out stars.
        scene.nameScene = "scene_" + row.name + "_" + std::to_string(i);
        scene.thumbName = row.thumbs[i];
        chapter->listStoryScene.push_back(std::move(scene));
      }
      book->listChapter.push_back(chapter);
    }
    book->numberOfStoryChapter = static_cast<int32_t>(chapters.size());
    GlobalVariables::storyBook = book;
  }

  // The same screen can be loaded under another name, which is how tests pose as the end menu or a
  // story scene. A failed ASSERT here leaves only this method, not the calling test.
  void Open(const std::string& screenName = "MainMenu") {
    std::string error;
    ASSERT_TRUE(loader.LoadFromString(kScreen, error, screenName)) << error;
    runtime.Step();
    ASSERT_NE(Manager(), nullptr);
    Manager()->OpenScroll("Chapter");
  }

  // Returns null when the list is missing, so that Open can assert on it; List and Tap have no
  // such check and need an opened screen.
  static ScrollManager* Manager() {
    Node* list = platform::SceneManager::Find(kList);
    return list ? list->GetComponent<ScrollManager>() : nullptr;
  }
  static Scroll* List() { return platform::SceneManager::Find(kList)->GetComponent<Scroll>(); }
  static Node* Card(const std::string& name) { return platform::SceneManager::Find(std::string(kList) + "/" + name); }
  // Looks at the node's own active flag, so a hidden parent does not count, and a path that is not
  // there reads as not shown.
  static bool Shown(Node* card, const std::string& path) {
    Node* n = card->Find(path);
    return n != nullptr && n->activeSelf();
  }
  static std::string CardText(Node* card, const std::string& panel) {
    return card->Find(panel + "/Panel/Holder/Text")->GetComponent<platform::Text>()->text;
  }
  static std::string Picture(Node* card) {
    // The first two letters of this node name are Cyrillic and the last two Latin. The escapes
    // make that visible; a name typed wholly in Latin letters looks the same but would not be
    // found.
    auto* image = card->Find("LocationImage/\u041C\u0430sk/Image")->GetComponent<platform::Image>();
    return image->sprite ? image->sprite->name : "";
  }
  static void Tap(const std::string& card) { Card(card)->GetComponent<platform::Button>()->Press(); }
  static bool CoverOpen() {
    return platform::SceneManager::Find("Canvas/Panel/TransitionCover")->GetComponent<platform::Animator>()->GetBool("IsOpen");
  }
  std::vector<std::string> HostCalls() const {
    std::vector<std::string> out;
    for (const auto& c : host->calls) {
      // An argument that is not a string is written as empty parentheses.
      const auto* text = std::get_if<std::string>(&c.arg);
      out.push_back(c.method + "(" + (text ? *text : "") + ")");
    }
    return out;
  }

  platform::Runtime runtime;
  platform::ScreenLoader loader;
  platform::RecordingHost* host = nullptr;
  int transitionPictures = 0;
  int finishPreviousPopUps = 0;
  std::vector<std::string> chapterEvents;
};

// One chapter of each status, the cursor in the first at its second scene.
const std::vector<ChapterRow> kEveryStatus = {
    {"1", ChapterStatus::Unlock, {"thumb_harbour_dusk", "thumb_museum_evening", "thumb_museum_night"}},
    {"2", ChapterStatus::FreeToUnlock, {"thumb_bakery_dawn", "thumb_library_day"}},
    {"5", ChapterStatus::Lock, {"thumb_lighthouse_storm"}},
    {"4", ChapterStatus::End, {"thumb_to_be_continued"}},
    {"3", ChapterStatus::Promotion, {"thumb_lamp_room"}},
};

TEST_F(ChapterListTest, EveryCardShowsItsChapterByStatus) {
  MakeBook(kEveryStatus);
  // Position 1 is the second scene, so card `1` must show `thumb_museum_evening` and not its first
  // or last picture.
  GlobalVariables::storyBook->currentScene = 1;
  Open();
  struct Row {
    const char* card;
    const char* panel;
    bool lockOverlay;
    bool tappable;
    const char* picture;
  };
  // End (`4`) and Promotion (`3`) share the Unlocked panel and show a picture named after the
  // chapter instead of a scene's thumbnail. A locked card stays tappable because its tap brings up
  // the pop-up; End is the one status that cannot be tapped.
  const Row rows[] = {
      {"1", "Unlocked", false, true, "thumb_museum_evening"},  // the cursor's scene
      {"2", "FreeToUnlock", false, true, "thumb_library_day"},  // its last scene
      {"5", "Lock", true, true, "thumb_lighthouse_storm"},
      {"4", "Unlocked", false, false, "chapter_4"},
      {"3", "Unlocked", false, true, "chapter_3"},
  };
  for (const Row& row : rows) {
    Node* card = Card(row.card);
    ASSERT_NE(card, nullptr) << row.card;
    for (const char* panel : {"Unlocked", "FreeToUnlock", "Lock"})
      EXPECT_EQ(Shown(card, panel), std::string(panel) == row.panel) << row.card << " " << panel;
    EXPECT_EQ(Shown(card, "LocationImage/Locked"), row.lockOverlay) << row.card;
    EXPECT_EQ(card->GetComponent<platform::Button>()->interactable, row.tappable) << row.card;
    EXPECT_EQ(CardText(card, row.panel), std::string("Chapter ") + row.card);
    EXPECT_EQ(Picture(card), row.picture) << row.card;
  }
  // Cards follow the book's order, after the hidden template.
  Node* list = platform::SceneManager::Find(kList);
  // Five cards plus the template make six children, so child 3 is the third chapter of the book,
  // named `5`.
  ASSERT_EQ(list->childCount(), 6);
  EXPECT_FALSE(list->child(0)->activeSelf());
  EXPECT_EQ(list->child(3)->name(), "5");
  EXPECT_EQ(chapterEvents, (std::vector<std::string>{"1:Unlock", "2:FreeToUnlock", "5:Lock", "4:End", "3:Promotion"}));
}

TEST_F(ChapterListTest, NamesAreInThePlayersLanguageAndShapedRightToLeft) {
  MakeBook(kEveryStatus);
  GeneralGlobalVariables::strMyLanguage = "_ar";
  Open();
  const std::string shaped = platform::ArabicShaper::Shape("الفصل 5");
  // The name is written into all three panels, also the two that a locked card keeps hidden.
  for (const char* panel : {"Unlocked", "FreeToUnlock", "Lock"}) EXPECT_EQ(CardText(Card("5"), panel), shaped);

  // A name of two lines is broken in reading order, then each line shaped:
  // the first words stay on the top line.
  auto* card = Card("2")->GetComponent<ScrolItemChapter>();
  card->data->dicNameLanguages["_ar"] = "أربعة أيام على ليلة الفانوس في الميناء";
  // Changing the chapter's data does not redraw the card by itself in this test, so the redraw is
  // asked for by hand.
  card->OnStatusChange();
  const std::string text = CardText(Card("2"), "FreeToUnlock");
  const size_t lineBreak = text.find('\n');
  ASSERT_NE(lineBreak, std::string::npos) << text;
  // Arabic letters do not join across a space, so a word shaped alone can be found inside a shaped
  // line. The first word must stand before the break and the last word must not.
  EXPECT_NE(text.substr(0, lineBreak).find(platform::ArabicShaper::Shape("أربعة")), std::string::npos);
  EXPECT_EQ(text.substr(0, lineBreak).find(platform::ArabicShaper::Shape("الميناء")), std::string::npos);

  // A language the book has no name in falls back to English.
  GeneralGlobalVariables::strMyLanguage = "_ko";
  Card("5")->GetComponent<ScrolItemChapter>()->OnStatusChange();
  EXPECT_EQ(CardText(Card("5"), "Lock"), "Chapter 5");
}

TEST_F(ChapterListTest, TheListScrollsToTheChapterToGoOnWith) {
  using S = ChapterStatus;
  struct Case {
    std::vector<S> states;
    std::string target;
    float x;  // the list's left edge: a quarter card before the target's
  };
  const float card = 440;
  // The cases agree on one rule: walking from the start, the target is the first FreeToUnlock, or
  // else the last Unlock before a Lock or End; Promotion is passed over. A target at position 2
  // gives 110 - 880 = -770, while the first card stays at 0 rather than moving to 110.
  const Case cases[] = {
      {{S::Lock, S::Unlock}, "", 0},
      {{S::Unlock, S::End, S::Unlock}, "1", 0},
      {{S::Unlock, S::Unlock, S::Lock, S::Unlock}, "2", card / 4 - card},
      {{S::Unlock, S::Unlock, S::FreeToUnlock, S::Unlock}, "3", card / 4 - 2 * card},
      {{S::FreeToUnlock, S::Unlock, S::Unlock}, "1", 0},
      {{S::Unlock, S::Promotion, S::Unlock, S::End}, "3", card / 4 - 2 * card},
  };
  for (const Case& c : cases) {
    std::vector<ChapterRow> chapters;
    for (size_t i = 0; i < c.states.size(); ++i) chapters.push_back({std::to_string(i + 1), c.states[i], {"thumb_clocktower"}});
    MakeBook(chapters);
    platform::LogCapture log;
    Open();
    EXPECT_EQ(List()->tempNameScrollTo, c.target);
    // The scroll is logged exactly when there is a target, which tells a scroll that ends at 0
    // from no scroll at all.
    EXPECT_EQ(log.HasFragment(platform::LogLevel::Info, "ScrollToPositionY"), !c.target.empty()) << c.target;
    EXPECT_FLOAT_EQ(platform::SceneManager::Find(kList)->rect.anchoredPosition.x, c.x) << c.target;
  }

  // Another child with a width before the cards takes its width off.
  MakeBook({{"1", S::Unlock, {"thumb_clocktower"}}, {"2", S::Unlock, {"thumb_clocktower"}}});
  Open();
  Node* slot = platform::SceneManager::Find(kList)->CreateChild("NativeAd");
  slot->rect.sizeDelta = {200, 100};
  // Index 1 is right after the hidden template and before the first card.
  slot->SetSiblingIndex(1);
  List()->ScrollToPosition();
  // Chapter `2` is the target: 110 - (440 - 200) = -130, where the same list without the slot
  // would stand at -330.
  EXPECT_FLOAT_EQ(platform::SceneManager::Find(kList)->rect.anchoredPosition.x, card / 4 - (card - 200));

  // Chapter names that are not numbers never scroll the list.
  MakeBook({{"Prologue", S::Unlock, {"thumb_clocktower"}}, {"Epilogue", S::Unlock, {"thumb_clocktower"}}});
  platform::LogCapture log;
  Open();
  // The target is still chosen by status; it is the scrolling that needs a number for a name.
  EXPECT_EQ(List()->tempNameScrollTo, "Epilogue");
  EXPECT_FALSE(log.HasFragment(platform::LogLevel::Info, "ScrollToPositionY"));
}

TEST_F(ChapterListTest, APlayableChapterOpensItsMapThroughTheCover) {
  MakeBook(kEveryStatus);
  GlobalVariables::mapToShow = "2";
  Open();
  // Drops the events from building the cards, so that what remains belongs to the tap.
  chapterEvents.clear();
  Tap("1");
  EXPECT_EQ(chapterEvents, std::vector<std::string>{"tapped 1:Unlock"});
  // Compares shared pointers, so the selection must be the book's own chapter object and not an
  // equal copy.
  EXPECT_EQ(GlobalVariables::selectedChapter, GlobalVariables::storyBook->listChapter[0]);
  // The old map value moves here before mapToShow takes the tapped chapter's name; starting from
  // `2` makes the two distinguishable.
  EXPECT_EQ(GlobalVariables::prevMapToShow, "2");
  EXPECT_EQ(GlobalVariables::mapToShow, "1");
  EXPECT_EQ(GlobalVariables::isNextScene, 5);
  EXPECT_EQ(transitionPictures, 1);
  EXPECT_FALSE(CoverOpen());

  // From the end menu the main menu opens on the map instead.
  Open("EndMenu");
  Tap("1");
  // The value was still 5 from the first tap, so 8 shows that this tap set it anew.
  EXPECT_EQ(GlobalVariables::isNextScene, 8);
}

TEST_F(ChapterListTest, TheOtherStatusesAnswerTheirOwnWay) {
  MakeBook(kEveryStatus);
  PlayerPrefs::SetInt("FinishedHidden_1_0", 20);  // the stars that let a chapter open
  Open();

  // Free to unlock: the rewarded video, and which chapter asked for it.
  Tap("2");
  // Stores the chapter's position in the book, not its name: chapter `2` is at position 1. The
  // default of -1 keeps a missing key apart from position 0.
  EXPECT_EQ(PlayerPrefs::GetInt("ChapterReward", -1), 1);
  EXPECT_EQ(HostCalls(), (std::vector<std::string>{"flurryAnalytics(GetReward2)", "startAction(Reward)"}));

  // Promotion: its analytics event, then its store link.
  host->calls.clear();
  Tap("3");
  EXPECT_EQ(HostCalls(), (std::vector<std::string>{"flurryAnalytics(PromotionOtherGame)"}));
  // Links are recorded apart from the host calls, so the list above holds the analytics event
  // alone.
  EXPECT_EQ(host->openedLinks, (std::vector<std::string>{"https://example.org/promo/3"}));

  // The end card cannot be tapped.
  host->calls.clear();
  // The press goes through the Button, whose interactable flag is off for this card, so no tap
  // handler runs.
  Tap("4");
  EXPECT_TRUE(host->calls.empty());
  EXPECT_EQ(GlobalVariables::isNextScene, 0);

  // Locked: the pop-up asking to finish the chapters before.
  Tap("5");
  EXPECT_EQ(finishPreviousPopUps, 1);
  // Card `5` is at position 2, because the book's order is 1, 2, 5, 4, 3.
  EXPECT_EQ(GlobalVariables::storyBook->listChapter[2]->state, ChapterStatus::Lock);

  // The unlock name opens it at once (the stars allow it) and redraws the card.
  GlobalVariables::strMyName = "Zirpadunhowe";
  Tap("5");
  // Still one: the tap that unlocks must not bring up the pop-up as well.
  EXPECT_EQ(finishPreviousPopUps, 1);
  EXPECT_EQ(GlobalVariables::storyBook->listChapter[2]->state, ChapterStatus::Unlock);
  // The key carries the position 2, not the name `5`, so reordering the book would change which
  // chapter a stored status belongs to.
  EXPECT_EQ(PlayerPrefs::GetInt("ChapterStatus_2", -1), static_cast<int>(ChapterStatus::Unlock));
  EXPECT_TRUE(Shown(Card("5"), "Unlocked"));
  EXPECT_FALSE(Shown(Card("5"), "LocationImage/Locked"));
  // Unlocking and opening are separate taps: this one leaves the player on the list.
  EXPECT_EQ(GlobalVariables::isNextScene, 0);
}

TEST_F(ChapterListTest, TheUnlockNameAndPromotionEventsAreSettings) {
  MakeBook(kEveryStatus);
  PlayerPrefs::SetInt("FinishedHidden_1_0", 20);
  Open();
  ScrollManager* settings = Manager();
  // Set after the cards were built, so they have to read the settings at the moment of the tap.
  settings->nameToUnlockChapters = "Tester";
  // Matches the name of the promotion chapter, which turns its event from PromotionOtherGame into
  // PromotionMainGame.
  settings->promotionKey = "3";
  GlobalVariables::strMyName = "Zirpadunhowe";
  Tap("5");
  // The stars are there, so the name is the one thing holding this tap back: the default no longer
  // counts once the setting is changed.
  EXPECT_EQ(GlobalVariables::storyBook->listChapter[2]->state, ChapterStatus::Lock);
  EXPECT_EQ(finishPreviousPopUps, 1);
  GlobalVariables::strMyName = "Tester";
  Tap("5");
  EXPECT_EQ(GlobalVariables::storyBook->listChapter[2]->state, ChapterStatus::Unlock);
  Tap("3");
  // The host's calls were not cleared in this test, so the exact list also shows that neither tap
  // on `5` called the host.
  EXPECT_EQ(HostCalls(), (std::vector<std::string>{"flurryAnalytics(PromotionMainGame)"}));
}

TEST_F(ChapterListTest, ALockedCardAsksNothingOutsideTheMenus) {
  MakeBook(kEveryStatus);
  // The screen's content is the same as in the menu tests; the name alone makes the locked tap
  // silent.
  Open("scene_4");
  Tap("5");
  EXPECT_EQ(finishPreviousPopUps, 0);
  EXPECT_EQ(GlobalVariables::isNextScene, 0);
}

TEST_F(ChapterListTest, OpeningAgainRebuildsTheList) {
  MakeBook(kEveryStatus);
  Open();
  platform::LogCapture log;
  Manager()->OpenScroll("Chapter");
  runtime.Step();
  int destroyed = 0;
  for (const auto& e : log.entries()) destroyed += e.text == "DestroyItem";
  // The capture began after the first build, so these are its five cards; the template is kept,
  // which is why the count below is six again.
  EXPECT_EQ(destroyed, 5);
  EXPECT_EQ(platform::SceneManager::Find(kList)->childCount(), 6);
  EXPECT_TRUE(List()->onClear);
  runtime.Run(2 * 60);
  EXPECT_FALSE(List()->onClear);
  EXPECT_TRUE(log.Has(platform::LogLevel::Info, "ClearFlag"));

  // A delayed open waits timeForScrollRefresh, and a second one replaces the first.
  log.Clear();
  Manager()->OpenScrollAfter("Chapter");
  runtime.Run(12);
  Manager()->OpenScrollAfter("Chapter");
  // This is 38 steps after the first request and 26 after the second. The rebuild comes somewhere
  // in the next 6 steps, so the delay is at most 32, and a first request still pending would have
  // fired before this point.
  runtime.Run(26);
  EXPECT_FALSE(log.Has(platform::LogLevel::Info, "DestroyItem"));
  runtime.Run(6);
  destroyed = 0;
  for (const auto& e : log.entries()) destroyed += e.text == "DestroyItem";
  EXPECT_EQ(destroyed, 5);
  // Long enough for a leftover request to show itself; the count must stay at five.
  runtime.Run(60);
  destroyed = 0;
  for (const auto& e : log.entries()) destroyed += e.text == "DestroyItem";
  EXPECT_EQ(destroyed, 5);

  // Only the chapter category is known.
  Manager()->OpenScroll("Shop");
  EXPECT_TRUE(log.Has(platform::LogLevel::Error, "Pozvana je kategorija sa razlicitim imenom: - Shop"));

  // Chapter pictures by name, for the promotion pop-up.
  ASSERT_NE(Manager()->ReturnSprite("chapter_2"), nullptr);
  EXPECT_EQ(Manager()->ReturnSprite("chapter_2")->name, "chapter_2");
  EXPECT_EQ(Manager()->ReturnSprite("chapter_9"), nullptr);
}

TEST_F(ChapterListTest, ACardSwitchesItsScreenListenersOffAndOn) {
  MakeBook(kEveryStatus);
  Open();
  Node* card = Card("1");
  auto* button = card->GetComponent<platform::Button>();
  // A listener bound on the screen, as a card template may carry: it hides the Unlocked panel.
  platform::ListenerBinding hide;
  hide.target = card->Find("Unlocked");
  hide.type = "Node";
  hide.method = "SetActive";
  hide.hasArgument = true;
  hide.argument = false;
  // The screen's listeners are numbered apart from the card's own tap, so this one is number 0 and
  // switching it off leaves the tap working.
  button->onClick.AddBinding(hide);
  auto* item = card->GetComponent<ScrolItemChapter>();
  item->setOffOnClickAction(0);
  Tap("1");
  EXPECT_TRUE(Shown(card, "Unlocked"));
  EXPECT_EQ(GlobalVariables::isNextScene, 5);  // the card's own tap still runs
  item->setOnOnClickAction(0);
  Tap("1");
  EXPECT_FALSE(Shown(card, "Unlocked"));
  platform::LogCapture log;
  // A number with no listener is reported in the log and does not crash.
  item->setOffOnClickAction(3);
  EXPECT_TRUE(log.Has(platform::LogLevel::Error, "setOffOnClickAction: no listener 3"));
}

TEST_F(ChapterListTest, ACardOnItsOwnShowsOneChapter) {
  // As the end menu shows the chapter that comes next: the card prefab with
  // its card component, outside any list (so with the default settings).
  MakeBook(kEveryStatus);
  PlayerPrefs::SetInt("FinishedHidden_1_0", 20);
  std::string error;
  ASSERT_TRUE(loader.LoadFromString(R"xml(<screen>
    <node name="Canvas"><component type="Canvas"/>
      <node name="MainMenu">
        <instance prefab="Screens/Prefabs/Shell/ChapterCard" name="ButtonEmptyEnd"><component type="ScrolItemChapter"/></instance>
      </node>
    </node>
  </screen>)xml", error, "EndMenu")) << error;
  runtime.Step();
  Node* card = platform::SceneManager::Find("Canvas/MainMenu/ButtonEmptyEnd");
  auto* item = card->GetComponent<ScrolItemChapter>();
  // SetData renames the node after the chapter, so the `ButtonEmptyEnd` path stops matching from
  // here on; the test keeps the pointer it already has.
  item->SetData(GlobalVariables::storyBook->listChapter[2]);
  EXPECT_EQ(card->name(), "5");
  EXPECT_TRUE(Shown(card, "Lock"));
  EXPECT_EQ(Picture(card), "thumb_lighthouse_storm");
  GlobalVariables::strMyName = "Zirpadunhowe";
  card->GetComponent<platform::Button>()->Press();
  // The card redraws itself after the unlock, with no list around to do it.
  EXPECT_TRUE(Shown(card, "Unlocked"));
}

}  // namespace
