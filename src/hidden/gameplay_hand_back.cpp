/*
 * Records how a hidden-object level ended and picks the transition code for the next screen.
 * ContinueTheStory moves the story cursor on and saves it, while BackToTheMap leaves the cursor
 * alone and may unlock a chapter. WithoutPlaying chooses between them by playOnlyHidden and passes
 * no stars, which leaves an earlier star count untouched.
 */
#include "hidden/gameplay_hand_back.h"

#include <string>

#include "platform/core/log.h"
#include "platform/io/prefs.h"
#include "shell/scena_controler.h"
#include "story/general_global_variables.h"
#include "story/global_variables.h"

namespace Hidden::HandBack {

using platform::Log;
using platform::PlayerPrefs;
using TemplateStory::GlobalVariables;

namespace {

// Null when the current id is not in the dictionary; both callers carry on without the scene.
const TemplateStory::HiddenScene* PlayedScene() {
  const auto found = GlobalVariables::dicOfHiddenScenes.find(GlobalVariables::idOfHiddenScene);
  return found == GlobalVariables::dicOfHiddenScenes.end() ? nullptr : &found->second;
}

}  // namespace

int BackToTheMap(std::optional<int> stars) {
  const TemplateStory::HiddenScene* hidden = PlayedScene();
  const int chapter = hidden ? hidden->idOfChapter : 0;
  if (stars) {
    PlayerPrefs::SetInt("FinishedHidden_" + GeneralGlobalVariables::idOfStorryScene, *stars);
    PlayerPrefs::Save();
  }
  auto& book = GlobalVariables::storyBook;
  // Chapters count from 1 and the list from 0: chapter 3 tests the stars of entry 2 and opens
  // entry 3. Chapter 0, also used when no scene is found, falls back to entries 0 and 1. After the
  // last chapter `next` equals the list size, so nothing is opened.
  const int before = chapter - 1 < 0 ? 0 : chapter - 1;
  const int next = chapter - 1 < 0 ? 1 : chapter;
  const int chapters = book ? static_cast<int>(book->listChapter.size()) : 0;
  if (book && before < chapters && next < chapters) {
    const bool enoughStars = book->listChapter[static_cast<size_t>(before)]->ReturnNumberOfStarsForUnlock() >=
                             TemplateStory::StoryBook::kStarsToUnlock;
    const bool locked =
        book->listChapter[static_cast<size_t>(next)]->state == TemplateStory::GlobalEnum::ChapterStatus::Lock;
    // Only a locked chapter is changed, so one in another state keeps it.
    if (enoughStars && locked) GlobalVariables::SetChapterStatus(next, TemplateStory::GlobalEnum::ChapterStatus::Unlock);
  }
  GlobalVariables::mapToShow = std::to_string(chapter);
  return ScenaControler::kMainMenuOnMap;
}

int ContinueTheStory(std::optional<int> stars) {
  if (!GlobalVariables::storyBook) {
    Log::Error("The level has no story to go back to");
    return ScenaControler::kMainMenuOnMap;
  }
  TemplateStory::StoryBook& book = *GlobalVariables::storyBook;
  TemplateStory::StoryScene* scene = book.GetCurrentScene();
  // The scene and its id are taken before the cursor moves, so the keys below belong to the scene
  // that launched the level.
  const std::string key = scene ? scene->SceneId() : "";
  if (stars) {
    PlayerPrefs::SetInt("FinishedHidden_" + key, *stars);
    Log::Info("NUM OF STARS  " + std::to_string(*stars));
  }
  PlayerPrefs::SetInt("ShowMiniGame_" + key, 0);
  PlayerPrefs::Save();
  book.GetNextLine();
  GlobalVariables::SaveCurrentProgress();

  const TemplateStory::HiddenScene* hidden = PlayedScene();
  if (hidden == nullptr || !hidden->finishScene) return ScenaControler::kLoadCurrentScene;
  if (scene != nullptr && scene->isLast) {
    book.GetNextChapter();
    // GetNextChapter moved the cursor after the save above, so it is saved again.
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

int WithoutPlaying() {
  return GeneralGlobalVariables::playOnlyHidden ? BackToTheMap(std::nullopt) : ContinueTheStory(std::nullopt);
}

}  // namespace Hidden::HandBack
