// The story cursor, its readers and movers, chapter statuses and lookups.
#include <gtest/gtest.h>

#include <cstdint>

#include "platform/core/log.h"
#include "platform/io/prefs.h"
#include "story/choices.h"
#include "story/global_variables.h"
#include "story/story_book.h"
#include "story_test_support.h"

namespace TemplateStory {
namespace {

using platform::LogCapture;
using platform::LogLevel;
using platform::PlayerPrefs;
using Status = GlobalEnum::ChapterStatus;
using Type = GlobalEnum::StoryItemType;

// SetUp itself reads no scene, so a test has to call AtFirstScene or ReadCurrentScene before it
// can reach story items. The tests place the cursor by hand and compare it as a whole. Its five
// fields stand in the order chapter, scene, item, line, answer, and -1 as the answer means that
// none is chosen.
class StoryBookTest : public testing::StoryTest {
 protected:
  // The base set-up has to run first: it prepares the store, the language and the content root
  // that the book is then loaded from.
  void SetUp() override {
    StoryTest::SetUp();
    // A fatal failure in SetUp keeps GoogleTest from running the test body, so no test goes on
    // with book still null.
    ASSERT_TRUE(GlobalVariables::SetStoryBook());
    book = GlobalVariables::storyBook.get();
  }
  // The cursor on chapter 0, scene 0 (whose item 1 is a two-answer choice).
  void AtFirstScene(int32_t item, int32_t line, int32_t answer = -1) {
    // The cursor has to be set before the read, because ReadCurrentScene loads the items of the
    // scene the cursor points at.
    book->cursor() = StoryCursor{0, 0, item, line, answer};
    book->ReadCurrentScene();
  }
  std::string LineText() {
    const Line* line = book->GetCurrentLine();
    return line ? line->textLine : "<none>";
  }
  // Not owned: GlobalVariables::storyBook holds the book.
  StoryBook* book = nullptr;
};

TEST(StoryBookRecordTest, NewBookCursorIsAtTheStart) {
  StoryBook book;
  // The answer starts at -1 because 0 would already mean the first answer.
  EXPECT_EQ(book.cursor(), (StoryCursor{0, 0, 0, 0, -1}));
  EXPECT_EQ(book.numberOfStoryChapter, 0);
}

// The choice looks up its answer through the book's currentAnswerIndex. At -1 it returns null and
// remembers nothing, so setting the index to 1 afterwards still attaches "Leave".
TEST_F(StoryBookTest, ChoiceReattachesTheCursorAnswerAndKeepsIt) {
  AtFirstScene(1, 0);
  auto* choice = dynamic_cast<Choices*>(book->GetCurrentStoryItem());
  ASSERT_NE(choice, nullptr);
  EXPECT_EQ(choice->GetAnswerSelected(), nullptr);
  book->currentAnswerIndex = 1;
  const Answer* answer = choice->GetAnswerSelected();
  ASSERT_NE(answer, nullptr);
  EXPECT_EQ(answer->textAnswer, "Leave");
  EXPECT_EQ(choice->GetAnswerIndex(), 1);
  book->currentAnswerIndex = -1;
  EXPECT_EQ(choice->GetAnswerSelected(), answer) << "kept once attached";
  // idResponse is a position: responses with index 5 and 9, idResponse 1 -> the second.
  ASSERT_NE(choice->GetResponse(), nullptr);
  EXPECT_EQ(choice->GetResponse()->index, 9);
}

TEST_F(StoryBookTest, CurrentLineWalksQuestionThenTheChosenResponse) {
  AtFirstScene(1, 0);
  EXPECT_EQ(LineText(), "Do we stay?");
  EXPECT_EQ(book->GetCurrentType(), Type::Choices);
  // Reading the line again shows that asking for the type did not move the cursor.
  EXPECT_EQ(LineText(), "Do we stay?");
  book->currentLine = 1;
  EXPECT_EQ(LineText(), "<none>");
  EXPECT_EQ(book->GetCurrentType(), Type::Choices);
  ASSERT_NE(book->GetCurrentQuestion(), nullptr);
  EXPECT_EQ(book->GetListAnswer()->size(), 2u);

  // SetAnswer returns the chosen answer's actions and puts currentLine back to 0, because from
  // here on the line counts within the response and no longer within the question.
  std::vector<ActionStory> actions = book->SetAnswer(1);
  ASSERT_EQ(actions.size(), 1u);
  EXPECT_EQ(actions[0].ToString(), "NextScene_3");
  EXPECT_EQ(book->currentLine, 0);
  EXPECT_EQ(book->currentAnswerIndex, 1);
  // The response has two lines, so the third read finds none. The type is still Response there:
  // running out of lines does not move the cursor to the next item, which takes the
  // GetNextStoryItem call below.
  const char* expected[] = {"Then go.", "Bye.", "<none>"};
  for (const char* text : expected) {
    EXPECT_EQ(LineText(), text);
    EXPECT_EQ(book->GetCurrentType(), Type::Response);
    book->GetNextLine();
  }

  book->GetNextStoryItem();
  EXPECT_EQ(book->cursor(), (StoryCursor{0, 0, 2, 0, -1}));
  EXPECT_EQ(LineText(), "Later that day.");
}

// Item 0 is narrated and has no answers, so the 1 left in the cursor means nothing there and is
// back at -1 once the line has been read.
TEST_F(StoryBookTest, NarratedLineDropsAStaleAnswer) {
  AtFirstScene(0, 1, 1);
  EXPECT_EQ(LineText(), "Hi, Anna.");
  EXPECT_EQ(book->currentAnswerIndex, -1);
}

TEST_F(StoryBookTest, RestoredCursorResumesInsideTheResponseAfterTheSceneIsReadAgain) {
  AtFirstScene(1, 0);
  book->SetAnswer(1);
  book->currentLine = 1;
  book->ClearAllStoryItems();
  EXPECT_EQ(book->GetCurrentStoryItem(), nullptr);
  book->ReadCurrentScene();
  EXPECT_EQ(LineText(), "Bye.");
  EXPECT_EQ(book->GetCurrentType(), Type::Response);
}

TEST_F(StoryBookTest, AnswerTheContentNoLongerHasReadsAsNone) {
  // A cursor saved against an older package.
  AtFirstScene(1, 0, 7);
  LogCapture log;
  EXPECT_EQ(LineText(), "Do we stay?");
  // A refused answer returns no actions and leaves the cursor alone, so the index stays at 7 and
  // becomes neither 5 nor -1.
  EXPECT_TRUE(book->SetAnswer(5).empty());
  EXPECT_EQ(book->currentAnswerIndex, 7);
}

// Each mover raises one index and clears those below it. From {0, 2, 3, 4, 1} the next chapter is
// {1, 0, 0, 0, -1}; a scene, item or line kept from the old place would point into unrelated
// content.
TEST_F(StoryBookTest, MoversResetItemLineAndAnswer) {
  AtFirstScene(1, 2, 1);
  ASSERT_NE(book->GetNextScene(), nullptr);
  EXPECT_EQ(book->cursor(), (StoryCursor{0, 1, 0, 0, -1}));
  book->cursor() = StoryCursor{0, 2, 3, 4, 1};
  ASSERT_NE(book->GetNextChapter(), nullptr);
  EXPECT_EQ(book->cursor(), (StoryCursor{1, 0, 0, 0, -1}));
  book->cursor() = StoryCursor{0, 0, 0, 4, 1};
  book->GetNextStoryItem();
  EXPECT_EQ(book->cursor(), (StoryCursor{0, 0, 1, 0, -1}));
}

// A chapter index past the end is logged as an error, while a scene or item index past the end is
// logged as information, since a cursor gets there in normal play when a chapter or scene runs
// out.
TEST_F(StoryBookTest, ReadersLogAndReturnNonePastTheEnd) {
  LogCapture log;
  book->cursor() = StoryCursor{4, 0, 0, 0, -1};
  EXPECT_EQ(book->GetCurrentChapter(), nullptr);
  EXPECT_TRUE(log.Has(LogLevel::Error, "currentChapter < listChapter.Count"));
  EXPECT_EQ(book->GetCurrentType(), Type::TheEnd);
  book->ReadCurrentScene();
  EXPECT_TRUE(log.Has(LogLevel::Error, "THE END OF STORY!!!!"));
  book->cursor() = StoryCursor{0, 3, 0, 0, -1};
  EXPECT_EQ(book->GetCurrentScene(), nullptr);
  EXPECT_TRUE(log.Has(LogLevel::Info, "currentScene >= listStoryScene.Count"));
  // Moving the cursor does not load anything, so scene 1 has no items until ReadCurrentScene is
  // called.
  book->cursor() = StoryCursor{0, 1, 0, 0, -1};
  EXPECT_EQ(book->GetCurrentStoryItem(), nullptr) << "scene not read yet";
  EXPECT_TRUE(log.Has(LogLevel::Info, "currentStoryItem >= tempScene.listStoryItems.Count"));
}

TEST_F(StoryBookTest, ChapterIndexPastTheBookResetsTheStory) {
  book->currentChapter = 4;  // as many as there are chapters: kept
  EXPECT_EQ(book->GetCurrentNumOfChapter(), 4);
  book->cursor() = StoryCursor{5, 2, 1, 1, 0};
  // The store starts with the bad index too, to show that the reset also writes the stored cursor.
  // The fallbacks given to GetInt below differ from the expected values, so a missing key would
  // fail the test.
  PlayerPrefs::SetInt("currentChapter", 5);
  EXPECT_EQ(book->GetCurrentNumOfChapter(), 0);
  EXPECT_EQ(book->cursor(), StoryCursor{});
  EXPECT_EQ(PlayerPrefs::GetInt("currentChapter", -1), 0);
  EXPECT_EQ(PlayerPrefs::GetInt("currentAnswer", 0), -1);
}

TEST_F(StoryBookTest, DetachedBookResetsItsOwnCursorPastTheEnd) {
  // A book that is not the loaded one (a tool's, a test's) still keeps its contract.
  StoryBook other;
  other.listChapter.push_back(std::make_shared<StoryChapter>());
  // The book has one chapter, so index 3 is beyond the one-past-the-end value that would be kept.
  other.cursor() = StoryCursor{3, 1, 1, 1, 0};
  EXPECT_EQ(other.GetCurrentNumOfChapter(), 0);
  EXPECT_EQ(other.cursor(), StoryCursor{});
}

TEST_F(StoryBookTest, DamagedStoreValuesNeitherOverflowNorWrap) {
  constexpr int32_t kMax = INT32_MAX;
  PlayerPrefs::SetInt("FinishedHidden_1", kMax);
  PlayerPrefs::SetInt("FinishedHidden_2", kMax);
  // The two counts would add up to twice INT32_MAX. The sum is held at the limit, because a
  // wrapped one would be negative and would fall below the stars needed to unlock a chapter.
  EXPECT_EQ(book->StarsOfChapterBeforeCursor(), kMax);
  EXPECT_TRUE(book->listChapter[0]->IsUnlocked());
  PlayerPrefs::SetInt("FinishedHidden_1", INT32_MIN);
  PlayerPrefs::SetInt("FinishedHidden_2", -1);
  // The lower limit is held the same way: INT32_MIN plus -1 stays INT32_MIN.
  EXPECT_EQ(book->StarsOfChapterBeforeCursor(), INT32_MIN);
  PlayerPrefs::SetInt("FinishedHidden_1", 3);
  PlayerPrefs::DeleteKey("FinishedHidden_2");
  book->currentChapter = INT32_MIN;  // counts as before the first chapter
  EXPECT_EQ(book->StarsOfChapterBeforeCursor(), 3);

  // A cursor at the int limit stays past the end instead of wrapping round.
  AtFirstScene(0, kMax);
  // Adding one to INT32_MAX is undefined for a signed integer, so each mover has to leave the
  // index where it is and return null.
  EXPECT_EQ(book->GetNextLine(), nullptr);
  EXPECT_EQ(book->currentLine, kMax);
  book->cursor() = StoryCursor{0, 0, kMax, 0, -1};
  EXPECT_EQ(book->GetNextStoryItem(), nullptr);
  EXPECT_EQ(book->currentStoryItem, kMax);
  book->cursor() = StoryCursor{0, kMax, 0, 0, -1};
  EXPECT_EQ(book->GetNextScene(), nullptr);
  EXPECT_EQ(book->currentScene, kMax);
  book->cursor() = StoryCursor{kMax, 0, 0, 0, -1};
  EXPECT_EQ(book->GetNextChapter(), nullptr);
  EXPECT_EQ(book->currentChapter, kMax);
}

// In chapter 1 the cursor counts chapter 0, 3 + 4 = 7; in chapter 2 it counts chapter 1, 5 + 1 =
// 6; in chapter 3 it counts chapter 2, which has no stored stars. Nothing comes before chapter 0,
// so there the cursor counts chapter 0 itself and gets 7 again.
TEST_F(StoryBookTest, StarsCountTheChapterBeforeTheCursor) {
  PlayerPrefs::SetInt("FinishedHidden_1", 3);
  PlayerPrefs::SetInt("FinishedHidden_3", 4);
  PlayerPrefs::SetInt("FinishedHidden_4a", 5);
  PlayerPrefs::SetInt("FinishedHidden_4b", 1);
  const std::pair<int32_t, int32_t> cases[] = {{0, 7}, {1, 7}, {2, 6}, {3, 0}};
  for (const auto& [chapter, stars] : cases) {
    book->currentChapter = chapter;
    // Any chapter answers the same: the one it is called on is not used.
    EXPECT_EQ(book->listChapter[3]->ReturnNumberOfStarsForUnlock(), stars) << "cursor in chapter " << chapter;
  }
}

TEST_F(StoryBookTest, ChapterStatusNeedsTwentyStarsInThePreviousChapter) {
  int popUps = 0;
  GlobalVariables::showFinishPrevious = [&] { ++popUps; };
  book->listChapter[1]->state = Status::FreeToUnlock;
  PlayerPrefs::SetInt("FinishedHidden_1", 10);
  PlayerPrefs::SetInt("FinishedHidden_2", 9);
  // The stars are counted for the chapter before the cursor, so the cursor has to be in chapter 1
  // for chapter 0 to count.
  book->currentChapter = 1;

  // 10 + 9 = 19 stars is one short: the pop-up is shown and Lock is stored, although Unlock was
  // asked for.
  book->SetChapterStatus(1, Status::Unlock);
  EXPECT_EQ(popUps, 1);
  EXPECT_EQ(PlayerPrefs::GetInt("ChapterStatus_1", -1), static_cast<int>(Status::Lock));
  EXPECT_EQ(book->listChapter[1]->state, Status::FreeToUnlock) << "memory keeps its state";
  EXPECT_FALSE(book->listChapter[1]->IsUnlocked());

  // One more star makes 20, which is enough. Now both the store and the chapter in memory change,
  // and no second pop-up appears.
  PlayerPrefs::SetInt("FinishedHidden_3", 1);
  book->SetChapterStatus(1, Status::Unlock);
  EXPECT_EQ(popUps, 1);
  EXPECT_EQ(book->listChapter[1]->state, Status::Unlock);
  EXPECT_EQ(PlayerPrefs::GetInt("ChapterStatus_1", -1), static_cast<int>(Status::Unlock));
  EXPECT_TRUE(book->listChapter[1]->IsUnlocked());
}

TEST_F(StoryBookTest, PopUpWithoutAShellIsOnlyLogged) {
  LogCapture log;
  book->SetChaoterUnlockAtIndex(1);
  EXPECT_TRUE(log.HasFragment(LogLevel::Info, "ShowFinishPrevious"));
}

TEST_F(StoryBookTest, HooksMayRemoveThemselvesWhileTheyRun) {
  // A screen that goes away during the call drops its hook; the call must
  // not run on in a destroyed function. The long text lives on the heap, so
  // the sanitizer sees a use after free.
  const std::string tag(200, 'x');
  size_t seen = 0;
  GlobalVariables::showFinishPrevious = [tag, &seen] {
    // Clearing the hook destroys the function it holds, yet tag is read on the next line, so the
    // caller has to keep the running function alive until it returns.
    GlobalVariables::showFinishPrevious = nullptr;
    seen += tag.size();
  };
  GlobalVariables::ShowFinishPrevious();
  GlobalVariables::onMyNameChanged = [tag, &seen] {
    GlobalVariables::onMyNameChanged = nullptr;
    seen += tag.size();
  };
  GlobalVariables::SetMyName("Mira");
  EXPECT_EQ(seen, 400u);
}

TEST_F(StoryBookTest, UnlockByChapterSkipsTheFirstAndUnknownChapters) {
  // The cursor is in chapter 0, which then counts its own stars, so the threshold is met and
  // cannot be what stops the first two calls.
  PlayerPrefs::SetInt("FinishedHidden_1", 20);
  book->listChapter[0]->state = Status::Lock;
  book->SetChaoterUnlock(*book->listChapter[0]);
  EXPECT_EQ(book->listChapter[0]->state, Status::Lock);
  StoryChapter stranger;
  book->SetChaoterUnlock(stranger);
  EXPECT_FALSE(PlayerPrefs::HasKey("ChapterStatus_0"));
  book->SetChaoterUnlock(*book->listChapter[1]);
  EXPECT_EQ(book->listChapter[1]->state, Status::Unlock);
}

TEST_F(StoryBookTest, FreeToUnlockOnlyFromLockAndWithoutStars) {
  book->SetChapterFreeToUnlock(1);
  EXPECT_EQ(book->listChapter[1]->state, Status::FreeToUnlock);
  EXPECT_EQ(PlayerPrefs::GetInt("ChapterStatus_1", -1), static_cast<int>(Status::FreeToUnlock));
  book->SetChapterFreeToUnlock(0);
  EXPECT_EQ(book->listChapter[0]->state, Status::Unlock);
  EXPECT_FALSE(PlayerPrefs::HasKey("ChapterStatus_0"));
  // Index 9 is past the four chapters; the call just has to return.
  book->SetChapterFreeToUnlock(9);
}

TEST_F(StoryBookTest, CustomisationIdsAreUnique) {
  // The two calls differ in idHairType alone, so the id decides whether an entry is accepted.
  // Lookups of unknown ids return null.
  EXPECT_FALSE(book->AddHairType(HairType{}));
  HairType wavy;
  wavy.idHairType = "1";
  EXPECT_TRUE(book->AddHairType(wavy));
  EXPECT_NE(book->GetHairType("1"), nullptr);
  EXPECT_EQ(book->GetActorData("Nobody"), nullptr);
  EXPECT_EQ(book->GetClothesType("7"), nullptr);
}

}  // namespace
}  // namespace TemplateStory
