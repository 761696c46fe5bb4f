/*
 * Drives LanguageManager through a small screen and language files written to a temporary folder.
 * A test writes files, calls Open to load the screen and run a frame, switches with ChangeLanguage
 * or LoadForApp, then reads the static texts, the names from Translation, the saved preference and
 * the log. The texts and the selected language are static and outlive a screen, so tests that loop
 * over cases have to allow for what the last case left. Files must be written before the switch
 * that is to read them, and the line numbers in expected messages follow from the layout the
 * writers below produce.
 */
#include "hidden_modes/hidden_language_manager.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/core/log.h"
#include "platform/core/process_state.h"
#include "platform/core/runtime.h"
#include "platform/core/scene.h"
#include "platform/io/arabic_shaper.h"
#include "platform/io/prefs.h"
#include "platform/io/resources.h"
#include "platform/io/screen_loader.h"
#include "platform/ui/text.h"
#include "story/general_global_variables.h"

using namespace platform;
using Hidden::InterfaceWords;
using Hidden::InterfaceWordTable;
using Hidden::LanguageManager;
namespace fs = std::filesystem;

namespace {

// Relative to the content root, as they also appear in the logged messages.
const std::string kInterfaceDir = "Hidden/Languages/Interface";
const std::string kTutorialsDir = "Hidden/Languages/Tutorials";
const std::string kNamesDir = "Hidden/Languages/ReducedWords";

// {"xml": [...]} with one entry per line after the first two lines.
std::string TextList(const std::vector<std::string>& entries) {
  std::string json = "{\n \"xml\": [\n";
  for (size_t i = 0; i < entries.size(); ++i)
    json += "  " + nlohmann::json(entries[i]).dump() + (i + 1 < entries.size() ? ",\n" : "\n");
  return json + " ]\n}\n";
}

// Entries "<prefix>0" ... up to count - 1.
std::vector<std::string> Numbered(const std::string& prefix, int count) {
  std::vector<std::string> entries;
  for (int i = 0; i < count; ++i) entries.push_back(prefix + std::to_string(i));
  return entries;
}

std::string NamesXml(const std::vector<std::pair<std::string, std::string>>& names) {
  std::string xml = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<objectNames>\n";
  for (const auto& [key, text] : names) xml += "  <" + key + ">" + text + "</" + key + ">\n";
  return xml + "</objectNames>\n";
}

// The label's own font differs from both of the manager's fonts, so a test can tell whether
// SetFont replaced it. The words list is what useOriginal draws on: index 0 is "Lamp", index 1
// "Old cat".
std::string Screen(bool useOriginal = false) {
  return std::string(R"xml(<screen>
  <node name="HiddenLanguageManager">
    <component type="Hidden.LanguageManager">
      <field name="fallBackFont" value="Noto Sans"/>
      <field name="koreanFont" value="Noto Sans CJK"/>
      <field name="useOriginal" value=")xml") +
         (useOriginal ? "true" : "false") + R"xml("/>
      <field name="words"><item value="Lamp"/><item value="Old cat"/></field>
    </component>
  </node>
  <node name="Canvas"><component type="Canvas"/>
    <node name="Label"><component type="Text"><field name="font" value="DejaVu Serif"/></component></node>
  </node>
</screen>)xml";
}

class HiddenLanguageManagerTest : public ::testing::Test {
 protected:
  HiddenLanguageManagerTest() {
    root = fs::temp_directory_path() / ("storyhunt_hidden_language_" + std::to_string(::getpid()));
    fs::remove_all(root);
    // Write creates no folders here, so they are made once in advance; a file in any other folder
    // would silently not be written.
    for (const std::string& dir : {kInterfaceDir, kTutorialsDir, kNamesDir}) fs::create_directories(root / dir);
    Resources::SetRoot(root);
    ResetProcessState();
    auto backend = std::make_unique<MemoryPrefsBackend>();
    // PlayerPrefs takes ownership in the next statement, so the pointer is fetched before the
    // move. It only looks into the backend and must not be used once that is replaced.
    store = backend.get();
    PlayerPrefs::Use(std::move(backend));
    GeneralGlobalVariables::ResetToDefaults();
    loader.Install();
  }
  ~HiddenLanguageManagerTest() override {
    // The story's language is a static that a test changes; without this it would carry over into
    // later tests of the process.
    GeneralGlobalVariables::ResetToDefaults();
    ResetProcessState();
    std::error_code ec;
    fs::remove_all(root, ec);
  }

