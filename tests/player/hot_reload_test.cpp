// Hot reload on a story screen: a saved scene file shows its new text at
// once with the player kept in place (or at the nearest place left), a file
// with faults keeps the scene as it was and shows its first fault, and the
// interface texts are read again when their file is saved.
#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>

#include "locale_sound/language_manager.h"
#include "platform/io/resources.h"
#include "platform/ui/text.h"
#include "player/hot_reload.h"
#include "story/global_variables.h"
#include "story_stage.h"

namespace TemplateStory {
namespace {

namespace fs = std::filesystem;
const std::string kTalk = "Canvas/Panel/Talk/";
const std::string kNotice = "Canvas/Panel/Notice";

std::string Scene(const std::string& firstItem) {
  return "<scene>" + firstItem +
         R"(<storyItem type="Choices">
    <question actor="Anna" emotion="Neutral">Do we stay?</question>
    <answer idResponse="0">Stay</answer>
    <storyItem type="Response" index="0"><line actor="Anna" emotion="Joy">Good.</line></storyItem>
  </storyItem></scene>)";
}

// The stage's package copied to a folder of its own, watched every frame.
class HotReloadTest : public testing::StoryStageTest {
 protected:
  HotReloadTest() : folder(fs::temp_directory_path() / ("storyhunt-reload-" + std::to_string(::getpid()))) {
    fs::remove_all(folder);
    fs::copy(fs::path(TEST_FIXTURES) / "fixtures" / "stage", folder, fs::copy_options::recursive);
    platform::Resources::SetRoot(folder);
    EXPECT_TRUE(GlobalVariables::SetStoryBook()) << GlobalVariables::ContentFaultMessage();
    runtime.AddSystem(platform::FramePhase::RawInput, [this] { reload.Poll(); });
    Open();
    TypeOut();
    Press(kTalk + "ButtonNext");
    TypeOut();
  }
  ~HotReloadTest() override { fs::remove_all(folder); }

  // Saves a file of the package; its time moves on so the save is seen
  // even within the file system's time resolution.
  void Save(const std::string& path, const std::string& text) {
    const fs::path file = folder / path;
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary | std::ios::trunc) << text;
    fs::last_write_time(file, fs::file_time_type::clock::now() + std::chrono::seconds(++saves));
  }
  void SaveScene(const std::string& text) { Save("TemplateStory/XML/1/_usa/scene_1.xml", text); }
  std::string NoticeText() { return Shown(kNotice) ? Get<platform::Text>(kNotice)->text : "<no notice>"; }
  std::string Last(const std::string& kind) {
    const auto all = Events(kind);
    return all.empty() ? "<none>" : all.back();
  }
  StoryCursor Cursor() { return GlobalVariables::storyBook->cursor(); }

  fs::path folder;
  HotReload reload;
  int saves = 0;
};

