/*
 * Controls what a screen shows when it is created and how the player leaves it. Awake either
 * redirects to the main menu or prepares the screen, and Start opens the cover. Most button
 * methods prepare shared state in GlobalVariables and call CloseCover with a code; DoTransition
 * then loads a screen, or changes the present one and opens the cover again. Shared state must be
 * written before CloseCover, because that call may run DoTransition before it returns.
 */
#include "shell/scena_controler.h"

#include <charconv>

#include "bridge/parvane_cms.h"
#include "hidden/gameplay_hand_back.h"
#include "locale_sound/language_manager.h"
#include "locale_sound/sound_manager.h"
#include "platform/anim/animator.h"
#include "platform/core/log.h"
#include "platform/core/node.h"
#include "platform/core/play_events.h"
#include "platform/core/registry.h"
#include "platform/core/scene.h"
#include "platform/io/prefs.h"
#include "platform/io/resources.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "player/screen_nodes.h"
#include "player/story_manager.h"
#include "player/text_box.h"
#include "shell/escape_button.h"
#include "shell/map_hidden_game_requests.h"
#include "shell/map_manager.h"
#include "shell/menu_manager.h"
#include "shell/scrol_item_chapter.h"
#include "shell/scroll_manager.h"
#include "story/general_global_variables.h"
#include "story/global_variables.h"
#include "story/scene_screen.h"

using platform::Animator;
using platform::Log;
using platform::Node;
using TemplateStory::GlobalVariables;
using ChapterStatus = TemplateStory::GlobalEnum::ChapterStatus;

namespace {
constexpr const char* kCover = "Panel/TransitionCover";
constexpr const char* kMainMenu = "MainMenu";
constexpr const char* kSecondBackgroundNode = "CanvasBack/Panel/Background/SecondBackground";
constexpr int kStarsThatKeepTheMap = 19;

// Tested before loading, so that a missing screen becomes a hand-over instead of a failed load.
bool ScreenFileExists(const std::string& screen) {
  return platform::Resources::Find("Screens/" + screen, {".xml"}).has_value();
}
}  // namespace

// ---- Finding the screen's parts.

std::string ScenaControler::ScreenName() const { return node()->scene() ? node()->scene()->name() : ""; }

// An assigned blackCover wins over the search by path. Null means there is no cover or it has no
// animator, and CloseCover then goes on without an animation.
Animator* ScenaControler::CoverAnimator() const {
  Node* cover = blackCover ? blackCover.get() : node()->Find(kCover);
  return cover ? cover->GetComponent<Animator>() : nullptr;
}

Animator* ScenaControler::CanvasAnimator(const char* path) const {
  Node* n = node()->Find(path);
  return n ? n->GetComponent<Animator>() : nullptr;
}

// The whole text must be digits, with an optional minus sign: "12" gives 12, while "12a", " 12",
// "+12", an empty text and a number too large for int give -1.
int ScenaControler::ChapterNumber(const std::string& text) {
  int value = 0;
  const char* end = text.data() + text.size();
  auto [at, error] = std::from_chars(text.data(), end, value);
  return error == std::errc() && at == end && !text.empty() ? value : -1;
}

void ScenaControler::Handover(const std::string& screen) {
  Log::Info("Hand-over: the screen \"" + screen + "\" would open now");
  platform::PlayEvents::Emit("handover", {{"screen", screen}});
}

// ---- Screen creation and start.

