/*
 * Runs the language manager on small screens built from XML strings, with language files written
 * to a temporary directory and preferences kept in memory. A test writes its files, opens a
 * screen, whose first frame starts the manager, and then switches languages by code. A switch
 * reads the file into the shared static texts, saves the code and refreshes the listed panels, and
 * the tests look at texts, fonts, alignments, saved values and log entries. Since those texts and
 * the chosen code are static, the fixture resets the process state before and after each test. The
 * files must be written before the switch or start that is to read them.
 */
#include "locale_sound/language_manager.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "locale_sound/language_options.h"
#include "locale_sound/sound_manager.h"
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
#include "story/global_variables.h"

using namespace platform;
using TemplateStory::GlobalVariables;
using TemplateStory::LanguageManager;
using TemplateStory::LanguageTexts;
using TemplateStory::SoundManager;
namespace fs = std::filesystem;

namespace {

// A language file of the given texts; element names do not matter.
std::string LanguageXml(const std::vector<std::string>& texts) {
  // The texts go in unescaped, so a test can put markup or CDATA inside an element; a plain text
  // must therefore not hold a bare < or &.
  std::string xml = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<language>\n";
  for (size_t i = 0; i < texts.size(); ++i)
    xml += "  <e" + std::to_string(i) + ">" + texts[i] + "</e" + std::to_string(i) + ">\n";
  return xml + "</language>\n";
}

// Texts "<prefix>0" ... "<prefix>24".
std::vector<std::string> Numbered(const std::string& prefix, int count = LanguageManager::kTextCount) {
  std::vector<std::string> texts;
  // The number in a text is its position in the file, so an expected "ru19" says both which file
  // and which element a label came from.
  for (int i = 0; i < count; ++i) texts.push_back(prefix + std::to_string(i));
  return texts;
}

// The kept texts and their positions in the file.
const std::pair<std::string LanguageTexts::*, int> kFields[] = {
    {&LanguageTexts::soundOn, 0},          {&LanguageTexts::soundOff, 1},
    {&LanguageTexts::languages, 2},        {&LanguageTexts::rate, 3},
    {&LanguageTexts::setName, 4},          {&LanguageTexts::chooseLanguage, 7},
    {&LanguageTexts::insertName, 8},       {&LanguageTexts::end, 9},
    {&LanguageTexts::moreGames, 10},       {&LanguageTexts::watchVideo, 11},
    {&LanguageTexts::chapter, 12},         {&LanguageTexts::toBeContinue, 13},
    {&LanguageTexts::chapterUnlocked, 14}, {&LanguageTexts::updatePopUp, 15},
    {&LanguageTexts::completPrevious, 17}, {&LanguageTexts::settings, 18},
    {&LanguageTexts::hairStyles, 19},      {&LanguageTexts::hairColours, 20},
    {&LanguageTexts::hairAccessories, 21}, {&LanguageTexts::eyeColours, 22},
    {&LanguageTexts::outfits, 23},         {&LanguageTexts::resetTutorial, 24},
    {&LanguageTexts::skinTones, 25},
};

// The options panel and the editor labels, each text with a font and an
// alignment of its own, and the manager listing both binders.
const std::string kScreen = R"xml(<screen>
  <node name="Canvas">
    <component type="Canvas"/>
    <component type="TemplateStory.LanguageManager">
      <field name="fallBackFont" value="Noto Sans"/>
      <field name="koreanFont" value="Noto Sans CJK"/>
      <field name="arrAllMeniWithLanguage"><item ref="Canvas/Options"/><item ref="Canvas/Editor"/></field>
    </component>
    <node name="Options">
      <component type="TemplateStory.Language_Options">
        <field name="languages" ref="Canvas/Options/Languages"/>
        <field name="rate" ref="Canvas/Options/Rate"/>
        <field name="setName" ref="Canvas/Options/SetName"/>
        <field name="sound" ref="Canvas/Options/Sound"/>
        <field name="settings" ref="Canvas/Options/Settings"/>
        <field name="resetTutorial" ref="Canvas/Options/ResetTutorial"/>
      </component>
      <node name="Languages" size="600,80"><component type="Text"><field name="font" value="DejaVu Serif"/></component></node>
      <node name="Rate" size="600,80"><component type="Text"><field name="alignment" value="MiddleCenter"/></component></node>
      <node name="SetName" size="600,80"><component type="Text"><field name="alignment" value="LowerRight"/></component></node>
      <node name="Sound" size="600,80"><component type="Text"><field name="alignment" value="MiddleLeft"/></component></node>
      <node name="Settings" size="600,80"><component type="Text"/></node>
      <node name="ResetTutorial" size="600,80"><component type="Text"/></node>
    </node>
    <node name="Editor" active="false">
      <component type="TemplateStory.Language_EditorCharacter">
        <field name="hairStyle" ref="Canvas/Editor/HairStyle"/>
        <field name="hairColor" ref="Canvas/Editor/HairColor"/>
        <field name="hairAccessories" ref="Canvas/Editor/HairAccessories"/>
        <field name="eyeColor" ref="Canvas/Editor/EyeColor"/>
        <field name="outfits" ref="Canvas/Editor/Outfits"/>
        <field name="skinTone" ref="Canvas/Editor/SkinTone"/>
      </component>
      <node name="HairStyle"><component type="Text"/></node>
      <node name="HairColor"><component type="Text"/></node>
      <node name="HairAccessories"><component type="Text"/></node>
      <node name="EyeColor"><component type="Text"/></node>
      <node name="Outfits"><component type="Text"/></node>
      <node name="SkinTone"><component type="Text"/></node>
    </node>
  </node>
</screen>)xml";

