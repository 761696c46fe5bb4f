// The flow rules over the cursor: what the player meets, Next, answers and
// the end of a scene, chapter and story.
#include <gtest/gtest.h>

#include "platform/core/log.h"
#include "platform/io/prefs.h"
#include "story/global_variables.h"
#include "story/story_runner.h"
#include "story_test_support.h"

namespace TemplateStory {
namespace {

using platform::LogCapture;
using platform::LogLevel;
using platform::PlayerPrefs;
using Kind = StoryStop::Kind;
using Type = GlobalEnum::StoryItemType;

// Unlike StoryBookTest, this fixture also reads the first scene, so a runner can be asked for its
// stop at once. The runner works directly on the book's cursor, which lets a test move the cursor
// through book and check it there after each call.
class StoryRunnerTest : public testing::StoryTest {
 protected:
  void Load() {
    ASSERT_TRUE(GlobalVariables::SetStoryBook());
    // Fetched again on each Load, because a pointer taken earlier need not be the book that is
    // loaded now.
    book = GlobalVariables::storyBook.get();
    book->ReadCurrentScene();
  }
  void SetUp() override {
    StoryTest::SetUp();
    Load();
  }
  // "line: text", "choice Kind: question" or "end".
  static std::string Describe(const StoryStop& stop) {
    // The kind decides which members of the stop may be read: line for Kind::Line, choice and
    // choiceKind for Kind::Choice, and neither at the end of a scene.
    switch (stop.kind) {
      case Kind::Line: return "line: " + stop.line->textLine;
      case Kind::Choice: return "choice " + GlobalEnum::Name(stop.choiceKind) + ": " + stop.choice->question->textLine;
      case Kind::EndOfScene: return "end";
    }
    return "?";
  }
  StoryBook* book = nullptr;
};

TEST_F(StoryRunnerTest, LinesThenTheQuestionThenItsPanelThenTheResponse) {
  StoryRunner runner(*book);
  EXPECT_EQ(Describe(runner.Current()), "line: Hello, ****!");
  EXPECT_EQ(Describe(runner.Next()), "line: Hi, Anna.");
  EXPECT_EQ(Describe(runner.Next()), "line: Do we stay?");  // the question, as an ordinary line
  EXPECT_EQ(Describe(runner.Next()), "choice Choices: Do we stay?");
  // Asking again moves nothing.
  const StoryCursor atPanel = book->cursor();
  EXPECT_EQ(Describe(runner.Current()), "choice Choices: Do we stay?");
  EXPECT_EQ(book->cursor(), atPanel);
  EXPECT_EQ(runner.AnswersOffered(), 2);

  std::vector<ActionStory> actions = runner.Choose(1);
  ASSERT_EQ(actions.size(), 1u);
  EXPECT_EQ(actions[0].ToString(), "NextScene_3");
  EXPECT_EQ(Describe(runner.Current()), "line: Then go.");
  EXPECT_EQ(Describe(runner.Next()), "line: Bye.");
  // The response is over: the next item, with the answer dropped.
  EXPECT_EQ(Describe(runner.Next()), "line: Later that day.");
  EXPECT_EQ(book->cursor(), (StoryCursor{0, 0, 2, 0, -1}));
  EXPECT_EQ(Describe(runner.Next()), "end");
  const StoryCursor atEnd = book->cursor();
  EXPECT_EQ(Describe(runner.Current()), "end");
  EXPECT_EQ(book->cursor(), atEnd);
}

TEST_F(StoryRunnerTest, AnswerNotOfferedChangesNothing) {
  book->cursor() = StoryCursor{0, 0, 1, 1, -1};
  StoryRunner runner(*book);
  ASSERT_EQ(runner.Current().kind, Kind::Choice);
  LogCapture log;
  // Two answers are offered, so 0 and 1 are valid, and -1 and 2 lie just outside on either side.
  for (int32_t answer : {-1, 2}) {
    EXPECT_TRUE(runner.Choose(answer).empty());
    EXPECT_EQ(book->cursor(), (StoryCursor{0, 0, 1, 1, -1}));
  }
  EXPECT_TRUE(log.Has(LogLevel::Error, "Answer 2 is not offered (2 answers)"));
  book->cursor() = StoryCursor{0, 0, 0, 0, -1};
  EXPECT_EQ(runner.AnswersOffered(), 0) << "not a choice";
}

// Each choice has five answers. The cap of four cuts the first two types to 4, while
// ChoicesHairClothes keeps all 5.
TEST_F(StoryRunnerTest, PanelsOfferAtMostFourButtonsExceptHairAndClothes) {
  Choices choice;
  choice.listAnswers.resize(5);
  const std::pair<Type, int32_t> cases[] = {
      {Type::Choices, 4}, {Type::ChoicesQuest, 4}, {Type::ChoicesHairClothes, 5}};
  for (auto [type, offered] : cases) {
    choice.type = type;
    EXPECT_EQ(StoryRunner::AnswersOffered(choice), offered) << GlobalEnum::Name(type);
  }
}

TEST_F(StoryRunnerTest, EmptyItemsArePassedAndAnEmptySceneEndsAtOnce) {
  testing::TempContent content;
  content.Write("TemplateStory/XML/1/_usa/scene_1.xml",
                "<scene><storyItem type=\"StoryLine\"/><storyItem type=\"Narator\">"
                "<line actor=\"Narator\" emotion=\"Neutral\">After the gap.</line></storyItem></scene>");
  content.Write("TemplateStory/XML/1/_usa/scene_2.xml", "<scene/>");
  UseContent(content.root());
  Load();
  StoryRunner runner(*book);
  // Item 0 has no lines, so Current itself moves the cursor on to item 1; asking for the current
  // stop can therefore change the cursor when it stands on an empty item.
  EXPECT_EQ(Describe(runner.Current()), "line: After the gap.");
  EXPECT_EQ(book->currentStoryItem, 1);
  ASSERT_EQ(runner.EndScene(), SceneEnd::NextScene);
  // EndScene has moved the cursor to the second scene, whose items still have to be read.
  book->ReadCurrentScene();
  EXPECT_EQ(Describe(runner.Current()), "end");
}

TEST_F(StoryRunnerTest, SceneEndsFollowTheBranchThenTheChaptersThenStop) {
  StoryRunner runner(*book);
  // The stored branch wins over plain order: from scene index 0 the value "3" leads to scene_3 at
  // index 2, passing over scene_2.
  PlayerPrefs::SetString("NextScene_scene_1", "3");
  book->cursor() = StoryCursor{0, 0, 3, 0, -1};
  EXPECT_EQ(runner.EndScene(), SceneEnd::NextScene);
  EXPECT_EQ(book->cursor(), (StoryCursor{0, 2, 0, 0, -1}));
  // The last scene of a chapter: the next chapter's start, not saved.
  book->cursor() = StoryCursor{0, 2, 1, 2, 0};
  EXPECT_EQ(runner.EndScene(), SceneEnd::NextChapter);
  EXPECT_EQ(book->cursor(), (StoryCursor{1, 0, 0, 0, -1}));
  EXPECT_EQ(PlayerPrefs::GetInt("currentChapter"), 0);
  // The last scene of the last chapter.
  book->cursor() = StoryCursor{3, 0, 0, 0, -1};
  EXPECT_EQ(runner.EndScene(), SceneEnd::EndOfStory);
  // Chapter 3 is the last of four, so the cursor ends at 4, one past the end, which the book
  // accepts as the finished story.
  EXPECT_EQ(book->currentChapter, 4);
  // A chapter ended on its own, from anywhere in it.
  book->cursor() = StoryCursor{0, 1, 2, 1, 0};
  EXPECT_EQ(runner.EndChapter(), SceneEnd::NextChapter);
  EXPECT_EQ(book->cursor(), (StoryCursor{1, 0, 0, 0, -1}));
}

// The text is compared exactly: a missing space or lower case makes it an ordinary line.
TEST(StoryRunnerLine, OnlyTheExactEndTextStopsTheStory) {
  Line line;
  const std::pair<const char*, bool> cases[] = {{"THE END !!!", true}, {"THE END!!!", false}, {"the end !!!", false}};
  for (auto [text, end] : cases) {
    line.textLine = text;
    EXPECT_EQ(StoryRunner::IsTheEnd(line), end) << text;
  }
}

}  // namespace
}  // namespace TemplateStory