void ScenaControler::Awake() {
  if (!_menuManager) _menuManager = node()->GetComponent<MenuManager>();
  const std::string screen = ScreenName();
  // (The screen manager lets go of the previous screen's resources after every change.)
  if (!GlobalVariables::isFirstSceneLoaded && screen != kMainMenu) {
    // The app always starts through the main menu.
    redirected_ = true;
    // isFirstSceneLoaded stays false here; the main menu's own Awake sets it. The early return
    // also keeps this screen from touching the banner, and redirected_ makes Start do nothing.
    platform::SceneManager::LoadScene(kMainMenu);
    return;
  }
  if (screen != kMainMenu) {
    // The level screen names its cover (outside "Canvas").
    if (!blackCover) blackCover = node()->Find(kCover);
    if (Node* card = node()->Find("MainMenu/ButtonEmptyEnd")) endMenuChapter_ = card->GetComponent<ScrolItemChapter>();
    if (screen == "scene_0" || screen == "scene_5") {
      // Only a stored 1 counts as dismissed; a missing key or another value shows the second
      // background.
      const bool dismissed = platform::PlayerPrefs::HasKey("SecondBackground") &&
                             platform::PlayerPrefs::GetInt("SecondBackground") == 1;
      if (Node* second = TemplateStory::ScreenNode(*this, kSecondBackgroundNode); second && !dismissed)
        second->SetActive(true);
    }
  } else if (GlobalVariables::ShowStartLanguage()) {
    // While the language is being chosen, the play button is dimmed to an alpha of 0.1, through
    // its CanvasGroup if it has one and otherwise through its image colour, and the advert holder
    // is hidden.
    if (_menuManager) _menuManager->PlayOpenAnimation(CanvasAnimator("StartLanguage"));
    if (Node* play = node()->Find("MainMenu/BgIntroHolder/Logo/PlayBtn")) {
      if (auto* group = play->GetComponent<platform::CanvasGroup>())
        group->alpha = 0.1f;
      else if (auto* image = play->GetComponent<platform::Image>())
        image->color.a = 0.1f;
    }
    if (Node* ads = node()->Find("MainMenu/NativeAdsHolder")) ads->SetActive(false);
  }
  GlobalVariables::isFirstSceneLoaded = true;
  OnSceneLoaded(screen);
}

// Runs after Awake, so endMenuChapter_ is already looked up when ShowEndMenuChapter needs it.
void ScenaControler::Start() {
  if (redirected_) return;
  const std::string screen = ScreenName();
  if (screen == kMainMenu) return;
  OpenCover();
  if (screen == "EndMenu") ShowEndMenuChapter();
  // An interstitial advert opens every scene of a chapter but its first.
  auto& book = GlobalVariables::storyBook;
  // Null without a book or once the story has run out; no advert is asked for then.
  TemplateStory::StoryScene* scene = book ? book->GetCurrentScene() : nullptr;
  if (scene != nullptr && !scene->isFirst && screen != "EditorCharacter" && screen != "Level") {
    if (ParvaneCMS* cms = ParvaneCMS::Instance())
      cms->ShowAd("Click");
    else
      Log::Warning("ScenaControler: no ParvaneCMS for the interstitial advert");
  }
}

// Lets SetScrollChapters fill the list again after the controller is next enabled.
void ScenaControler::OnDisable() { refreshedChapterScroll = false; }

void ScenaControler::ShowEndMenuChapter() {
  auto& book = GlobalVariables::storyBook;
  if (!book) return;
  // The chapter's end moved the cursor on without saving it; the main menu
  // this screen leads to reads the progress anew, so it is saved here.
  GlobalVariables::SaveCurrentProgress();
  // A zero-based index that may equal the size: with 5 chapters, 4 is the last card and 5 means
  // the story is over. The return on "over" must stay ahead of the listChapter access below.
  const int i = book->GetCurrentNumOfChapter();
  // Past the last chapter there is no card to show: the story is over.
  const bool over = i >= static_cast<int>(book->listChapter.size());
  if (endMenuChapter_) endMenuChapter_->node()->SetActive(!over);
  if (Node* end = node()->Find("MainMenu/TheEnd")) {
    end->SetActive(over);
    if (auto* text = end->GetComponent<platform::Text>()) text->text = TemplateStory::LanguageManager::texts.end;
  }
  if (over) return;
  const auto& chapter = book->listChapter[static_cast<size_t>(i)];
  // The status is changed before SetData, so the card is filled from a chapter that is already
  // unlocked.
  if (chapter->ReturnNumberOfStarsForUnlock() >= TemplateStory::StoryBook::kStarsToUnlock)
    book->SetChapterStatus(i, ChapterStatus::Unlock);
  if (endMenuChapter_) endMenuChapter_->SetData(chapter);
}

