// The in-story pieces the story's actions drive: the message chat and the
// comic strip.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/core/play_events.h"
#include "platform/core/process_state.h"
#include "platform/core/runtime.h"
#include "platform/core/scene.h"
#include "platform/io/screen_loader.h"
#include "platform/ui/layout.h"
#include "platform/ui/text.h"
#include "player/phone_sms_conversation.h"
#include "player/strip_manager.h"
#include "player/text_box_shadow.h"
#include "story/general_global_variables.h"
#include "story/global_variables.h"

namespace TemplateStory {
namespace {

using platform::Node;
using platform::SceneManager;

// The two message nodes under Messages and the strip with its panels all start inactive, so a test
// can tell what the player's code has switched on. Each panel's 290 is the full height its opening
// grows to.
const char* kScreen = R"xml(<screen>
  <node name="Actor_SMSTheo">
    <component type="TemplateStory.PhoneSMSConversation">
      <field name="mainSms" ref="./Messages/MainSms"/><field name="otherSms" ref="./Messages/OtherSms"/>
    </component>
    <node name="Messages">
      <node name="MainSms" active="false"><node name="Bubble"><node name="Text"><component type="Text"/></node></node></node>
      <node name="OtherSms" active="false"><node name="Bubble"><node name="Text"><component type="Text"/></node></node></node>
    </node>
  </node>
  <node name="Strip" active="false">
    <component type="TemplateStory.StripManager"/>
    <node name="Holder">
      <node name="Panel1" active="false"><component type="LayoutElement"><field name="preferredHeight" value="290"/></component></node>
      <node name="Panel2" active="false"><component type="LayoutElement"><field name="preferredHeight" value="290"/></component></node>
      <node name="Panel3" active="false"><component type="LayoutElement"><field name="preferredHeight" value="290"/></component></node>
    </node>
  </node>
</screen>)xml";

class SceneEffectsTest : public ::testing::Test {
 protected:
  // The loader's source finds nothing, so kScreen is the only screen there is. The state is reset
  // before the load because scene nodes and story globals are process-wide, and the listener comes
  // after it, so heard holds what the tests cause.
  SceneEffectsTest() : loader([](std::string_view) -> std::optional<std::string> { return std::nullopt; }) {
    platform::ResetProcessState();
    std::string error;
    EXPECT_TRUE(loader.LoadFromString(kScreen, error)) << error;
    platform::PlayEvents::SetListener([this](const platform::PlayEvent& e) {
      std::string line = e.kind;
      // Only the values are joined, without the field names: kind "sms" with "Me" and "Why?"
      // becomes "sms Me Why?".
      for (const auto& [name, value] : e.fields) line += " " + value;
      heard.push_back(line);
    });
  }
  ~SceneEffectsTest() override {
    // The listener captures this, so it has to go before heard is destroyed.
    platform::PlayEvents::SetListener({});
    platform::ResetProcessState();
  }

  // "mine: text" / "theirs: text" for each shown bubble of the list, in order.
  static std::vector<std::string> Bubbles() {
    std::vector<std::string> out;
    Node* list = SceneManager::Find("Actor_SMSTheo/Messages");
    for (int i = 0; i < list->childCount(); ++i) {
      Node* bubble = list->child(i);
      // Inactive children are passed over, which leaves out the two hidden message nodes the
      // screen starts with.
      if (!bubble->activeSelf()) continue;
      // A prefix test, so a bubble whose name carries something after "MainSms" still counts as
      // mine.
      const bool mine = bubble->name().starts_with("MainSms");
      out.push_back(std::string(mine ? "mine: " : "theirs: ") +
                    bubble->Find("Bubble/Text")->GetComponent<platform::Text>()->text);
    }
    return out;
  }

