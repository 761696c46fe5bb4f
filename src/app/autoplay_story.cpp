/*
 * Picks the screen an automatic play starts on, names the chapter to continue, and builds the test
 * that tells when the play has arrived. All of it reads the shared story book, so the story has to
 * be loaded first. PrepareStartScreen may move and save the story cursor, so it must run before
 * MakeGoal, which remembers the chapter the cursor is in and takes the chosen screen as its start.
 */
#include "app/autoplay_story.h"

#include <memory>

#include "platform/core/scene.h"
#include "platform/io/resources.h"
#include "story/global_variables.h"

namespace {

using namespace TemplateStory;

// The story's last line; the Next button is hidden on it.
constexpr const char* kTheEnd = "THE END !!!";
constexpr const char* kMainMenu = "MainMenu";

bool IsTheEnd(const platform::PlayEvent* event) {
  return event && event->kind == "line" && event->Field("text") == kTheEnd;
}

// False also without a book or with the cursor outside the chapter list, so running past the last
// chapter counts as the end of the story.
bool CursorChapterPlayable() {
  const StoryBook* book = GlobalVariables::storyBook.get();
  if (!book || book->currentChapter < 0 || book->currentChapter >= static_cast<int32_t>(book->listChapter.size()))
    return false;
  const auto state = book->listChapter[static_cast<size_t>(book->currentChapter)]->state;
  return state != GlobalEnum::ChapterStatus::End && state != GlobalEnum::ChapterStatus::Promotion;
}

}  // namespace

std::string PrepareStartScreen(const std::string& from) {
  StoryBook* book = GlobalVariables::storyBook.get();
  if (from.empty()) {
    if (platform::Resources::Find(std::string("Screens/") + kMainMenu, {".xml"})) return kMainMenu;
    const StoryScene* scene = book ? book->GetCurrentScene() : nullptr;
    return scene ? scene->nameScene : std::string();
  }
  if (!book) return from;
  for (size_t c = 0; c < book->listChapter.size(); ++c) {
    const auto& scenes = book->listChapter[c]->listStoryScene;
    for (size_t s = 0; s < scenes.size(); ++s) {
      // A name used by several scenes resolves to the first, in chapter and then scene order.
      if (scenes[s].nameScene != from) continue;
      // A cursor already in this scene is left alone, so its place within the scene survives.
      if (book->currentChapter == static_cast<int32_t>(c) && book->currentScene == static_cast<int32_t>(s)) return from;
      // The third scene of the second chapter gives {1, 2, 0, 0, -1}, saved before the screen
      // opens.
      book->cursor() = StoryCursor{static_cast<int32_t>(c), static_cast<int32_t>(s), 0, 0, -1};
      GlobalVariables::SaveCurrentProgress();
      return from;
    }
  }
  return from;
}

std::string ChapterToContinue() {
  // Asked as the player looks at the list: a cursor past the chapters is
  // no fault here, so the book's own getter (which logs one) is not used.
  const StoryBook* book = GlobalVariables::storyBook.get();
  if (!book || book->currentChapter < 0 || book->currentChapter >= static_cast<int32_t>(book->listChapter.size()))
    return "";
  return book->listChapter[static_cast<size_t>(book->currentChapter)]->name;
}

autoplay::Autoplayer::Goal MakeGoal(const std::string& until, const std::string& startScreen,
                                    std::string& description) {
  if (until == "chapter") {
    const StoryBook* book = GlobalVariables::storyBook.get();
    const int32_t start = book ? book->currentChapter : 0;
    const bool known = book && start >= 0 && start < static_cast<int32_t>(book->listChapter.size());
    description = "the end of chapter " + (known ? book->listChapter[static_cast<size_t>(start)]->name : "?");
    return [start](const platform::PlayEvent* event) {
      const StoryBook* now = GlobalVariables::storyBook.get();
      // Any change of chapter counts, backwards too, but only when asked without an event.
      return IsTheEnd(event) || (!event && now && now->currentChapter != start);
    };
  }
  if (until == "end") {
    description = "the end of the story";
    return [](const platform::PlayEvent* event) { return IsTheEnd(event) || (!event && !CursorChapterPlayable()); };
  }
  description = "screen " + until;
  // The screen it starts on counts only once the play has been elsewhere.
  auto left = std::make_shared<bool>(until != startScreen);
  // Copies of the goal share one flag through the pointer. Starting on A with until A, the opening
  // of A is ignored, B sets the flag, and the next A ends the play.
  return [until, startScreen, left](const platform::PlayEvent* event) {
    if (!event) {
      const std::string active = platform::SceneManager::ActiveSceneName();
      if (active != startScreen) *left = true;
      return *left && active == until;
    }
    const bool opens = event->kind == "screen" && event->Field("name") == until;
    const bool handedOver = event->kind == "handover" && event->Field("screen") == until;
    if (event->kind == "screen" && event->Field("name") != startScreen) *left = true;
    return *left && (opens || handedOver);
  };
}
