// The demo's story scene screens: every scene of the story book has one, it
// builds and runs without a logged fault, and it carries the nodes and the
// animator names that the story code finds it by.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/anim/animator.h"
#include "platform/core/behaviour.h"
#include "platform/core/log.h"
#include "platform/core/node.h"
#include "platform/core/process_state.h"
#include "platform/core/registry.h"
#include "platform/core/runtime.h"
#include "platform/core/scene.h"
#include "platform/io/host_activity.h"
#include "platform/io/prefs.h"
#include "platform/io/resources.h"
#include "platform/io/screen_loader.h"
#include "platform/io/xml.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "platform/world/camera.h"
#include "story/general_global_variables.h"
#include "story/global_variables.h"

using namespace platform;

namespace {

const std::filesystem::path kContent = std::filesystem::path(TEST_FIXTURES) / "../../content";

// The rigged flag decides where the actor must stand: a puppet under "Actors/" when true,
// otherwise a panel under the Talk node.
struct Actor {
  std::string name;
  bool rigged = false;
};

struct Book {
  std::vector<std::string> scenes;  // "scene_1", ...
  std::vector<Actor> actors;
};

// Reads the names straight from the XML and not through the story code, so the screens are checked
// against the file itself. A parse failure fails the test and gives an empty book.
Book ReadBook() {
  // Binary mode hands the parser the bytes unchanged, without line-end translation.
  std::ifstream in(kContent / "TemplateStory/XML/StoryBook.xml", std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  std::string error;
  auto doc = XmlDocument::Parse(text.str(), "StoryBook.xml", error);
  Book book;
  if (!doc) {
    ADD_FAILURE() << error;
    return book;
  }
  // Scenes are collected chapter by chapter in file order; a missing name attribute would give an
  // empty string.
  for (pugi::xml_node chapter : doc->root().children("chapter"))
    for (pugi::xml_node scene : chapter.children("scene")) book.scenes.push_back(scene.attribute("name").value());
  // Actors are direct children of the root. Only the exact text "1" counts as rigged: a missing
  // attribute reads as an empty string and so means false.
  for (pugi::xml_node actor : doc->root().children("actor"))
    book.actors.push_back({actor.attribute("name").value(), std::string(actor.attribute("isRigged").value()) == "1"});
  return book;
}

// Stands in for the story code's receivers of the screens' animation events.
class Receiver : public Behaviour {
 public:
  // Names in the order of arrival. Comparing the whole list also catches an event that fires
  // twice.
  std::vector<std::string> calls;
  float cameraXAtSwap = 0;
  // Reads its own node's position at the moment of the event, so for this the receiver must sit on
  // the camera's node.
  void CameraOutActor() {
    calls.push_back("CameraOutActor");
    cameraXAtSwap = node()->localPosition.x;
  }
  void ActorFinishRightToLeft() { calls.push_back("ActorFinishRightToLeft"); }
  void AnimScaleFinish() { calls.push_back("AnimScaleFinish"); }
};

// Initialising this constant runs the registration before main, so the type is known before any
// screen is loaded. The strings are the event names the screens' animations use and must match
// them exactly.
const bool registered = [] {
  RegisterType<Receiver>("Test.Receiver", [](TypeBuilder<Receiver>& t) {
    t.Method("CameraOutActor", &Receiver::CameraOutActor);
    t.Method("ActorFinishRightToLeft", &Receiver::ActorFinishRightToLeft);
    t.Method("AnimScaleFinish", &Receiver::AnimScaleFinish);
  });
  return true;
}();

// Runs against the demo's real content, with preferences in memory and a recording host, so that a
// test leaves no stored settings behind and calls no real host.
class StoryScreenTest : public ::testing::Test {
 protected:
  StoryScreenTest() {
    Resources::SetRoot(kContent);
    ResetProcessState();
    PlayerPrefs::UseMemory();
    HostActivity::UseRecorder();
    GeneralGlobalVariables::SetStoryShop();
    EXPECT_TRUE(TemplateStory::GlobalVariables::SetStoryBook());
    // Story screens open as themselves, as once the main menu has been shown.
    TemplateStory::GlobalVariables::isFirstSceneLoaded = true;
    loader.Install();
  }
  ~StoryScreenTest() override {
    HostActivity::Use(nullptr);
    ResetProcessState();
  }

  static Node* Find(std::string_view path) { return SceneManager::Find(path); }
  // Gives null for a missing node as well as for a node without an Animator, so callers need one
  // check for both.
  static Animator* AnimatorAt(std::string_view path) {
    Node* n = Find(path);
    return n ? n->GetComponent<Animator>() : nullptr;
  }

  // Filled before the constructor body runs. That works because ReadBook opens the file by its own
  // path and does not need the resource root.
  Book book = ReadBook();
  Runtime runtime;
  ScreenLoader loader;
};

// Each scene is loaded and run in turn within one process, so a fault left behind by one screen
// can also show up in the next.
TEST_F(StoryScreenTest, EverySceneOfTheBookHasAScreenThatRunsWithoutAFault) {
  // Stops here if the book could not be read; the loop below would otherwise pass without loading
  // a screen.
  ASSERT_GE(book.scenes.size(), 17u);
  auto& story = *TemplateStory::GlobalVariables::storyBook;
  for (const std::string& scene : book.scenes) {
    SCOPED_TRACE(scene);
    // The story's cursor on that scene, so the screen plays its own lines.
    for (size_t c = 0; c < story.listChapter.size(); ++c) {
      // Chapters in the End state are passed over, so the cursor is never placed inside one.
      if (story.listChapter[c]->state == TemplateStory::GlobalEnum::ChapterStatus::End) continue;
      const auto& scenes = story.listChapter[c]->listStoryScene;
      // Matches by name and stores the two indices: the third scene of the first chapter gives {0,
      // 2, 0, 0, -1}. The search does not stop at a match, so if a name occurred twice the later
      // one would win.
      for (size_t i = 0; i < scenes.size(); ++i)
        if (scenes[i].nameScene == scene)
          story.cursor() = TemplateStory::StoryCursor{static_cast<int32_t>(c), static_cast<int32_t>(i), 0, 0, -1};
    }
    // A new capture for each scene, opened before loading, so faults from building the screen are
    // counted and belong to the scene named in the trace.
    LogCapture log;
    ASSERT_TRUE(SceneManager::LoadSceneNow(scene));
    // Faults that appear only while the screen is running need these steps; loading alone would
    // not show them.
    runtime.Run(60);
    for (const LogEntry& e : log.entries()) {
      // Reading a scene names every action written without parameters; that is the story's way.
      if (e.level == LogLevel::Info || e.text.starts_with("Action bez parametara: ")) continue;
      ADD_FAILURE() << e.text;
    }
  }
}

// The story code finds nodes by path, so renaming or moving one in a screen file breaks the story
// without a build error. Each screen is checked against the same list, whether or not its own
// scene uses every node.
TEST_F(StoryScreenTest, EveryScreenHasTheNodesTheStoryCodeFinds) {
  const std::string talk = "Canvas/Panel/Talk/";
  // Full paths from the root of the scene. Some names repeat at two levels, such as
  // HolderTexBox/HolderTexBox, and both levels are needed.
  const std::vector<std::string> paths = {
      "Aplikacija",
      "CanvasBack/Panel/Background/Image1",
      "CanvasBack/Panel/Background/Image1/SchoolInDarkness",
      "CanvasBack/Panel/Background/Image1/Sentinel1",
      "CanvasBack/Panel/Background/Image1/Sentinel2",
      "Actor Camera",
      "Canvas/Panel/ButtonEditor",
      "Canvas/Panel/TransitionCover/Picture",
      talk + "Actor_Text/HolderTexBox/PositionTexBox",
      talk + "Actor_Text/HolderTexBox/Arrow",
      talk + "Actor_Text/Name/Text",
      talk + "BlackCoverChoiceser",
      talk + "Choiceser/AnswerHolder/Question",
      talk + "ChoiceserHairClothes/AnswerHolder/ButtonOkClose",
      talk + "ChoiceserHairClothes/AnswerHolder/Clothes",
      talk + "ChoiceserHairClothes/AnswerHolder/Hair",
      talk + "Actor_Narator_Clock/HolderTexBox/HolderTexBox/ClockHolder/Clock/mala",
      talk + "Actor_Narator_Clock/HolderTexBox/HolderTexBox/ClockHolder/Clock/velika",
      talk + "Actor_Narator_Calendar/HolderTexBox/CalendarPanel",
      talk + "Actor_PhoneCall/Suspect",
      talk + "Actor_UnknownSMS/Suspect",
      talk + "Actor_SMSTheo/Phone/Messages/MainSms/Bubble/Text",
      talk + "Actor_SMSTheo/Phone/Messages/OtherSms/Bubble/Text",
      talk + "ChapterName/Holder/Text",
      talk + "BackgroundProlog",
      talk + "Strip/Holder",
      talk + "BasketballMoving/Ball",
      talk + "MiniGame/Boar",
      talk + "MiniGame/Bear",
      talk + "MiniGame/Particle System/Particle System",
  };
  // These sit directly under the Talk node, so only the last part of the path is listed.
  const std::vector<std::string> effects = {"PaperFlaying", "FoundPhoto", "FoundItem", "FoundItem2", "Unconscious",
                                            "Moment",       "MomentShare", "MomentStay", "MomentStay1", "ShowItem",
                                            "MomentGrandpa", "Particle"};
  for (const std::string& scene : book.scenes) {
    SCOPED_TRACE(scene);
    ASSERT_TRUE(SceneManager::LoadSceneNow(scene));
    for (const std::string& p : paths) EXPECT_TRUE(Find(p)) << p;
    for (const std::string& e : effects) EXPECT_TRUE(Find(talk + e)) << e;

    // The bubble's text is its child; its skip and Next buttons are its siblings.
    Node* bubble = Find(talk + "TextBox");
    // ASSERT, because the following lines dereference the node; the plain path checks above can go
    // on after a miss.
    ASSERT_TRUE(bubble);
    EXPECT_TRUE(bubble->Find("Text") && bubble->Find("Text")->GetComponent<Text>());
    for (const char* b : {"ButtonEOL", "ButtonNext"}) {
      // Looked up from the bubble's parent, so a button placed inside the bubble would not be
      // found.
      Node* button = bubble->parent()->Find(b);
      ASSERT_TRUE(button) << b;
      EXPECT_TRUE(button->GetComponent<Button>()) << b;
      // Both buttons must start hidden. activeSelf is the node's own switch, so a hidden parent
      // would not be enough to pass.
      EXPECT_FALSE(button->activeSelf()) << b;
    }

    // Three panels with four answers each make twelve buttons per screen, for example
    // "Canvas/Panel/Talk/Choiceser/AnswerHolder/Answer0".
    for (const char* panel : {"Choiceser", "ChoiceserQuest", "ChoiceserHairClothes"})
      for (int i = 0; i < 4; ++i) {
        const std::string button = talk + panel + "/AnswerHolder/Answer" + std::to_string(i);
        // The first Find guards the second: a missing node fails the expectation with its path
        // instead of dereferencing null.
        EXPECT_TRUE(Find(button) && Find(button)->GetComponent<Button>()) << button;
        EXPECT_TRUE(Find(button + "/Text") && Find(button + "/Text")->GetComponent<Text>()) << button;
        EXPECT_TRUE(Find(button + "/Image") && Find(button + "/Image")->GetComponent<Image>()) << button;
      }

    // Every actor has its stage entry: a panel, or a puppet holder.
    for (const Actor& a : book.actors) {
      // A puppet has no panel, so the checks that follow do not apply to it.
      if (a.rigged) {
        EXPECT_TRUE(Find("Actors/" + a.name)) << a.name;
        continue;
      }
      // An actor named Narator, for instance, needs "Canvas/Panel/Talk/Actor_Narator".
      const std::string panel = talk + "Actor_" + a.name;
      EXPECT_TRUE(Find(panel + "/HolderTexBox/PositionTexBox")) << panel;
      // The actor called Text needs the text box position like the others, but no emotion picture.
      if (a.name != "Text") {
        EXPECT_TRUE(Find(panel + "/emotion") && Find(panel + "/emotion")->GetComponent<Image>()) << panel;
      }
      // Matches anywhere in the name, so both Hazel_Phone and SMSTheo must have a Phone node.
      if (a.name.find("Phone") != std::string::npos || a.name.find("SMS") != std::string::npos) {
        EXPECT_TRUE(Find(panel + "/Phone")) << panel;
      }
    }
  }
  // The last two nodes are asked only of the screens named here, so they stay out of the common
  // list.
  ASSERT_TRUE(SceneManager::LoadSceneNow("scene_5"));
  EXPECT_TRUE(Find("CanvasBack/Panel/Background/SecondBackground"));
  ASSERT_TRUE(SceneManager::LoadSceneNow("scene_8"));
  EXPECT_TRUE(Find("CanvasBack/BlackCoverLight"));
}

// Parameters and states are addressed by string, and a misspelt one would otherwise come to light
// only during play. The spelling is part of the contract, as in "isStoped".
TEST_F(StoryScreenTest, AnimatorsCarryTheParameterAndStateNamesTheCodeUses) {
  struct Case {
    std::string path;
    // An empty list means that nothing of that kind is required at this path.
    std::vector<std::string> parameters, states;
  };
  const std::string talk = "Canvas/Panel/Talk/";
  const std::vector<Case> cases = {
      {"Actor Camera", {"MoveCameraLeft", "MoveCameraRight"}, {}},
      {"CanvasBack/Panel/Background",
       {"goCenter", "goLeftCenter", "goRightCenter"},
       {"Center", "CenterToLeft", "CenterToRight"}},
      {"CanvasBack/Panel/Background/Image1/SchoolInDarkness", {"FadeOut"}, {}},
      {talk + "TextBox", {"IsOpen"}, {"Open"}},
      {talk + "Actor_Text", {"IsOpen"}, {"Open"}},
      {talk + "Choiceser", {"IsOpen"}, {"Open"}},
      {talk + "ChoiceserQuest", {"IsOpen"}, {"Open"}},
      {talk + "ChoiceserHairClothes", {"IsOpen"}, {"Open"}},
      {talk + "MomentGrandpa", {"IsOpen"}, {"Open"}},
      {talk + "Actor_Narator_Clock/HolderTexBox/HolderTexBox/ClockHolder/Clock", {"IsOpen"}, {}},
      {talk + "Actor_Narator_Calendar/HolderTexBox/CalendarPanel", {"Reset", "Count"}, {}},
      {talk + "Actor_Hazel_Phone/Phone", {"IsOpen"}, {}},
      {talk + "Actor_SMSTheo/Phone", {"notification", "open"}, {}},
      {talk + "Actor_UnknownSMS/Phone", {"notification", "open"}, {}},
      {talk + "BasketballMoving/Ball", {"Fly", "Catch"}, {}},
      {talk + "MiniGame", {"isStoped"}, {}},
      {talk + "MiniGame/Boar", {"isKilled"}, {}},
      {"Canvas/Panel/TransitionCover", {"IsOpen"}, {"Open"}},
  };
  for (const char* scene : {"scene_1", "scene_2"}) {  // a panorama and a still background
    SCOPED_TRACE(scene);
    ASSERT_TRUE(SceneManager::LoadSceneNow(scene));
    std::vector<Case> all = cases;
    // Adds one case for each panel actor. Text is left out because the fixed list already holds
    // it, and rigged actors because they have no panel.
    for (const Actor& a : book.actors)
      if (!a.rigged && a.name != "Text") all.push_back({talk + "Actor_" + a.name, {"IsOpen"}, {"Open"}});
    for (const Case& c : all) {
      Animator* anim = AnimatorAt(c.path);
      // Stops at the first path without an animator or controller, since the next lines
      // dereference both.
      ASSERT_TRUE(anim && anim->controller) << c.path;
      // The lookup returns an index, so zero is a valid hit and only a negative result means
      // missing.
      for (const std::string& p : c.parameters) EXPECT_GE(anim->controller->FindParameter(p), 0) << c.path << " " << p;
      // Only the first layer is searched; a state placed in another layer would not count.
      for (const std::string& s : c.states) EXPECT_GE(anim->controller->layers()[0].FindState(s), 0) << c.path << " " << s;
    }
  }
}

// The swap of actors happens at the CameraOutActor event, so at that moment the view must be clear
// of them. The test records where the camera stands then, and checks that it is home again after
// the run.
TEST_F(StoryScreenTest, TheCameraSwipesAwaySwapsUnseenAndComesBack) {
  ASSERT_TRUE(SceneManager::LoadSceneNow("scene_1"));
  Node* cameraNode = Find("Actor Camera");
  // Added after loading, because the receiver belongs to the test and not to the screen file.
  auto* receiver = cameraNode->AddComponent<Receiver>();
  const Camera* camera = cameraNode->GetComponent<Camera>();
  runtime.Step();
  // The second swipe starts from wherever the first one ended, so the two together also show that
  // the camera can be triggered again.
  for (const char* trigger : {"MoveCameraLeft", "MoveCameraRight"}) {
    SCOPED_TRACE(trigger);
    receiver->calls.clear();
    cameraNode->GetComponent<Animator>()->SetTrigger(trigger);
    runtime.Run(60);
    // Exactly one event per swipe: a second would make the story swap actors twice.
    EXPECT_EQ(receiver->calls, std::vector<std::string>{"CameraOutActor"});
    // At the swap a puppet standing anywhere from -6.6 to 6.6 is out of view.
    const float halfWidth = camera->orthographicSize * 16.0f / 9.0f;
    // orthographicSize is half the view's height, so at 16:9 a size of 5 sees about 8.89 to each
    // side and the camera must be at least 15.49 away. The absolute value covers both directions.
    EXPECT_GE(std::abs(receiver->cameraXAtSwap), 6.6f + halfWidth);
    EXPECT_FLOAT_EQ(cameraNode->localPosition.x, 0);
    // The depth must be unchanged as well, since an animation that writes the whole position could
    // pull the camera out of its place.
    EXPECT_FLOAT_EQ(cameraNode->localPosition.z, -10);
  }
}

// Typing starts from the events at the end of the opening animations, so a clip without its event
// would leave the text box open and empty. The bubble and the panel each have their own receiver,
// which shows that each event reaches its own node.
TEST_F(StoryScreenTest, OpeningTheBubbleAndAPanelActorStartsTheTyping) {
  ASSERT_TRUE(SceneManager::LoadSceneNow("scene_1"));
  const std::string talk = "Canvas/Panel/Talk/";
  Node* bubble = Find(talk + "TextBox");
  Node* narrator = Find(talk + "Actor_Narator");
  auto* bubbleReceiver = bubble->AddComponent<Receiver>();
  auto* narratorReceiver = narrator->AddComponent<Receiver>();
  runtime.Step();
  // Closed panels are hidden and catch no taps; the bubble rests as laid out.
  EXPECT_FALSE(narrator->Find("HolderTexBox")->activeSelf());
  // Nothing may fire while both are at rest, or typing would begin before the bubble is opened.
  EXPECT_TRUE(bubbleReceiver->calls.empty());

  bubble->GetComponent<Animator>()->SetBool("IsOpen", true);
  narrator->GetComponent<Animator>()->SetBool("IsOpen", true);
  runtime.Run(30);
  // Once and only once for each opening, although the run goes on after the animation has ended.
  EXPECT_EQ(bubbleReceiver->calls, std::vector<std::string>{"AnimScaleFinish"});
  EXPECT_EQ(narratorReceiver->calls, std::vector<std::string>{"ActorFinishRightToLeft"});
  EXPECT_TRUE(narrator->Find("HolderTexBox")->activeSelf());

  narrator->GetComponent<Animator>()->SetBool("IsOpen", false);
  runtime.Run(30);
  // Closing has to hide the holder again, not only move it away, because a node left active could
  // still catch taps.
  EXPECT_FALSE(narrator->Find("HolderTexBox")->activeSelf());
}

}  // namespace
