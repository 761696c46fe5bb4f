// The start-up files: story book, name tables, hidden scenes, avatar options.
#include <gtest/gtest.h>

#include "platform/core/log.h"
#include "platform/io/prefs.h"
#include "story/avatar_options_reader.h"
#include "story/global_variables.h"
#include "story/parser.h"
#include "story_test_support.h"

namespace TemplateStory {
namespace {

using platform::PlayerPrefs;
using Status = GlobalEnum::ChapterStatus;

class ParserBookTest : public testing::StoryTest {};

std::string Book(const std::string& chapters) {
  return "<book>" + chapters + "</book>";
}

// Builds a chapter that reads without faults, with one language name and a thumb for each scene,
// so the tests need to vary just the name, the state and the scene names.
std::string Chapter(const std::string& name, const std::string& state, const std::vector<std::string>& scenes) {
  std::string xml = "<chapter name=\"" + name + "\" state=\"" + state +
                    "\"><nameLanguages><lang langauge=\"_usa\">T</lang></nameLanguages>";
  for (const auto& s : scenes) xml += "<scene name=\"" + s + "\" nameOfThumb=\"t\"/>";
  return xml + "</chapter>";
}

TEST_F(ParserBookTest, SoundPackageFillsTheBookAndTheTables) {
  ASSERT_TRUE(GlobalVariables::SetStoryBook()) << GlobalVariables::ContentFaultMessage();
  const StoryBook& book = *GlobalVariables::storyBook;

  ASSERT_EQ(book.listChapter.size(), 4u);
  // The list holds four chapters but two are counted: the Promotion and End entries are in the
  // list without being story chapters.
  EXPECT_EQ(book.numberOfStoryChapter, 2);
  const StoryChapter& first = *book.listChapter[0];
  EXPECT_EQ(first.name, "1");
  EXPECT_EQ(first.state, Status::Unlock);
  EXPECT_EQ(first.dicNameLanguages.at("_srb"), "Pismo");
  ASSERT_EQ(first.listStoryScene.size(), 3u);
  EXPECT_EQ(first.listStoryScene[1].nameScene, "scene_2");
  EXPECT_EQ(first.listStoryScene[1].thumbName, "Thumb2");
  // Each scene carries the name of its chapter, so it can be used without a way back to the
  // chapter.
  EXPECT_EQ(first.listStoryScene[1].nameChapter, "1");

  const StoryChapter& promotion = *book.listChapter[2];
  EXPECT_EQ(promotion.state, Status::Promotion);
  EXPECT_EQ(promotion.linkgp, "https://play.example.com/sequel");
  EXPECT_EQ(promotion.linkios, "https://apps.example.com/sequel");
  EXPECT_TRUE(promotion.listStoryScene.empty());

  const StoryChapter& end = *book.listChapter[3];
  EXPECT_EQ(end.state, Status::End);
  ASSERT_EQ(end.listStoryScene.size(), 1u);
  // The End chapter's single scene is neither first nor last, though in a normal chapter a lone
  // scene would be both. So nothing marks a chapter as finished here.
  EXPECT_FALSE(end.listStoryScene[0].isFirst);
  EXPECT_FALSE(end.listStoryScene[0].isLast);

  const ActorData* anna = book.GetActorData("Anna");
  ASSERT_NE(anna, nullptr);
  EXPECT_EQ(anna->texture, "actor_1");
  EXPECT_TRUE(anna->isRigged);
  EXPECT_FALSE(anna->isTextOnMe);
  // The emotion name maps to a list of parameters, kept in the order of the file.
  EXPECT_EQ(anna->dicEmoParameter.at("Joy"), (std::vector<std::string>{"Smile", "EyesOpen"}));
  EXPECT_FALSE(book.GetActorData("Narator")->isTextOnMe) << "only 1 means true";

  const HiddenScene& park = GlobalVariables::dicOfHiddenScenes.at(1);
  EXPECT_EQ(park.storySceneId, "2");
  EXPECT_TRUE(park.finishScene) << "TRUE in any letter case";
  EXPECT_EQ(park.idOfChapter, 1);
  const HiddenScene& harbour = GlobalVariables::dicOfHiddenScenes.at(7);
  EXPECT_EQ(harbour.gameMode, 9);
  EXPECT_EQ(harbour.difficulty, 3);
  EXPECT_EQ(harbour.idOfName, 2);
  EXPECT_FALSE(harbour.finishScene);

  const MyColor* red = book.GetSkinColor("0");
  ASSERT_NE(red, nullptr);
  EXPECT_FLOAT_EQ(red->col.r, 1.0f);
  // Colour channels are read as 0 to 255 and stored as 0 to 1, so 51 becomes 51 / 255 = 0.2. The
  // file gives no alpha, which is then 1.
  EXPECT_FLOAT_EQ(red->col.b, 0.2f);
  EXPECT_FLOAT_EQ(red->col.a, 1.0f);
  EXPECT_EQ(red->shader, "null");
  EXPECT_EQ(book.GetSkinColor("1")->shader, "Glossy");
  EXPECT_NE(book.GetEyeColor("0"), nullptr);
  EXPECT_EQ(book.GetHairType("3")->side, "BunSide");
  EXPECT_EQ(book.GetClothesType("1")->name, "Office");
  EXPECT_EQ(book.GetHairAccessories("0")->name, "Crimson");
  // An id that isn't in the table gives null, not a default entry.
  EXPECT_EQ(book.GetHairType("9"), nullptr);
}

// The default tone steps in when the file yields no tone at all; it isn't added to tones that were
// read.
TEST_F(ParserBookTest, SkinTonesAreReadAndAnOptionsFileWithoutThemGivesTheDrawnTone) {
  const std::string path = "TemplateStory/XML/EditorCharacter.xml";
  const std::string hair = "<hairType><hair id=\"0\" back=\"a\" front=\"b\" middle=\"null\"/></hairType>";
  struct Case {
    const char* name;
    std::string file;  // empty: the fixture's own file, which has no skin tones
    std::vector<std::pair<std::string, float>> tones;  // id and red
  };
  // The expected red is asked from the reader, so a change of the default tone needs no change
  // here.
  const float drawn = AvatarOptionsReader::DefaultSkinTone().col.r;
  // In the last case the tones stand in two groups with the hair between them, and both must land
  // in one table. Red 51 gives 51 / 255 = 0.2 and 255 gives 1, and the table has two entries,
  // without the default.
  const Case cases[] = {
      {"no group", "", {{"0", drawn}}},
      {"empty group", "<e>" + hair + "<skinTone/></e>", {{"0", drawn}}},
      {"tones in two groups", "<e><skinTone><color id=\"0\" red=\"51\" green=\"0\" blue=\"0\"/></skinTone>" + hair +
           "<skinTone><color id=\"3\" red=\"255\" green=\"0\" blue=\"0\"/></skinTone></e>",
       {{"0", 0.2f}, {"3", 1.0f}}},
  };
  for (const Case& c : cases) {
    testing::TempContent content;
    if (!c.file.empty()) content.Write(path, c.file);
    UseContent(content.root());
    PlayerPrefs::UseMemory();
    ASSERT_TRUE(GlobalVariables::SetStoryBook()) << c.name << ": " << GlobalVariables::ContentFaultMessage();
    const StoryBook& book = *GlobalVariables::storyBook;
    EXPECT_EQ(book.dicSkinTone.size(), c.tones.size()) << c.name;
    for (const auto& [id, red] : c.tones) {
      const MyColor* tone = book.GetSkinTone(id);
      ASSERT_NE(tone, nullptr) << c.name << ": " << id;
      EXPECT_FLOAT_EQ(tone->col.r, red) << c.name << ": " << id;
      EXPECT_FLOAT_EQ(tone->col.a, 1.0f) << c.name;
    }
    EXPECT_FALSE(book.dicHairType.empty()) << c.name << ": the other groups still read";
  }
  // Read on their own (the puppet test scene) the tones come along too.
  UseContent(testing::Fixture("sound"));
  // The reader fills the shared book, so an empty one has to be in place first. Otherwise the
  // tones left by the last case would be counted.
  GlobalVariables::storyBook = std::make_shared<StoryBook>();
  // The reader returns its faults, so an empty result means success, not that nothing was read.
  EXPECT_TRUE(Parser::ReadEditorCharacter().empty());
  EXPECT_EQ(GlobalVariables::storyBook->dicSkinTone.size(), 1u);
}

TEST_F(ParserBookTest, ObjectNameListsKeepEveryPiece) {
  ASSERT_TRUE(GlobalVariables::SetStoryBook());
  EXPECT_TRUE(GlobalVariables::dicOfHiddenScenes.at(1).mustHaveObject.empty());
  EXPECT_EQ(GlobalVariables::dicOfHiddenScenes.at(1).objectToExclude, (std::vector<std::string>{"Cup"}));
  // The last piece is empty and is kept, so code that walks these names has to expect an empty
  // one.
  EXPECT_EQ(GlobalVariables::dicOfHiddenScenes.at(7).mustHaveObject, (std::vector<std::string>{"Key", "Rope", ""}));
}

// Every screen that shows a name shapes it with its line, so a stored shaped
// name would be shaped twice (reversed, its letters unjoined).
TEST_F(ParserBookTest, RightToLeftNamesAreStoredAsWritten) {
  ASSERT_TRUE(GlobalVariables::SetStoryBook());
  const auto& anna = GlobalVariables::actorNamesByLang.at("Anna");
  EXPECT_EQ(anna.at("_usa"), "Anna");
  EXPECT_EQ(anna.at("_ar"), "آنا");
  const auto& park = GlobalVariables::hiddenLocationsByLang.at(1);
  EXPECT_EQ(park.at("_ir"), "پارک");
  EXPECT_EQ(park.at("_usa"), "Park");
}

// The letter of the chapter's last scene says how many scenes at its end are final, because these
// are alternative endings: a marks one, b two, c three and d four.
TEST_F(ParserBookTest, FinalScenesAreMarkedByTheLastSceneLetter) {
  struct Case {
    std::vector<std::string> scenes;
    std::vector<bool> last;
  };
  // With scene_50c last, three scenes are final, so indexes 2 to 4 of five are marked. No letter,
  // or a letter outside a to d such as e, marks just the last scene. scene_7c asks for three where
  // there is one, and the marking stops at the start of the list.
  const Case cases[] = {
      {{"scene_1", "scene_2", "scene_50a", "scene_50b", "scene_50c", "scene_50d"},
       {false, false, true, true, true, true}},
      {{"scene_1", "scene_2", "scene_50a", "scene_50b", "scene_50c"}, {false, false, true, true, true}},
      {{"scene_1", "scene_50a", "scene_50b"}, {false, true, true}},
      {{"scene_1", "scene_2", "scene_50a"}, {false, false, true}},
      {{"scene_1", "scene_2", "scene_3"}, {false, false, true}},
      {{"scene_1", "scene_2e"}, {false, true}},
      {{"scene_7c"}, {true}},  // fewer scenes than the letter asks for
  };
  for (const auto& c : cases) {
    testing::TempContent content;
    content.Write("TemplateStory/XML/StoryBook.xml", Book(Chapter("1", "Unlock", c.scenes)));
    UseContent(content.root());
    // ReadXMLBook fills the shared book, and the checks below take its chapter 0, so each case
    // begins with an empty book.
    GlobalVariables::storyBook = std::make_shared<StoryBook>();
    ASSERT_TRUE(Parser::ReadXMLBook().empty());
    const auto& scenes = GlobalVariables::storyBook->listChapter.at(0)->listStoryScene;
    ASSERT_EQ(scenes.size(), c.last.size());
    for (size_t i = 0; i < scenes.size(); ++i) {
      EXPECT_EQ(scenes[i].isLast, c.last[i]) << c.scenes.back() << " scene " << i;
      EXPECT_EQ(scenes[i].isFirst, i == 0) << c.scenes.back() << " scene " << i;
    }
  }
}

// The stored statuses are applied while the book is read, so they have to be in the store before
// ReadXMLBook. Their keys count from zero: ChapterStatus_1 is the chapter named "2".
TEST_F(ParserBookTest, StoredStatusOverridesTheFileExceptForPromotion) {
  testing::TempContent content;
  content.Write("TemplateStory/XML/StoryBook.xml",
                Book(Chapter("1", "Unlock", {"scene_1"}) + Chapter("2", "Lock", {"scene_2"}) +
                     "<chapter name=\"3\" state=\"Promotion\"><nameLanguages/><linkgp url=\"a\"/>"
                     "<linkios url=\"b\"/><scene name=\"scene_3\" nameOfThumb=\"t\"/></chapter>" +
                     Chapter("4", "Lock", {"scene_4"})));
  UseContent(content.root());
  PlayerPrefs::SetInt("ChapterStatus_1", static_cast<int>(Status::Unlock));
  PlayerPrefs::SetInt("ChapterStatus_2", static_cast<int>(Status::Unlock));
  // 42 matches no status, so the reader keeps the state from the file, here Lock, instead of
  // casting the number to the enum.
  PlayerPrefs::SetInt("ChapterStatus_3", 42);  // a damaged store
  GlobalVariables::storyBook = std::make_shared<StoryBook>();
  ASSERT_TRUE(Parser::ReadXMLBook().empty());
  const auto& chapters = GlobalVariables::storyBook->listChapter;
  EXPECT_EQ(chapters[1]->state, Status::Unlock);
  EXPECT_EQ(chapters[2]->state, Status::Promotion);
  // A scene element inside a Promotion chapter is dropped without a fault. The chapter isn't
  // counted either, which leaves 3 of the 4.
  EXPECT_TRUE(chapters[2]->listStoryScene.empty());
  EXPECT_EQ(chapters[3]->state, Status::Lock);
  EXPECT_EQ(GlobalVariables::storyBook->numberOfStoryChapter, 3);
}

TEST_F(ParserBookTest, RemoveABCDDropsBranchLetters) {
  // The results fit a single pass over a, b, c, d in that order, each taken off the end if it
  // stands there. "12ba" loses a, then b; in "12ab" the a isn't at the end when its turn comes, so
  // just b goes. An e is no branch letter.
  const std::pair<std::string, std::string> cases[] = {
      {"12b", "12"}, {"12ab", "12a"}, {"12ba", "12"}, {"12dc", "12"}, {"12", "12"}, {"4e", "4e"}, {"", ""}};
  for (const auto& [in, out] : cases) EXPECT_EQ(Parser::RemoveABCD(in), out) << in;
}

}  // namespace
}  // namespace TemplateStory