// Gives each test its own content directory, an in-memory preference store and freshly reset
// globals. The destructor body resets the process state while loader and runtime still exist,
// since members are destroyed only after it.
class LanguageManagerTest : public ::testing::Test {
 protected:
  LanguageManagerTest() {
    // The process id keeps test processes that run at the same time out of each other's files; a
    // directory left behind under the same id is emptied first.
    root = fs::temp_directory_path() / ("storyhunt_language_" + std::to_string(::getpid()));
    fs::remove_all(root);
    fs::create_directories(root / "TemplateStory/XML/Language");
    Resources::SetRoot(root);
    ResetProcessState();
    auto backend = std::make_unique<MemoryPrefsBackend>();
    // The raw pointer is taken before the move, because afterwards the unique_ptr here is empty
    // and the store could not be reached.
    store = backend.get();
    PlayerPrefs::Use(std::move(backend));
    GlobalVariables::ResetToDefaults();
    GeneralGlobalVariables::ResetToDefaults();
    SoundManager::ResetToDefaults();
    loader.Install();
  }
  ~LanguageManagerTest() override {
    GlobalVariables::ResetToDefaults();
    GeneralGlobalVariables::ResetToDefaults();
    SoundManager::ResetToDefaults();
    ResetProcessState();
    std::error_code ec;
    // The overload with an error code does not throw when the removal fails, which a destructor
    // must not do.
    fs::remove_all(root, ec);
  }

  void WriteLanguage(const std::string& code, const std::string& xml) {
    // The stream is a temporary, closed at the end of this statement, so the file is complete when
    // the next line reads it. Binary mode keeps the bytes as given.
    std::ofstream(root / "TemplateStory/XML/Language" / ("Language" + code + ".xml"), std::ios::binary) << xml;
  }
  // Loads the screen and runs its first frame, when the manager starts.
  void Open(const std::string& xml = kScreen) {
    std::string error;
    // A failed ASSERT only returns from Open, not from the calling test, which then goes on
    // without the screen.
    ASSERT_TRUE(loader.LoadFromString(xml, error, "MainMenu")) << error;
    runtime.Run(1);
  }
  // Needs a screen opened before, as the result is dereferenced; the expectation reports a missing
  // manager but does not stop the test.
  LanguageManager& Manager() {
    LanguageManager* manager = LanguageManager::Instance();
    EXPECT_NE(manager, nullptr);
    return *manager;
  }
  // The path is relative to Canvas and must name a node that has a Text, since neither lookup is
  // checked.
  Text& TextAt(const std::string& path) { return *SceneManager::Find("Canvas/" + path)->GetComponent<Text>(); }
  std::string FontOf(const std::string& path) {
    const FontPtr& font = TextAt(path).font;
    // A text without a font of its own is reported as "(default)", so expected fonts can be
    // compared as plain strings.
    return font ? font->name() : "(default)";
  }
  // Looks into the backend's saved map instead of asking PlayerPrefs, so a value counts only once
  // it has reached the store; nullopt means the key is not there.
  std::optional<PrefValue> Saved(const std::string& key) {
    auto it = store->saved().find(key);
    return it == store->saved().end() ? std::nullopt : std::optional<PrefValue>(it->second);
  }

