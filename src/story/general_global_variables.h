#pragma once
// App-wide static holder: the story language, the flags shared by the story
// and the hidden-object game, the thumbnail sheets and the push topic.
#include <optional>
#include <string>
#include <vector>

// Every field of the app-wide globals with its value at program start.
struct GeneralGlobalValues {
  std::string strMyLanguage;
  bool playOnlyHidden = false;
  std::string idOfStorryScene;
  bool showMapAfterTransition = false;
  float timeForScrollRefresh = 0.5f;
  std::vector<std::string> tmpNamesOfTextures = {"Ui_languages", "Ui_languages", "Mini_games"};
  std::string dataPath;
};

class GeneralGlobalVariables {
 public:
  // Accepts a code that passes the language test, stores it under
  // "choosenLanguage" and saves; anything else is logged and refused.
  static void SetMyLanguge(const std::string& code);
  // The start-up language: the stored one, with "_hol", "_el" and anything
  // that fails the language test replaced by "_usa".
  static void SetStoryShop();

  // Sprites. Until the engine has sprites these return the resource path the
  // sprite resolves to (sheet + "/" + sprite name), nothing when it is absent.
  // The first of "TemplateStory/Thumbs/" + each of tmpNamesOfTextures that has it.
  static std::optional<std::string> GetSprite(const std::string& name);
  // Logs "Ne postoji Sprite sa imenom: ..." when absent or when name is "null".
  static std::optional<std::string> GetSpriteByNameFromResources(const std::string& name, const std::string& path);
  // Silent lookup of one sprite of a sheet (a folder of pictures).
  static std::optional<std::string> FindSpriteInSheet(const std::string& sheet, const std::string& name);

  // The folder for the app's own files (shared pictures): dataPath when set,
  // else the user's data folder.
  static std::string GetDataPath();

  static std::string GetFireBaseTopic();
  static void SetFireBaseTopic(const std::string& topic);

  // The fields live in `values`; each name reads and writes its member.
  static GeneralGlobalValues values;
  static std::string& strMyLanguage;
  static bool& playOnlyHidden;
  static std::string& idOfStorryScene;
  static bool& showMapAfterTransition;
  static float& timeForScrollRefresh;
  static std::vector<std::string>& tmpNamesOfTextures;
  static std::string& dataPath;  // set by the program from --data

  // Puts every field back to its value at program start (tests, tools).
  static void ResetToDefaults() { values = GeneralGlobalValues{}; }
};
