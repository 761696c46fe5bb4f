// The testers' panel of the main menu: who sees it, its jumps and rows, the
// progress wipe, the clipboard markup and the screen diagnostics.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "actors/actor_control.h"
#include "platform/core/log.h"
#include "platform/core/process_state.h"
#include "platform/core/runtime.h"
#include "platform/core/scene.h"
#include "platform/input/clipboard.h"
#include "platform/io/prefs.h"
#include "platform/io/screen_loader.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"
#include "platform/world/sprite_renderer.h"
#include "shell/help_test.h"
#include "story/global_variables.h"
#include "story/story_book.h"
#include "story/story_line.h"

namespace {

using platform::Node;
using platform::PlayerPrefs;
using platform::SceneManager;
using TemplateStory::GlobalVariables;

// Builds one row of twenty buttons whose node names are their indices, "0" to "19", which is what
// ShownButtons and the tests look them up by. Buttons 18 and 19 are written inactive, so a panel
// that used more than eighteen would push the count past 18. The labelled form adds the Text child
// that the scene row's captions go into.
std::string Row(const std::string& name, bool labelled) {
  std::string xml = "<node name=\"" + name + "\">";
  for (int i = 0; i < 20; ++i) {  // two more than the panel may use, hidden
    xml += "<node name=\"" + std::to_string(i) + "\"" + (i < 18 ? "" : " active=\"false\"") + "><component type=\"Button\"/>";
    if (labelled) xml += "<node name=\"Text\"><component type=\"Text\"/></node>";
    xml += "</node>";
  }
  return xml + "</node>";
}

// With an empty code the whole field is left out, so the component keeps its built-in value.
// TestON sits beside the HelpTest node and not beneath it, so hiding the panel leaves the node
// that carries the component active.
std::string MenuXml(const std::string& accessCode) {
  std::string code = accessCode.empty() ? "" : "<field name=\"accessCode\" value=\"" + accessCode + "\"/>";
  return "<screen><node name=\"Canvas\"><node name=\"MainMenu\">"
         "<node name=\"HelpTest\"><component type=\"HelpTest\">" + code +
         "<field name=\"testOn\" ref=\"Canvas/MainMenu/TestON\"/>"
         "<field name=\"chapBtn\" ref=\"Canvas/MainMenu/TestON/TestChapter\"/>"
         "<field name=\"sceneRow\" ref=\"Canvas/MainMenu/TestON/TestCoshka\"/>"
         "<field name=\"itemRow\" ref=\"Canvas/MainMenu/TestON/TestCoshkaItems\"/>"
         "<field name=\"confirmReset\" ref=\"Canvas/MainMenu/TestON/ConfirmReset\"/>"
         "</component></node>"
         "<node name=\"TestON\" active=\"false\">"
         "<node name=\"TestChapter\"><node name=\"Text\"><component type=\"Text\"/></node></node>" +
         Row("TestCoshka", true) + Row("TestCoshkaItems", false) +
         "<node name=\"ConfirmReset\"/></node></node></node></screen>";
}

class HelpTestPanel : public ::testing::Test {
 protected:
  // The lambda reads accessCode when a screen is loaded, not when the loader is built, so a test
  // can change the code and have it apply from the next OpenMenu.
  HelpTestPanel()
      : loader([this](std::string_view path) -> std::optional<std::string> {
          if (path == "Screens/MainMenu") return MenuXml(accessCode);
          return std::nullopt;
        }) {
    // Static state such as the story book and HelpTest::chapNum outlives a single test, so it is
    // cleared before anything is set up and again in the destructor.
    platform::ResetProcessState();
    PlayerPrefs::UseMemory();
    loader.Install();
    // Three chapters: 20 scenes (the first with three items), one, and two.
    auto book = std::make_shared<TemplateStory::StoryBook>();
    for (int scenes : {20, 1, 2}) {
      auto chapter = std::make_shared<TemplateStory::StoryChapter>();
      for (int s = 0; s < scenes; ++s) {
        TemplateStory::StoryScene scene;
        // The chapter is added to the book only after its scenes are made, so size() is still the
        // number of earlier chapters. The names run scene_0 to scene_19, then scene_100, then
        // scene_200 and scene_201.
        scene.nameScene = "scene_" + std::to_string(book->listChapter.size() * 100 + s);
        // The first scene of each chapter gets three items and the rest get one, which lets the
        // item row be checked with two different counts.
        for (int i = 0; i < (s == 0 ? 3 : 1); ++i)
          scene.listStoryItems.push_back(std::make_unique<TemplateStory::StoryLine>());
        chapter->listStoryScene.push_back(std::move(scene));
      }
      book->listChapter.push_back(chapter);
    }
    GlobalVariables::storyBook = book;
  }
  ~HelpTestPanel() override { platform::ResetProcessState(); }

