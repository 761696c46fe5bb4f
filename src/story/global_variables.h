#pragma once
// The story's static holder: the loaded book and the tables read with it,
// the values passed between screens, the player's and avatar's names and
// choices, and every story-side key of the preference store. Every write to
// the store is followed by a save.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "story/actor_data.h"
#include "story/avatar_options.h"
#include "story/content_file.h"
#include "story/global_enum.h"
#include "story/story_book.h"
#include "story/story_chapter.h"
#include "story/story_tables.h"

namespace TemplateStory {

// Every field of the story globals with its value at program start.
struct GlobalValues {
  std::function<void()> showFinishPrevious;
  std::function<void()> onMyNameChanged;
  std::shared_ptr<StoryBook> storyBook;
  std::string projectName = "TemplateStory";
  ActorNamesTable actorNamesByLang;
  LocationNamesTable hiddenLocationsByLang;
  HiddenScenesTable dicOfHiddenScenes;
  ContentFaults contentFaults;
  std::string strMyName;
  std::string strMyAvatarName;
  std::string strMyChlothes;
  std::string strWeponBowOnMe;
  std::string strAnimActor;
  std::string actorToShow = "null";
  int32_t isNextScene = 0;
  int32_t idOfHiddenScene = 0;
  std::shared_ptr<StoryChapter> selectedChapter;
  std::string mapToShow = "0";
  std::string prevMapToShow = "-1";
  bool isFirstSceneLoaded = false;
  bool getCoins = false;
  // Said once to the player when stored progress had to be moved (see cursor_repair.h).
  std::string progressNotice;
};

class GlobalVariables {
 public:
  // Start-up and progress.

  // Reads the package as a whole and restores the progress. A package with
  // any fault is refused: storyBook is then an empty book, the tables are
  // empty, contentFaults lists every fault, and the store's progress is left
  // alone. Returns true when the package was loaded.
  static bool SetStoryBook();
  // Stores the five cursor keys of the loaded book and saves (logs without a book).
  static void SaveCurrentProgress();
  // Cursor to the start of the story, in the book and the store.
  static void ResetStory();
  // Another chapter: its start, saved. The current one: nothing changes.
  static void SetChapterStory(int32_t index);
  // Stores "ChapterStatus_" + index; the book's state is not touched.
  static void SetChapterStatus(int32_t index, GlobalEnum::ChapterStatus status);
  // The stored status, -1 when absent.
  static int32_t GetChapterStatus(int32_t index);
  static void SetFinished(const std::string& chapNumber);
  // Stores the branch taken in the current scene; logs and stores nothing
  // when there is no current scene.
  static void SetNextScene(const std::string& toScene);
  // Position of the scene that follows the current one: the stored branch
  // (the chapter's scene count when it names no scene of the chapter), the
  // "Check" table, or the next position.
  static int32_t GetNextScene();
  // 1 for chapters "11" and "12" after answer "48-1" of scene_47, else 0.
  static int32_t GetStartScene();
  // Index of the last chapter the chapter list can open (0 when none).
  static int32_t GetLastUnlockSceneIndex();

  // The content could not be used: the story screens show ContentFaultMessage().
  static bool IsContentRefused() { return !contentFaults.empty(); }
  // The first fault as "file:line: message", with the number of others.
  static std::string ContentFaultMessage();

  // Player and avatar. The name setters refuse an empty text (logged).
  static void SetMyName(const std::string& name);
  static void SetMyAvatartName(const std::string& name);
  static void SetMyClothes(const std::string& clothes);
  static void SetWeponBowOnMe(const std::string& active);
  static void SetAvatartHairType(const std::string& id);
  static void SetAvatarSkinColor(const std::string& id);
  static void SetAvatartEyeColor(const std::string& id);
  static void SetAvatartClothesType(const std::string& id);
  static void SetAvatartHairAccessories(const std::string& id);
  static void SetAvatarSkinTone(const std::string& id);
  static std::string GetAvatartHairTypeKey();
  static std::string GetAvatarSkinColorKey();
  static std::string GetAvatartEyeColorKey();
  static std::string GetAvatartClothesTypeKey();
  static std::string GetAvatartHairAccessoriesKey();
  static std::string GetAvatarSkinToneKey();
  // The stored text; when absent stores "0", saves and returns "0".
  static std::string GetAvatarParameter(const std::string& key);
  // Records from the book's tables for the stored ids; nullptr when unknown.
  static const HairType* GetAvatartHairType();
  static const MyColor* GetAvatarSkinColor();
  static const MyColor* GetAvatartEyeColor();
  static const ClothesType* GetAvatartClothesType();
  static const HairAccessories* GetAvatartHairAccessories();
  static const MyColor* GetAvatarSkinTone();
  // True only the first time ever.
  static bool ShowStartLanguage();
  // Right-to-left fix-up: up to three leading "." or "!" become a trailing ".".
  static void SetTackaForArabian(std::string& text);

  // Sprites. Until the engine has sprites these return the resource path the
  // sprite resolves to (sheet + "/" + sprite name), nothing when it is absent.
  static std::optional<std::string> GetSpriteEmotion(const std::string& nameEmo, const ActorData& actor);

  // Shows the pop-up asking to finish the previous chapter; the shell
  // installs it. Until then the request is only logged.
  static void ShowFinishPrevious();

  // The fields below live in `values`; each name reads and writes its member.
  static GlobalValues values;
  static std::function<void()>& showFinishPrevious;
  // Called whenever the player's name is loaded or set (the developer panel
  // re-checks it).
  static std::function<void()>& onMyNameChanged;
  static std::shared_ptr<StoryBook>& storyBook;
  static std::string& projectName;
  static ActorNamesTable& actorNamesByLang;
  static LocationNamesTable& hiddenLocationsByLang;
  static HiddenScenesTable& dicOfHiddenScenes;
  static ContentFaults& contentFaults;
  static std::string& strMyName;
  static std::string& strMyAvatarName;
  static std::string& strMyChlothes;
  static std::string& strWeponBowOnMe;
  static std::string& strAnimActor;
  static std::string& actorToShow;
  static int32_t& isNextScene;
  static int32_t& idOfHiddenScene;
  static std::shared_ptr<StoryChapter>& selectedChapter;
  static std::string& mapToShow;
  static std::string& prevMapToShow;
  static bool& isFirstSceneLoaded;
  static bool& getCoins;
  static std::string& progressNotice;

  // Puts every field back to its value at program start (tests, tools).
  static void ResetToDefaults() { values = GlobalValues{}; }

 private:
  static void RunUnlockPass();
  static void RestoreCursor();
  static void RestoreNames();
  static bool SetStoredText(const std::string& key, const std::string& value, std::string& field);
};

}  // namespace TemplateStory