  fs::path root;
  Runtime runtime;
  ScreenLoader loader;
  // Not owned: the backend itself was handed to PlayerPrefs, so this pointer is good only while
  // that backend stays in use.
  MemoryPrefsBackend* store = nullptr;
};

TEST_F(LanguageManagerTest, TextsAreTakenByPositionWhateverTheElementNames) {
  std::vector<std::string> texts = Numbered("ru");
  // Child elements and CDATA are flattened into one string, so position 3 reads "ru3 and <more>",
  // with the tags of b gone and the CDATA content kept literally.
  texts[3] = "ru<b>3</b> and <![CDATA[<more>]]>";  // all the text inside an element
  WriteLanguage("_ru", LanguageXml(texts));
  Open();
  Manager().SetChangeLanguageSceneMenu("_ru");

  for (const auto& [field, position] : kFields) {
    const std::string expected = position == 3 ? "ru3 and <more>" : "ru" + std::to_string(position);
    EXPECT_EQ(LanguageManager::texts.*field, expected) << "position " << position;
  }
  // Positions 5, 6 and 16 have no entry in kFields; their texts are read past and must not turn up
  // in a neighbouring field.
  for (const auto& [field, position] : kFields)
    for (const char* unkept : {"ru5", "ru6", "ru16"}) EXPECT_NE(LanguageManager::texts.*field, unkept);
  EXPECT_EQ(LanguageManager::texts.noVideoAvailable, "No Video Available!") << "not in the file";
  EXPECT_EQ(TextAt("Editor/HairStyle").text, "ru19") << "an inactive panel is refreshed too";
  EXPECT_EQ(TextAt("Options/ResetTutorial").text, "ru24");
}

TEST_F(LanguageManagerTest, EveryBinderPutsItsTextsIntoItsFields) {
  // Binder, field, and the file position whose text it shows (-1: the font only).
  struct Bound {
    // The field's name serves three times: as the binder's field, as the name of the text node and
    // as the last part of the path that is checked.
    std::string binder, field;
    int position;
  } const bound[] = {
      {"Language_EditorCharacter", "hairStyle", 19},
      {"Language_EditorCharacter", "hairColor", 20},
      {"Language_EditorCharacter", "hairAccessories", 21},
      {"Language_EditorCharacter", "eyeColor", 22},
      {"Language_EditorCharacter", "outfits", 23},
      {"Language_EditorCharacter", "skinTone", 25},
      {"Language_EndMenu", "moreGames", 10},
      {"Language_EndMenu", "watchVideo", 11},
      {"Language_InsertName", "insertName", 8},
      {"Language_Options", "languages", 2},
      {"Language_Options", "rate", 3},
      {"Language_Options", "setName", 4},
      {"Language_Options", "sound", 1},
      {"Language_Options", "settings", 18},
      {"Language_Options", "resetTutorial", 24},
      {"Language_StartLanguage", "chooseLanguage", 7},
      {"Language_PopUpShare", "btnShare", -1},
  };
  // Both maps are keyed by binder, so the rows of the table that share a binder gather into one
  // component and one group of text nodes.
  std::map<std::string, std::string> fields, texts;
  for (const Bound& b : bound) {
    fields[b.binder] += "<field name=\"" + b.field + "\" ref=\"Canvas/" + b.binder + "/" + b.field + "\"/>";
    texts[b.binder] += "<node name=\"" + b.field +
                       "\"><component type=\"Text\"><field name=\"text\" value=\"as laid out\"/>"
                       "</component></node>";
  }
  std::string list, parts;
  // Indexing a map adds the missing key with an empty string; that is how these two binders, which
  // have no fields, still get a node and a place in the list.
  for (const char* empty : {"Language_PopUpAlert", "Language_PopUpTemplate"}) fields[empty];
  for (const auto& [binder, binderFields] : fields) {
    list += "<item ref=\"Canvas/" + binder + "\"/>";
    parts += "<node name=\"" + binder + "\"><component type=\"TemplateStory." + binder + "\">" + binderFields +
             "</component>" + texts[binder] + "</node>";
  }
  // The start of the screen reads _usa, so its file must exist or a warning about it would spoil
  // the count at the end.
  WriteLanguage("_usa", LanguageXml(Numbered("usa")));
  WriteLanguage("_ru", LanguageXml(Numbered("ru")));
  // Captures from before the screen is loaded, so that the complaints a manager makes about its
  // list at start are counted too.
  LogCapture log;
  Open(
      "<screen><node name=\"Canvas\"><component type=\"TemplateStory.LanguageManager\">"
      "<field name=\"fallBackFont\" value=\"Noto Sans\"/><field name=\"arrAllMeniWithLanguage\">" +
      list + "</field></component>" + parts + "</node></screen>");
  Manager().SetChangeLanguageSceneMenu("_ru");
  for (const Bound& b : bound) {
    const std::string path = b.binder + "/" + b.field;
    // The sound label shows position 1, the text for sound off, because the switch is still at its
    // reset value. Position -1 stands for a text that keeps its laid-out words and gets only the
    // font.
    EXPECT_EQ(TextAt(path).text, b.position < 0 ? "as laid out" : "ru" + std::to_string(b.position)) << path;
    EXPECT_EQ(FontOf(path), "Noto Sans") << path;
  }
  EXPECT_EQ(log.Count(LogLevel::Warning), 0) << "every binder is listed and complete";
}

