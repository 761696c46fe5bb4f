/*
 * Stores the result of a won hidden-object level and picks the transition code for the screen that
 * follows. The playOnlyHidden flag, set by the map's buttons, decides between two paths: a replay
 * returns to the map and may unlock a chapter, while a story win moves the cursor on. Both paths
 * raise the scene's star count by one and look up the played level through idOfHiddenScene, so
 * that id and the flag must be set before the call.
 */
#include "shell/level_handover.h"

#include <string>

#include "platform/core/log.h"
#include "platform/io/prefs.h"
#include "shell/scena_controler.h"
#include "story/general_global_variables.h"
#include "story/global_variables.h"

using platform::Log;
using platform::PlayerPrefs;
using TemplateStory::GlobalVariables;

namespace LevelHandover {

namespace {

constexpr int kMostStars = 5;

// Computes the new count without storing it: no entry gives 1, 4 gives 5, and 5 stays 5.
int StarsAfterAWin(const std::string& sceneId) {
  const std::string key = "FinishedHidden_" + sceneId;
  const int old = PlayerPrefs::HasKey(key) ? PlayerPrefs::GetInt(key) : 0;
  return old < kMostStars ? old + 1 : old;
}

const TemplateStory::HiddenScene* PlayedScene() {
  const auto found = GlobalVariables::dicOfHiddenScenes.find(GlobalVariables::idOfHiddenScene);
  return found == GlobalVariables::dicOfHiddenScenes.end() ? nullptr : &found->second;
}

// The level's home button after a replay from the map.
int BackToTheMap() {
  const TemplateStory::HiddenScene* hidden = PlayedScene();
  const int chapter = hidden ? hidden->idOfChapter : 0;
  const std::string& sceneId = GeneralGlobalVariables::idOfStorryScene;
  PlayerPrefs::SetInt("FinishedHidden_" + sceneId, StarsAfterAWin(sceneId));
  PlayerPrefs::Save();
  auto& book = GlobalVariables::storyBook;
  // Picks the chapter whose stars count and the one they may unlock, as indexes: chapter 3 gives 2
  // and 3. Chapter 0, also used for an unknown level, gives 0 and 1. The range test below skips
  // the unlock after the last chapter.
  const int before = chapter - 1 < 0 ? 0 : chapter - 1;
  const int next = chapter - 1 < 0 ? 1 : chapter;
  if (book && before < static_cast<int>(book->listChapter.size()) && next < static_cast<int>(book->listChapter.size())) {
    const bool enoughStars = book->listChapter[static_cast<size_t>(before)]->ReturnNumberOfStarsForUnlock() >=
                             TemplateStory::StoryBook::kStarsToUnlock;
    const bool locked = book->listChapter[static_cast<size_t>(next)]->state == TemplateStory::GlobalEnum::ChapterStatus::Lock;
    if (enoughStars && locked) GlobalVariables::SetChapterStatus(next, TemplateStory::GlobalEnum::ChapterStatus::Unlock);
  }
  GlobalVariables::mapToShow = std::to_string(chapter);
  return ScenaControler::kMainMenuOnMap;
}

// The level's continue button in the story.
int OnWithTheStory() {
  // The caller has already checked that the book exists.
  TemplateStory::StoryBook& book = *GlobalVariables::storyBook;
  TemplateStory::StoryScene* scene = book.GetCurrentScene();
  // The key is taken before GetNextLine moves the cursor, so the stars go to the scene that was
  // played.
  const std::string key = scene ? scene->SceneId() : "";
  const int stars = StarsAfterAWin(key);
  PlayerPrefs::SetInt("FinishedHidden_" + key, stars);
  PlayerPrefs::SetInt("ShowMiniGame_" + key, 0);
  Log::Info("NUM OF STARS  " + std::to_string(stars));
  PlayerPrefs::Save();
  book.GetNextLine();
  GlobalVariables::SaveCurrentProgress();

  const TemplateStory::HiddenScene* hidden = PlayedScene();
  if (hidden == nullptr || !hidden->finishScene) return ScenaControler::kLoadCurrentScene;
  if (scene != nullptr && scene->isLast) {
    // The cursor was saved above, but this moves it again, so it is saved a second time.
    book.GetNextChapter();
    GlobalVariables::SaveCurrentProgress();
    return ScenaControler::kEndMenu;
  }
  if (hidden->id == 2) {
    PlayerPrefs::SetInt("SecondBackground", 0);
    PlayerPrefs::SetInt("Transition", 1);
  } else if (hidden->id == 5) {
    PlayerPrefs::SetInt("Transition", 0);
  }
  PlayerPrefs::Save();
  return ScenaControler::kNextScene;
}

}  // namespace

int FinishWithOneStar() {
  if (GeneralGlobalVariables::playOnlyHidden) return BackToTheMap();
  if (!GlobalVariables::storyBook) {
    Log::Error("The level has no story to go back to");
    return ScenaControler::kMainMenuOnMap;
  }
  return OnWithTheStory();
}

}  // namespace LevelHandover
