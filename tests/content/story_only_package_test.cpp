// A package that holds only its story plays on the demo's screens: the
// story scene screens of the generic kind, named after their scenes, the
// rest of the interface from the demo, and a visible placeholder for a
// picture neither package has.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "platform/core/log.h"
#include "platform/core/node.h"
#include "platform/core/play_events.h"
#include "platform/core/process_state.h"
#include "platform/core/runtime.h"
#include "platform/core/scene.h"
#include "platform/io/host_activity.h"
#include "platform/io/prefs.h"
#include "platform/io/resources.h"
#include "platform/io/screen_loader.h"
#include "platform/render/placeholder_picture.h"
#include "platform/render/texture.h"
#include "platform/ui/image.h"
#include "story/built_in_package.h"
#include "story/general_global_variables.h"
#include "story/global_variables.h"
#include "story/scene_screen.h"

using namespace platform;
namespace fs = std::filesystem;

namespace {

const fs::path kDemo = fs::path(TEST_FIXTURES) / "../../content";
constexpr const char* kBackground = "CanvasBack/Panel/Background/Image1";

// Sets up a temporary package holding only the story's XML, with the demo as the built-in package
// behind it. A picture or screen that turns up in a test therefore comes from the demo, unless the
// test itself put it into the package. Roots, listener and host are process-wide, so the
// destructor has to put them back.
class StoryOnlyPackageTest : public ::testing::Test {
 protected:
  StoryOnlyPackageTest() {
    // Two random numbers in the folder name keep test processes running at the same time out of
    // each other's files.
    std::random_device device;
    package = fs::temp_directory_path() / ("story_only_" + std::to_string(device()) + std::to_string(device()));
    fs::create_directories(package / "TemplateStory");
    fs::copy(kDemo / "TemplateStory/XML", package / "TemplateStory/XML", fs::copy_options::recursive);
    ResetProcessState();
    Resources::SetRoot(package);
    TemplateStory::BuiltInPackage::Use(kDemo);
    PlayerPrefs::UseMemory();
    HostActivity::UseRecorder();
    GeneralGlobalVariables::SetStoryShop();
    // EXPECT and not ASSERT, because the ASSERT macros return from the function and cannot be used
    // in a constructor.
    EXPECT_TRUE(TemplateStory::GlobalVariables::SetStoryBook()) << TemplateStory::GlobalVariables::ContentFaultMessage();
    // Story screens open as themselves, as once the main menu has been shown.
    TemplateStory::GlobalVariables::isFirstSceneLoaded = true;
    loader.Install();
    PlayEvents::SetListener([this](const PlayEvent& e) { events.push_back(e); });
  }
  ~StoryOnlyPackageTest() override {
    // The listener captures this, so it must be removed before the members it writes to are
    // destroyed.
    PlayEvents::SetListener({});
    HostActivity::Use(nullptr);
    ResetProcessState();
    Resources::SetFallback({}, {});
    Resources::SetRoot("content");
    // With an error code the removal does not throw when it fails; an exception leaving a
    // destructor would end the whole test run.
    std::error_code ec;
    fs::remove_all(package, ec);
  }

  // Gives null both when the node is missing and when it has no Image.
  static Image* ImageAt(std::string_view path) {
    Node* n = SceneManager::Find(path);
    return n ? n->GetComponent<Image>() : nullptr;
  }
  // Keeps the order in which the lines were played and skips events of other kinds.
  std::vector<std::string> Lines() const {
    std::vector<std::string> out;
    for (const PlayEvent& e : events)
      if (e.kind == "line") out.push_back(e.Field("text"));
    return out;
  }