  platform::Runtime runtime;
  platform::ScreenLoader loader;
  std::vector<std::string> heard;
};

// Each SetText turns the bubble before it into a frozen one, so three calls in a row, with a
// single frame after them, give two finished messages and one still typing.
TEST_F(SceneEffectsTest, AChatFreezesEachMessageBeforeTheLiveOne) {
  auto* chat = SceneManager::Find("Actor_SMSTheo")->GetComponent<PhoneSMSConversation>();
  chat->mainActor = "SMSTheo";
  chat->SetText("Are you awake?", "Me");
  chat->SetText("I am NOW.", "SMSTheo");
  chat->SetText("Why?", "SMSTheo");
  runtime.Step();
  // Two frozen bubbles (mine, then Theo's) keep their text; the live one
  // (Theo's, last) types along with the story's bubble.
  const std::vector<std::string> shown = Bubbles();
  ASSERT_EQ(shown.size(), 3u);
  EXPECT_EQ(shown[0], "mine: Are you awake?");
  EXPECT_EQ(shown[1], "theirs: I am NOW.");
  // Only the side is checked, as the text of the live bubble depends on how far the typing has
  // got.
  EXPECT_TRUE(shown[2].starts_with("theirs: "));
  Node* list = SceneManager::Find("Actor_SMSTheo/Messages");
  EXPECT_EQ(chat->mainTxt.get(), list->child(list->childCount() - 1));
  EXPECT_TRUE(chat->mainTxt->Find("Bubble/Text")->GetComponent<TextBoxShadow>());
  // The event carries the whole message as soon as it is set, whatever the bubble shows by then.
  EXPECT_EQ(heard, (std::vector<std::string>{"sms Me Are you awake?", "sms SMSTheo I am NOW.", "sms SMSTheo Why?"}));
}

TEST_F(SceneEffectsTest, AFrozenMessageKeepsTheTextAsTheLiveBubbleShowedIt) {
  // The avatar's name takes the place of "++++" while the text is being set, so it must be known
  // before SetText.
  GlobalVariables::strMyAvatarName = "Nova";
  auto* chat = SceneManager::Find("Actor_SMSTheo")->GetComponent<PhoneSMSConversation>();
  chat->mainActor = "SMSTheo";
  chat->SetText("A friend of the lantern, ++++. Nothing more for now.", "SMSTheo");
  // The second message freezes the first. No frame runs in this test, so the freezing happens
  // inside the call itself.
  chat->SetText("Who?", "Me");
  // The avatar's name is in, and the phone's narrow lines are kept.
  EXPECT_EQ(Bubbles().front(), "theirs: A friend of the\nlantern, Nova.\nNothing more for\nnow.");
  // The event has the name filled in but none of the bubble's line breaks.
  EXPECT_EQ(heard.front(), "sms SMSTheo A friend of the lantern, Nova. Nothing more for now.");
}

TEST_F(SceneEffectsTest, TheStripOpensOnePanelAtATimeAndStopsWhenAllAreShown) {
  auto* strip = SceneManager::Find("Strip")->GetComponent<StripManager>();
  auto height = [](const char* panel) {
    return SceneManager::Find(std::string("Strip/Holder/") + panel)->GetComponent<platform::LayoutElement>()->preferredHeight;
  };
  strip->ShowNextImage(true);
  EXPECT_TRUE(SceneManager::Find("Strip")->activeSelf());
  EXPECT_EQ(height("Panel1"), 0);
  // The opening lasts 0.4 s, 24 frames of 1/60 s. After 12 of them the height is 290 * 12 / 24 =
  // 145, and one frame adds about 12, so a tolerance of 5 catches a slip of a single frame.
  runtime.Run(12);
  EXPECT_NEAR(height("Panel1"), 145, 5);
  runtime.Run(20);
  // Frame 32 is well past the end, yet the height rests at the value written in frame 23, about
  // 277.9, and not at the full 290.
  EXPECT_NEAR(height("Panel1"), 290.0f * 23 / 24, 0.5f);  // the last frame before 0.4 s
  strip->ShowNextImage(true);
  strip->ShowNextImage(true);
  strip->ShowNextImage(true);  // all three shown: nothing more
  for (const char* panel : {"Panel1", "Panel2", "Panel3"})
    EXPECT_TRUE(SceneManager::Find(std::string("Strip/Holder/") + panel)->activeSelf());
  strip->ShowNextImage(false);
  EXPECT_FALSE(SceneManager::Find("Strip")->activeSelf());
  // The strip's "on" is reported once, for the call that really showed it, and the fourth call
  // with true leaves no event.
  EXPECT_EQ(heard, (std::vector<std::string>{"effect Strip on", "effect Panel1 on", "effect Panel2 on", "effect Panel3 on",
                                             "effect Strip off"}));
}

TEST_F(SceneEffectsTest, APanelOpenedWhileTheStripIsHiddenStaysAtHeightZero) {
  auto* strip = SceneManager::Find("Strip")->GetComponent<StripManager>();
  strip->ShowNextImage(false);
  // 30 frames are 0.5 s, longer than the 0.4 s opening, so a height of 0 afterwards means the
  // growth did not run, not that it is unfinished.
  runtime.Run(30);
  Node* panel = SceneManager::Find("Strip/Holder/Panel1");
  EXPECT_FALSE(SceneManager::Find("Strip")->activeSelf());
  // The panel's own flag is on although its hidden parent keeps it off the screen, hence
  // activeSelf here.
  EXPECT_TRUE(panel->activeSelf());
  EXPECT_EQ(panel->GetComponent<platform::LayoutElement>()->preferredHeight, 0);
  // Shown and hidden in one go: the player saw nothing of the strip itself.
  EXPECT_EQ(heard, std::vector<std::string>{"effect Panel1 on"});
}

}  // namespace
}  // namespace TemplateStory
