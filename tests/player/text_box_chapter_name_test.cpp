// The location card of the hidden-object screen.
#include <gtest/gtest.h>

#include "platform/core/process_state.h"
#include "platform/core/runtime.h"
#include "platform/core/scene.h"
#include "platform/io/arabic_shaper.h"
#include "platform/io/prefs.h"
#include "platform/io/screen_loader.h"
#include "platform/io/xml.h"
#include "platform/ui/text.h"
#include "player/text_box_chapter_name.h"
#include "story/general_global_variables.h"
#include "story/global_variables.h"
#include "story/name_tables_reader.h"

namespace TemplateStory {
namespace {

using platform::PlayerPrefs;
using platform::SceneManager;

const char* kLevel = R"xml(<screen>
  <node name="Card">
    <component type="TemplateStory.TextBoxChapterName">
      <field name="textLine" ref="./Name"/><field name="currentNumOfStars" ref="./Stars"/>
      <field name="currentNumberOfCoins" ref="./Coins"/>
    </component>
    <node name="Name"><component type="Text"/></node>
    <node name="Stars"><component type="Text"/></node>
    <node name="Coins"><component type="Text"/></node>
  </node>
</screen>)xml";

class LocationCardTest : public ::testing::Test {
 protected:
  LocationCardTest() : loader([](std::string_view) -> std::optional<std::string> { return std::nullopt; }) {
    platform::ResetProcessState();
    PlayerPrefs::UseMemory();
    GeneralGlobalVariables::strMyLanguage = "_usa";
    HiddenScene harbour;
    harbour.id = 7;
    harbour.storySceneId = "4a";
    harbour.idOfName = 2;
    GlobalVariables::dicOfHiddenScenes[7] = harbour;
    HiddenScene again = harbour;  // a second game of the same story scene counts once
    again.id = 8;
    GlobalVariables::dicOfHiddenScenes[8] = again;
    HiddenScene park;
    park.id = 1;
    park.storySceneId = "2";
    GlobalVariables::dicOfHiddenScenes[1] = park;
    GlobalVariables::hiddenLocationsByLang[2]["_usa"] = "Harbour";
    GlobalVariables::idOfHiddenScene = 7;
    PlayerPrefs::SetInt("FinishedHidden_4a", 3);
    PlayerPrefs::SetInt("FinishedHidden_2", 2);
    PlayerPrefs::SetInt("Coins", 250);
  }
  ~LocationCardTest() override { platform::ResetProcessState(); }

  void Open(const std::string& screen) {
    std::string error;
    ASSERT_TRUE(loader.LoadFromString(kLevel, error, screen)) << error;
    runtime.Step();
  }
  static platform::Text* Name() { return SceneManager::Find("Card/Name")->GetComponent<platform::Text>(); }

  platform::Runtime runtime;
  platform::ScreenLoader loader;
};

TEST_F(LocationCardTest, TypesTheLocationOneSecondInStaysThreeSecondsThenFades) {
  Open("Level");
  auto* card = TextBoxChapterName::Instance();
  ASSERT_TRUE(card);
  EXPECT_EQ(card->currentNumberOfStars, 5);
  EXPECT_EQ(SceneManager::Find("Card/Stars")->GetComponent<platform::Text>()->text, "5");
  EXPECT_EQ(card->currentCoins, 250);
  EXPECT_EQ(SceneManager::Find("Card/Coins")->GetComponent<platform::Text>()->text, "250");
  runtime.Run(55);
  EXPECT_EQ(Name()->VisibleText(), "");
  runtime.Run(10);  // typing has begun
  EXPECT_FALSE(Name()->VisibleText().empty());
  runtime.Run(30);  // "Harbour": seven letters, 0.21 s
  EXPECT_EQ(Name()->VisibleText(), "Harbour");
  runtime.Run(150);  // still up 3 s after typing ended
  EXPECT_FLOAT_EQ(Name()->color.a, 1);
  runtime.Run(60);
  EXPECT_LT(Name()->color.a, 0.1f);
  EXPECT_GT(Name()->color.a, 0);  // the last frame before 0.8 s is the last one written
}

// The name comes from the story's location file, as the game reads it, and is
// shaped once on its way to the card: visual order, letters joined.
TEST_F(LocationCardTest, AnArabicLocationIsShapedOnceAndTypedFromTheLineEnd) {
  std::string error;
  auto doc = platform::XmlDocument::Parse(
      R"xml(<locationNames><locations><location id="2"><lang langauge="_ar">متحف المدينة</lang></location></locations></locationNames>)xml",
      "LocationNames.xml", error);
  ASSERT_TRUE(doc) << error;
  platform::XmlReader reader(doc);
  GlobalVariables::hiddenLocationsByLang.clear();
  NameTablesReader::ReadLocationNames(reader, GlobalVariables::hiddenLocationsByLang);
  ASSERT_TRUE(reader.ok());
  GeneralGlobalVariables::strMyLanguage = "_ar";
  const std::string shaped = platform::ArabicShaper::Shape("متحف المدينة");
  // Teh marbuta final, noon medial ... meem initial, left to right.
  ASSERT_EQ(shaped.substr(0, 6), "\uFE94\uFEE8");
  ASSERT_EQ(shaped.substr(shaped.size() - 3), "\uFEE3");

  Open("Level");
  runtime.Run(64);  // typing has begun: the first letters typed are the rightmost
  const std::string typed = Name()->VisibleText();
  ASSERT_FALSE(typed.empty());
  EXPECT_LT(typed.size(), shaped.size());
  EXPECT_EQ(shaped.substr(shaped.size() - typed.size()), typed);
  runtime.Run(30);
  EXPECT_EQ(Name()->VisibleText(), shaped);
}

TEST_F(LocationCardTest, OffTheLevelScreenTheCardIsOffButCountsStarsAndCoins) {
  Open("MainMenu");
  EXPECT_FALSE(Name()->enabled());
  EXPECT_EQ(TextBoxChapterName::Instance()->currentNumberOfStars, 5);
  runtime.Run(120);
  EXPECT_EQ(Name()->text, "");
}

}  // namespace
}  // namespace TemplateStory