void ScenaControler::OnSceneLoaded(const std::string& screen) {
  ParvaneCMS* cms = ParvaneCMS::Instance();
  if (cms == nullptr) return;
  if (screen == kMainMenu)
    cms->ShowBanner("banner");
  else
    cms->HideBanner();
}

// ---- The cover.

void ScenaControler::OpenCover() {
  if (Animator* cover = CoverAnimator()) cover->SetBool("IsOpen", true);
}

// The code is stored first, because the closing animation's end acts on it later. A screen without
// a cover goes straight to DoTransition, so a missing node never blocks the way on.
void ScenaControler::CloseCover(int code) {
  GlobalVariables::isNextScene = code;
  Animator* cover = CoverAnimator();
  if (cover == nullptr) {
    Log::Warning("ScenaControler: the screen \"" + ScreenName() + "\" has no " + kCover);
    DoTransition(code);
    return;
  }
  // Still covering from the screen's start: no closing will end in the event.
  if (cover->GetCurrentAnimatorStateInfo(0).IsName("Closed") && !cover->IsInTransition(0)) {
    // The test needs both parts: a cover in "Closed" that is in transition is already on its way
    // out of that state, so it takes the normal closing below.
    cover->SetBool("IsOpen", false);
    DoTransition(code);
    return;
  }
  if (_menuManager)
    _menuManager->PlayStopSingleAnimaton(cover);
  else
    cover->SetBool("IsOpen", false);
}

void ScenaControler::DoTransition(int code) {
  // Cleared for every code, so that only kMainMenuOnMap leaves it true and an older request cannot
  // open the map.
  GeneralGlobalVariables::showMapAfterTransition = false;
  switch (code) {
    case kLoadCurrentScene: LoadCurrentScene(); return;
    case kEndMenu: LoadFixedScreen("EndMenu"); return;
    case kChapterStory: {
      // Chapter names count from 1 and SetChapterStory from 0: the chapter "3" is passed as 2. No
      // selection, or a name that is not a number, gives -1 and leaves the story position alone.
      const int chapter = GlobalVariables::selectedChapter ? ChapterNumber(GlobalVariables::selectedChapter->name) : -1;
      if (chapter >= 1)
        GlobalVariables::SetChapterStory(chapter - 1);
      else
        Log::Error("ScenaControler: no chapter was selected; the story goes on where it is");
      // Away from the main menu this enters CloseCover again with kLoadCurrentScene; a cover
      // resting in "Closed" then lets that code act at once.
      GoToNextScene();
      return;
    }
    case kLevel:
      // Without a level screen the story goes on past the level, without a star.
      if (!LoadFixedScreen("Level")) {
        // WithoutPlaying supplies the code to go on with, which is stored and acted on in a nested
        // call. It must not be kLevel, or the missing level would be asked for again without end.
        GlobalVariables::isNextScene = Hidden::HandBack::WithoutPlaying();
        DoTransition(GlobalVariables::isNextScene);
      }
      return;
    case kOpenMap: OpenMapOfSelectedChapter(); return;
    case kReturnToChapters: ReturnToChapterList(); return;
    case kNextScene:
      // The result is dropped; the call is made for its effect on the book, whose current scene
      // LoadCurrentScene then reads.
      if (GlobalVariables::storyBook) GlobalVariables::storyBook->GetNextScene();
      LoadCurrentScene();
      return;
    case kMainMenuOnMap:
      GeneralGlobalVariables::showMapAfterTransition = true;
      LoadFixedScreen(kMainMenu);
      return;
    case kSecondBackground: DropSecondBackground(); return;
    case kEditorCharacter:
      // Without an editor the story goes on: the line that sent the player
      // there runs again and continues.
      if (!LoadFixedScreen("EditorCharacter")) LoadCurrentScene();
      return;
    default: LoadFixedScreen(kMainMenu); return;
  }
}

// Opens the scene the book now points to. A missing book is handled like a finished story, and the
// main menu is not loaded over itself.
void ScenaControler::LoadCurrentScene() {
  auto& book = GlobalVariables::storyBook;
  TemplateStory::StoryScene* scene = book ? book->GetCurrentScene() : nullptr;
  if (scene == nullptr) {
    // The story is over: the main menu (again only when elsewhere).
    Log::Info("ScenaControler: there is no scene to open");
    if (ScreenName() != kMainMenu) LoadFixedScreen(kMainMenu);
    return;
  }
  TemplateStory::SceneScreen::Open(*scene);
}

