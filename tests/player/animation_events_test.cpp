// The animation events of the story screens, sent by name as an animator
// sends them, each with the effect it must have.
#include <gtest/gtest.h>

#include <string>

#include "platform/anim/animator.h"
#include "platform/anim/controller.h"
#include "platform/core/log.h"
#include "platform/core/registry.h"
#include "platform/ui/canvas_group.h"
#include "player/animation_event_controller.h"
#include "player/text_box.h"
#include "story/global_variables.h"
#include "story/story_book.h"
#include "story_stage.h"

namespace TemplateStory {
namespace {

using platform::LogCapture;
using platform::LogLevel;
using platform::Node;

constexpr const char* kTalk = "Canvas/Panel/Talk/";

class AnimationEventsTest : public testing::StoryStageTest {
 protected:
  void SetUp() override {
    Open();
    Run(30);
    TypeOut();
    Bubble()->EndOfLine();
    events.clear();
  }
  // The node with the event receiver on it (added where the stage has none).
  static Node& Receiver(const std::string& path) {
    Node* node = Find(path);
    EXPECT_TRUE(node) << path;
    if (!node->GetComponent<AnimationEventController>()) node->AddComponent<AnimationEventController>();
    return *node;
  }
  static int Send(const std::string& path, const std::string& event, const platform::Value& arg = {}) {
    return platform::SendMessage(Receiver(path), event, arg, true);
  }
  // The node the bubble sits in.
  static std::string BubbleHolder() { return Bubble()->node()->parent()->Path(); }
};

TEST_F(AnimationEventsTest, ThePanelSlidesPutTheBubbleOnTheAvatarOrStartTheTyping) {
  Find(kTalk)->AddChild(std::make_unique<Node>("Actor_Me"))->AddChild(std::make_unique<Node>("HolderTexBox"))
      ->AddChild(std::make_unique<Node>("PositionTexBox"));
  const std::string before = BubbleHolder();
  LogCapture log;
  // The answer panel's own slides mean nothing here.
  Send(std::string(kTalk) + "Choiceser", "ActorFinishLeftToRigh");
  Send(std::string(kTalk) + "Choiceser", "ActorFinishRightToLeft");
  EXPECT_EQ(BubbleHolder(), before);
  EXPECT_FALSE(Bubble()->IsTyping());
  EXPECT_EQ(log.Count(LogLevel::Info), 0);
  // The avatar's panel takes the bubble at the end of its slide in.
  Send(std::string(kTalk) + "Actor_Me", "ActorFinishLeftToRigh");
  EXPECT_EQ(BubbleHolder(), std::string(kTalk) + "Actor_Me/HolderTexBox/PositionTexBox");
  EXPECT_TRUE(Bubble()->IsTyping());  // placed, it types
  Bubble()->EndOfLine();
  Send(std::string(kTalk) + "Actor_Me", "ActorFinishRightToLeft");
  EXPECT_TRUE(log.Has(LogLevel::Info, "-+-Actor_Me izlazi sa scene"));
  EXPECT_FALSE(Bubble()->IsTyping());
  // Another panel leaves by the first and starts the typing by the second.
  Send(std::string(kTalk) + "Actor_Narator", "ActorFinishLeftToRigh");
  EXPECT_TRUE(log.Has(LogLevel::Info, "-+-Actor_Narator izlazi sa scene"));
  Send(std::string(kTalk) + "Actor_Narator", "ActorFinishRightToLeft");
  EXPECT_TRUE(Bubble()->IsTyping());
}

TEST_F(AnimationEventsTest, HalfWayThroughTheCameraSwipeOnlyTheShownPuppetStepsIn) {
  const std::string before = BubbleHolder();
  GlobalVariables::actorToShow = "nobody";
  Send("Actor Camera", "CameraOutActor");
  EXPECT_EQ(Find("Actors/Me")->localPosition.y, 50);
  EXPECT_EQ(Find("Actors/Anna")->localPosition.y, 50);
  EXPECT_EQ(BubbleHolder(), before);  // no shown puppet: the bubble stays

  auto* group = Get<platform::CanvasGroup>(std::string(kTalk) + "Actor_Text");
  group->alpha = 0;
  group->interactable = group->blocksRaycasts = false;
  GlobalVariables::actorToShow = "Anna";
  Send("Actor Camera", "CameraOutActor");
  EXPECT_EQ(Find("Actors/Me")->localPosition.y, 50);
  EXPECT_EQ(Find("Actors/Anna")->localPosition.y, 0);
  EXPECT_EQ(BubbleHolder(), std::string(kTalk) + "Actor_Text/HolderTexBox/PositionTexBox");
  EXPECT_EQ(group->alpha, 1);
  EXPECT_TRUE(group->interactable && group->blocksRaycasts);
}

TEST_F(AnimationEventsTest, TheChapterCardAndTheKissEndByMovingTheStoryOn) {
  for (const char* path : {"BackgroundProlog", "ChapterName"}) Find(std::string(kTalk) + path)->SetActive(true);
  Send(std::string(kTalk) + "ChapterName", "PrologFinished");
  EXPECT_FALSE(Shown(std::string(kTalk) + "BackgroundProlog"));
  EXPECT_FALSE(Shown(std::string(kTalk) + "ChapterName"));
  EXPECT_EQ(Events("line").size(), 1u);  // the Next button went on to the next line
  Send(std::string(kTalk) + "Actor_Narator", "KissAnimationFinish");
  EXPECT_EQ(Events("line").size(), 2u);
}

TEST_F(AnimationEventsTest, OneShotsHideThemselvesAndTheBloodShows) {
  Node& paper = Receiver(std::string(kTalk) + "PaperFlaying");
  paper.SetActive(true);
  Send(std::string(kTalk) + "PaperFlaying", "DisableObject");
  EXPECT_FALSE(paper.activeSelf());
  EXPECT_EQ(Events("effect"), std::vector<std::string>{"PaperFlaying|off"});

  LogCapture log;
  Send("Actor Camera", "ShowBlood");
  EXPECT_TRUE(log.Has(LogLevel::Error, "ShowBlood: no node ScenePrefab/Canvas/Blood or Canvas/Blood"));
  Node* blood = Find("Canvas")->AddChild(std::make_unique<Node>("Blood"));
  blood->SetActive(false);
  Send("Actor Camera", "ShowBlood");
  EXPECT_TRUE(blood->activeSelf());
}

TEST_F(AnimationEventsTest, ThePassingEventsReachTheStageAndTheQuietOnesDoNothing) {
  // SetActiveCurrentActor(0): the current actor goes and the bubble returns to the text actor.
  Find(kTalk)->AddChild(std::make_unique<Node>("Actor_Me"))->AddChild(std::make_unique<Node>("HolderTexBox"))
      ->AddChild(std::make_unique<Node>("PositionTexBox"));
  Send(std::string(kTalk) + "Actor_Me", "ActorFinishLeftToRigh");
  Send(std::string(kTalk) + "Actor_Narator", "SetActiveCurrentActor", 0.0);
  EXPECT_EQ(BubbleHolder(), std::string(kTalk) + "Actor_Text/HolderTexBox/PositionTexBox");
  const std::string holder = BubbleHolder();
  const int line = GlobalVariables::storyBook->currentLine;
  LogCapture log;
  for (const char* quiet : {"ChoiceserFinish", "CameraOnActor"}) Send("Actor Camera", quiet);
  Send("Actor Camera", "ChoiserAnima", 1.0);
  EXPECT_EQ(log.Count(LogLevel::Error), 0);
  EXPECT_EQ(BubbleHolder(), holder);
  EXPECT_EQ(GlobalVariables::storyBook->currentLine, line);

  // AnswerShow(i) opens answer i of the Choices panel while it shows, and no hidden one.
  Node* answer = Find(std::string(kTalk) + "Choiceser/AnswerHolder/Answer2");
  auto* animator = answer->AddComponent<platform::Animator>();
  animator->SetController(platform::AnimatorController::Load("Animations/IsOpen"));
  answer->SetActive(false);
  Send("Actor Camera", "AnswerShow", 2.0);
  EXPECT_FALSE(animator->GetBool("IsOpen"));
  answer->SetActive(true);
  Send("Actor Camera", "AnswerShow", 2.0);
  EXPECT_TRUE(animator->GetBool("IsOpen"));
}

}  // namespace
}  // namespace TemplateStory