TEST_F(LanguageManagerTest, TheSavedLanguageIsAppliedWhenTheScreenStarts) {
  WriteLanguage("_ko", LanguageXml(Numbered("ko")));
  // The choice must be stored before the screen opens, because the manager looks it up when it
  // starts.
  PlayerPrefs::SetString("choosenLanguage", "_ko");
  PlayerPrefs::Save();
  Open();
  EXPECT_EQ(LanguageManager::chosenLanguage, "_ko");
  EXPECT_EQ(GeneralGlobalVariables::strMyLanguage, "_ko") << "the story reads its next scene in it";
  EXPECT_EQ(TextAt("Options/Languages").text, "ko2");
  EXPECT_EQ(FontOf("Options/Languages"), "Noto Sans CJK");
}

TEST_F(LanguageManagerTest, SwitchingSetsTheFontsAndDirectionOfEveryBoundText) {
  const std::string arabic = "الصوت: تشغيل";
  std::vector<std::string> ar = Numbered("ar");
  // Position 0 is the label for sound on, so this string reaches Options/Sound only because the
  // switch is turned on below.
  ar[0] = arabic;
  ar[2] = "اللغات ٣";
  WriteLanguage("_ar", LanguageXml(ar));
  WriteLanguage("_ko", LanguageXml(Numbered("ko")));
  WriteLanguage("_usa", LanguageXml(Numbered("usa")));
  WriteLanguage("_ru", LanguageXml(Numbered("ru")));
  Open();
  ASSERT_EQ(LanguageManager::chosenLanguage, "_usa") << "an empty store starts in _usa";
  SoundManager::soundOn = true;

  // The cases run one after another on the same screen, so each also checks the way back from the
  // one before. After _ko has replaced the serif font, _usa must bring DejaVu Serif back, and
  // after _ar the left-aligned sound label must be on the left again. Arabic turns MiddleLeft into
  // MiddleRight and leaves centred and right-aligned texts as they are.
  struct Case {
    std::string code;
    std::string font;       // of the texts whose own font is the default
    std::string serifFont;  // of Options/Languages, whose own font is DejaVu Serif
    TextAnchor sound, rate, setName;
  } cases[] = {
      {"_ar", "Noto Sans", "Noto Sans", TextAnchor::MiddleRight, TextAnchor::MiddleCenter, TextAnchor::LowerRight},
      {"_ko", "Noto Sans CJK", "Noto Sans CJK", TextAnchor::MiddleLeft, TextAnchor::MiddleCenter,
       TextAnchor::LowerRight},
      {"_usa", "(default)", "DejaVu Serif", TextAnchor::MiddleLeft, TextAnchor::MiddleCenter, TextAnchor::LowerRight},
      {"_ru", "Noto Sans", "Noto Sans", TextAnchor::MiddleLeft, TextAnchor::MiddleCenter, TextAnchor::LowerRight},
      // "_ja" is not among the codes of the fallback font (they list "_jp"), and has no file here.
      {"_ja", "(default)", "DejaVu Serif", TextAnchor::MiddleLeft, TextAnchor::MiddleCenter, TextAnchor::LowerRight},
  };
  for (const Case& c : cases) {
    Manager().SetChangeLanguageSceneMenu(c.code);
    EXPECT_EQ(FontOf("Options/Sound"), c.font) << c.code;
    EXPECT_EQ(FontOf("Editor/Outfits"), c.font) << c.code;
    EXPECT_EQ(FontOf("Options/Languages"), c.serifFont) << c.code;
    EXPECT_EQ(TextAt("Options/Sound").alignment, c.sound) << c.code;
    EXPECT_EQ(TextAt("Options/Rate").alignment, c.rate) << c.code;
    EXPECT_EQ(TextAt("Options/SetName").alignment, c.setName) << c.code;
    // The code is saved even for _ja, which has no file: a known code is enough.
    EXPECT_EQ(Saved("choosenLanguage"), PrefValue(c.code)) << c.code;
    if (c.code == "_ar") {
      EXPECT_EQ(TextAt("Options/Sound").text, ArabicShaper::Shape(arabic)) << "the sound label while sound is on";
      // Guards the line above: if the shaper returned its input unchanged, comparing with its
      // result would prove nothing.
      EXPECT_NE(TextAt("Options/Sound").text, arabic);
      EXPECT_EQ(TextAt("Options/Languages").text, ArabicShaper::Shape("اللغات ٣"));
      EXPECT_EQ(TextAt("Editor/Outfits").text, "ar23") << "Western text passes the shaper unchanged";
    }
  }
  // _ru was the last case with a file, and the sound is on, so its text at position 0 is still
  // there.
  EXPECT_EQ(TextAt("Options/Sound").text, "ru0") << "_ja has no file: the texts stay";
}