  fs::path package;
  Runtime runtime;
  ScreenLoader loader;
  std::vector<PlayEvent> events;
};

TEST_F(StoryOnlyPackageTest, ItsFirstSceneOpensOnTheGenericScreenUnderItsOwnNameAndPlays) {
  LogCapture log;
  auto& book = *TemplateStory::GlobalVariables::storyBook;
  ASSERT_NE(book.GetCurrentScene(), nullptr);
  // A copy, so that the comparison below does not depend on where the cursor stands after the run.
  const std::string first = book.GetCurrentScene()->nameScene;
  TemplateStory::SceneScreen::Open(*book.GetCurrentScene());
  runtime.Run(120);
  EXPECT_EQ(SceneManager::ActiveSceneName(), first);
  ASSERT_FALSE(Lines().empty()) << "the story's first line is shown";
  // No picture named after the scene: its thumbnail, from the demo.
  Image* background = ImageAt(kBackground);
  ASSERT_NE(background, nullptr);
  ASSERT_TRUE(background->sprite);
  EXPECT_EQ(background->sprite->texture->name(), "TemplateStory/Thumbs/Ui_languages/" + book.GetCurrentScene()->thumbName);
  // Any entry above plain information fails the test, one failure per entry, so that a single run
  // shows them all. The exception is the notice about actions written without parameters.
  for (const LogEntry& e : log.entries()) {
    if (e.level == LogLevel::Info || e.text.starts_with("Action bez parametara: ")) continue;
    ADD_FAILURE() << e.text;
  }
}

TEST_F(StoryOnlyPackageTest, APictureOfItsOwnNameBeatsTheThumbnailAndNoneGivesTheNeutralBackdrop) {
  fs::create_directories(package / "TemplateStory/Backgrounds");
  // The demo picture is copied under the scene's name, so the texture name alone tells whether the
  // package's picture or the thumbnail was chosen.
  fs::copy_file(kDemo / "TemplateStory/Backgrounds/bg_lamp_room.png", package / "TemplateStory/Backgrounds/scene_2.png");
  ASSERT_TRUE(SceneManager::LoadSceneNow("scene_2"));
  ASSERT_TRUE(ImageAt(kBackground)->sprite);
  EXPECT_EQ(ImageAt(kBackground)->sprite->texture->name(), "TemplateStory/Backgrounds/scene_2");
  // The generic screen opened by its own name, with no story scene to show.
  TemplateStory::GlobalVariables::storyBook.reset();
  ASSERT_TRUE(SceneManager::LoadSceneNow(TemplateStory::SceneScreen::kGenericScreen));
  EXPECT_FALSE(ImageAt(kBackground)->sprite);
  // Without a sprite the image is drawn as a plain rectangle, so its colour is the whole backdrop.
  EXPECT_EQ(ImageAt(kBackground)->color, (Color{0.16f, 0.18f, 0.24f, 1}));
}

TEST_F(StoryOnlyPackageTest, APictureMissingFromBothPackagesShowsThePlaceholderAndIsLoggedOnce) {
  fs::create_directories(package / "Screens");
  // The temporary stream closes at the end of this statement, so the file is complete before it is
  // loaded.
  std::ofstream(package / "Screens/Gap.xml")
      << "<screen>\n<node name=\"Canvas\"><component type=\"Canvas\"/>\n<node name=\"Picture\">\n"
         "<component type=\"Image\"><field name=\"sprite\" value=\"TemplateStory/UI/No_Such_Picture\"/></component>\n"
         "</node></node>\n</screen>\n";
  LogCapture log;
  // The second round asks for the same missing picture again: it must show the placeholder once
  // more, but the error count stays at 1.
  for (int round = 0; round < 2; ++round) {
    ASSERT_TRUE(SceneManager::LoadSceneNow("Gap"));
    runtime.Run(2);
    EXPECT_TRUE(IsPlaceholder(ImageAt("Canvas/Picture")->sprite));
  }
  EXPECT_EQ(log.Count(LogLevel::Error), 1);
  EXPECT_TRUE(log.HasFragment(LogLevel::Error, "No picture at \"TemplateStory/UI/No_Such_Picture\""));
}

TEST_F(StoryOnlyPackageTest, TheDemosOwnScenesKeepTheirScreenFiles) {
  // The demo becomes the package itself, and the book is read again because the fixture loaded it
  // from the temporary folder.
  Resources::SetRoot(kDemo);
  ASSERT_TRUE(TemplateStory::GlobalVariables::SetStoryBook());
  int scenes = 0;
  for (const auto& chapter : TemplateStory::GlobalVariables::storyBook->listChapter)
    for (const TemplateStory::StoryScene& scene : chapter->listStoryScene) {
      ++scenes;
      EXPECT_EQ(TemplateStory::SceneScreen::ScreenFor(scene), scene.nameScene);
    }
  // Without a lower bound, an empty book would pass without comparing anything.
  EXPECT_GE(scenes, 17);
}

}  // namespace