  void OpenMenu(const std::string& name) {
    // The name must be in place before the load, because the panel decides at its start whether to
    // show.
    GlobalVariables::strMyName = name;
    // A failed ASSERT returns from this helper only, not from the test, and panel then keeps its
    // former value, null at first.
    ASSERT_TRUE(SceneManager::LoadSceneNow("MainMenu"));
    runtime.Step();
    // Fetched again on each visit, because a pointer from an earlier load belongs to the former
    // screen.
    panel = SceneManager::Find("Canvas/MainMenu/HelpTest")->GetComponent<HelpTest>();
  }
  static bool Shown(const std::string& path) {
    // A node that is missing counts as not shown, and so does an active one below an inactive
    // parent. A button under a hidden TestON is therefore never counted.
    Node* n = SceneManager::Find(path);
    return n && n->activeInHierarchy();
  }
  static std::string Label(const std::string& path) {
    // The path must lead to a node with a Text, since neither lookup is checked for null.
    return SceneManager::Find(path)->GetComponent<platform::Text>()->text;
  }
  // How many buttons of a row show.
  static int ShownButtons(const std::string& row) {
    int n = 0;
    // Each bool adds 0 or 1. All twenty nodes are asked, including the two beyond the panel's
    // limit.
    for (int i = 0; i < 20; ++i) n += Shown("Canvas/MainMenu/TestON/" + row + "/" + std::to_string(i));
    return n;
  }