  // The temporary stream closes at the end of the statement, so the text is on disk before the
  // next call reads it.
  void Write(const std::string& path, const std::string& text) { std::ofstream(root / path, std::ios::binary) << text; }
  void WriteInterface(const std::string& code, const std::string& text) {
    Write(kInterfaceDir + "/Interface" + code + ".json", text);
  }
  void WriteNames(const std::string& code, const std::string& xml) {
    Write(kNamesDir + "/Language" + code + ".xml", xml);
  }
  // A language whose every file is there and sound.
  void WriteLanguage(const std::string& code) {
    // 117 entries cover positions 0 to 116. Each text holds its code and position, such as
    // "_ru33", so a wrong language or a shifted position shows in the failure message.
    WriteInterface(code, TextList(Numbered(code, 117)));
    Write(kTutorialsDir + "/Tutorials" + code + ".json", TextList(Numbered(code + " sentence ", 21)));
    WriteNames(code, NamesXml({{"old_lamp", code + " lamp"}, {"cat", code + " cat"}}));
  }

  // The manager is looked up again after each load, since a test may call this several times and
  // an earlier reference need not still be valid.
  LanguageManager& Open(bool useOriginal = false) {
    std::string error;
    EXPECT_TRUE(loader.LoadFromString(Screen(useOriginal), error, "Level")) << error;
    runtime.Run(1);
    LanguageManager* manager = LanguageManager::Instance();
    EXPECT_NE(manager, nullptr);
    return *manager;
  }
  // The name a level's object shows.
  static std::string Shown(const std::string& objectName, int translationIndex = 0) {
    const LanguageManager* manager = LanguageManager::Instance();
    return manager ? manager->Translation(objectName, translationIndex) : "(no manager)";
  }
  // Reads the backend's saved values rather than asking PlayerPrefs, so a value that was set but
  // not saved does not pass.
  std::string SavedLanguage() {
    auto it = store->saved().find("SelectedLanguage");
    return it == store->saved().end() ? "(none)" : std::get<std::string>(it->second);
  }

  fs::path root;
  Runtime runtime;
  ScreenLoader loader;
  MemoryPrefsBackend* store = nullptr;
};

TEST_F(HiddenLanguageManagerTest, WordsComeFromTheirPositions) {
  WriteLanguage("_ru");
  LanguageManager& manager = Open();
  manager.ChangeLanguage("_ru");

  // Each table row pairs a position with a pointer to a member of InterfaceWords, so one loop
  // compares every word the table lists.
  for (const auto& word : InterfaceWordTable())
    EXPECT_EQ(LanguageManager::texts.*word.word, "_ru" + std::to_string(word.position)) << word.name;
  EXPECT_EQ(LanguageManager::texts.continue_, "_ru33");
  EXPECT_EQ(LanguageManager::texts.pause_, "_ru26");
  EXPECT_EQ(LanguageManager::texts.tapToContinue, "_ru77");
  EXPECT_EQ(LanguageManager::texts.areYouSureYouWantToResetProgress, "_ru115");
  // Unassigned positions are read, kept in interfaceContent and in no word.
  ASSERT_EQ(manager.interfaceContent.size(), 117u);
  EXPECT_EQ(manager.interfaceContent[30], "_ru30");
  for (int unassigned : {30, 109, 110, 111, 116}) EXPECT_EQ(InterfaceWordTable::At(unassigned), nullptr);
  // Of the 117 positions, 0 to 116, the five above have no word, which leaves 112.
  EXPECT_EQ(std::distance(InterfaceWordTable::begin(), InterfaceWordTable::end()), 112);
  EXPECT_EQ(SavedLanguage(), "_ru") << "stored and saved at once";
}

TEST_F(HiddenLanguageManagerTest, EnglishWordsAreThePackagedEnglishFile) {
  Resources::SetRoot(STORYHUNT_CONTENT_DIR);
  std::ifstream in(std::string(STORYHUNT_CONTENT_DIR) + "/" + kInterfaceDir + "/Interface_usa.json");
  const auto english = nlohmann::json::parse(in)["xml"];
  // Default-constructed words are the built-in English used when a file fails. Comparing them with
  // the packaged file keeps the two from drifting apart when one is edited.
  const InterfaceWords defaults;
  for (const auto& word : InterfaceWordTable())
    EXPECT_EQ(defaults.*word.word, english[static_cast<size_t>(word.position)].get<std::string>()) << word.name;
}

