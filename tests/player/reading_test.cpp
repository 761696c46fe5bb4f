// The reading controls and the backlog on a story screen: skip passes only
// lines read before and stops at answer panels, read marks persist, the
// typing pace and auto-advance follow the options, the backlog lists what
// was shown and takes the back key first.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>

#include "locale_sound/language_manager.h"
#include "platform/anim/animator.h"
#include "platform/input/raw_input.h"
#include "platform/io/prefs.h"
#include "platform/ui/text.h"
#include "player/backlog.h"
#include "player/backlog_panel.h"
#include "player/read_marks.h"
#include "player/reading_settings.h"
#include "story/choices.h"
#include "story/general_global_variables.h"
#include "story/global_variables.h"
#include "story_stage.h"

namespace TemplateStory {
namespace {

using platform::Key;
using platform::PlayerPrefs;
using platform::RawInput;
const std::string kTalk = "Canvas/Panel/Talk/";

class ReadingTest : public testing::StoryStageTest {
 protected:
  // Reads `lines` lines of scene 1 with the Next button, then starts the scene again.
  void ReadThenRestart(int lines) {
    Open();
    for (int i = 0; i < lines; ++i) {
      TypeOut();
      Press(kTalk + "ButtonNext");
    }
    Run(2);
    GlobalVariables::ResetStory();
    events.clear();
    Open();
  }
  bool ChoiceOpen() { return Get<platform::Animator>(kTalk + "Choiceser")->GetBool("IsOpen"); }
};

TEST_F(ReadingTest, SkipPassesReadLinesAndStopsAtTheAnswerPanel) {
  ReadThenRestart(3);  // both lines and the question
  RawInput::KeyEvent(Key::Ctrl, true);
  RunSeconds(2);
  EXPECT_EQ(Events("line").size(), 3u);
  EXPECT_TRUE(ChoiceOpen()) << "skip stops at every choice";
  RawInput::KeyEvent(Key::Ctrl, false);
}

TEST_F(ReadingTest, SkipStopsAtALineNotReadBefore) {
  ReadThenRestart(1);
  RawInput::KeyEvent(Key::Tab, true);
  RunSeconds(2);
  // The second line was never passed: it types as usual and waits.
  EXPECT_EQ(Events("line"), (std::vector<std::string>{"Anna|Joy|Hello, Player!", "Me|Neutral|I wonder why."}));
  EXPECT_EQ(BubbleText(), "I wonder why.");
  EXPECT_TRUE(Shown(kTalk + "ButtonNext"));
  RawInput::KeyEvent(Key::Tab, false);
}

TEST_F(ReadingTest, ReadMarksAreABitsetPerSceneThatSurvivesARestart) {
  const auto folder = std::filesystem::temp_directory_path() / ("storyhunt-read-" + std::to_string(::getpid()));
  std::filesystem::create_directories(folder);
  const std::string path = (folder / "progress.sqlite").string();
  std::string error;
  ASSERT_TRUE(PlayerPrefs::Use(platform::SqlitePrefsBackend::Open(path, error))) << error;
  ReadMarks::MarkRead("scene_1", 0);
  ReadMarks::MarkRead("scene_1", 5);
  ReadMarks::MarkRead("scene_1", 5);
  EXPECT_EQ(PlayerPrefs::GetString("Read_scene_1"), "12") << "lines 0 and 5, four a hex digit";

  // Another run opens the same file.
  PlayerPrefs::UseMemory();
  ASSERT_TRUE(PlayerPrefs::Use(platform::SqlitePrefsBackend::Open(path, error))) << error;
  EXPECT_TRUE(ReadMarks::IsRead("scene_1", 0));
  EXPECT_TRUE(ReadMarks::IsRead("scene_1", 5));
  EXPECT_FALSE(ReadMarks::IsRead("scene_1", 1));
  EXPECT_FALSE(ReadMarks::IsRead("scene_1", 400));
  EXPECT_FALSE(ReadMarks::IsRead("scene_2", 0));
  PlayerPrefs::SetString("Read_scene_2", "1x");
  EXPECT_FALSE(ReadMarks::IsRead("scene_2", 0)) << "a damaged entry reads as unread";
  PlayerPrefs::UseMemory();
  std::filesystem::remove_all(folder);
}

TEST_F(ReadingTest, LinesAreNumberedAcrossItemsQuestionsAndResponses) {
  Open();
  StoryBook& book = *GlobalVariables::storyBook;
  struct Case {
    StoryCursor cursor;
    int32_t position;
  };
  // Lines 0-1, the question 2, response 0 line 3, response 1 line 4, the narrator 5-6.
  const Case cases[] = {{{0, 0, 0, 1, -1}, 1}, {{0, 0, 1, 0, -1}, 2}, {{0, 0, 1, 1, -1}, -1},
                        {{0, 0, 1, 0, 0}, 3},  {{0, 0, 1, 0, 1}, 4},  {{0, 0, 2, 1, -1}, 6},
                        {{0, 0, 2, 2, -1}, -1}};
  for (const Case& c : cases) {
    book.cursor() = c.cursor;
    if (auto* choice = dynamic_cast<Choices*>(book.GetCurrentStoryItem())) choice->selectedAnswer = nullptr;
    EXPECT_EQ(ReadMarks::Position(book), c.position) << c.cursor.currentStoryItem << "/" << c.cursor.currentLine;
  }
}

TEST_F(ReadingTest, TextSpeedAndAutoAdvanceFollowTheStoredSettings) {
  EXPECT_DOUBLE_EQ(ReadingSettings::SecondsPerCharacter(), 0.03) << "the usual pace by default";
  ReadingSettings::SetSecondsPerCharacter(0);
  ReadingSettings::SetAutoAdvance(true);
  Open();
  RunSeconds(0.3);
  EXPECT_EQ(BubbleText(), "Hello, Player!") << "instant: the whole line at once";
  EXPECT_TRUE(Shown(kTalk + "ButtonNext"));
  // 14 characters wait 0.8 + 14 x 0.05 = 1.5 s, then the story moves on by itself.
  RunSeconds(1.2);
  EXPECT_EQ(Events("line").size(), 1u);
  RunSeconds(0.6);
  EXPECT_EQ(Events("line").size(), 2u);

  // The labels are the interface language's, one text a pace.
  LanguageManager::texts.textSpeedInstant = "즉시";
  LanguageManager::texts.autoAdvanceOn = "켜짐";
  EXPECT_EQ(ReadingSettings::SpeedLabel(), "즉시");
  EXPECT_EQ(ReadingSettings::AutoAdvanceLabel(), "켜짐");

  // The options' button cycles faster and wraps to the slowest, never past it.
  ReadingSettings::SetSecondsPerCharacter(0.03);
  const double expected[] = {0.015, 0, 0.06, 0.045, 0.03};
  for (double pace : expected) EXPECT_NEAR(ReadingSettings::NextSpeed(), pace, 1e-6);
  ReadingSettings::SetSecondsPerCharacter(5);
  EXPECT_NEAR(ReadingSettings::SecondsPerCharacter(), 0.06, 1e-6);
}

TEST_F(ReadingTest, BacklogListsTheShownLinesAndTheBackKeyClosesItFirst) {
  Open();
  for (int i = 0; i < 3; ++i) {
    TypeOut();
    Press(kTalk + "ButtonNext");
  }
  Run(2);
  Press(kTalk + "Choiceser/AnswerHolder/Answer1");
  TypeOut();
  const auto& entries = Backlog::Entries();
  ASSERT_EQ(entries.size(), 5u);
  EXPECT_EQ(entries[1], (BacklogEntry{"Player", "I wonder why.", true, false})) << "a thought, by the player's name";
  EXPECT_EQ(entries[3], (BacklogEntry{"Player", "Leave", false, false})) << "the answer taken";
  EXPECT_EQ(entries[4].text, "Then go.");

  auto* panel = Get<BacklogPanel>("Canvas/Panel/Backlog");
  // As the main menu's manager leaves them: the player's language applied.
  LanguageManager::chosenLanguage = GeneralGlobalVariables::strMyLanguage;
  LanguageManager::texts.backlog = "Журнал реплик";
  RawInput::KeyEvent(Key::PageUp, true);
  Run(1);
  RawInput::KeyEvent(Key::PageUp, false);
  ASSERT_TRUE(panel->IsOpen());
  EXPECT_EQ(Get<platform::Text>("Canvas/Panel/Backlog/Window/Title")->text, "Журнал реплик")
      << "the title in the interface language";
  const auto row = [&](int r) {
    return Get<platform::Text>("Canvas/Panel/Backlog/Window/Rows/Row" + std::to_string(r) + "/Text");
  };
  EXPECT_EQ(row(2)->text, "Then go.") << "the newest at the bottom";
  EXPECT_EQ(row(0)->text, "Do we stay?");
  RawInput::Wheel(1);
  Run(1);
  EXPECT_EQ(row(2)->text, "Leave");
  panel->Scroll(50);
  EXPECT_EQ(row(0)->text, "Hello, Player!") << "no further back than the oldest";
  EXPECT_EQ(Get<platform::Text>("Canvas/Panel/Backlog/Window/Rows/Row1/Text")->fontStyle, platform::FontStyle::Italic);

  // Space does not move the story on under the backlog; the back key closes it.
  const size_t lines = Events("line").size();
  RawInput::KeyEvent(Key::Space, true);
  Run(2);
  RawInput::KeyEvent(Key::Space, false);
  EXPECT_EQ(Events("line").size(), lines);
  RawInput::KeyEvent(Key::Back, true);
  Run(1);
  RawInput::KeyEvent(Key::Back, false);
  EXPECT_FALSE(panel->IsOpen());
  EXPECT_EQ(platform::SceneManager::ActiveSceneName(), "scene_1");
}

}  // namespace
}  // namespace TemplateStory
