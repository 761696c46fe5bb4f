// The demo's first scene played on its own screen, as a player meets it.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "platform/audio/mixer.h"
#include "platform/core/log.h"
#include "platform/core/play_events.h"
#include "platform/core/process_state.h"
#include "platform/core/runtime.h"
#include "platform/core/scene.h"
#include "platform/input/raw_input.h"
#include "platform/io/host_activity.h"
#include "platform/io/prefs.h"
#include "platform/io/resources.h"
#include "platform/io/screen_loader.h"
#include "platform/ui/button.h"
#include "story/general_global_variables.h"
#include "story/global_variables.h"

namespace TemplateStory {
namespace {

using platform::SceneManager;

class DemoSceneTest : public ::testing::Test {
 protected:
  DemoSceneTest() {
    platform::ResetProcessState();
    platform::PlayerPrefs::UseMemory();
    platform::Audio::Init(false);
    platform::Resources::SetRoot(STORYHUNT_CONTENT_DIR);
    platform::HostActivity::UseRecorder();
    GeneralGlobalVariables::SetStoryShop();
    EXPECT_TRUE(GlobalVariables::SetStoryBook());
    // Story screens open as themselves, as once the main menu has been shown.
    GlobalVariables::isFirstSceneLoaded = true;
    loader.Install();
    runtime.AddSystem(platform::FramePhase::RawInput, [] { platform::RawInput::BeginFrame(); });
    platform::PlayEvents::SetListener([this](const platform::PlayEvent& e) {
      std::string line = e.kind;
      for (const auto& [name, value] : e.fields) line += " " + value;
      events.push_back(line);
    });
  }
  ~DemoSceneTest() override {
    platform::PlayEvents::SetListener({});
    platform::HostActivity::Use(nullptr);
    platform::Audio::Shutdown();
    platform::ResetProcessState();
  }
  bool Saw(const std::string& event) const { return std::find(events.begin(), events.end(), event) != events.end(); }
  // Presses Next once it shows (at most four seconds of typing).
  void Next() {
    auto* next = SceneManager::Find("Canvas/Panel/Talk/ButtonNext")->GetComponent<platform::Button>();
    for (int i = 0; i < 240 && !next->node()->activeInHierarchy(); ++i) runtime.Step();
    ASSERT_TRUE(next->node()->activeInHierarchy());
    next->Press();
    runtime.Run(2);
  }

  platform::Runtime runtime;
  platform::ScreenLoader loader;
  std::vector<std::string> events;
};

TEST_F(DemoSceneTest, TheFirstScenePlaysItsLinesSoundsAndAnalytics) {
  ASSERT_TRUE(SceneManager::LoadSceneNow("scene_1"));
  runtime.Run(30);
  EXPECT_TRUE(Saw("screen scene_1"));
  EXPECT_TRUE(Saw("line Narator Neutral The last ferry of the day glides into Merrow Bay, trailing gulls and the "
                  "smell of salt."));
  EXPECT_TRUE(Saw("action SoundOn MainTheme"));
  EXPECT_TRUE(Saw("music MainTheme"));
  EXPECT_TRUE(Saw("host flurryAnalytics StortyItem|scene|1|item|0"));
  // Through the narrator's lines to the one that opens the avatar editor.
  for (int line = 0; line < 3; ++line) Next();
  // It sends the player to the avatar editor, behind the cover, and OK comes back to it.
  runtime.Run(60);
  ASSERT_EQ(SceneManager::ActiveSceneName(), "EditorCharacter");
  SceneManager::Find("Canvas/Panel/ButtonOk")->GetComponent<platform::Button>()->Press();
  runtime.Run(60);
  ASSERT_EQ(SceneManager::ActiveSceneName(), "scene_1");
  // The line comes back (after the cover and its typing) and goes on.
  runtime.Run(120);
  Next();
  EXPECT_TRUE(Saw("line Me Joy Better. Much better. Now, where is Aunt Hazel?"));
  EXPECT_EQ(GlobalVariables::actorToShow, "Me");
}

// Coming back to a story screen (from the avatar editor, say) whose cursor
// is on a question: the asker is put on the stage silent, with no error.
TEST_F(DemoSceneTest, AScreenOpenedOnAQuestionShowsItWithNoError) {
  platform::LogCapture log;
  // scene_5, past the line of "Hair up. But how?": its answer panel opens at once.
  GlobalVariables::storyBook->cursor() = StoryCursor{1, 0, 2, 1, -1};
  ASSERT_TRUE(SceneManager::LoadSceneNow("scene_5"));
  runtime.Run(240);
  EXPECT_TRUE(Saw("choice ChoicesHairClothes Hair up. But how? A neat bun | A bouncy ponytail | Swept back, elegant | "
                  "Loose and wavy"));
  EXPECT_EQ(log.Count(platform::LogLevel::Error), 0);
  EXPECT_TRUE(log.Has(platform::LogLevel::Info, "TALK False"));  // the asker, silent
}

}  // namespace
}  // namespace TemplateStory