TEST_F(HiddenLanguageManagerTest, FileFaultsLeaveTheWordsEnglishAndSayWhere) {
  const InterfaceWords english;
  const std::string file = kInterfaceDir + "/Interface_srb.json";
  // Holds positions 0 to 39, so the first word without an entry is the one at position 40.
  std::vector<std::string> shortList = Numbered("srb", 40);  // ends inside the words
  std::vector<std::string> withEmpty = Numbered("srb", 117);
  withEmpty[33] = "";
  std::string notText = TextList(Numbered("srb", 117));
  // The seven characters are the text with its quotes, so entry 26 becomes a bare number while the
  // count and the lines stay the same.
  notText.replace(notText.find("\"srb26\""), 7, "26");
  // A file that is missing or cannot be parsed gives no words at all; otherwise only the words
  // without a usable entry stay English. The needed count is 116, not 117, because position 115 is
  // the last one with a word. The default englishWord of -1 matches no position.
  const struct {
    const char* name;
    std::optional<std::string> text;  // nothing: no file
    std::string logged;
    int keptUpTo;          // words at positions below this are read
    int englishWord = -1;  // but this one
  } cases[] = {
      {"missing file", std::nullopt, "No interface words for _srb: " + file + " is missing", 0},
      {"broken JSON", "{\n \"xml\": [\n  \"a\",\n  oops\n ]\n}\n", file + ":4: parse error", 0},
      {"not a list", "{\"xml\": {}}", file + ":1: has no \"xml\" array of texts", 0},
      {"short file", TextList(shortList),
       file + ": has 40 entries of 116: the words from position 40 (watchVideoToGetMoreCoins) on", 40},
      {"empty word", TextList(withEmpty), file + ":36: the word continue_ (entry 33) is empty", 116, 33},
      {"entry not a text", notText, file + ":29: entry 26 is not a text", 116, 26},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Clears the previous case's file, so a case without text really runs without one wherever it
    // stands in the table.
    fs::remove(root / file);
    if (c.text) WriteInterface("_srb", *c.text);
    LanguageManager& manager = Open();
    manager.ChangeLanguage("_ru");  // another language first: nothing of it may stay
    WriteLanguage("_ru");
    // Now the texts hold "_ru" words, so one that the next switch fails to reset would show up as
    // Russian instead of English.
    manager.ChangeLanguage("_ru");
    LogCapture log;
    manager.ChangeLanguage("_srb");
    // Only a fragment is looked for, because _srb has no names file either and other messages may
    // be logged.
    EXPECT_TRUE(log.HasFragment(LogLevel::Error, c.logged));
    for (const auto& word : InterfaceWordTable()) {
      // For the short file, position 39 gives "srb39" and position 40 the English word; for the
      // empty word, 33 is English and 34 is "srb34" again.
      const bool read = word.position < c.keptUpTo && word.position != c.englishWord;
      const std::string expected = read ? "srb" + std::to_string(word.position) : english.*word.word;
      EXPECT_EQ(LanguageManager::texts.*word.word, expected) << word.name;
    }
    // The switch goes through and is saved even when the file is missing or broken; only the words
    // fall back.
    EXPECT_EQ(LanguageManager::selectedLanguage, "_srb");
    EXPECT_EQ(SavedLanguage(), "_srb");
  }
}

TEST_F(HiddenLanguageManagerTest, ACodeThatIsNoLanguageChangesNothing) {
  WriteLanguage("_ru");
  LanguageManager& manager = Open();
  manager.ChangeLanguage("_ru");
  // The code becomes part of file names, so it has to be a known one: "../x" would change the
  // path, the empty code would name a file without a language, and "_xx" has the right form but is
  // not a language. All are refused before the words, the selection or the saved value change.
  for (const std::string bad : {"../x", "", "_xx"}) {
    LogCapture log;
    manager.ChangeLanguage(bad);
    EXPECT_TRUE(log.HasFragment(LogLevel::Error, "is not a language code")) << bad;
    EXPECT_EQ(LanguageManager::selectedLanguage, "_ru");
    EXPECT_EQ(LanguageManager::texts.continue_, "_ru33");
    EXPECT_EQ(SavedLanguage(), "_ru");
  }
}