TEST_F(HotReloadTest, ASavedLineShowsWithinASecondAndThePlayerStaysOnIt) {
  ASSERT_EQ(BubbleText(), "I wonder why.");
  const StoryCursor before = Cursor();
  SaveScene(Scene(R"(<storyItem type="StoryLine">
    <line actor="Anna" emotion="Joy">Hello, ****!</line>
    <line actor="Anna" emotion="Joy">I wonder how.</line></storyItem>)"));
  RunSeconds(HotReload::kPollSeconds + 0.05);
  TypeOut();
  EXPECT_EQ(BubbleText(), "I wonder how.");
  EXPECT_EQ(Cursor(), before);
  EXPECT_EQ(Last("line"), "Anna|Joy|I wonder how.") << "the new actor speaks it";
  EXPECT_EQ(NoticeText(), "Reloaded scene_1");

  // What follows is the new scene's too.
  Press(kTalk + "ButtonNext");
  TypeOut();
  EXPECT_EQ(Last("line"), "Anna|Neutral|Do we stay?");
}

TEST_F(HotReloadTest, ALineRemovedUnderThePlayerGoesOnFromTheNearestPlace) {
  // The first item keeps one line: the line the player was on is gone.
  SaveScene(Scene(R"(<storyItem type="StoryLine"><line actor="Anna" emotion="Joy">Hello!</line></storyItem>)"));
  RunSeconds(HotReload::kPollSeconds + 0.05);
  TypeOut();
  EXPECT_EQ(Cursor().currentStoryItem, 1);
  EXPECT_EQ(Last("line"), "Anna|Neutral|Do we stay?") << "the next item's question";

  // A scene cut to fewer items than the cursor's: its last item.
  SaveScene(R"(<scene><storyItem type="Narator"><line actor="Narator" emotion="Neutral">Only this.</line>
    </storyItem></scene>)");
  RunSeconds(HotReload::kPollSeconds + 0.05);
  TypeOut();
  EXPECT_EQ(Cursor().currentStoryItem, 0);
  EXPECT_EQ(BubbleText(), "Only this.");
  EXPECT_EQ(NoticeText(), "Reloaded scene_1: you go on from the nearest place that still exists");
}

TEST_F(HotReloadTest, AFileWithFaultsKeepsTheSceneAndShowsItsFirstFaultUntilFixed) {
  const size_t items = GlobalVariables::storyBook->GetCurrentScene()->listStoryItems.size();
  const StoryCursor before = Cursor();
  const struct {
    const char* what;
    std::string text;
    std::string fault;
  } cases[] = {
      {"not XML", "<scene><storyItem type=\"StoryLine\">", "scene_1.xml:1:"},
      {"a line without its actor", Scene(R"(<storyItem type="StoryLine">
         <line emotion="Joy">Who says this?</line></storyItem>)"),
       "actor"},
  };
  for (const auto& c : cases) {
    SaveScene(c.text);
    RunSeconds(HotReload::kPollSeconds + 0.05);
    EXPECT_NE(NoticeText().find("Not reloaded"), std::string::npos) << c.what << ": " << NoticeText();
    EXPECT_NE(NoticeText().find(c.fault), std::string::npos) << c.what << ": " << NoticeText();
    EXPECT_EQ(BubbleText(), "I wonder why.") << c.what;
    EXPECT_EQ(GlobalVariables::storyBook->GetCurrentScene()->listStoryItems.size(), items) << c.what;
    EXPECT_EQ(Cursor(), before) << c.what;
  }
  RunSeconds(8);
  EXPECT_TRUE(Shown(kNotice)) << "a fault stays on screen";

  SaveScene(Scene(R"(<storyItem type="StoryLine"><line actor="Anna" emotion="Joy">Hi.</line>
    <line actor="Me" emotion="Neutral">Fixed now.</line></storyItem>)"));
  RunSeconds(HotReload::kPollSeconds + 0.05);
  TypeOut();
  EXPECT_EQ(BubbleText(), "Fixed now.");
  EXPECT_EQ(NoticeText(), "Reloaded scene_1");
}

TEST_F(HotReloadTest, TheInterfaceTextsAreReadAgainWhenTheirFileIsSaved) {
  RunSeconds(HotReload::kPollSeconds);  // the file's absence is noted
  std::string texts;
  for (int i = 0; i < LanguageManager::kTextCount; ++i) texts += "<t>" + std::string(i == 0 ? "Music on" : "x") + "</t>";
  Save("TemplateStory/XML/Language/Language_usa.xml", "<texts>" + texts + "</texts>");
  RunSeconds(HotReload::kPollSeconds + 0.05);
  EXPECT_EQ(LanguageManager::texts.soundOn, "Music on");
  EXPECT_EQ(NoticeText(), "Reloaded the interface texts");

  Save("TemplateStory/XML/Language/Language_usa.xml", "<texts><t>Broken");
  RunSeconds(HotReload::kPollSeconds + 0.05);
  EXPECT_EQ(LanguageManager::texts.soundOn, "Music on");
  EXPECT_NE(NoticeText().find("Language_usa"), std::string::npos) << NoticeText();
}

}  // namespace
}  // namespace TemplateStory