// False means nothing was loaded and the present screen stays. The level and editor codes use that
// to go on with the story.
bool ScenaControler::LoadFixedScreen(const std::string& screen) {
  if (!ScreenFileExists(screen)) {
    Handover(screen);
    return false;
  }
  platform::SceneManager::LoadScene(screen);
  return true;
}

// No screen is loaded here: the panels change behind the closed cover, so this method must open it
// itself. After a real load, the new screen's Start does that.
void ScenaControler::OpenMapOfSelectedChapter() {
  if (_menuManager) {
    _menuManager->PlayOpenAnimation(CanvasAnimator("Chapters"));
    _menuManager->PlayOpenAnimation(CanvasAnimator("Maps"));
  }
  EscapeButton::SetScreenState(*this, "map");
  // Both values are stored as text, so one that is not a number reaches the map as -1.
  SetUpMapAnimations(ChapterNumber(GlobalVariables::prevMapToShow), ChapterNumber(GlobalVariables::mapToShow));
  HiddenGameRequests::SetUpTransitionScreen();
  OpenCover();
}

void ScenaControler::ReturnToChapterList() {
  if (_menuManager) _menuManager->PlayOpenAnimation(CanvasAnimator("Maps"));
  EscapeButton::SetScreenState(*this, "chapters");
  TemplateStory::SoundManager::PlayClickInterface();
  if (_menuManager) {
    _menuManager->PlayOpenAnimation(CanvasAnimator("Chapters"));
    _menuManager->DisableAllMaps();
  }
  // Comes after the "Chapters" panel is told to open, since SetScrollChapters leaves a hidden list
  // unfilled.
  SetScrollChapters();
  OpenCover();
}

// Stays on the same screen: the background goes and the text box moves on while covered, then the
// cover opens on the result.
void ScenaControler::DropSecondBackground() {
  if (Node* second = TemplateStory::ScreenNode(*this, kSecondBackgroundNode)) second->SetActive(false);
  auto* story = TemplateStory::ScreenComponent<TemplateStory::StoryManager>(*this, "Aplikacija");
  if (story && story->_textBox) story->_textBox->Next();
  OpenCover();
}

// ---- The map and the chapter list.

void ScenaControler::SetUpMapAnimations(int startId, int endId) {
  Node* holder = node()->Find("Maps/MapBg/MapsTwoPartHolder");
  auto* map = holder ? holder->GetComponent<MapManager>() : nullptr;
  if (map == nullptr) {
    Log::Error("ScenaControler: no MapManager on Canvas/Maps/MapBg/MapsTwoPartHolder");
    return;
  }
  map->SetUpMapAnimations(startId, endId);
}

// The flag is set only after OpenScroll. A list that is missing or hidden leaves it false, so a
// later call tries again.
void ScenaControler::SetScrollChapters() {
  if (refreshedChapterScroll) return;
  if (!scrollManager)
    if (Node* list = node()->Find("Chapters/Holder_ChaptersNew/ChapterScroll"))
      scrollManager = list->GetComponent<ScrollManager>();
  if (!scrollManager) {
    Log::Error("Ne mogu da pronadjem objekat Chapters/ChapterScroll/Scroll");
    return;
  }
  // A hidden list is filled when its panel opens (the panel's button asks again).
  if (!scrollManager->node()->activeInHierarchy()) return;
  scrollManager->OpenScroll("Chapter");
  refreshedChapterScroll = true;
}

void ScenaControler::RefreshChapterInterface() {
  if (ScreenName() == kMainMenu) {
    SetScrollChapters();
    return;
  }
  if (endMenuChapter_) endMenuChapter_->OnStatusChange();
}

// ---- The operations the screens' buttons call.

void ScenaControler::GoToNextScene() {
  if (ScreenName() == kMainMenu) {
    GoToNextSceneAfterAnima();
    return;
  }
  CloseCover(kLoadCurrentScene);
}