TEST_F(HiddenLanguageManagerTest, ObjectNamesAreLookedUpWithUnderscoresForSpaces) {
  WriteNames("_usa",
             NamesXml({{"old_lamp", "Old lamp"}, {"cat", "Cat"}, {"teapot", "Teapot"}, {"brass_key", "Brass key"}}));
  WriteNames("_ko", NamesXml({{"old_lamp", "낡은 램프"}, {"cat", "고양이"}, {"old_lamp", "두 번째"}, {"teapot", ""}}));
  LanguageManager& manager = Open();
  LogCapture log;
  manager.ChangeLanguage("_ko");
  const std::string file = kNamesDir + "/Language_ko.xml";
  EXPECT_TRUE(log.Has(LogLevel::Warning, "VEC POSTOJI PREVOD ZA old_lamp (" + file + ":5)"));
  EXPECT_TRUE(log.HasFragment(LogLevel::Error, file + ":6: the name of \"teapot\" is empty"));
  // Four names are written but two are kept: the second "old_lamp" loses to the first, and the
  // empty "teapot" is left out so that its lookup falls back to English.
  EXPECT_EQ(manager.wordsReduced.size(), 2u);

  EXPECT_EQ(Shown("old lamp"), "낡은 램프") << "the first of two names counts";
  EXPECT_EQ(Shown("old_lamp"), "낡은 램프");
  EXPECT_EQ(Shown("cat"), "고양이");

  // Missing here: the English file's name, else the name itself; logged once each.
  log.Clear();
  // The log was cleared because the switch already reported the empty "teapot". Asking twice shows
  // that a name is logged only the first time: six lookups, three errors.
  for (int twice = 0; twice < 2; ++twice) {
    EXPECT_EQ(Shown("teapot"), "Teapot");
    EXPECT_EQ(Shown("brass key"), "Brass key");
    // In neither file, so the name itself is shown, with a space for the underscore and a capital
    // first letter.
    EXPECT_EQ(Shown("ghost_ship"), "Ghost ship");
  }
  EXPECT_EQ(log.Count(LogLevel::Error), 3);
  EXPECT_TRUE(log.HasFragment(LogLevel::Error, "No name for object \"brass key\" in " + file));
}

TEST_F(HiddenLanguageManagerTest, AMissingOrBrokenNamesFileGivesEnglishNames) {
  WriteLanguage("_usa");
  WriteLanguage("_ru");
  // The first round has no names file, the second one whose tags do not match. Both have to end
  // the same way.
  for (const std::optional<std::string>& names :
       {std::optional<std::string>(), std::optional<std::string>("<objectNames>\n<cat>x</objectNames>")}) {
    SCOPED_TRACE(names.value_or("missing"));
    fs::remove(root / kNamesDir / "Language_ru.xml");
    if (names) WriteNames("_ru", *names);
    LanguageManager& manager = Open();
    LogCapture log;
    manager.ChangeLanguage("_ru");
    EXPECT_TRUE(log.HasFragment(LogLevel::Error, kNamesDir + "/Language_ru.xml"));
    // A broken file gives no names at all, not the ones before the error, so lookups go to
    // English.
    EXPECT_TRUE(manager.wordsReduced.empty());
    EXPECT_EQ(Shown("old lamp"), "_usa lamp");
    EXPECT_EQ(LanguageManager::texts.continue_, "_ru33") << "the interface words are not affected";
  }
}

TEST_F(HiddenLanguageManagerTest, OriginalWordsAreTakenByTranslationIndex) {
  WriteLanguage("_usa");
  WriteInterface("_ru", TextList(Numbered("_ru", 117)));  // no names file: it is not read
  LanguageManager& manager = Open(true);
  LogCapture log;
  manager.ChangeLanguage("_ru");
  // There is no _ru tutorials file either, so the silence also shows that switching does not read
  // the sentences; TutorialSentences does that.
  EXPECT_EQ(log.Count(LogLevel::Error), 0);
  EXPECT_EQ(Shown("old lamp", 1), "Old cat") << "the index counts, not the name";
  EXPECT_EQ(Shown("cat", 0), "Lamp");
  // The list has two words, so the valid indexes are 0 and 1. Both 2 and -1 fall back to the
  // English name, found by the object's name, and each logs an error: two in all.
  EXPECT_EQ(Shown("old lamp", 2), "_usa lamp") << "past the list: English";
  EXPECT_EQ(Shown("cat", -1), "_usa cat");
  EXPECT_EQ(log.Count(LogLevel::Error), 2);
}