TEST_F(LanguageManagerTest, ArabicTextsAreDrawnFromTheRightEdgeOnTheNextFrame) {
  // Every position gets the same Arabic text, so whichever one the label shows will do for
  // measuring.
  WriteLanguage("_ar", LanguageXml(std::vector<std::string>(LanguageManager::kTextCount, "تقييم التطبيق")));
  Open();
  Text& sound = TextAt("Options/Sound");
  // Copied as a number before the switch, since the layout taken later from the same text
  // describes the new language.
  const float english = sound.Layout().lines.at(0).x;
  Manager().SetChangeLanguageSceneMenu("_ar");
  // The frame after the switch is the one in which the new text and alignment must show.
  runtime.Run(1);
  const TextLineLayout& line = sound.Layout().lines.at(0);
  EXPECT_LT(english, -250) << "left-aligned in its 600-wide rect";
  // The rect is 600 wide with x measured from its middle, so its edges are at -300 and 300; the
  // line must end at 300, whatever its width.
  EXPECT_NEAR(line.x + line.width, 300, 1) << "right-aligned";
}

TEST_F(LanguageManagerTest, TheSoundLabelFollowsTheSoundSwitch) {
  WriteLanguage("_usa", LanguageXml(Numbered("usa")));
  Open();
  for (bool on : {true, false}) {
    // The flag is set directly, which by itself refreshes no label; the switch that follows picks
    // position 0 or 1 by it.
    SoundManager::soundOn = on;
    Manager().SetChangeLanguageSceneMenu("_usa");
    EXPECT_EQ(TextAt("Options/Sound").text, on ? "usa0" : "usa1");
  }
}

TEST_F(LanguageManagerTest, AShortFileKeepsThePreviousTextsOfTheMissingPositions) {
  WriteLanguage("_usa", LanguageXml(Numbered("usa")));
  // Twenty texts fill positions 0 to 19, so 19 comes from this file while 20 to 25 keep what _usa
  // left there.
  WriteLanguage("_srb", LanguageXml(Numbered("srb", 20)));
  Open();
  // Starts after Open, so that the entries found are those of the short file alone.
  LogCapture log;
  Manager().SetChangeLanguageSceneMenu("_srb");
  EXPECT_TRUE(log.Has(LogLevel::Error, "Error XML parssing...."));
  EXPECT_TRUE(log.HasFragment(LogLevel::Error, "texts 20 to 25 keep their previous values"));
  EXPECT_EQ(LanguageManager::texts.hairStyles, "srb19");
  EXPECT_EQ(LanguageManager::texts.hairColours, "usa20");
  EXPECT_EQ(LanguageManager::texts.resetTutorial, "usa24");
  EXPECT_EQ(TextAt("Editor/HairColor").text, "usa20") << "the binders still refresh";
  EXPECT_EQ(LanguageManager::chosenLanguage, "_srb");
}

