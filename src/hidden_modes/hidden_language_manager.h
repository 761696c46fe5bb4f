#pragma once
// The hidden-object game's own texts in the player's language: the words of
// its screens and pop-ups (class-wide, by position in the interface file),
// the translated names of the hidden objects, the tutorial sentences, and a
// font that can draw the language. Files: hidden_language_files.h.
//
// One manager, on a persistent node (Screens/Prefabs/HiddenLanguageManager);
// a second copy removes itself. GameplayManager calls LoadForApp() each time
// the level screen is created.
//
// Nothing here stops the game: a missing or broken file, or a missing word or
// name, is logged with its file and line and the English text is used.
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "hidden_modes/interface_words.h"
#include "platform/core/component.h"
#include "platform/render/font.h"

namespace platform {
class Text;
}

namespace Hidden {

class LanguageManager : public platform::Component {
 public:
  // Set on the screen.
  platform::FontPtr fallBackFont;  // for the codes in badLanguages
  platform::FontPtr koreanFont;    // for the codes in badLanguages2
  // Object names by translationIndex, used instead of the reduced-words file
  // when useOriginal is set (the same names in every language).
  bool useOriginal = false;
  std::vector<std::string> words;

  // Filled by ChangeLanguage.
  std::vector<std::string> interfaceContent;  // the interface file's entries in order
  std::vector<std::string> currentTutorial;   // emptied at each load
  // Object name with spaces written "_" -> translated name.
  std::map<std::string, std::string> wordsReduced;

  // Class-wide: they survive screen changes.
  static std::string selectedLanguage;  // "en" until the first load
  static std::string badLanguages;      // "_srb_ru_ch_jp_el_ar_pl_tr_ir"
  static std::string badLanguages2;     // "_ko"
  static InterfaceWords texts;          // English until a file is read

  // The manager alive now (the one held, else the first found among the live
  // objects); null when there is none.
  static LanguageManager* Instance();

  // Keeps the manager across screen changes and loads everything for the
  // story's language (GeneralGlobalVariables::strMyLanguage).
  void LoadForApp();
  // Loads the story's language, as LoadForApp does, unless the texts were
  // loaded since the story's language last changed.
  void LoadIfStale();
  // Loads the interface words and object names of a language code and
  // stores it under "SelectedLanguage" (saved). A code that is not a
  // language is logged and changes nothing. Words and names the files lack
  // are English.
  void ChangeLanguage(const std::string& newLanguage);
  // Gives the text fallBackFont or koreanFont when the selected language
  // needs it; otherwise the text keeps its font. A replacement the screen
  // left unset leaves the font as it is.
  void SetFont(platform::Text& tmp) const;

  // The name shown for an object: with useOriginal, words[translationIndex];
  // otherwise wordsReduced[objectName with every space written "_"]. A name
  // that is not there is logged (once per language and object) and the
  // English name is given instead: the one in the English reduced-words file,
  // else the object name itself with "_" shown as spaces.
  std::string Translation(const std::string& objectName, int translationIndex) const;
  // The key of an object name in wordsReduced: every space written "_".
  static std::string ReducedKey(const std::string& objectName);

  // Every tutorial sentence of the selected language, shaped for right-to-left
  // scripts; the English sentences when its file is missing or broken (logged).
  // rightToLeft, when given, tells whether the sentences given are shaped.
  static std::vector<std::string> TutorialSentences(bool* rightToLeft = nullptr);

  void Awake() override;
  void OnDestroy() override;

  // Class-wide state back to its start (tests, tools; also run by the
  // process-state reset).
  static void ResetToDefaults();

 private:
  // LoadForApp without the move to the persistent objects.
  void LoadStoryLanguage();
  void LoadInterface();
  void LoadObjectNames();
  // The language's replacement font, or null.
  const platform::FontPtr* Replacement() const;
  // The story's language when the texts were last loaded; nothing before.
  std::optional<std::string> loadedWithStory_;
};

}  // namespace Hidden