TEST_F(HiddenLanguageManagerTest, RightToLeftTextsAreShaped) {
  std::vector<std::string> arabic = Numbered("x", 117);
  arabic[33] = "متابعة";
  WriteInterface("_ar", TextList(arabic));
  WriteNames("_ar", NamesXml({{"cat", "قطة"}}));
  LanguageManager& manager = Open();
  manager.ChangeLanguage("_ar");
  EXPECT_EQ(LanguageManager::texts.continue_, ArabicShaper::Shape("متابعة"));
  // Guards the comparison above: if Shape returned its input unchanged, that one would pass
  // without any shaping.
  EXPECT_NE(LanguageManager::texts.continue_, "متابعة");
  EXPECT_EQ(Shown("cat"), ArabicShaper::Shape("قطة"));
}

TEST_F(HiddenLanguageManagerTest, FontsFollowTheLanguage) {
  const struct {
    std::string code;
    std::string font;
  } cases[] = {{"_ko", "Noto Sans CJK"}, {"_ru", "Noto Sans"},     {"_ar", "Noto Sans"},
               {"_srb", "Noto Sans"},    {"_usa", "DejaVu Serif"}, {"_eng", "DejaVu Serif"}};
  // No language files are written, since the font depends on the code alone. Korean gets its own
  // font, _ru, _ar and _srb the fallback, and for _usa and _eng the label keeps the font from the
  // screen.
  for (const auto& c : cases) {
    // Each round loads the screen anew, so the label starts with its own font; otherwise _usa
    // would find the "Noto Sans" set for _srb.
    LanguageManager& manager = Open();
    manager.ChangeLanguage(c.code);
    Text& label = *SceneManager::Find("Canvas/Label")->GetComponent<Text>();
    manager.SetFont(label);
    ASSERT_TRUE(label.font) << c.code;
    EXPECT_EQ(label.font->name(), c.font) << c.code;
  }
}

TEST_F(HiddenLanguageManagerTest, LoadForAppTakesTheStoryLanguageAndKeepsTheManager) {
  WriteLanguage("_ru");
  GeneralGlobalVariables::strMyLanguage = "_ru";
  LanguageManager& manager = Open();
  // Sentences from an earlier tutorial must not stay once the language is loaded, so the list is
  // filled to show that it is emptied.
  manager.currentTutorial = {"left over"};
  manager.LoadForApp();
  EXPECT_EQ(LanguageManager::selectedLanguage, "_ru");
  EXPECT_EQ(LanguageManager::texts.ok, "_ru90");
  EXPECT_TRUE(manager.currentTutorial.empty());
  EXPECT_EQ(Shown("cat"), "_ru cat");

  // It survives the next screen, and that screen's own copy goes away.
  std::string error;
  ASSERT_TRUE(loader.LoadFromString(Screen(), error, "Level")) << error;
  runtime.Run(2);
  // The reference from Open is still valid after another load only because LoadForApp made the
  // manager outlive its screen.
  EXPECT_EQ(LanguageManager::Instance(), &manager);
  std::vector<LanguageManager*> all;
  for (Node* top : SceneManager::Roots()) top->GetComponentsInChildren(all, true);
  EXPECT_EQ(all.size(), 1u);
}

TEST_F(HiddenLanguageManagerTest, TutorialSentencesFallBackToEnglish) {
  WriteLanguage("_usa");
  WriteLanguage("_ko");
  LanguageManager& manager = Open();
  manager.ChangeLanguage("_ko");
  std::vector<std::string> sentences = LanguageManager::TutorialSentences();
  ASSERT_EQ(sentences.size(), 21u);
  EXPECT_EQ(sentences[20], "_ko sentence 20");

  // Removed after the switch to _ko: the sentences are read from the file when asked for, so the
  // next call already misses it and takes the whole English list.
  fs::remove(root / kTutorialsDir / "Tutorials_ko.json");
  LogCapture log;
  sentences = LanguageManager::TutorialSentences();
  ASSERT_EQ(sentences.size(), 21u);
  EXPECT_EQ(sentences[0], "_usa sentence 0");
  EXPECT_TRUE(log.HasFragment(LogLevel::Error, kTutorialsDir + "/Tutorials_ko.json is missing"));
}

}  // namespace
