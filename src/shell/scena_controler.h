#pragma once
// The screen controller of the story side's screens, on the root "Canvas"
// of the main menu, the story scenes, the avatar editor and the end menu.
// It sets its screen up when the screen is created (the app always starts
// through the main menu; the first start ever opens the language panel),
// shows the banner only on the main menu, and makes every change of screen
// behind the transition cover "Canvas/Panel/TransitionCover": the caller's
// code goes to GlobalVariables::isNextScene, the cover closes, and its
// closing animation ends in DoTransition, which acts on the code.
//
// A fixed screen the package does not have (the level, the editor) is
// handed over: a "handover" play event and a log line. Without a level the
// story goes on past the line that launched it, without a star; without an
// editor it returns to the story.
#include <string>

#include "platform/core/behaviour.h"
#include "platform/core/object.h"

namespace platform {
class Animator;
class Node;
}  // namespace platform

class MenuManager;
class ScrolItemChapter;
class ScrollManager;

class ScenaControler : public platform::Behaviour {
 public:
  // Transition codes.
  static constexpr int kLoadCurrentScene = 1;
  static constexpr int kEndMenu = 2;
  static constexpr int kChapterStory = 3;
  static constexpr int kLevel = 4;
  static constexpr int kOpenMap = 5;
  static constexpr int kReturnToChapters = 6;
  static constexpr int kNextScene = 7;
  static constexpr int kMainMenuOnMap = 8;
  static constexpr int kSecondBackground = 9;
  // Not among the original codes: code 3 (which GoToEditorCharacter was
  // given) loads the story, so the editor has a code of its own.
  static constexpr int kEditorCharacter = 10;

  platform::Ref<MenuManager> _menuManager;
  // The transition cover ("Panel/TransitionCover"), outside the main menu;
  // the level screen sets its own ("CanvasTransition/Panel/TransitionCover").
  platform::Ref<platform::Node> blackCover;
  // The chapter list, "Chapters/Holder_ChaptersNew/ChapterScroll", found on first use.
  platform::Ref<ScrollManager> scrollManager;
  // The chapter list has been filled since this controller was enabled.
  bool refreshedChapterScroll = false;

  // On the main menu: the current scene's screen at once; elsewhere code 1.
  void GoToNextScene();
  void GoToNextSceneAfterAnima();
  // From the map: the selected chapter's story (code 3).
  void ShowNextScene();
  // To the main menu, opening on the map of the chapter the story is in (code 8).
  void GoToHome();
  void GoToHomeAfterAnim();
  // To the avatar editor with the progress saved.
  void GoToEditorCharacter();
  void GoToEditorCharacterAfterAnim();
  void GoToEndMenu();
  void GoToEndMenuAfterAnim();
  // Opens the name entry, the child "InsertName".
  void ShowInsertName();
  // Fills the chapter list, once per enable of this controller; a list
  // that is hidden now is left for when its panel opens.
  void SetScrollChapters();
  // The chapter list again (main menu) or the end menu's chapter entry.
  void RefreshChapterInterface();
  // The banner: shown on "MainMenu", hidden on every other screen.
  void OnSceneLoaded(const std::string& screen);

  // Stores the code and closes the cover; once it has closed, DoTransition
  // runs. A cover that is covering already (or a screen without one) does
  // not wait for an animation: the code is acted on at once.
  void CloseCover(int code);
  // Opens the cover ("IsOpen" on); nothing when the screen has none.
  void OpenCover();
  // What the cover's closing asks for, by transition code (an unknown code
  // loads the main menu).
  void DoTransition(int code);

  // The chapter whose map GoToHome opens: the current chapter's number, or
  // the one before while the current chapter is locked and the one before
  // has 19 stars or fewer; the last chapter's index when there is no
  // current scene. 0 without a book.
  static int HomeMap();
  // A chapter number written as text; -1 when it is not a whole number.
  static int ChapterNumber(const std::string& text);
  // Logs that the named screen would open now and tells the play events.
  static void Handover(const std::string& screen);

  // Animates the map holder from one chapter's framing to another's.
  void SetUpMapAnimations(int startId, int endId);

  void Awake() override;
  void Start() override;
  void OnDisable() override;

 private:
  platform::Animator* CoverAnimator() const;
  platform::Animator* CanvasAnimator(const char* path) const;
  std::string ScreenName() const;
  void LoadCurrentScene();
  // Loads a fixed screen; one the package does not have is handed over.
  // Returns whether it loads.
  bool LoadFixedScreen(const std::string& screen);
  void OpenMapOfSelectedChapter();
  void ReturnToChapterList();
  void DropSecondBackground();
  void ShowEndMenuChapter();
  // Set when this screen was replaced by the main menu as it was created.
  bool redirected_ = false;
  // The end menu's chapter card ("MainMenu/ButtonEmptyEnd" until it takes
  // the chapter's name).
  platform::Ref<ScrolItemChapter> endMenuChapter_;
};