// Skips the cover and does not touch isNextScene, as do the other AfterAnim methods.
void ScenaControler::GoToNextSceneAfterAnima() { LoadCurrentScene(); }

void ScenaControler::ShowNextScene() {
  HiddenGameRequests::SetUpTransitionScreen();
  CloseCover(kChapterStory);
}

// With chapter "4" current and locked, 19 stars or fewer give 3, while 20 give 4. A chapter that
// is not locked keeps its own number whatever its stars.
int ScenaControler::HomeMap() {
  auto& book = GlobalVariables::storyBook;
  if (!book) return 0;
  if (book->GetCurrentScene() == nullptr) return static_cast<int>(book->listChapter.size()) - 1;
  TemplateStory::StoryChapter* chapter = book->GetCurrentChapter();
  int m = chapter ? ChapterNumber(chapter->name) : 0;
  if (chapter && chapter->state == ChapterStatus::Lock &&
      chapter->ReturnNumberOfStarsForUnlock() <= kStarsThatKeepTheMap)
    m -= 1;
  return m;
}

void ScenaControler::GoToHome() {
  const int m = HomeMap();
  platform::PlayerPrefs::SetInt("Transition", 0);
  platform::PlayerPrefs::Save();
  GeneralGlobalVariables::idOfStorryScene = "0";
  // Set before CloseCover, since the main menu may be loaded from inside that call.
  GlobalVariables::mapToShow = std::to_string(m);
  HiddenGameRequests::SetUpTransitionScreen();
  CloseCover(kMainMenuOnMap);
  GlobalVariables::SaveCurrentProgress();
}

void ScenaControler::GoToHomeAfterAnim() { LoadFixedScreen(kMainMenu); }

void ScenaControler::GoToEditorCharacter() {
  // Saved before the cover closes, so the progress is stored even when the editor is loaded at
  // once.
  GlobalVariables::SaveCurrentProgress();
  CloseCover(kEditorCharacter);
}

void ScenaControler::GoToEditorCharacterAfterAnim() { LoadFixedScreen("EditorCharacter"); }

void ScenaControler::GoToEndMenu() { CloseCover(kEndMenu); }

void ScenaControler::GoToEndMenuAfterAnim() { LoadFixedScreen("EndMenu"); }

void ScenaControler::ShowInsertName() {
  if (_menuManager) _menuManager->PlayOpenAnimation(CanvasAnimator("InsertName"));
  EscapeButton::SetScreenState(*this, "name");
}

namespace {
// These strings are the names the methods are called by, so they must stay as they are, odd
// spellings included. CloseCover and DoTransition are not registered here; the transition codes
// are left to C++ callers.
const bool registered =
    platform::RegisterType<ScenaControler>("ScenaControler", [](platform::TypeBuilder<ScenaControler>& t) {
      t.Field("_menuManager", &ScenaControler::_menuManager);
      t.Field("blackCover", &ScenaControler::blackCover);
      t.Method("GoToNextScene", &ScenaControler::GoToNextScene);
      t.Method("GoToNextSceneAfterAnima", &ScenaControler::GoToNextSceneAfterAnima);
      t.Method("ShowNextScene", &ScenaControler::ShowNextScene);
      t.Method("GoToHome", &ScenaControler::GoToHome);
      t.Method("GoToHomeAfterAnim", &ScenaControler::GoToHomeAfterAnim);
      t.Method("GoToEditorCharacter", &ScenaControler::GoToEditorCharacter);
      t.Method("GoToEditorCharacterAfterAnim", &ScenaControler::GoToEditorCharacterAfterAnim);
      t.Method("GoToEndMenu", &ScenaControler::GoToEndMenu);
      t.Method("GoToEndMenuAfterAnim", &ScenaControler::GoToEndMenuAfterAnim);
      t.Method("ShowInsertName", &ScenaControler::ShowInsertName);
      t.Method("SetScrollChapters", &ScenaControler::SetScrollChapters);
      t.Method("RefreshChapterInterface", &ScenaControler::RefreshChapterInterface);
    });
}  // namespace
