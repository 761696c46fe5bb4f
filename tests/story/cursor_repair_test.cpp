// Progress stored against an older package: the cursor is moved to the
// nearest place that exists, once, and the player is told.
#include <gtest/gtest.h>

#include "platform/core/log.h"
#include "platform/io/prefs.h"
#include "story/cursor_repair.h"
#include "story/global_variables.h"
#include "story_test_support.h"

namespace TemplateStory {
namespace {

using platform::PlayerPrefs;

// Loads the sound book with a cursor that may no longer fit and checks where the cursor ends up
// and whether the player is told. The first test goes the whole way from PlayerPrefs through
// SetStoryBook; the second sets the cursor on a loaded book and calls RepairItemCursor alone.
// Cursor values are chapter, scene, item, line and answer, counted from 0, with -1 for no answer.
class CursorRepairTest : public testing::StoryTest {
 protected:
  // An empty name writes no key at all, like a save without scene names. A name from an earlier
  // case would survive that, so the store has to be cleared first.
  static void Store(const StoryCursor& c, const std::string& sceneName) {
    PlayerPrefs::SetInt("currentChapter", c.currentChapter);
    PlayerPrefs::SetInt("currentScene", c.currentScene);
    PlayerPrefs::SetInt("currentStoryItem", c.currentStoryItem);
    PlayerPrefs::SetInt("currentLine", c.currentLine);
    PlayerPrefs::SetInt("currentAnswer", c.currentAnswerIndex);
    if (!sceneName.empty()) PlayerPrefs::SetString("currentSceneName", sceneName);
  }
};

// The fixture's book: chapter 1 holds scene_1..scene_3, chapter 2 scene_4a
// and scene_4b, then a promotion and the closing card.
TEST_F(CursorRepairTest, StoredPlaceIsMovedToTheNearestThatExists) {
  struct Case {
    const char* what;
    StoryCursor stored;
    const char* sceneName;
    StoryCursor expected;
    bool told;
  };
  // The name outranks the indexes: {0, 2} with scene_4b moves to {1, 1}, where that scene now
  // stands, and keeps item and line. When the name is not found, item, line and answer start over,
  // and scene 5 of a three-scene chapter becomes 2.
  const Case cases[] = {
      {"fits", {0, 1, 2, 1, -1}, "scene_2", {0, 1, 2, 1, -1}, false},
      {"saved before scene names were kept", {0, 1, 2, 1, -1}, "", {0, 1, 2, 1, -1}, false},
      {"the story is over", {4, 0, 0, 0, -1}, "", {4, 0, 0, 0, -1}, false},
      {"scene renumbered into another chapter keeps item and line", {0, 2, 1, 1, 0}, "scene_4b", {1, 1, 1, 1, 0}, true},
      {"scene removed from the end of its chapter", {0, 5, 3, 2, 1}, "scene_9", {0, 2, 0, 0, -1}, true},
      {"chapters removed", {9, 0, 1, 1, -1}, "scene_77", {1, 0, 0, 0, -1}, true},
      {"the scene was replaced by another", {1, 0, 2, 0, -1}, "scene_gone", {1, 0, 0, 0, -1}, true},
  };
  for (const Case& c : cases) {
    PlayerPrefs::DeleteAll();
    Store(c.stored, c.sceneName);
    platform::LogCapture log;
    ASSERT_TRUE(GlobalVariables::SetStoryBook()) << c.what;
    EXPECT_EQ(GlobalVariables::storyBook->cursor(), c.expected) << c.what;
    EXPECT_EQ(!GlobalVariables::progressNotice.empty(), c.told) << c.what;
    if (c.told)
      EXPECT_EQ(PlayerPrefs::GetInt("currentScene", -1), c.expected.currentScene) << c.what << ": saved where it is now";
  }
}

TEST_F(CursorRepairTest, ItemsAnswersAndLinesShortenedByAnUpdate) {
  // scene_1: a line item of two lines, a two-answer choice (responses of one
  // and two lines), a narrated line.
  struct Case {
    const char* what;
    StoryCursor stored;
    StoryCursor expected;
  };
  const Case cases[] = {
      {"fits", {0, 0, 0, 1, -1}, {0, 0, 0, 1, -1}},
      {"just past the last line stays: the item is over", {0, 0, 0, 2, -1}, {0, 0, 0, 2, -1}},
      {"the question was shown", {0, 0, 1, 1, -1}, {0, 0, 1, 1, -1}},
      {"item past the last", {0, 0, 7, 3, 1}, {0, 0, 2, 0, -1}},
      {"answer the choice no longer has", {0, 0, 1, 2, 5}, {0, 0, 1, 0, -1}},
      {"line past the response's end", {0, 0, 1, 9, 1}, {0, 0, 1, 1, 1}},
      {"line past a line item's end", {0, 0, 0, 40, -1}, {0, 0, 0, 1, -1}},
      {"answer on a line item", {0, 0, 2, 0, 3}, {0, 0, 2, 0, -1}},
  };
  ASSERT_TRUE(GlobalVariables::SetStoryBook());
  StoryBook& book = *GlobalVariables::storyBook;
  for (const Case& c : cases) {
    book.cursor() = c.stored;
    // Has to follow the cursor change, because it reads the scene the cursor points to and the
    // repair measures against that scene.
    book.ReadCurrentScene();
    platform::LogCapture log;
    const std::string told = RepairItemCursor(book);
    EXPECT_EQ(book.cursor(), c.expected) << c.what;
    // A message is due exactly when the cursor moved.
    EXPECT_EQ(told.empty(), c.stored == c.expected) << c.what;
    // The repaired cursor reads without a fault.
    (void)book.GetCurrentLine();
    EXPECT_EQ(log.Count(platform::LogLevel::Error), 0) << c.what;
  }
}

}  // namespace
}  // namespace TemplateStory
