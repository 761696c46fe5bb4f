/*
 * Polls two content files and swaps in new content while the game runs. Poll limits the rate, and
 * Look finds the live story screen and hands it to the scene check and the language check. Each
 * check has its own Watch, which remembers the last path and file stamp. A scene is read into a
 * local list first and replaces the old items only on success; then the cursor is repaired and the
 * screen shown again, in that order.
 */
#include "player/hot_reload.h"

#include <system_error>
#include <vector>

#include "locale_sound/language_file.h"
#include "locale_sound/language_manager.h"
#include "platform/core/log.h"
#include "platform/core/scene.h"
#include "platform/core/time.h"
#include "platform/io/resources.h"
#include "player/story_manager.h"
#include "story/cursor_repair.h"
#include "story/general_global_variables.h"
#include "story/global_variables.h"
#include "story/language_codes.h"
#include "story/parser.h"
#include "story/scene_reader.h"

namespace TemplateStory {

using platform::Log;

namespace {

// The story screen open now, if any.
StoryManager* LiveStoryManager() {
  for (platform::Node* root : platform::SceneManager::Roots()) {
    std::vector<StoryManager*> found;
    root->GetComponentsInChildren(found, true);
    // During a screen change the old manager can still be in the tree with its destruction
    // pending, so it is passed over.
    for (StoryManager* story : found)
      if (!story->destroyPending()) return story;
  }
  return nullptr;
}

// The scene under the cursor, without the logging of the book's own lookups.
StoryScene* SceneUnderCursor(StoryBook& book) {
  // The cursor's indices are checked before use, chapter first, since the scene list is reached
  // through the chapter. Null tells the caller that there is nothing to watch.
  if (book.currentChapter < 0 || book.currentChapter >= static_cast<int32_t>(book.listChapter.size())) return nullptr;
  auto& scenes = book.listChapter[static_cast<size_t>(book.currentChapter)]->listStoryScene;
  if (book.currentScene < 0 || book.currentScene >= static_cast<int32_t>(scenes.size())) return nullptr;
  return &scenes[static_cast<size_t>(book.currentScene)];
}

}  // namespace

bool HotReload::Watch::Changed(const std::string& newPath, const std::optional<std::filesystem::path>& file) {
  std::optional<Stamp> now;
  if (file) {
    std::error_code error;
    // The error_code overloads keep a file that vanishes between the two calls from throwing; a
    // failed read leaves the stamp empty, just like a missing file.
    Stamp read{std::filesystem::last_write_time(*file, error), 0};
    if (!error) read.size = std::filesystem::file_size(*file, error);
    if (!error) now = read;
  }
  // The new stamp is stored whatever the answer. When a file vanishes, the empty stamp is noted
  // and the answer is false; when it comes back, it differs from the empty stamp and counts as a
  // change.
  const bool samePath = newPath == path;
  const bool changed = samePath && now != stamp;
  path = newPath;
  stamp = now;
  // A file gone for a moment (an editor saving through a new file) is not a change yet.
  return changed && now.has_value();
}

void HotReload::Poll() {
  const double time = platform::Time::unscaledTime();
  // lastLook_ starts at -1, so the first Poll looks at once. That look only records the stamps,
  // because the paths are new to the watches.
  if (lastLook_ >= 0 && time - lastLook_ < kPollSeconds) return;
  lastLook_ = time;
  Look();
}

void HotReload::Look() {
  StoryManager* story = LiveStoryManager();
  if (story && GlobalVariables::storyBook) LookAtScene(*story);
  LookAtLanguage(story);
}

void HotReload::LookAtScene(StoryManager& story) {
  StoryBook& book = *GlobalVariables::storyBook;
  StoryScene* scene = SceneUnderCursor(book);
  if (scene == nullptr) return;
  const std::string& language = GeneralGlobalVariables::strMyLanguage;
  const std::optional<std::string> path = SceneReader::ScenePath(*scene, language);
  if (!path) return;
  // The watch takes the new stamp before the file is parsed, so a faulty file is reported once and
  // not tried again until its stamp changes.
  if (!scene_.Changed(*path, platform::Resources::Find(*path, {".xml"}))) return;

  ContentFaults faults;
  StoryItems items;
  int32_t kept = 0;
  if (!SceneReader::ReadFile(*scene, language, false, items, faults, &kept)) {
    ContentFile::LogAll(faults);
    const std::string first = faults.empty() ? *path + ": cannot be read" : faults.front().ToString();
    Tell(&story, "Not reloaded, the scene plays on as it was: " + first, true);
    return;
  }
  scene->listStoryItems = std::move(items);
  Parser::sceneName = scene->SceneId();
  Parser::storyItemNum = kept;
  const std::string moved = RepairItemCursor(book);
  // A non-empty text means the cursor had to move, so the saved progress is brought into line with
  // it; otherwise the save is left alone.
  if (!moved.empty()) GlobalVariables::SaveCurrentProgress();
  Log::Info("Reloaded " + *path);
  Tell(&story, "Reloaded " + scene->nameScene + (moved.empty() ? "" : ": you go on from the nearest place that still exists"),
       false);
  story.ShowAgain();
}

void HotReload::LookAtLanguage(StoryManager* story) {
  // The language played: the one the screens' language managers apply.
  const std::string code = GeneralGlobalVariables::strMyLanguage;
  if (!LanguageCodes::IsKnown(code)) return;
  const std::string path = LanguageFile::PathOf(code);
  if (!language_.Changed(path, platform::Resources::Find(path, {".xml", ".txt"}))) return;

  const LanguageFile::Result file = LanguageFile::Read(code);
  if (file.status == LanguageFile::Status::Malformed) {
    Log::Error(file.detail);
    Tell(story, "Not reloaded, the texts stay as they were: " + file.detail, true);
    return;
  }
  // A live manager applies the language itself. Without one, the chosen language is set first,
  // because RefreshTexts is not told which language to use.
  if (LanguageManager* manager = LanguageManager::Instance()) {
    manager->SetChangeLanguageSceneMenu(code);
  } else {
    LanguageManager::chosenLanguage = code;
    LanguageManager::RefreshTexts();
  }
  Log::Info("Reloaded " + path);
  Tell(story, "Reloaded the interface texts", false);
}

// The language can be reloaded with no story screen open; the notice is then dropped and the log
// alone carries the message.
void HotReload::Tell(StoryManager* story, const std::string& text, bool stays) {
  if (story) story->ShowNotice(text, stays);
}

}  // namespace TemplateStory
