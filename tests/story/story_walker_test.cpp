// Walking the story the way the flow controller moves the cursor.
#include <gtest/gtest.h>

#include "platform/io/prefs.h"
#include "story/global_variables.h"
#include "story/story_walker.h"
#include "story_test_support.h"

namespace TemplateStory {
namespace {

using platform::PlayerPrefs;

// Runs a StoryWalker over the test story book and checks the steps it reports, the reason it stops
// and the PlayerPrefs entries it leaves. SetUp loads the book into GlobalVariables first, since a
// walk needs one in place. Walk() turns each reported step into a string, so a test can compare a
// whole route or pick out one step by index.
class StoryWalkerTest : public testing::StoryTest {
 protected:
  void SetUp() override {
    StoryTest::SetUp();
    ASSERT_TRUE(GlobalVariables::SetStoryBook());
  }
  // "scene item line|answer: text" for each step.
  std::vector<std::string> Walk(std::vector<int32_t> answers, std::string* reason = nullptr) {
    std::vector<std::string> steps;
    StoryWalker walker(std::move(answers));
    std::string why = walker.Walk([&](const WalkStep& s) {
      std::string where = s.kind == WalkStep::Kind::Answer ? "answer " + std::to_string(s.answer)
                                                           : "line " + std::to_string(s.line);
      steps.push_back(s.scene + " " + std::to_string(s.item) + " " + where + ": " + s.text);
    });
    if (reason) *reason = why;
    return steps;
  }
};

TEST_F(StoryWalkerTest, TakenAnswerBranchesAndChaptersFollowEachOther) {
  std::string reason;
  // The 1 goes to the question in scene_1. The list is then used up, so the question in scene_4b
  // gets answer 0.
  std::vector<std::string> steps = Walk({1}, &reason);
  const std::vector<std::string> expected = {
      "scene_1 0 line 0: Hello, ****!", "scene_1 0 line 1: Hi, Anna.",
      "scene_1 1 line 0: Do we stay?",  "scene_1 1 answer 1: Leave",
      "scene_1 1 line 0: Then go.",     "scene_1 1 line 1: Bye.",
      "scene_1 2 line 0: Later that day.",
      // The answer's NextScene_3 skips scene_2.
      "scene_3 0 line 0: The end of chapter one.",
      "scene_4a 0 line 0: At the harbour.", "scene_4b 0 line 0: Which boat?",
      "scene_4b 0 answer 0: The red one",   "scene_4b 0 line 0: Fine.",
  };
  EXPECT_EQ(steps, expected);
  EXPECT_EQ(reason, "chapter Sequel cannot be played (Promotion)");
  // Only the number of NextScene_3 is stored, as text, under a key that names the scene being
  // left.
  EXPECT_EQ(PlayerPrefs::GetString("NextScene_scene_1"), "3");
  EXPECT_EQ(PlayerPrefs::GetString("Finished_1"), "End");
  EXPECT_EQ(PlayerPrefs::GetString("Finished_2"), "End");
}

TEST_F(StoryWalkerTest, DefaultAnswerTakesNoBranch) {
  std::vector<std::string> steps = Walk({});
  // An ASSERT, because the indexing below would read past the end of a shorter vector.
  ASSERT_GE(steps.size(), 8u);
  EXPECT_EQ(steps[3], "scene_1 1 answer 0: Stay");
  EXPECT_EQ(steps[6], "scene_2 0 line 0: Scene two.");
  EXPECT_FALSE(PlayerPrefs::HasKey("NextScene_scene_1"));
}

TEST_F(StoryWalkerTest, AnswerThatIsNotOfferedStopsTheWalk) {
  std::string reason;
  std::vector<std::string> steps = Walk({2}, &reason);
  // Two greetings and the question; the rejected answer is not reported as a step. With two
  // answers, only 0 and 1 are valid.
  EXPECT_EQ(steps.size(), 3u);
  EXPECT_EQ(reason, "answer 2 is not offered (2 answers)");
}

TEST_F(StoryWalkerTest, LoopingContentStopsAtTheStepLimit) {
  // Makes scene_2 its own successor, so the walk can't end by running out of content.
  PlayerPrefs::SetString("NextScene_scene_2", "2");
  GlobalVariables::storyBook->cursor() = StoryCursor{0, 1, 0, 0, -1};
  StoryWalker walker({}, 50);
  int lines = 0;
  EXPECT_EQ(walker.Walk([&](const WalkStep&) { ++lines; }), "step limit of 50 reached");
  EXPECT_GT(lines, 10);
}

}  // namespace
}  // namespace TemplateStory
