// Scene files: items, lines, choices, and the actions the reader adds.
#include <gtest/gtest.h>

#include "platform/core/log.h"
#include "story/choices.h"
#include "story/general_global_variables.h"
#include "story/global_variables.h"
#include "story/parser.h"
#include "story/story_line.h"
#include "story_test_support.h"

namespace TemplateStory {
namespace {

using platform::LogCapture;
using platform::LogLevel;
using Type = GlobalEnum::StoryItemType;

// Turning actions into their text lets one comparison check which there are, their arguments and
// their order.
std::vector<std::string> ActionTexts(const std::vector<ActionStory>& actions) {
  std::vector<std::string> texts;
  for (const auto& a : actions) texts.push_back(a.ToString());
  return texts;
}

class ParserSceneTest : public testing::StoryTest {
 protected:
  // The content root has to be set before SetStoryBook, which reads the book from it. A failed
  // ASSERT leaves this helper but not the test that called it.
  void Load(const std::filesystem::path& root) {
    UseContent(root);
    ASSERT_TRUE(GlobalVariables::SetStoryBook()) << GlobalVariables::ContentFaultMessage();
  }
  // Both arguments are positions counted from zero, not names: Scene(1, 1) is scene_4b of the
  // second chapter.
  StoryScene& Scene(size_t chapter, size_t scene) {
    return GlobalVariables::storyBook->listChapter.at(chapter)->listStoryScene.at(scene);
  }
  // Items are held through a base pointer, so the cast also checks which class the reader chose
  // for the item's type.
  template <class T>
  T& Item(StoryScene& scene, size_t i) {
    auto* item = dynamic_cast<T*>(scene.listStoryItems.at(i).get());
    EXPECT_NE(item, nullptr) << "item " << i;
    return *item;
  }
};

TEST_F(ParserSceneTest, SceneFileBecomesItemsLinesAndChoices) {
  Load(testing::Fixture("sound"));
  StoryScene& scene = Scene(0, 0);
  // The capture starts after Load, so what it holds comes from reading the scene and not from
  // start-up.
  LogCapture log;
  Parser::ReadXMLScene(scene);
  EXPECT_TRUE(log.Has(LogLevel::Info, "Preskacemo THE END, sekciju, ipak nam nije potrebna"));
  ASSERT_EQ(scene.listStoryItems.size(), 3u) << "TheEnd is skipped and not counted";
  EXPECT_EQ(Parser::storyItemNum, 3);
  // The reader keeps the name without its "scene_" prefix, the form in which it appears in the
  // added actions.
  EXPECT_EQ(Parser::sceneName, "1");

  auto& story = Item<StoryLine>(scene, 0);
  EXPECT_EQ(story.type, Type::StoryLine);
  ASSERT_EQ(story.listLines.size(), 2u);
  EXPECT_EQ(story.listLines[0].actor, "Anna");
  EXPECT_EQ(story.listLines[0].emotion, GlobalEnum::ActorEmotion::Joy);
  EXPECT_EQ(story.listLines[0].textLine, "Hello, ****!");
  // The item that became item 0 carries the analytics action, after the file's own.
  EXPECT_EQ(ActionTexts(story.listLines[0].actions),
            (std::vector<std::string>{"SoundOn_bird", "AnalitcStoryItem_1_0"}));
  EXPECT_EQ(story.listLines[1].textLine, "Hi, Anna.") << "all text inside the element";
  EXPECT_TRUE(story.listLines[1].actions.empty());

  auto& choice = Item<Choices>(scene, 1);
  EXPECT_EQ(choice.type, Type::Choices);
  ASSERT_TRUE(choice.question.has_value());
  EXPECT_EQ(choice.question->textLine, "Do we stay?");
  EXPECT_EQ(choice.question->emotion, GlobalEnum::ActorEmotion::Surprise);
  EXPECT_TRUE(choice.question->actions.empty()) << "only item 0 gets the analytics action";
  ASSERT_EQ(choice.listResponses.size(), 2u);
  // The indexes 5 and 9 are kept as the file has them and differ from the responses' places, 0 and
  // 1. The second answer's idResponse below is 1, which matches a place and not one of those
  // indexes.
  EXPECT_EQ(choice.listResponses[0].index, 5);
  EXPECT_EQ(choice.listResponses[1].index, 9);
  EXPECT_EQ(ActionTexts(choice.listResponses[1].listLines[1].actions),
            (std::vector<std::string>{"SoundOn_door", "SoundOff_bird"}));
  ASSERT_EQ(choice.listAnswers.size(), 2u) << "answers on both sides of the responses";
  EXPECT_EQ(choice.listAnswers[0].textAnswer, "Stay");
  EXPECT_EQ(choice.listAnswers[1].idResponse, 1);
  EXPECT_EQ(ActionTexts(choice.listAnswers[1].actions), (std::vector<std::string>{"NextScene_3"}));

  EXPECT_EQ(Item<Narator>(scene, 2).type, Type::Narator);
}

// A final scene gets two more actions on its opening line, after the file's own and the analytics
// one. LoadFBVideo carries the scene's name, Finished the chapter's, so scene 3 of chapter 1 gives
// LoadFBVideo_3 and Finished_1.
TEST_F(ParserSceneTest, FinalSceneMarksTheChapterOnItsFirstLine) {
  Load(testing::Fixture("sound"));
  StoryScene& last = Scene(0, 2);
  ASSERT_TRUE(last.isLast);
  Parser::ReadXMLScene(last);
  EXPECT_EQ(ActionTexts(Item<StoryLine>(last, 0).listLines[0].actions),
            (std::vector<std::string>{"AnalitcStoryItem_3_0", "LoadFBVideo_3", "Finished_1"}));

  StoryScene& choiceLast = Scene(1, 1);
  Parser::ReadXMLScene(choiceLast);
  auto& choice = Item<Choices>(choiceLast, 0);
  // A scene that opens with a choice has no line of its own at the start, so the added actions go
  // on the question. The lines of the responses stay without them, since which one is played
  // depends on the answer.
  EXPECT_EQ(ActionTexts(choice.question->actions),
            (std::vector<std::string>{"SoundOn_sea", "AnalitcStoryItem_4b_0", "LoadFBVideo_4b", "Finished_2"}));
  EXPECT_TRUE(choice.listResponses[0].listLines[0].actions.empty());
}

// ChoicesQuest is read as a normal choice, but it isn't among the types that can take the final
// actions. The question gets the analytics action alone, so playing it neither loads the video nor
// marks the chapter finished.
TEST_F(ParserSceneTest, FinalSceneBeginningWithAQuestChoiceIsLoggedAndNotMarked) {
  testing::TempContent content;
  content.Write("TemplateStory/XML/1/_usa/scene_3.xml", R"(<scene>
  <storyItem type="ChoicesQuest">
    <question actor="Anna" emotion="Neutral">Where?</question>
    <storyItem index="0"><line actor="Anna" emotion="Joy">There.</line></storyItem>
    <answer idResponse="0">Left</answer>
  </storyItem>
</scene>)");
  Load(content.root());
  LogCapture log;
  StoryScene& last = Scene(0, 2);
  Parser::ReadXMLScene(last);
  EXPECT_TRUE(log.Has(LogLevel::Error, "Nije ni jedan od tipova: ChoicesQuest"));
  auto& choice = Item<Choices>(last, 0);
  EXPECT_EQ(choice.type, Type::ChoicesQuest);
  EXPECT_EQ(ActionTexts(choice.question->actions), (std::vector<std::string>{"AnalitcStoryItem_3_0"}));
}

// Reading stops at the item of the wrong type: the item before it is kept, and the one after it
// isn't read although it is well formed. The kept item has its analytics action but no LoadFBVideo
// or Finished, though the scene is marked as last.
TEST_F(ParserSceneTest, TypeNotAllowedAtTopLevelEndsTheSceneAndSkipsTheFinalActions) {
  for (const std::string type : {"Response", "Dialogue"}) {
    testing::TempContent content;
    content.Write("TemplateStory/XML/1/_usa/scene_3.xml", R"(<scene>
  <storyItem type="StoryLine"><line actor="Anna" emotion="Joy">One.</line></storyItem>
  <storyItem type=")" + type + R"(" index="0"><line actor="Anna" emotion="Joy">Two.</line></storyItem>
  <storyItem type="Narator"><line actor="Narator" emotion="Neutral">Three.</line></storyItem>
</scene>)");
    Load(content.root());
    LogCapture log;
    StoryScene& last = Scene(0, 2);
    Parser::ReadXMLScene(last);
    EXPECT_TRUE(log.Has(LogLevel::Error, "Nije ni jedan od tipova: " + type));
    ASSERT_EQ(last.listStoryItems.size(), 1u) << type;
    EXPECT_EQ(ActionTexts(Item<StoryLine>(last, 0).listLines[0].actions),
              (std::vector<std::string>{"AnalitcStoryItem_3_0"}))
        << type;
    EXPECT_FALSE(GlobalVariables::IsContentRefused()) << "the game tolerates it";
  }
}

TEST_F(ParserSceneTest, SceneIsReadOnceAndAgainInTheNewLanguageAfterClearing) {
  Load(testing::Fixture("sound"));
  StoryScene& scene = Scene(0, 0);
  Parser::ReadXMLScene(scene);
  {
    LogCapture log;
    Parser::ReadXMLScene(scene);
    // The number is that of the items already held. A scene that has items is left alone, so
    // reading it twice doesn't double them.
    EXPECT_TRUE(log.Has(LogLevel::Info, "lista je puna 3"));
  }
  EXPECT_EQ(Item<StoryLine>(scene, 0).listLines[0].textLine, "Hello, ****!");

  // Changing the language doesn't touch items already read. They have to be cleared first, or the
  // reader finds the list full and keeps the old language, as the next check shows.
  GeneralGlobalVariables::SetMyLanguge("_srb");
  Parser::ReadXMLScene(scene);
  EXPECT_EQ(Item<StoryLine>(scene, 0).listLines[0].textLine, "Hello, ****!") << "still the items in memory";
  GlobalVariables::storyBook->ClearAllStoryItems();
  Parser::ReadXMLScene(scene);
  EXPECT_EQ(Item<StoryLine>(scene, 0).listLines[0].textLine, "Zdravo, ****!");
}

// The file holds two slips: the emotion is written "joy" in lower case, and the second answer
// points to response 2 where there is just one.
TEST_F(ParserSceneTest, SlipsTheGameToleratesAreLoggedAndKept) {
  testing::TempContent content;
  content.Write("TemplateStory/XML/1/_usa/scene_2.xml", R"(<scene>
  <storyItem type="Choices">
    <question actor="Anna" emotion="joy">Which?</question>
    <storyItem index="0"><line actor="Anna" emotion="Joy">This.</line></storyItem>
    <answer idResponse="0">A</answer>
    <answer idResponse="2">B</answer>
  </storyItem>
</scene>)");
  Load(content.root());
  LogCapture log;
  StoryScene& scene = Scene(0, 1);
  Parser::ReadXMLScene(scene);
  EXPECT_TRUE(log.Has(LogLevel::Error, "Ne postoji responese: 2"));
  EXPECT_TRUE(log.Has(LogLevel::Error, "GetEnumType :joy_"));
  auto& choice = Item<Choices>(scene, 0);
  // 6 is one past the last emotion, so the field holds a number without an enumerator. Code that
  // indexes a table by emotion has to allow for it.
  EXPECT_EQ(static_cast<int>(choice.question->emotion), 6);
  EXPECT_EQ(choice.listAnswers.size(), 2u);
  EXPECT_FALSE(GlobalVariables::IsContentRefused());
}

// Unlike the slips above, a line without an actor is a fault. The sound narrator item before it is
// discarded too, so a player can't get half a scene.
TEST_F(ParserSceneTest, SceneFileWithAFaultIsRefusedWhole) {
  testing::TempContent content;
  content.Write("TemplateStory/XML/1/_usa/scene_2.xml", R"(<scene>
  <storyItem type="Narator"><line actor="Narator" emotion="Neutral">Fine.</line></storyItem>
  <storyItem type="StoryLine">
    <line emotion="Neutral">Who speaks?</line>
  </storyItem>
</scene>)");
  Load(content.root());
  StoryScene& scene = Scene(0, 1);
  LogCapture log;
  Parser::ReadXMLScene(scene);
  EXPECT_TRUE(scene.listStoryItems.empty()) << "no half-read scene";
  ASSERT_EQ(GlobalVariables::contentFaults.size(), 1u);
  const auto& fault = GlobalVariables::contentFaults[0];
  EXPECT_EQ(fault.file, "TemplateStory/XML/1/_usa/scene_2.xml");
  EXPECT_EQ(fault.line, 4);
  EXPECT_EQ(fault.elementPath, "scene/storyItem/line");
  EXPECT_EQ(fault.attribute, "actor");
  EXPECT_TRUE(log.HasFragment(LogLevel::Error, "scene_2.xml:4:"));
}

TEST_F(ParserSceneTest, SceneWithTextThatIsNotSafeIsRefusedWhenPlayed) {
  // The byte 0xE9 opens a three-byte sequence in UTF-8, but a "<" follows it. The second text is
  // plain ASCII in the file and becomes U+001B (27) when the reference is decoded, so the raw
  // bytes alone wouldn't reveal it.
  const std::pair<std::string, std::string> cases[] = {
      {"Caf\xe9", "TemplateStory/XML/1/_usa/scene_2.xml:2: invalid UTF-8 (byte 0xE9)"},
      {"&#27;[2J", "TemplateStory/XML/1/_usa/scene_2.xml:2: control character U+001B in the text"},
  };
  for (const auto& [text, fault] : cases) {
    testing::TempContent content;
    content.Write("TemplateStory/XML/1/_usa/scene_2.xml",
                  "<scene>\n<storyItem type=\"Narator\"><line actor=\"Narator\" emotion=\"Neutral\">" + text +
                      "</line></storyItem>\n</scene>");
    Load(content.root());
    StoryScene& scene = Scene(0, 1);
    Parser::ReadXMLScene(scene);
    EXPECT_TRUE(scene.listStoryItems.empty()) << fault;
    ASSERT_EQ(GlobalVariables::contentFaults.size(), 1u) << fault;
    // rfind from position 0 tests that the message begins with the expected text; what follows it
    // may vary.
    EXPECT_EQ(GlobalVariables::contentFaults[0].ToString().rfind(fault, 0), 0u)
        << GlobalVariables::contentFaults[0].ToString();
    // The fault list is shared, so it is emptied to let the next case count its own fault alone.
    GlobalVariables::contentFaults.clear();
  }
}

TEST_F(ParserSceneTest, MissingSceneFileIsAFault) {
  testing::TempContent content;
  content.Remove("TemplateStory/XML/1/_usa/scene_2.xml");
  // Start-up succeeds although the file is gone: scene files are first looked at when their scene
  // is read.
  Load(content.root());
  Parser::ReadXMLScene(Scene(0, 1));
  ASSERT_EQ(GlobalVariables::contentFaults.size(), 1u);
  // A missing file has no line to point at, so the message goes from the path straight to the
  // reason.
  EXPECT_EQ(GlobalVariables::contentFaults[0].ToString(), "TemplateStory/XML/1/_usa/scene_2.xml: missing file");
  // Each visit of the scene tries again, but the fault list does not grow.
  Parser::ReadXMLScene(Scene(0, 1));
  EXPECT_EQ(GlobalVariables::contentFaults.size(), 1u);
}

}  // namespace
}  // namespace TemplateStory
