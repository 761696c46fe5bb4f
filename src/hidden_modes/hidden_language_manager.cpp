/*
 * Picks the language of the hidden-object game and serves its interface words, object names,
 * tutorial sentences and replacement font. A load runs through ChangeLanguage, which checks the
 * code, sets selectedLanguage and then fills the class-wide texts and the manager's own
 * wordsReduced from the files. Translation looks names up in that map and turns to the English
 * file, then to the object name itself, when one is lacking. TutorialSentences keeps nothing and
 * reads its file at each call. The manager in use sits in Held(), which Instance, Awake and
 * OnDestroy keep up to date.
 */
#include "hidden_modes/hidden_language_manager.h"

#include <set>
#include <utility>

#include "hidden_modes/hidden_language_files.h"
#include "platform/core/log.h"
#include "platform/core/process_state.h"
#include "platform/core/registry.h"
#include "platform/core/runtime.h"
#include "platform/core/scene.h"
#include "platform/io/arabic_shaper.h"
#include "platform/io/prefs.h"
#include "platform/ui/text.h"
#include "story/general_global_variables.h"
#include "story/language_codes.h"

namespace Hidden {

using platform::ContentError;
using platform::Log;
using platform::Ref;
using TemplateStory::LanguageCodes;

// This start value has not passed the test in ChangeLanguage, so TutorialSentences tests the code
// again before it makes a path of it.
std::string LanguageManager::selectedLanguage = "en";
// One string searched for the whole code, "_" included: "_ar" is found at offset 16. Part of a
// code matches as well, so a code added to the game must not be a piece of this text unless it
// needs fallBackFont.
std::string LanguageManager::badLanguages = "_srb_ru_ch_jp_el_ar_pl_tr_ir";
std::string LanguageManager::badLanguages2 = "_ko";
InterfaceWords LanguageManager::texts;

namespace {

const char* const kSelectedLanguageKey = "SelectedLanguage";
// English as the files are named: with this code the reduced-words file is Language_usa.xml.
const char* const kEnglish = "_usa";

// A static inside a function is built at the first call, so it is ready whatever order the files'
// own statics are set up in.
Ref<LanguageManager>& Held() {
  static Ref<LanguageManager> held;
  return held;
}

// Done once, when a text is read, so the stored texts are ready to draw and must not be shaped a
// second time.
std::string Shaped(const std::string& text, bool rightToLeft) {
  return rightToLeft ? platform::ArabicShaper::Shape(text) : text;
}

// The test for an empty code is needed because find("") returns 0, which would count as a match in
// either list.
bool Contains(const std::string& list, const std::string& code) {
  return !code.empty() && list.find(code) != std::string::npos;
}

void LogFaults(const std::vector<ContentError>& faults, const std::string& consequence) {
  for (const ContentError& fault : faults) Log::Error(fault.ToString() + ": " + consequence);
}

// Reads a reduced-words file into a map, first name of a key kept; logs
// what it skips.
std::map<std::string, std::string> ReadNames(const std::string& code, bool rightToLeft) {
  // Returned empty when the file cannot be read; each lookup then misses and ends in the English
  // name.
  std::map<std::string, std::string> names;
  const ReducedWordsFile file = HiddenLanguageFiles::ReadReducedWords(code);
  const std::string fileName = HiddenLanguageFiles::FileName(HiddenLanguageFiles::ReducedWordsPath(code), ".xml");
  if (file.status == LanguageFileStatus::Missing) {
    Log::Error("No object names for " + code + ": " + fileName + " is missing; the names are shown in English");
    return names;
  }
  if (file.status == LanguageFileStatus::Malformed) {
    LogFaults(file.faults, "the object names are shown in English");
    return names;
  }
  for (const ObjectNameEntry& entry : file.entries) {
    // Only names already stored count as duplicates. If the first brass_key is empty and the
    // second reads "Brass key", the second is stored without a warning.
    if (names.count(entry.key)) {
      Log::Warning("VEC POSTOJI PREVOD ZA " + entry.key + " (" + fileName + ":" + std::to_string(entry.line) + ")");
      continue;
    }
    // Shaped before the test for empty, since shaping can itself leave nothing of a text.
    std::string name = Shaped(entry.text, rightToLeft);
    if (name.empty()) {
      Log::Error(fileName + ":" + std::to_string(entry.line) + ": the name of \"" + entry.key +
                 "\" is empty: it is shown in English");
      continue;
    }
    names.emplace(entry.key, std::move(name));
  }
  return names;
}

// Object names already reported missing, as "code/name".
std::set<std::string>& ReportedNames() {
  static std::set<std::string> reported;
  return reported;
}

// The English reduced-words file, read on the first name that needs it.
struct EnglishNames {
  bool read = false;
  std::map<std::string, std::string> names;
};
EnglishNames& English() {
  static EnglishNames english;
  return english;
}

// "brass_key" -> "Brass key": the last resort for a name no file has.
std::string FromId(const std::string& objectName) {
  std::string shown = objectName;
  for (char& c : shown)
    if (c == '_') c = ' ';
  // Only the ASCII letters a to z are raised: 'b' (98) - 97 + 65 gives 66, 'B'. A digit or a byte
  // of a UTF-8 letter stays as it is.
  if (!shown.empty() && shown[0] >= 'a' && shown[0] <= 'z') shown[0] = static_cast<char>(shown[0] - 'a' + 'A');
  return shown;
}

std::string EnglishName(const std::string& objectName) {
  EnglishNames& english = English();
  if (!english.read) {
    // Set before the read and whatever its outcome, so a missing English file is tried and logged
    // once, not for every name.
    english.read = true;
    english.names = ReadNames(kEnglish, false);
  }
  // The map's keys have "_" for spaces, so "brass key" and "brass_key" find the same entry.
  auto it = english.names.find(LanguageManager::ReducedKey(objectName));
  return it != english.names.end() ? it->second : FromId(objectName);
}

void ReportMissingName(const std::string& objectName, const std::string& where) {
  // insert().second is true only for a new entry. The language is part of it, so the same object
  // is reported again after a change of language.
  if (ReportedNames().insert(LanguageManager::selectedLanguage + "/" + objectName).second)
    Log::Error("No name for object \"" + objectName + "\" " + where + ": it is shown in English");
}

}  // namespace

LanguageManager* LanguageManager::Instance() {
  // A manager marked for destruction can still be reached for a while, so it is passed over here
  // and in the search below.
  if (LanguageManager* live = Held().get(); live && !live->destroyPending()) return live;
  if (!platform::Runtime::Current()) return nullptr;
  for (platform::Node* root : platform::SceneManager::Roots()) {
    std::vector<LanguageManager*> found;
    root->GetComponentsInChildren(found, true);
    for (LanguageManager* manager : found)
      if (!manager->destroyPending()) {
        // Kept, so the next call is answered without another search.
        Held() = manager;
        return manager;
      }
  }
  return nullptr;
}

void LanguageManager::Awake() {
  if (LanguageManager* first = Instance(); first && first != this) {
    // The whole node goes, not just this component, and Held() is left to the other manager.
    platform::Destroy(node());
    return;
  }
  Held() = this;
}

void LanguageManager::OnDestroy() {
  // A second copy that removes itself must not clear the reference to the manager that stays.
  if (Held().get() == this) Held() = nullptr;
}

void LanguageManager::LoadForApp() {
  platform::Node* own = node();
  if (own && !own->parent()) {
    platform::SceneManager::DontDestroyOnLoad(own);
  } else if (own) {
    Log::Warning("Hidden.LanguageManager on '" + own->Path() +
                 "' is not a top-level node: it goes away with its screen");
  }
  // Reached for a nested node too: the warning concerns only how long the manager lives.
  LoadStoryLanguage();
}

void LanguageManager::LoadIfStale() {
  // Compares with the story's code at the last load, not with selectedLanguage, so a language set
  // directly through ChangeLanguage stays until the story's own changes. Before the first load the
  // optional is empty, which differs from any string, so the texts are loaded.
  if (loadedWithStory_ != GeneralGlobalVariables::strMyLanguage) LoadStoryLanguage();
}

void LanguageManager::LoadStoryLanguage() {
  interfaceContent.clear();
  currentTutorial.clear();
  // strMyLanguage is read again after this call, so what SetStoryShop puts there is what gets
  // loaded.
  if (GeneralGlobalVariables::strMyLanguage.empty()) GeneralGlobalVariables::SetStoryShop();
  ChangeLanguage(GeneralGlobalVariables::strMyLanguage);
}

void LanguageManager::ChangeLanguage(const std::string& newLanguage) {
  // The code becomes a file name: only a language code may.
  if (!LanguageCodes::IsKnown(newLanguage)) {
    // Leaves before anything is changed: the words, the names and the saved code all stay as they
    // were.
    Log::Error("The hidden-game texts stay in " + selectedLanguage + ": \"" + newLanguage +
               "\" is not a language code");
    return;
  }
  // Must come before the loads, which take the code from selectedLanguage and not from a
  // parameter.
  selectedLanguage = newLanguage;
  loadedWithStory_ = GeneralGlobalVariables::strMyLanguage;
  LoadInterface();
  platform::PlayerPrefs::SetString(kSelectedLanguageKey, selectedLanguage);
  platform::PlayerPrefs::Save();
  // With useOriginal set, Translation takes its names from words, so the file is not needed.
  if (!useOriginal) LoadObjectNames();
}

void LanguageManager::LoadInterface() {
  // Back to English first: each early return and each skipped word below then leaves English, not
  // the word of the previous language.
  texts = {};
  interfaceContent.clear();
  const TextListFile file = HiddenLanguageFiles::ReadInterface(selectedLanguage);
  const std::string fileName =
      HiddenLanguageFiles::FileName(HiddenLanguageFiles::InterfacePath(selectedLanguage), ".json");
  if (file.status == LanguageFileStatus::Missing) {
    Log::Error("No interface words for " + selectedLanguage + ": " + fileName +
               " is missing; they are shown in English");
    return;
  }
  if (file.status == LanguageFileStatus::Malformed) {
    LogFaults(file.faults, "the interface words are shown in English");
    return;
  }
  LogFaults(file.faults, "its word is shown in English");
  const bool rightToLeft = LanguageCodes::IsRightToLeft(selectedLanguage);
  // An entry that is not a string goes in as an empty text, so the index here stays equal to the
  // index in file.entries and later words keep their positions.
  for (const TextListEntry& entry : file.entries) interfaceContent.push_back(Shaped(entry.text, rightToLeft));
  for (const InterfaceWordPosition& word : InterfaceWordTable()) {
    // With 40 entries, positions 0 to 39 are filled and position 40 ends the loop. One message
    // covers the rest, which counts on the table listing its positions in rising order.
    if (word.position >= static_cast<int>(interfaceContent.size())) {
      Log::Error(fileName + ": has " + std::to_string(interfaceContent.size()) + " entries of " +
                 std::to_string(InterfaceWordTable::kWordCount) + ": the words from position " +
                 std::to_string(word.position) + " (" + word.name + ") on are shown in English");
      break;
    }
    const TextListEntry& entry = file.entries[word.position];
    if (!entry.isText) continue;  // logged with the file's faults
    // Shaping drops vowel marks, so a word of marks alone comes out empty.
    if (interfaceContent[word.position].empty()) {
      Log::Error(fileName + ":" + std::to_string(entry.line) + ": the word " + word.name + " (entry " +
                 std::to_string(word.position) + ") is empty: it is shown in English");
      continue;
    }
    // word.word is a pointer to a member of InterfaceWords, so each row of the table says which
    // field it fills.
    texts.*word.word = interfaceContent[word.position];
  }
}

void LanguageManager::LoadObjectNames() {
  // Replaces the whole map, so no name of the previous language remains, even when the read gives
  // nothing.
  wordsReduced = ReadNames(selectedLanguage, LanguageCodes::IsRightToLeft(selectedLanguage));
}

// Null means the language needs no other font; a pointer to an empty font means it needs one that
// was not set. SetFont tests for both.
const platform::FontPtr* LanguageManager::Replacement() const {
  if (Contains(badLanguages, selectedLanguage)) return &fallBackFont;
  if (Contains(badLanguages2, selectedLanguage)) return &koreanFont;
  return nullptr;
}

void LanguageManager::SetFont(platform::Text& tmp) const {
  if (const platform::FontPtr* font = Replacement(); font && *font) tmp.font = *font;
}

std::string LanguageManager::ReducedKey(const std::string& objectName) {
  std::string key = objectName;
  for (char& c : key)
    if (c == ' ') c = '_';
  return key;
}

std::string LanguageManager::Translation(const std::string& objectName, int translationIndex) const {
  if (useOriginal) {
    // With 12 words the valid indexes are 0 to 11; anything else, negative ones included, goes on
    // to the English name.
    if (translationIndex >= 0 && translationIndex < static_cast<int>(words.size())) return words[translationIndex];
    ReportMissingName(objectName, "at translationIndex " + std::to_string(translationIndex) + " of the " +
                                      std::to_string(words.size()) + " words");
    return EnglishName(objectName);
  }
  if (auto it = wordsReduced.find(ReducedKey(objectName)); it != wordsReduced.end()) return it->second;
  ReportMissingName(objectName, "in " + HiddenLanguageFiles::FileName(
                                            HiddenLanguageFiles::ReducedWordsPath(selectedLanguage), ".xml"));
  return EnglishName(objectName);
}

std::vector<std::string> LanguageManager::TutorialSentences(bool* rightToLeftOut) {
  const bool known = LanguageCodes::IsKnown(selectedLanguage);
  std::string code = known ? selectedLanguage : kEnglish;
  TextListFile file = HiddenLanguageFiles::ReadTutorials(code);
  // English is not tried twice: when it was the first choice, its failure is handled below.
  if (file.status != LanguageFileStatus::Read && code != kEnglish) {
    const std::string fileName = HiddenLanguageFiles::FileName(HiddenLanguageFiles::TutorialsPath(code), ".json");
    if (file.status == LanguageFileStatus::Missing)
      Log::Error("No tutorial sentences for " + code + ": " + fileName + " is missing; they are shown in English");
    else
      LogFaults(file.faults, "the tutorial sentences are shown in English");
    // The code changes along with the file, so the writing direction worked out below is that of
    // the sentences really returned.
    code = kEnglish;
    file = HiddenLanguageFiles::ReadTutorials(code);
  }
  if (file.status == LanguageFileStatus::Missing)
    Log::Error("No tutorial sentences: " +
               HiddenLanguageFiles::FileName(HiddenLanguageFiles::TutorialsPath(kEnglish), ".json") + " is missing");
  else
    LogFaults(file.faults, "the tutorial has no sentence there");
  std::vector<std::string> sentences;
  const bool rightToLeft = LanguageCodes::IsRightToLeft(code);
  // If the English file failed as well, entries is empty and so is the result. An entry that is
  // not a string becomes an empty sentence and keeps its place.
  for (const TextListEntry& entry : file.entries) sentences.push_back(Shaped(entry.text, rightToLeft));
  if (rightToLeftOut) *rightToLeftOut = rightToLeft;
  return sentences;
}

void LanguageManager::ResetToDefaults() {
  // These repeat the start values at the top of the file, and the two places must be changed
  // together.
  selectedLanguage = "en";
  badLanguages = "_srb_ru_ch_jp_el_ar_pl_tr_ir";
  badLanguages2 = "_ko";
  texts = {};
  Held() = nullptr;
  // Forgetting the reports and the English names makes the next run log and read them afresh.
  ReportedNames().clear();
  English() = {};
}

namespace {
// The variable exists for its initialiser, which hands over the reset function while the program's
// statics are set up.
const bool reset = platform::AddProcessReset(&LanguageManager::ResetToDefaults);

const bool registered =
    platform::RegisterType<LanguageManager>("Hidden.LanguageManager", [](platform::TypeBuilder<LanguageManager>& t) {
      // Only the fields set on the screen are listed; those filled by a load are left out.
      t.Field("fallBackFont", &LanguageManager::fallBackFont);
      t.Field("koreanFont", &LanguageManager::koreanFont);
      t.Field("useOriginal", &LanguageManager::useOriginal);
      t.Field("words", &LanguageManager::words);
      t.Method("LoadForApp", &LanguageManager::LoadForApp);
      t.Method("ChangeLanguage", &LanguageManager::ChangeLanguage);
    });
}  // namespace

}  // namespace Hidden