TEST_F(LanguageManagerTest, TheReadingTextsMayBeLeftOutAndAreThenEnglish) {
  // kAllTextCount goes beyond kTextCount by the reading texts, which begin at position 26, right
  // after the 26 that a file must have.
  WriteLanguage("_ru", LanguageXml(Numbered("ru", LanguageManager::kAllTextCount)));
  WriteLanguage("_srb", LanguageXml(Numbered("srb")));  // written before the reading texts
  Open();
  // A default-constructed LanguageTexts holds the built-in English, the yardstick for the texts
  // that a file leaves out.
  const LanguageTexts english;
  Manager().SetChangeLanguageSceneMenu("_ru");
  EXPECT_EQ(LanguageManager::texts.textSpeedInstant, "ru26");
  EXPECT_EQ(LanguageManager::texts.autoAdvanceOff, "ru32");
  EXPECT_EQ(LanguageManager::texts.storyUpdated, "ru36");
  LogCapture log;
  // Comes after _ru on purpose: the optional texts must go back to English. This differs from the
  // required ones, which keep their previous values when a file is short.
  Manager().SetChangeLanguageSceneMenu("_srb");
  EXPECT_EQ(log.Count(LogLevel::Error), 0) << "a file of 26 texts is whole";
  EXPECT_EQ(LanguageManager::texts.settings, "srb18");
  EXPECT_EQ(LanguageManager::texts.textSpeedInstant, english.textSpeedInstant) << "not the Russian read before";
  EXPECT_EQ(LanguageManager::texts.backlog, english.backlog);
  EXPECT_EQ(LanguageManager::texts.storyUpdated, english.storyUpdated);
}

TEST_F(LanguageManagerTest, GameCodeGetsThePlayersLanguageWithoutAManagerOnScreen) {
  WriteLanguage("_ru", LanguageXml(Numbered("ru", LanguageManager::kAllTextCount)));
  GeneralGlobalVariables::strMyLanguage = "_ru";  // a story screen opened straight away
  // No screen is open here: Current reads the file for strMyLanguage by itself and records the
  // code as chosen.
  EXPECT_EQ(LanguageManager::Current().backlog, "ru34");
  EXPECT_EQ(LanguageManager::chosenLanguage, "_ru");
  GeneralGlobalVariables::strMyLanguage = "_xx";
  EXPECT_EQ(LanguageManager::Current().backlog, "ru34") << "a code that is no language reads nothing";
}

TEST_F(LanguageManagerTest, AMissingOrMalformedFileLeavesEveryText) {
  WriteLanguage("_usa", LanguageXml(Numbered("usa")));
  // The b element is never closed, so the file does not parse; its first text, though readable,
  // must not be taken over.
  WriteLanguage("_ru", "<language><a>one</a><b>two</language>");
  Open();
  const std::string before = LanguageManager::texts.settings;
  ASSERT_EQ(before, "usa18");
  // A missing file is a warning and a broken one an error, but the outcome is the same: no text
  // changes, while the code still becomes the chosen one.
  struct Case {
    std::string code;
    LogLevel level;
    std::string message;
  } cases[] = {
      {"_de", LogLevel::Warning, "No language file \"TemplateStory/XML/Language/Language_de\""},
      {"_ru", LogLevel::Error, "Error XML parssing...."},
  };
  for (const Case& c : cases) {
    LogCapture log;
    Manager().SetChangeLanguageSceneMenu(c.code);
    EXPECT_TRUE(log.HasFragment(c.level, c.message)) << c.code;
    EXPECT_EQ(LanguageManager::texts.settings, before) << c.code;
    EXPECT_EQ(LanguageManager::texts.soundOn, "usa0") << c.code;
    EXPECT_EQ(TextAt("Options/Settings").text, before) << c.code;
    EXPECT_EQ(LanguageManager::chosenLanguage, c.code) << "the fonts follow the code";
  }
  // The last case was _ru, whose fallback font is applied even though its texts could not be read.
  EXPECT_EQ(FontOf("Options/Settings"), "Noto Sans");
}