  std::string accessCode;  // empty: the panel's own default
  platform::Runtime runtime;
  platform::ScreenLoader loader;
  HelpTest* panel = nullptr;
};

// The match is exact: case counts and a trailing space is not trimmed. The last row shows that a
// code set in the screen replaces the default and does not merely add a second one.
TEST_F(HelpTestPanel, OnlyTheAccessCodeShowsThePanel) {
  struct Case {
    const char* setting;  // "" keeps the default
    const char* name;
    bool shown;
  };
  const Case cases[] = {{"", "Qambrolv", true},  {"", "qambrolv", false}, {"", "QAMBROLV", false},
                        {"", "Qambrolv ", false}, {"", "Player", false},  {"Letmein", "Letmein", true},
                        {"Letmein", "Qambrolv", false}};
  for (const Case& c : cases) {
    // Set before OpenMenu, which builds the screen's XML from it.
    accessCode = c.setting;
    OpenMenu(c.name);
    EXPECT_EQ(Shown("Canvas/MainMenu/TestON"), c.shown) << c.setting << " / " << c.name;
  }
  // A name set later (in the options) is checked again at once.
  accessCode = "";
  OpenMenu("Player");
  // No frame is stepped between this call and the check, so the panel has to react within
  // SetMyName itself. OpenMenu assigns the variable directly and relies on the panel's start
  // instead.
  GlobalVariables::SetMyName("Qambrolv");
  EXPECT_TRUE(Shown("Canvas/MainMenu/TestON"));
  // The code followed by one more character hides the panel again, so a matching beginning is not
  // enough.
  GlobalVariables::SetMyName("Qambrolv2");
  EXPECT_FALSE(Shown("Canvas/MainMenu/TestON"));
}

TEST_F(HelpTestPanel, TheChapterButtonStartsOnTheLastAndWrapsToTheFirst) {
  OpenMenu("Qambrolv");
  // Indices count from 0 and captions from 1: three chapters give index 2 and "Chapter 3". The
  // next press goes past the end and wraps to 0.
  EXPECT_EQ(HelpTest::chapNum, 2);
  EXPECT_EQ(Label("Canvas/MainMenu/TestON/TestChapter/Text"), "Chapter 3");
  EXPECT_EQ(ShownButtons("TestCoshka"), 2);
  panel->SetChapNum();
  EXPECT_EQ(HelpTest::chapNum, 0);
  EXPECT_EQ(Label("Canvas/MainMenu/TestON/TestChapter/Text"), "Chapter 1");
  // Twenty scenes: only the first eighteen get a button, named by the scene id.
  EXPECT_EQ(ShownButtons("TestCoshka"), 18);
  // The last usable button stands for scene_17, and the caption is the part after "scene_".
  EXPECT_EQ(Label("Canvas/MainMenu/TestON/TestCoshka/17/Text"), "17");
  panel->SetChapNum();
  EXPECT_EQ(Label("Canvas/MainMenu/TestON/TestChapter/Text"), "Chapter 2");
  // Going from eighteen buttons to one also proves that those left over from the former chapter
  // are hidden.
  EXPECT_EQ(ShownButtons("TestCoshka"), 1);
  // Button 0 reads "100" because the second chapter's only scene is scene_100, so the caption
  // comes from the scene's name and not from the button's index.
  EXPECT_EQ(Label("Canvas/MainMenu/TestON/TestCoshka/0/Text"), "100");
  // The chapter survives a new visit to the main menu.
  OpenMenu("Qambrolv");
  // OpenMenu does not reset the process state, so the static chapNum is still 1. Only a fresh
  // process starts on the last chapter.
  EXPECT_EQ(Label("Canvas/MainMenu/TestON/TestChapter/Text"), "Chapter 2");
}

TEST_F(HelpTestPanel, ASceneAndAnItemPutTheCursorThereAndSaveIt) {
  OpenMenu("Qambrolv");
  panel->SetChapNum();  // chapter 1
  // The item row stays empty until a scene is chosen, as there is nothing yet to list.
  EXPECT_EQ(ShownButtons("TestCoshkaItems"), 0);
  // The panel is handed the button's node, as a press would do, and that node has to tell it which
  // scene is meant.
  panel->SetNextSceneParam(SceneManager::Find("Canvas/MainMenu/TestON/TestCoshka/0"));
  EXPECT_EQ(ShownButtons("TestCoshkaItems"), 3);  // scene 0 has three items
  panel->SetNextStoryItemIndex(SceneManager::Find("Canvas/MainMenu/TestON/TestCoshkaItems/2"));
  const TemplateStory::StoryBook& book = *GlobalVariables::storyBook;
  EXPECT_EQ(book.currentChapter, 0);
  EXPECT_EQ(book.currentScene, 0);
  EXPECT_EQ(book.currentStoryItem, 2);
  EXPECT_EQ(book.currentLine, 0);
  EXPECT_EQ(book.currentAnswerIndex, -1);
  // The saved key is "currentAnswer" although the field is currentAnswerIndex. The fallback 99
  // matches none of the expected values, so a key that was not written fails the check.
  for (auto [key, value] : {std::pair{"currentChapter", 0}, {"currentScene", 0}, {"currentStoryItem", 2},
                            {"currentAnswer", -1}, {"currentLine", 0}})
    EXPECT_EQ(PlayerPrefs::GetInt(key, 99), value) << key;
  // Another scene: the cursor goes to its start and its one item shows.
  panel->SetNextSceneParam(SceneManager::Find("Canvas/MainMenu/TestON/TestCoshka/5"));
  EXPECT_EQ(PlayerPrefs::GetInt("currentScene"), 5);
  // The item index must fall back from 2 to 0, since scene 5 has a single item and 2 would point
  // past it.
  EXPECT_EQ(PlayerPrefs::GetInt("currentStoryItem"), 0);
  EXPECT_EQ(ShownButtons("TestCoshkaItems"), 1);
}

TEST_F(HelpTestPanel, TheProgressIsWipedOnlyAfterTheConfirmation) {
  OpenMenu("Qambrolv");
  PlayerPrefs::SetInt("Finished_1", 1);
  PlayerPrefs::Save();
  panel->AskResetProgress();
  EXPECT_TRUE(Shown("Canvas/MainMenu/TestON/ConfirmReset"));
  panel->CancelResetProgress();
  EXPECT_FALSE(Shown("Canvas/MainMenu/TestON/ConfirmReset"));
  // Cancelling must only close the question. The mark is checked here, before the second round
  // wipes it.
  EXPECT_TRUE(PlayerPrefs::HasKey("Finished_1"));
  panel->AskResetProgress();
  panel->ResetProgress();
  EXPECT_FALSE(PlayerPrefs::HasKey("Finished_1"));
  EXPECT_FALSE(PlayerPrefs::HasKey("myname"));
}

TEST(HelpTestMarkup, TheClipboardGetsAttributesAndLinesForSceneFiles) {
  platform::ResetProcessState();
  struct Case {
    std::string copied, expected;
  };
  // The calls run in order while the array is being filled, and each one also writes the
  // clipboard, so afterwards it holds the text of the last entry. Name and value are joined by "_"
  // and a second action follows after "#". The leading space of the bare attribute lets it be
  // pasted straight behind a tag's name or another attribute.
  const Case cases[] = {
      {HelpTest::ActionToClipBoard("SoundOn", "Rain"), " action=\"SoundOn_Rain\""},
      {HelpTest::ActionToClipBoard("SoundOn", "Rain", "AnimationActor", "Phone"),
       " action=\"SoundOn_Rain#AnimationActor_Phone\""},
      {HelpTest::ActionToClipBoardEmpty("LoadHidden", "12"),
       "<line actor=\"Empty\" emotion=\"Neutral\" action=\"LoadHidden_12\"></line>"},
      {HelpTest::ActionToClipBoardEmpty("ClockSet", "9", "ClockAnima", "On"),
       "<line actor=\"Empty\" emotion=\"Neutral\" action=\"ClockSet_9#ClockAnima_On\"></line>"},
  };
  for (const Case& c : cases) EXPECT_EQ(c.copied, c.expected);
  EXPECT_EQ(platform::Clipboard::Text(), cases[3].expected);
}

TEST(HelpTestScreenshot, NamedByTheDateWithoutLeadingZeros) {
  std::tm when{};
  // std::tm counts years from 1900 and months from 0, so 125 and 2 must come out as 2025 and 3.
  when.tm_year = 2025 - 1900;
  when.tm_mon = 2;
  when.tm_mday = 4;
  when.tm_hour = 9;
  when.tm_min = 5;
  when.tm_sec = 7;
  EXPECT_EQ(HelpTest::ScreenshotName(when), "scr_2025_3_4_9_5_7.png");
}

TEST(HelpTestDiagnostics, ATransformThatIsNotFiniteAndAPuppetPartWithoutItsPicture) {
  platform::ResetProcessState();
  platform::Runtime runtime;
  // LoadFromString gets its XML directly, so the reader has nothing to supply.
  platform::ScreenLoader loader([](std::string_view) -> std::optional<std::string> { return std::nullopt; });
  std::string error;
  ASSERT_TRUE(loader.LoadFromString(
      "<screen><node name=\"Stage\"><node name=\"Me\"><component type=\"TemplateStory.ActorControl\"/>"
      "<node name=\"Body\"><component type=\"SpriteRenderer\"/></node></node>"
      "<node name=\"Prop\"><component type=\"SpriteRenderer\"/></node><node name=\"Lamp\"/></node></screen>",
      error))
      << error;
  Node* stage = SceneManager::Find("Stage");
  EXPECT_EQ(HelpTest::CheckInfinityError(stage), nullptr);
  SceneManager::Find("Stage/Lamp")->localScale.y = std::nanf("");
  EXPECT_EQ(HelpTest::CheckInfinityError(stage), SceneManager::Find("Stage/Lamp"));
  // Made finite again so that the next result can come only from Prop, because the check returns a
  // single node.
  SceneManager::Find("Stage/Lamp")->localScale.y = 1;
  SceneManager::Find("Stage/Prop")->rect.anchoredPosition.x = INFINITY;
  EXPECT_EQ(HelpTest::CheckInfinityError(stage), SceneManager::Find("Stage/Prop"));
  // Only the puppet's own parts count: the prop without a picture is no fault.
  EXPECT_EQ(HelpTest::CheckPuppetParts(stage), SceneManager::Find("Stage/Me/Body"));
  // An inactive part is passed over, so hiding Body leaves nothing to report even though it still
  // has no picture.
  SceneManager::Find("Stage/Me/Body")->SetActive(false);
  EXPECT_EQ(HelpTest::CheckPuppetParts(stage), nullptr);
  platform::ResetProcessState();
}

}  // namespace
