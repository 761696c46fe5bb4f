// Malformed packages are refused as a whole, with every fault named.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>

#include "platform/io/prefs.h"
#include "story/global_variables.h"
#include "story/parser.h"
#include "story_test_support.h"

namespace TemplateStory {
namespace {

using platform::PlayerPrefs;

// Damages a temporary copy of a sound content package, points the loader at it, and compares the
// reported faults and warnings with expected text. There are two ways in:
// GlobalVariables::SetStoryBook loads the package into static tables or refuses it, while
// Parser::ReadPackage returns a StoryPackage holding faults and warnings, and with
// PackageScope::EveryScene also reads scene files and pictures. Each test edits the TempContent
// first, then calls UseContent, then reads, and the TempContent has to stay alive until the
// reading is done. The static tables and PlayerPrefs are shared state, so what one load leaves
// there is part of what several tests check.
class ContentFaultsTest : public testing::StoryTest {};

// Paths are relative to the content root and do double duty: they say which file of the copy to
// replace, and one test compares kHiddenFile with the file field of a fault, so the spelling has
// to match what the parser reports.
const char* kBookFile = "TemplateStory/XML/StoryBook.xml";
const char* kHiddenFile = "TemplateStory/XML/HiddenScenes.xml";

// A complete title block, for cases whose fault lies elsewhere. The attribute is spelled langauge
// because that is the name the parser reads and quotes in its faults, as the duplicate title case
// expects; another spelling would add a missing attribute to every case that uses this.
std::string Titles() { return "<nameLanguages><lang langauge=\"_usa\">T</lang></nameLanguages>"; }

// One damaged file per case; the other files of the package stay sound. That way a case also shows
// that a single bad file is enough to refuse the whole package.
struct FaultCase {
  const char* name;
  const char* file;  // replaced in a copy of the sound package
  std::string text;      // empty: the file is removed
  std::string expected;  // a fragment of the fault's text
};

std::vector<FaultCase> Cases() {
  // A valid scene shared by the cases. Cases with two chapters give the second one its own scene
  // name, except where the repeated scene is the fault being tested.
  const std::string scene = "<scene name=\"scene_1\" nameOfThumb=\"t\"/>";
  return {
      {"missing file", "TemplateStory/XML/ActorNames.xml", "",
       "TemplateStory/XML/ActorNames.xml: missing file"},
      {"syntax", kBookFile, "<book>\n<chapter name=\"1\">\n</book>", "TemplateStory/XML/StoryBook.xml:3:"},
      {"missing state", kBookFile, "<book><chapter name=\"1\">" + Titles() + scene + "</chapter></book>",
       "missing required attribute or child element (at book/chapter, attribute \"state\")"},
      {"unknown state", kBookFile,
       "<book><chapter name=\"1\" state=\"Open\">" + Titles() + scene + "</chapter></book>",
       "unknown chapter state \"Open\" (at book/chapter, attribute \"state\")"},
      {"name not a number", kBookFile,
       "<book><chapter name=\"one\" state=\"Unlock\">" + Titles() + scene + "</chapter></book>",
       "chapter name \"one\" is not a number (at book/chapter, attribute \"name\")"},
      // The number becomes an index (number - 1) and the name a scene folder.
      {"chapter number zero", kBookFile,
       "<book><chapter name=\"0\" state=\"Unlock\">" + Titles() + scene + "</chapter></book>",
       "chapter name \"0\" must be a chapter number from 1 up, in digits"},
      {"chapter number at the int limit", kBookFile,
       "<book><chapter name=\"-2147483648\" state=\"Unlock\">" + Titles() + scene + "</chapter></book>",
       "chapter name \"-2147483648\" must be a chapter number"},
      {"chapter number not a folder name", kBookFile,
       "<book><chapter name=\" +1\" state=\"Unlock\">" + Titles() + scene + "</chapter></book>",
       "chapter name \" +1\" must be a chapter number"},
      {"no scenes", kBookFile, "<book><chapter name=\"1\" state=\"Lock\">" + Titles() + "</chapter></book>",
       "chapter has no scene (at book/chapter)"},
      {"no titles", kBookFile, "<book><chapter name=\"1\" state=\"Lock\">" + scene + "</chapter></book>",
       "missing required child element \"nameLanguages\" (at book/chapter)"},
      {"duplicate title", kBookFile,
       "<book><chapter name=\"1\" state=\"Lock\"><nameLanguages><lang langauge=\"_usa\">A</lang>"
       "<lang langauge=\"_usa\">B</lang></nameLanguages>" + scene + "</chapter></book>",
       "duplicate title language \"_usa\" (at book/chapter/nameLanguages/lang, attribute \"langauge\")"},
      {"promotion without link", kBookFile,
       "<book><chapter name=\"x\" state=\"Promotion\">" + Titles() + "<linkgp url=\"a\"/></chapter></book>",
       "missing required child element \"linkios\""},
      {"scene name", kBookFile,
       "<book><chapter name=\"1\" state=\"Lock\">" + Titles() +
           "<scene name=\"../../x\" nameOfThumb=\"t\"/></chapter></book>",
       "must be \"scene_\" followed by letters and digits (at book/chapter/scene, attribute \"name\")"},
      // The last scene's name also decides how many final scenes a chapter has.
      {"empty last scene name", kBookFile,
       "<book><chapter name=\"1\" state=\"Lock\">" + Titles() + "<scene name=\"\" nameOfThumb=\"t\"/></chapter></book>",
       "(at book/chapter/scene, attribute \"name\")"},
      // A dot would be taken for the file's extension.
      {"scene name with a dot", kBookFile,
       "<book><chapter name=\"1\" state=\"Lock\">" + Titles() +
           "<scene name=\"scene_3.xml\" nameOfThumb=\"t\"/></chapter></book>",
       "scene name \"scene_3.xml\" must be \"scene_\" followed by letters and digits"},
      {"flag not a number", kBookFile,
       "<book><chapter name=\"1\" state=\"Lock\">" + Titles() + scene +
           "</chapter><actor name=\"A\" texture=\"t\" isRigged=\"yes\" isTextOnMe=\"0\"/></book>",
       "expected an integer, found \"yes\" (at book/actor, attribute \"isRigged\")"},
      {"texture path", kBookFile,
       "<book><chapter name=\"1\" state=\"Lock\">" + Titles() + scene +
           "</chapter><actor name=\"A\" texture=\"../secret\" isRigged=\"1\" isTextOnMe=\"0\"/></book>",
       "is not a plain resource name"},
      {"duplicate actor", kBookFile,
       "<book><chapter name=\"1\" state=\"Lock\">" + Titles() + scene +
           "</chapter><actor name=\"A\" texture=\"t\" isRigged=\"1\" isTextOnMe=\"0\"/>"
           "<actor name=\"A\" texture=\"u\" isRigged=\"1\" isTextOnMe=\"0\"/></book>",
       "duplicate actor \"A\""},
      {"no actors element", "TemplateStory/XML/ActorNames.xml", "<names/>",
       "missing required child element \"actors\""},
      {"duplicate actor name language", "TemplateStory/XML/ActorNames.xml",
       "<names><actors><actor name=\"A\"><lang langauge=\"_usa\">A</lang><lang langauge=\"_usa\">B</lang>"
       "</actor></actors></names>",
       "duplicate language \"_usa\""},
      {"location id", "TemplateStory/XML/LocationNames.xml",
       "<names><locations><location id=\"x\"/></locations></names>", "expected an integer, found \"x\""},
      {"duplicate location", "TemplateStory/XML/LocationNames.xml",
       "<names><locations><location id=\"1\"/><location id=\"1\"/></locations></names>",
       "duplicate location id 1"},
      {"hidden without useObjects", kHiddenFile,
       "<h><scenes><scene storySceneId=\"2\" id=\"1\" idOfName=\"1\" name=\"P\" gameType=\"0\" difficulty=\"1\""
       " finishScene=\"true\" chapterId=\"1\" excludeObjects=\"\"/></scenes></h>",
       "(at h/scenes/scene, attribute \"useObjects\")"},
      {"hidden finish flag", kHiddenFile,
       "<h><scenes><scene storySceneId=\"2\" id=\"1\" idOfName=\"1\" name=\"P\" gameType=\"0\" difficulty=\"1\""
       " finishScene=\"yes\" chapterId=\"1\" useObjects=\"\" excludeObjects=\"\"/></scenes></h>",
       "\"yes\" is neither true nor false"},
      {"duplicate hidden id", kHiddenFile,
       "<h><scenes><scene storySceneId=\"2\" id=\"1\" idOfName=\"1\" name=\"P\" gameType=\"0\" difficulty=\"1\""
       " finishScene=\"true\" chapterId=\"1\" useObjects=\"\" excludeObjects=\"\"/>"
       "<scene storySceneId=\"3\" id=\"1\" idOfName=\"1\" name=\"Q\" gameType=\"0\" difficulty=\"1\""
       " finishScene=\"true\" chapterId=\"1\" useObjects=\"\" excludeObjects=\"\"/></scenes></h>",
       "duplicate hidden scene id 1"},
      {"colour out of range", "TemplateStory/XML/EditorCharacter.xml",
       "<e><colorEye><color id=\"0\" red=\"300\" green=\"0\" blue=\"0\"/></colorEye></e>",
       "300 is outside 0 to 255 (at e/colorEye/color, attribute \"red\")"},
      {"duplicate hair", "TemplateStory/XML/EditorCharacter.xml",
       "<e><hairType><hair id=\"0\" back=\"a\" front=\"b\" middle=\"c\"/></hairType>"
       "<hairType><hair id=\"0\" back=\"a\" front=\"b\" middle=\"c\"/></hairType></e>",
       "duplicate id \"0\""},
      {"duplicate skin tone", "TemplateStory/XML/EditorCharacter.xml",
       "<e><skinTone><color id=\"1\" red=\"1\" green=\"2\" blue=\"3\"/>"
       "<color id=\"1\" red=\"1\" green=\"2\" blue=\"3\"/></skinTone></e>",
       "duplicate id \"1\" (at e/skinTone/color, attribute \"id\")"},
      {"clothes without name", "TemplateStory/XML/EditorCharacter.xml",
       "<e><clothesType><clothes id=\"0\"/></clothesType></e>", "(at e/clothesType/clothes, attribute \"name\")"},
      // Text that is not UTF-8, wherever it stands.
      {"title not UTF-8", kBookFile,
       "<book>\n<chapter name=\"1\" state=\"Lock\"><nameLanguages><lang langauge=\"_usa\">Caf\xe9</lang>"
       "</nameLanguages>" + scene + "</chapter></book>",
       "TemplateStory/XML/StoryBook.xml:2: invalid UTF-8 (byte 0xE9)"},
      {"actor name with a surrogate", "TemplateStory/XML/ActorNames.xml",
       "<names>\n<actors>\n<actor name=\"A\xed\xa0\x80\"/></actors></names>",
       "TemplateStory/XML/ActorNames.xml:3: invalid UTF-8 (byte 0xED)"},
      // Control characters: refused, and quoted escaped so that a fault line cannot drive the terminal.
      {"escape sequence in a texture", kBookFile,
       "<book><chapter name=\"1\" state=\"Lock\">" + Titles() + scene +
           "</chapter><actor name=\"A\" texture=\"&#27;]0;x&#7;\" isRigged=\"1\" isTextOnMe=\"0\"/></book>",
       "texture \"\\x1b]0;x\\x07\" is not a plain resource name"},
      {"escape in an actor name", "TemplateStory/XML/ActorNames.xml",
       "<names><actors><actor name=\"A\x1b[2J\"/></actors></names>",
       "control character U+001B (at names/actors/actor, attribute \"name\")"},
      {"line break in a name", "TemplateStory/XML/LocationNames.xml",
       "<names><locations><location id=\"1\"><lang langauge=\"_usa&#10;\">A</lang></location></locations></names>",
       "control character U+000A (at names/locations/location/lang, attribute \"langauge\")"},
      {"C1 control in a title", kBookFile,
       "<book><chapter name=\"1\" state=\"Lock\"><nameLanguages><lang langauge=\"_usa\">A\xc2\x9b" "2J</lang>"
       "</nameLanguages>" + scene + "</chapter></book>",
       "control character U+009B in the text (at book/chapter/nameLanguages/lang)"},
      // Names that become paths.
      {"level template climbs out", kHiddenFile,
       "<h><scenes><scene storySceneId=\"2\" id=\"1\" idOfName=\"1\" name=\"../../etc\" gameType=\"0\" difficulty=\"1\""
       " finishScene=\"true\" chapterId=\"1\" useObjects=\"\" excludeObjects=\"\"/></scenes></h>",
       "level template \"../../etc\" is not a plain name (at h/scenes/scene, attribute \"name\")"},
      {"level template absolute", kHiddenFile,
       "<h><scenes><scene storySceneId=\"2\" id=\"1\" idOfName=\"1\" name=\"/srv/Park\" gameType=\"0\" difficulty=\"1\""
       " finishScene=\"true\" chapterId=\"1\" useObjects=\"\" excludeObjects=\"\"/></scenes></h>",
       "level template \"/srv/Park\" is not a plain name"},
      {"thumbnail climbs out", kBookFile,
       "<book><chapter name=\"1\" state=\"Lock\">" + Titles() +
           "<scene name=\"scene_1\" nameOfThumb=\"../../t\"/></chapter></book>",
       "thumbnail \"../../t\" is not a plain sprite name (at book/chapter/scene, attribute \"nameOfThumb\")"},
      {"thumbnail absolute", kBookFile,
       "<book><chapter name=\"1\" state=\"Lock\">" + Titles() +
           "<scene name=\"scene_1\" nameOfThumb=\"/tmp/t\"/></chapter></book>",
       "thumbnail \"/tmp/t\" is not a plain sprite name"},
      // Progress keys: a chapter's status by its place, its finished mark by its name, a scene's by its name.
      {"chapter numbers with a gap", kBookFile,
       "<book><chapter name=\"1\" state=\"Unlock\">" + Titles() + scene +
           "</chapter>\n<chapter name=\"3\" state=\"Lock\">" + Titles() +
           "<scene name=\"scene_3\" nameOfThumb=\"t\"/></chapter></book>",
       "StoryBook.xml:2: chapter \"3\" is in place 2 of the book"},
      {"promotion chapter before a numbered one", kBookFile,
       "<book><chapter name=\"1\" state=\"Unlock\">" + Titles() + scene +
           "</chapter><chapter name=\"Sequel\" state=\"Promotion\">" + Titles() +
           "<linkgp url=\"a\"/><linkios url=\"b\"/></chapter><chapter name=\"2\" state=\"Lock\">" + Titles() +
           "<scene name=\"scene_2\" nameOfThumb=\"t\"/></chapter></book>",
       "chapter \"2\" is in place 3 of the book"},
      {"chapter number with a leading zero", kBookFile,
       "<book><chapter name=\"01\" state=\"Unlock\">" + Titles() + scene + "</chapter></book>",
       "chapter \"01\" is in place 1 of the book"},
      {"duplicate chapter name", kBookFile,
       "<book><chapter name=\"1\" state=\"Unlock\">" + Titles() + scene +
           "</chapter><chapter name=\"1\" state=\"Lock\">" + Titles() +
           "<scene name=\"scene_2\" nameOfThumb=\"t\"/></chapter></book>",
       "duplicate chapter name \"1\" (at book/chapter, attribute \"name\")"},
      {"duplicate scene in two chapters", kBookFile,
       "<book><chapter name=\"1\" state=\"Unlock\">" + Titles() + scene +
           "</chapter><chapter name=\"2\" state=\"Lock\">" + Titles() + scene + "</chapter></book>",
       "duplicate scene name \"scene_1\" (also in chapter 1) (at book/chapter/scene, attribute \"name\")"},
      {"duplicate scene in one chapter", kBookFile,
       "<book><chapter name=\"1\" state=\"Unlock\">" + Titles() + scene + scene + "</chapter></book>",
       "duplicate scene name \"scene_1\" (also in chapter 1)"},
  };
}

// Runs the full load once per case, so one table covers the refusal, the wording and place of the
// fault, and the state left behind. Failures carry the case name, since all the cases share this
// one test.
TEST_F(ContentFaultsTest, EachFaultRefusesThePackageAndNamesWhere) {
  for (const auto& c : Cases()) {
    testing::TempContent content;
    // Empty text selects removal, so this table cannot express a file that exists but is empty.
    if (c.text.empty()) {
      content.Remove(c.file);
    } else {
      content.Write(c.file, c.text);
    }
    // The content root has to be switched before the load; otherwise SetStoryBook would read the
    // package set before this one and the damage would go unseen.
    UseContent(content.root());
    // SetStoryBook works with stored progress as well as with content, so the store is chosen
    // before the load as well.
    PlayerPrefs::UseMemory();
    EXPECT_FALSE(GlobalVariables::SetStoryBook()) << c.name;
    // An ASSERT rather than an EXPECT, because contentFaults[0] is read further down. It leaves
    // the whole test, so the cases after a failing one are not run.
    ASSERT_FALSE(GlobalVariables::contentFaults.empty()) << c.name;
    // One damaged file may yield several faults, and the expected one need not come first. Joining
    // them all lets a single search find it, and prints the full list when it is not there.
    std::string all;
    for (const auto& fault : GlobalVariables::contentFaults) all += fault.ToString() + "\n";
    EXPECT_NE(all.find(c.expected), std::string::npos) << c.name << ":\n" << all;
    // rfind with start position 0 can match only at the beginning of the string, so this is a
    // starts-with test: the message for the player opens with the file of the first fault.
    EXPECT_EQ(GlobalVariables::ContentFaultMessage().rfind(GlobalVariables::contentFaults[0].file, 0), 0u);

    // Nothing half-read is kept.
    ASSERT_NE(GlobalVariables::storyBook, nullptr) << c.name;
    // These tables come from different files, so they also cover the files that were sound. A
    // fault in HiddenScenes.xml, for example, still has to leave the chapters and the actor names
    // empty. The book object itself exists even then, which lets callers ask it without a null
    // check.
    EXPECT_TRUE(GlobalVariables::storyBook->listChapter.empty()) << c.name;
    EXPECT_TRUE(GlobalVariables::storyBook->dicActorsData.empty()) << c.name;
    EXPECT_TRUE(GlobalVariables::storyBook->dicHairType.empty()) << c.name;
    EXPECT_TRUE(GlobalVariables::actorNamesByLang.empty()) << c.name;
    EXPECT_TRUE(GlobalVariables::hiddenLocationsByLang.empty()) << c.name;
    EXPECT_TRUE(GlobalVariables::dicOfHiddenScenes.empty()) << c.name;
  }
}

// Goes to Parser::ReadPackage directly, because the number and order of the faults matter here and
// not what the globals hold afterwards.
TEST_F(ContentFaultsTest, EveryFaultIsReportedNotJustTheFirst) {
  testing::TempContent content;
  content.Write(kBookFile, "<book>\n<chapter name=\"one\" state=\"Open\">" + Titles() +
                               "</chapter>\n<actor name=\"A\"/>\n</book>");
  // A second damaged file shows that reading goes on to the next file after a faulty one.
  content.Remove(kHiddenFile);
  UseContent(content.root());
  StoryPackage package = Parser::ReadPackage();
  // unknown state, not a number, no scene; three missing actor attributes; the missing file.
  EXPECT_EQ(package.faults.size(), 7u);
  // Faults stay in reading order, so the missing file comes after the six faults of the book.
  EXPECT_EQ(package.faults.back().file, kHiddenFile);
  EXPECT_EQ(package.faults[3].line, 3);
}

// The same stored progress is met first by a refused package and then by a sound one. The second
// half shows that the refusal is not permanent and that the progress can still be used.
TEST_F(ContentFaultsTest, RefusedPackageLeavesTheStoredProgressAlone) {
  // Only chapter and scene are stored; item, line and answer are left out, which is why the cursor
  // at the end of the test shows 0, 0 and -1 for them.
  PlayerPrefs::SetInt("currentChapter", 1);
  PlayerPrefs::SetInt("currentScene", 1);
  PlayerPrefs::SetString("Finished_1", "End");
  PlayerPrefs::Save();
  testing::TempContent content;
  // The book file itself stays sound, so a loader that moved the cursor or wrote chapter statuses
  // before knowing about the other files would be caught here.
  content.Remove(kHiddenFile);
  UseContent(content.root());
  EXPECT_FALSE(GlobalVariables::SetStoryBook());
  EXPECT_TRUE(GlobalVariables::IsContentRefused());
  EXPECT_EQ(PlayerPrefs::GetInt("currentChapter"), 1);
  EXPECT_EQ(PlayerPrefs::GetInt("currentScene"), 1);
  // Neither of these two keys was stored above, so finding one would mean that the refused load
  // had written to the player's progress.
  EXPECT_FALSE(PlayerPrefs::HasKey("chapter_-1_old"));
  EXPECT_FALSE(PlayerPrefs::HasKey("ChapterStatus_1"));
  EXPECT_EQ(GlobalVariables::storyBook->GetCurrentLine(), nullptr) << "an empty book, safe to ask";

  // Nothing is stored again between the two loads, so the cursor checked below can only come from
  // the values set at the start. A successful load also has to clear the refused state.
  UseContent(testing::Fixture("sound"));
  EXPECT_TRUE(GlobalVariables::SetStoryBook());
  EXPECT_FALSE(GlobalVariables::IsContentRefused());
  // Chapter and scene are indexes from 0: chapter 1, scene 1 is the second scene of the second
  // chapter. The -1 stands for no answer chosen.
  EXPECT_EQ(GlobalVariables::storyBook->cursor(), (StoryCursor{1, 1, 0, 0, -1}));
}

// Reading one table alone behaves differently from loading a package: SetStoryBook empties the
// tables on a fault, while ReadActorNames returns its faults and leaves the previous table in
// place.
TEST_F(ContentFaultsTest, SingleFileReaderKeepsTheOldTableOnAFault) {
  // This load fills the table with the sound names, Anna among them. Without it there would be no
  // old table to keep.
  ASSERT_TRUE(GlobalVariables::SetStoryBook());
  testing::TempContent content;
  // The lang element lacks its language attribute, which is the single fault expected. Actor B has
  // a usable name, so its absence below shows that the new table is dropped whole and not merged
  // in part.
  content.Write("TemplateStory/XML/ActorNames.xml",
                "<n><actors><actor name=\"B\"><lang>no code</lang></actor></actors></n>");
  UseContent(content.root());
  EXPECT_EQ(Parser::ReadActorNames().size(), 1u);
  EXPECT_EQ(GlobalVariables::actorNamesByLang.count("Anna"), 1u);
  EXPECT_EQ(GlobalVariables::actorNamesByLang.count("B"), 0u);
}

// Reads whatever content root is current, so UseContent has to come first. Only faults are
// returned; warnings are ignored here and have a test of their own.
std::vector<std::string> CheckFaults() {
  std::vector<std::string> texts;
  for (const auto& fault : Parser::ReadPackage(PackageScope::EveryScene).faults) texts.push_back(fault.ToString());
  return texts;
}

// The first half fixes what a sound package gives, so that the faults of the second half can be
// put down to the three edits alone.
TEST_F(ContentFaultsTest, CheckReadsEverySceneOfEveryLanguagePresent) {
  StoryPackage package = Parser::ReadPackage(PackageScope::EveryScene);
  EXPECT_TRUE(package.ok());
  // The list is compared in order, so the languages have to come out sorted whatever order the
  // file system lists the folders in.
  EXPECT_EQ(package.languagesChecked, (std::vector<std::string>{"_srb", "_usa"}));
  // Ten is five scenes, three in chapter 1 and two in chapter 2, each read in _srb and _usa.
  // Adding a scene or a language to the fixture changes this number.
  EXPECT_EQ(package.sceneFilesChecked, 10) << "the End chapter's scenes are never played";

  testing::TempContent content;
  // Other _srb scenes remain, so the language still counts as present and the removed file is
  // reported as missing rather than the language being passed over.
  content.Remove("TemplateStory/XML/2/_srb/scene_4b.xml");
  content.Write("TemplateStory/XML/2/english/scene_4a.xml", "<scene/>");
  content.Write("TemplateStory/XML/1/_srb/scene_2.xml", R"(<scene>
  <storyItem type="Narator"><line actor="Narator" emotion="Happy">x</line></storyItem>
  <storyItem type="Choices">
    <question actor="A" emotion="Joy">q</question>
    <storyItem index="first"/>
    <answer idResponse="4">a</answer>
  </storyItem>
  <storyItem type="Response"/>
  <storyItem type="Narator"><line emotion="Joy">y</line></storyItem>
</scene>)");
  UseContent(content.root());
  std::vector<std::string> faults = CheckFaults();
  const std::string expected[] = {
      "TemplateStory/XML/2/english: folder \"english\" is not a language code",
      "TemplateStory/XML/1/_srb/scene_2.xml:2: unknown emotion \"Happy\"",
      "TemplateStory/XML/1/_srb/scene_2.xml:5: expected an integer, found \"first\"",
      "TemplateStory/XML/1/_srb/scene_2.xml:6: no response 4",
      "TemplateStory/XML/1/_srb/scene_2.xml:8: story item type \"Response\" is not allowed here",
      // The game stops at that item; the author still hears of what follows.
      "TemplateStory/XML/1/_srb/scene_2.xml:9: missing required attribute or child element (at scene/storyItem/line, "
      "attribute \"actor\")",
      "TemplateStory/XML/2/_srb/scene_4b.xml: missing file",
  };
  // Each fragment may match anywhere in the list, so this loop does not check the order. The count
  // after it completes the test: seven fragments found and seven faults in all leave no room for
  // an unexpected one.
  for (const auto& fragment : expected) {
    bool found = std::any_of(faults.begin(), faults.end(),
                             [&](const std::string& f) { return f.find(fragment) != std::string::npos; });
    EXPECT_TRUE(found) << fragment;
  }
  EXPECT_EQ(faults.size(), std::size(expected));
}

// scene_3 is the last scene of chapter 1, so the rule for final scenes applies to it. The answer
// and its response match, both being 0, which leaves the type of the first item as the only fault.
TEST_F(ContentFaultsTest, CheckReportsAFinalSceneThatCannotMarkItsChapter) {
  testing::TempContent content;
  content.Write("TemplateStory/XML/1/_usa/scene_3.xml", R"(<scene>
  <storyItem type="ChoicesHairClothes">
    <question actor="A" emotion="Joy">q</question>
    <storyItem index="0"/>
    <answer idResponse="0">a</answer>
  </storyItem>
</scene>)");
  UseContent(content.root());
  std::vector<std::string> faults = CheckFaults();
  // Stops the test here when the list is empty, since faults[0] is read next.
  ASSERT_EQ(faults.size(), 1u);
  EXPECT_NE(faults[0].find("scene_3.xml:2: a final scene beginning with ChoicesHairClothes"), std::string::npos)
      << faults[0];
}

// Replaces the first `from` in a file of the copy.
void Edit(const testing::TempContent& content, const std::string& file, const std::string& from,
          const std::string& to) {
  // Binary mode keeps the bytes and line endings as they are, so apart from the replaced text the
  // file stays the same and its line numbers still hold.
  std::ifstream in(content.root() / file, std::ios::binary);
  // The extra parentheses around the first iterator keep this from being parsed as a function
  // declaration.
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  size_t at = text.find(from);
  // Guards against a fixture that has changed: without it the edit would do nothing and the case
  // would run on sound content. A file that cannot be opened gives empty text and fails here too.
  // The ASSERT returns from Edit only, so the calling test records the failure and goes on.
  ASSERT_NE(at, std::string::npos) << file << ": " << from;
  content.Write(file, text.replace(at, from.size(), to));
}

using ContentEdit = std::function<void(const testing::TempContent&)>;

// The damage is a function rather than a replacement text, because some cases touch several files
// or need links and removals. An empty expected list means that the edit must not be reported at
// all.
struct CheckCase {
  const char* name;
  ContentEdit edit;
  std::vector<std::string> expected;  // a fragment of each fault or warning, in order
};

// Stricter than a search through joined text: the number must match and fragment i must be found
// in entry i, so both extra entries and a changed order fail. The size is asserted first because
// found is indexed below, and that ASSERT leaves only this helper, so the caller goes on to its
// next case.
void ExpectFragments(const char* name, const ContentFaults& found, const std::vector<std::string>& expected) {
  std::string all;
  for (const auto& fault : found) all += fault.ToString() + "\n";
  ASSERT_EQ(found.size(), expected.size()) << name << ":\n" << all;
  for (size_t i = 0; i < expected.size(); ++i) {
    EXPECT_NE(found[i].ToString().find(expected[i]), std::string::npos) << name << ": " << expected[i] << "\n" << all;
  }
}

// As the last scene of its chapter this file also comes under the rules for final scenes, so a
// replacement text needs a first item that can mark the chapter finished, unless that is the fault
// wanted.
const char* kScene3 = "TemplateStory/XML/1/_usa/scene_3.xml";

// These faults lie outside the tables a normal load fills: scene texts, screen files, links and
// level templates. They show up only with PackageScope::EveryScene.
TEST_F(ContentFaultsTest, CheckFindsWhatOnlyReadingEveryFileShows) {
  const CheckCase cases[] = {
      {"a line not UTF-8",
       [](const auto& c) {
         c.Write(kScene3, "<scene>\n<storyItem type=\"StoryLine\">\n<line actor=\"A\" emotion=\"Joy\">\xff"
                          "x</line>\n</storyItem>\n</scene>");
       },
       {"TemplateStory/XML/1/_usa/scene_3.xml:3: invalid UTF-8 (byte 0xFF)"}},
      {"a file in another encoding is one fault",
       [](const auto& c) {
         c.Write(kScene3, "<scene>\n<storyItem type=\"StoryLine\">\n<line actor=\"A\" emotion=\"Joy\">"
                          "Caf\xe9 cr\xe8me</line>\n<line actor=\"A\" emotion=\"Joy\">\xe0</line>\n"
                          "<line actor=\"A\" emotion=\"Joy\">\xe0</line>\n</storyItem>\n</scene>");
       },
       {"scene_3.xml:3: invalid UTF-8 (byte 0xE9), and on 2 more lines"}},
      {"a screen file not UTF-8, beside a sound one",
       [](const auto& c) {
         c.Write("Screens/Prefabs/Card.xml", "<prefab>\n<node name=\"Caf\xe9\"/>\n</prefab>");
         // Valid UTF-8 beyond ASCII, which must pass. The single expected fault therefore also
         // shows that the check does not refuse text merely for being non-ASCII.
         c.Write("Screens/Menu.xml", "<screen><node name=\"\xd8\xa3\xd9\x87\xd9\x84\xd8\xa7\"/></screen>");
       },
       {"Screens/Prefabs/Card.xml:2: invalid UTF-8 (byte 0xE9)"}},
      {"an escape sequence in a line",
       [](const auto& c) { Edit(c, "TemplateStory/XML/1/_usa/scene_1.xml", "Hello, ****!", "&#27;[2J"); },
       {"scene_1.xml:5: control character U+001B in the text (at scene/storyItem/line)"}},
      {"a final scene whose first item has no line",
       [](const auto& c) {
         c.Write(kScene3, "<scene>\n<storyItem type=\"TheEnd\"/>\n<storyItem type=\"Narator\"/>\n</scene>");
       },
       {"scene_3.xml:3: a final scene whose first item has no line never marks its chapter finished "
        "(at scene/storyItem)"}},
      {"a scene file linked out of the package",
       [](const auto& c) {
         // The name is derived from the root's own folder name, which ties the file to this copy
         // and lets the loop below work out the same path to delete it.
         const auto outside = c.root().parent_path() / (c.root().filename().string() + "_outside.xml");
         std::filesystem::copy_file(c.root() / kScene3, outside);
         // The copy has to be made before this, and the link after it, since create_symlink fails
         // when the path already exists. The target is a sound scene, so the way out of the
         // package is the only thing left to report.
         std::filesystem::remove(c.root() / kScene3);
         std::filesystem::create_symlink(outside, c.root() / kScene3);
       },
       {"TemplateStory/XML/1/_usa/scene_3.xml: path leaves the content folder"}},
      // Not one more for each scene path built from the name.
      {"a bad chapter name is one fault",
       [](const auto& c) { Edit(c, kBookFile, "<chapter name=\"1\"", "<chapter name=\"one\""); },
       {"StoryBook.xml:3: chapter name \"one\" is not a number"}},
      {"a bad scene name is one fault",
       [](const auto& c) { Edit(c, kBookFile, "<scene name=\"scene_2\"", "<scene name=\"../scene_2\""); },
       {"StoryBook.xml:9: scene name \"../scene_2\" must be"}},
      {"a missing level template",
       [](const auto& c) { c.Remove("Hidden/Levels/Park"); },
       {"HiddenScenes.xml:4: missing level template Hidden/Levels/Park/objects.json"}},
      {"a level template that is not JSON",
       [](const auto& c) { c.Write("Hidden/Levels/Park/objects.json", "{ \"template\": "); },
       {"Hidden/Levels/Park/objects.json: parse error"}},
      {"a background picture outside the package",
       [](const auto& c) {
         // A path that leaves its place is a fault and refuses the package, whereas a well-formed
         // path to a missing picture is only a warning, as the next test shows.
         Edit(c, "Hidden/Levels/Park/objects.json", "Hidden/Levels/Park/Background", "../Background");
       },
       {"Hidden/Levels/Park/objects.json:3: background picture \"../Background\" is not a content path"}},
  };
  for (const auto& c : cases) {
    testing::TempContent content;
    c.edit(content);
    UseContent(content.root());
    StoryPackage package = Parser::ReadPackage(PackageScope::EveryScene);
    ExpectFragments(c.name, package.faults, c.expected);
    EXPECT_TRUE(package.warnings.empty()) << c.name;
    // Runs for every case, though only the link case makes the file; remove returns false without
    // an error when there is nothing to delete. The file lies beside the content root, not in it.
    std::filesystem::remove(content.root().parent_path() / (content.root().filename().string() + "_outside.xml"));
  }
}

// A missing picture must show up as a warning while the package stays ok. The cases with an empty
// list mark the limits: places and forms in which a picture counts as present, and an actor whose
// picture is never needed.
TEST_F(ContentFaultsTest, CheckWarnsOfPicturesTheGamePlaysOnWithout) {
  // Ends with the closing book tag because it replaces that tag, which makes the new actor the
  // last element of the book. isRigged is 0, so this actor needs a texture sheet, unlike the
  // puppets.
  const std::string note = "<actor name=\"Note\" texture=\"actor_note\" isRigged=\"0\" isTextOnMe=\"1\"/></book>";
  const CheckCase cases[] = {
      {"a missing thumbnail", [](const auto& c) { c.Remove("TemplateStory/Thumbs/Ui_languages/Thumb2.svg"); },
       {"StoryBook.xml:9: warning: missing thumbnail \"Thumb2\" (looked for in TemplateStory/Thumbs/Ui_languages, "
        "TemplateStory/Thumbs/Mini_games)"}},
      {"a thumbnail in the second sheet",
       [](const auto& c) {
         c.Remove("TemplateStory/Thumbs/Ui_languages/Thumb2.svg");
         // Both the folder and the file type differ from the removed picture, so the lookup has to
         // try the second folder and accept png as well as svg.
         c.Write("TemplateStory/Thumbs/Mini_games/Thumb2.png", "png");
       },
       {}},
      {"a missing card picture of the End chapter",
       [](const auto& c) { c.Remove("TemplateStory/Thumbs/Ui_languages/chapter_4.svg"); },
       {"StoryBook.xml:27: warning: missing chapter picture \"chapter_4\""}},
      {"a flat actor that speaks, without its sheet",
       [&](const auto& c) {
         Edit(c, kBookFile, "</book>", note);
         // Gives the new actor a line to speak. Without this edit its missing sheet is not
         // reported, as the case of the actor that never speaks shows.
         Edit(c, kScene3, "actor=\"Anna\"", "actor=\"Note\"");
       },
       {"StoryBook.xml:43: warning: missing texture sheet TemplateStory/Texture/actor_note"}},
      {"a flat actor whose sheet is an atlas",
       [&](const auto& c) {
         Edit(c, kBookFile, "</book>", note);
         Edit(c, kScene3, "actor=\"Anna\"", "actor=\"Note\"");
         // The atlas file stands in place of a plain picture under the same base name, and its
         // presence alone is enough to silence the warning.
         c.Write("TemplateStory/Texture/actor_note.atlas.json", "{}");
       },
       {}},
      // Anna is a puppet and the narrator shows no picture; neither has a sheet.
      {"a flat actor that never speaks", [&](const auto& c) { Edit(c, kBookFile, "</book>", note); }, {}},
      {"a missing background of a level",
       [](const auto& c) { c.Remove("Hidden/Levels/Park/Background.svg"); },
       {"Hidden/Levels/Park/objects.json:3: warning: missing background picture Hidden/Levels/Park/Background"}},
  };
  for (const auto& c : cases) {
    testing::TempContent content;
    c.edit(content);
    UseContent(content.root());
    StoryPackage package = Parser::ReadPackage(PackageScope::EveryScene);
    EXPECT_TRUE(package.ok()) << c.name << ": " << (package.ok() ? "" : package.faults[0].ToString());
    ContentFaults warnings = package.warnings;
    // Puts the word in front of the message field, so that ToString places it after the file and
    // line, as in StoryBook.xml:9: warning: missing thumbnail. The loop works on a copy and leaves
    // the package as it was read.
    for (auto& w : warnings) w.message = "warning: " + w.message;
    ExpectFragments(c.name, warnings, c.expected);
  }
}

}  // namespace
}  // namespace TemplateStory