TEST_F(LanguageManagerTest, ACodeThatIsNoLanguageNamesNoFile) {
  WriteLanguage("_usa", LanguageXml(Numbered("usa")));
  // This file exists, so _xx is refused because the code is not in the list, not for want of a
  // file.
  WriteLanguage("_xx", LanguageXml(Numbered("xx")));
  Open();
  // Codes are matched whole: a known one with more text around it, such as "_usa.xml", is refused
  // like an unknown one. Nothing changes then, neither the choice, the saved value nor the texts.
  for (const std::string code : {"_xx", "", "/../../x", "_ar/../_xx", "_usa.xml"}) {
    LogCapture log;
    Manager().SetChangeLanguageSceneMenu(code);
    EXPECT_TRUE(log.Has(LogLevel::Error, "Jezik --" + code + "-- ne postoji u listi jezika!!!")) << code;
    EXPECT_EQ(LanguageManager::chosenLanguage, "_usa") << code;
    EXPECT_EQ(GeneralGlobalVariables::strMyLanguage, "_usa") << code;
    EXPECT_EQ(Saved("choosenLanguage"), PrefValue(std::string("_usa"))) << code;
    EXPECT_EQ(LanguageManager::texts.soundOn, "usa0") << code;
  }
}

TEST_F(LanguageManagerTest, ScreenFaultsAreLoggedAndTheRestIsTranslated) {
  WriteLanguage("_usa", LanguageXml(Numbered("usa")));
  // The end menu's binder misses a text, the prompt's binder is not listed,
  // and a listed node has no binder at all.
  const std::string screen = R"xml(<screen>
    <node name="Canvas">
      <component type="TemplateStory.LanguageManager">
        <field name="arrAllMeniWithLanguage"><item ref="Canvas/End"/><item ref="Canvas/Plain"/></field>
      </component>
      <node name="End">
        <component type="TemplateStory.Language_EndMenu"><field name="moreGames" ref="Canvas/End/More"/></component>
        <node name="More"><component type="Text"/></node>
      </node>
      <node name="Prompt">
        <component type="TemplateStory.Language_InsertName"><field name="insertName" ref="Canvas/Prompt/Text"/></component>
        <node name="Text"><component type="Text"><field name="text" value="as laid out"/></component></node>
      </node>
      <node name="Plain"/>
    </node>
  </screen>)xml";
  // The faults are reported while the screen starts, so the capture has to be in place before it
  // opens.
  LogCapture log;
  Open(screen);
  EXPECT_EQ(TextAt("End/More").text, "usa10");
  EXPECT_EQ(TextAt("Prompt/Text").text, "as laid out");
  EXPECT_TRUE(log.HasFragment(LogLevel::Warning, "'Canvas/End' has no text 'watchVideo'"));
  EXPECT_TRUE(log.HasFragment(LogLevel::Warning, "TemplateStory.Language_InsertName on 'Canvas/Prompt' is not in"));
  EXPECT_TRUE(log.HasFragment(LogLevel::Warning, "lists 'Canvas/Plain', which has no text binder"));

  // The bound fonts fall back to the texts' own when the screen sets no replacement.
  Manager().SetChangeLanguageSceneMenu("_ko");
  // Unlike kScreen, this screen names no koreanFont, so the switch warns and leaves the text on
  // its own default font.
  EXPECT_TRUE(log.HasFragment(LogLevel::Warning, "has no koreanFont"));
  EXPECT_EQ(FontOf("End/More"), "(default)");
}

TEST_F(LanguageManagerTest, TheManagerOfTheNewScreenTakesOver) {
  WriteLanguage("_usa", LanguageXml(Numbered("usa")));
  Open();
  // A Ref turns false when its object is destroyed, whereas a plain pointer would dangle after the
  // second Open.
  Ref<LanguageManager> first = LanguageManager::Instance();
  ASSERT_TRUE(first);
  Open();
  EXPECT_FALSE(first) << "gone with its screen";
  LanguageManager* second = LanguageManager::Instance();
  ASSERT_NE(second, nullptr);
  // Find looks in the current screen, so equal nodes show that the instance belongs to the new
  // screen and not to the old one.
  EXPECT_EQ(second->node(), SceneManager::Find("Canvas"));
}

}  // namespace
