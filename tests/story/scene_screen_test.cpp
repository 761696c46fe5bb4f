// Which screen a story scene plays on and the generic screen's background.
#include <gtest/gtest.h>

#include "platform/io/resources.h"
#include "story/built_in_package.h"
#include "story/global_variables.h"
#include "story/scene_screen.h"
#include "story_test_support.h"

namespace TemplateStory {
namespace {

class SceneScreenTest : public testing::StoryTest {
 protected:
  void SetUp() override {
    StoryTest::SetUp();
    // scene_1 has no picture at all, scene_2 a screen of its own, scene_3 a
    // background named after it beside its thumbnail, scene_4a a thumbnail.
    content.Remove("TemplateStory/Thumbs/Ui_languages/Thumb1.svg");
    content.Write("Screens/scene_2.xml", "<screen/>");
    content.Write("TemplateStory/Backgrounds/scene_3.svg", "<svg/>");
    // A built-in package with screens for scenes: a package's scenes never use them.
    builtIn.Remove("TemplateStory/Thumbs/Ui_languages/Thumb1.svg");
    builtIn.Write("Screens/scene_1.xml", "<screen/>");
    builtIn.Write("Screens/scene_4a.xml", "<screen/>");
    UseContent(content.root());
    BuiltInPackage::Use(builtIn.root());
    ASSERT_TRUE(GlobalVariables::SetStoryBook());
  }
  void TearDown() override {
    platform::Resources::SetFallback({}, {});
    StoryTest::TearDown();
  }

  testing::TempContent content;
  testing::TempContent builtIn{"sound"};
};

TEST_F(SceneScreenTest, EachSceneGetsItsOwnScreenOrTheGenericOneWithTheBackgroundOfTheConvention) {
  struct Case {
    const char* scene;
    const char* screen;
    const char* background;  // "" for the neutral backdrop
  };
  for (const Case& c : std::vector<Case>{
           {"scene_1", SceneScreen::kGenericScreen, ""},
           {"scene_2", "scene_2", "TemplateStory/Thumbs/Ui_languages/Thumb2"},
           {"scene_3", SceneScreen::kGenericScreen, "TemplateStory/Backgrounds/scene_3"},
           {"scene_4a", SceneScreen::kGenericScreen, "TemplateStory/Thumbs/Ui_languages/Thumb4"},
       }) {
    SCOPED_TRACE(c.scene);
    const StoryScene* scene = SceneScreen::FindScene(c.scene);
    ASSERT_NE(scene, nullptr);
    EXPECT_EQ(SceneScreen::ScreenFor(*scene), c.screen);
    EXPECT_EQ(SceneScreen::BackgroundFor(*scene).value_or(""), c.background);
    const bool generic = std::string(c.screen) == SceneScreen::kGenericScreen;
    EXPECT_EQ(SceneScreen::StandIn(c.scene).value_or(""), generic ? SceneScreen::kGenericScreen : "");
  }
  // Only the book's scenes stand in; other screens are what they are.
  for (const char* name : {"scene_77", "MainMenu", ""}) EXPECT_EQ(SceneScreen::StandIn(name), std::nullopt) << name;
  // The generic screen opened by its own name shows the current scene.
  EXPECT_EQ(SceneScreen::SceneOfScreen(SceneScreen::kGenericScreen), GlobalVariables::storyBook->GetCurrentScene());
  EXPECT_EQ(SceneScreen::SceneOfScreen("scene_3"), SceneScreen::FindScene("scene_3"));
}

TEST_F(SceneScreenTest, ThePackageKeepsItsStoryAndItsScenesScreensAndTakesTheRest) {
  builtIn.Write("Screens/MainMenu.xml", "<screen/>");
  builtIn.Write("TemplateStory/UI/Button.svg", "<svg/>");
  EXPECT_TRUE(platform::Resources::Find("Screens/MainMenu", {".xml"}));
  EXPECT_TRUE(platform::Resources::Find("TemplateStory/UI/Button", {".svg"}));
  EXPECT_FALSE(platform::Resources::Find("Screens/scene_1", {".xml"}));
  for (const char* own : {"TemplateStory/XML/StoryBook", "TemplateStory/XML/1/_usa/scene_1",
                          "TemplateStory/XML/Language/Language_usa", "Screens/scene_4a"})
    EXPECT_FALSE(platform::Resources::MayFallBack(own)) << own;
}

}  // namespace
}  // namespace TemplateStory
