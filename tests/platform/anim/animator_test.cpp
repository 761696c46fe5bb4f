/*
 * Steps the runtime a known number of frames and compares the animator's states, written values
 * and event calls with what the frame count predicts. A test parses a controller from XML, puts it
 * on a small node tree, steps, and reads the result from the nodes or from a listener that stamps
 * its calls with the frame. A clip shows time 0 in the frame its state starts and gains 1/60 s
 * with each later one, so the expected numbers follow from that. Parameters set between steps are
 * seen by the next step. Further tests feed the parser faulty XML and load the controllers in the
 * content folder.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>

#include "platform/anim/animator.h"
#include "platform/core/animatable.h"
#include "platform/core/behaviour.h"
#include "platform/core/log.h"
#include "platform/core/process_state.h"
#include "platform/core/registry.h"
#include "platform/core/runtime.h"
#include "platform/core/time.h"
#include "platform/io/resources.h"
#include "platform/io/screen_loader.h"

using namespace platform;

namespace {

// Something with a colour and a fill, as images and sprites have.
class Tint : public Component, public Animatable {
 public:
  // An alpha curve may change the fourth channel but must leave the other three alone; the layer
  // test watches r for this.
  Color color{1, 1, 1, 1};
  float fill = 0;
  Color animColor() const override { return color; }
  void SetAnimColor(Color c) override { color = c; }
  bool hasFill() const override { return true; }
  float animFill() const override { return fill; }
  void SetAnimFill(float f) override { fill = f; }
};

// Stands in for the interface's canvas group, found by its short type name.
class FakeGroup : public Tint {};

// Records the events it receives with the frame they arrived in.
class Listener : public Behaviour {
 public:
  std::vector<std::string> calls;
  void Done() { calls.push_back("Done@" + std::to_string(Time::frameCount())); }
  void Say(const std::string& text) {
    calls.push_back(text + "@" + std::to_string(Time::frameCount()));
    // The static copy is needed because calls goes away with the listener when Vanish destroys the
    // node. All listeners share it, so a test that reads it has to clear it first.
    heard.push_back(calls.back());
  }
  static inline std::vector<std::string> heard;  // outlives a destroyed listener
  void GoToNextScene() { Done(); }
  // Events that act on the animator's own node.
  void Hide() { node()->SetActive(false); }
  void Vanish() { Destroy(node()); }
  void Close() { node()->GetComponent<Animator>()->SetBool("IsOpen", false); }
};

// Swaps the animator above it for another controller when it is switched on.
class Swapper : public Component {
 public:
  // Static, so that a test can fill it before the component is switched on. While it is null,
  // OnEnable leaves the animator alone.
  static inline AnimatorControllerPtr next;
  void OnEnable() override {
    if (!next) return;
    // This component sits on the child and the animator on its parent, so once next is set the
    // node needs a parent that has an Animator.
    auto* a = node()->parent()->GetComponent<Animator>();
    a->SetController(std::move(next));
    a->Rebind();
  }
};

// Initialising this constant runs the registrations before main, and so before the first test.
// Events and screens refer to these types and methods by the strings given here, so a renamed
// string must also change in the XML.
const bool registered = [] {
  RegisterType<Tint>("Test.Tint", [](TypeBuilder<Tint>& t) { t.Field("color", &Tint::color); });
  RegisterType<FakeGroup>("Test.CanvasGroup");
  RegisterType<Listener>("Test.Listener", [](TypeBuilder<Listener>& t) {
    t.Method("Done", &Listener::Done);
    t.Method("Say", &Listener::Say);
    t.Method("GoToNextScene", &Listener::GoToNextScene);
    t.Method("Hide", &Listener::Hide);
    t.Method("Vanish", &Listener::Vanish);
    t.Method("Close", &Listener::Close);
  });
  RegisterType<Swapper>("Test.Swapper");
  return true;
}();

AnimatorControllerPtr Parse(const std::string& xml) {
  std::string error;
  auto c = AnimatorController::Parse(xml, "Test.xml", error);
  // EXPECT rather than ASSERT, because ASSERT cannot be used in a function that returns a value. A
  // faulty controller therefore fails the test with the parser's message, and a null pointer is
  // still returned.
  EXPECT_TRUE(c) << error;
  return c;
}

class AnimatorTest : public ::testing::Test {
 protected:
  // A node "Root" with an animator and a listener, and a child "Child" with a tint.
  Animator* Make(const std::string& xml) {
    // The scene owns the node; root, child and listener are plain pointers that the next call
    // overwrites. Calling this twice in a test adds a second Root, so the first has to be
    // destroyed by then.
    root = SceneManager::ActiveScene()->AddRoot(std::make_unique<Node>("Root"));
    child = root->CreateChild("Child")->AddComponent<Tint>();
    listener = root->AddComponent<Listener>();
    auto* a = root->AddComponent<Animator>();
    a->SetController(Parse(xml));
    return a;
  }
  // The target is an absolute frame number, not a count of steps; if that frame has already
  // passed, nothing runs. Each test gets a new fixture and Runtime, and its first Step is frame 1.
  void StepUntilFrame(uint64_t frame) {
    while (Time::frameCount() < frame) runtime.Step();
  }
  Runtime runtime;
  Node* root = nullptr;
  Tint* child = nullptr;
  Listener* listener = nullptr;
};

// Open has no clip and leaves as soon as IsOpen is false. Close gives no length, so it ends with
// its last key at 0.5 s, and its first event is placed between two frames on purpose.
const char* kClose = R"xml(<controller>
  <parameter name="IsOpen" type="bool" default="true"/>
  <layer name="Base">
    <state name="Open" default="true">
      <transition to="Close"><if param="IsOpen" is="false"/></transition>
    </state>
    <state name="Close" clip="Close"/>
  </layer>
  <clip name="Close">
    <curve property="alpha" path="Child"><key time="0" value="1"/><key time="0.5" value="0"/></curve>
    <event time="0.205" method="Say" string="early"/>
    <event time="0.5" method="Done"/>
  </clip>
</controller>)xml";

TEST_F(AnimatorTest, ATransitionStartsItsClipAndEachEventFiresOnceAtItsFrame) {
  Animator* a = Make(kClose);
  runtime.Step();  // frame 1
  EXPECT_EQ(a->GetCurrentStateName(), "Open");
  a->SetBool("IsOpen", false);
  runtime.Step();  // frame 2: the transition is taken; the clip is at time 0
  EXPECT_EQ(a->GetCurrentStateName(), "Close");
  EXPECT_FLOAT_EQ(child->color.a, 1);
  StepUntilFrame(17);  // 15 frames in: 0.25 s
  // 0.25 s is halfway between the keys 1 at 0 s and 0 at 0.5 s, which gives an alpha of 0.5. It is
  // also half of the clip's length, hence the same normalized time.
  EXPECT_NEAR(child->color.a, 0.5f, 1e-4);
  EXPECT_NEAR(a->GetCurrentAnimatorStateInfo().normalizedTime, 0.5f, 1e-4);
  // Frame 2 is time 0. The first event is due 0.205 * 60 = 12.3 frames later, so the 13th step
  // fires it in frame 15; Done is due after 30 frames, in frame 32. Going on to frame 90 shows
  // that neither repeats while the clip holds its end.
  StepUntilFrame(90);
  // 0.205 s lies between frames; the frame that steps over it fires it (13/60 s in).
  EXPECT_EQ(listener->calls, (std::vector<std::string>{"early@15", "Done@32"}));
  EXPECT_FLOAT_EQ(child->color.a, 0);  // a non-looping clip holds its last value

  // Playing the state again is a new pass.
  a->Play("Close");
  StepUntilFrame(150);
  // The second pass starts in frame 91 and adds one call of each event, in frames 91 + 13 = 104
  // and 91 + 30 = 121.
  EXPECT_EQ(listener->calls.size(), 4u);
  EXPECT_EQ(listener->calls.back(), "Done@121");  // Play shows time 0 in the frame it is called (91)
}

TEST_F(AnimatorTest, LoopingClipsFireTheirEventsOncePerPassAndASwitchedOffAnimatorStops) {
  Animator* a = Make(R"xml(<controller>
    <layer name="Base"><state name="Spin" clip="Spin"/></layer>
    <clip name="Spin" loop="true" length="0.5">
      <curve property="rotation"><key time="0" value="0"/><key time="0.5" value="180"/></curve>
      <event time="0.25" method="Done"/>
    </clip>
  </controller>)xml");
  // Frame 1 is time 0, so 120 frames reach 119 / 60 = 1.983 s, or 3.97 passes of 0.5 s. Done falls
  // at 0.25, 0.75, 1.25 and 1.75 s. The normalized time of a looping clip goes on past 1 and
  // counts the finished passes in its whole part.
  runtime.Run(120);  // two seconds: four passes
  EXPECT_EQ(listener->calls.size(), 4u);
  EXPECT_GT(a->GetCurrentAnimatorStateInfo().normalizedTime, 3.9f);

  // The comparisons below are exact, because a switched-off animator must neither write to the
  // node nor advance its clock.
  a->SetEnabled(false);
  const float angle = root->localEulerAngles.z;
  const float time = a->GetCurrentAnimatorStateInfo().normalizedTime;
  runtime.Run(30);
  EXPECT_EQ(listener->calls.size(), 4u);
  EXPECT_EQ(root->localEulerAngles.z, angle);
  EXPECT_EQ(a->GetCurrentAnimatorStateInfo().normalizedTime, time);
}

TEST_F(AnimatorTest, AnExitTimeTransitionCrossFadesOverItsDuration) {
  Animator* a = Make(R"xml(<controller>
    <layer name="Base">
      <state name="A" clip="Left"><transition to="B" exitTime="1" duration="0.25"/></state>
      <state name="B" clip="Right"/>
    </layer>
    <clip name="Left" length="0.5"><curve property="position.x"><key time="0" value="0"/></curve></clip>
    <clip name="Right"><curve property="position.x"><key time="0" value="10"/></curve></clip>
  </controller>)xml");
  // The exit time is measured in clip lengths: 1 means the end of the 0.5 s clip, 30 frames after
  // frame 1.
  runtime.Run(31);  // A plays from frame 1 (time 0) and reaches its end at frame 31
  EXPECT_TRUE(a->IsInTransition());
  EXPECT_EQ(a->GetCurrentStateName(), "A");  // the state being left, until the fade ends
  EXPECT_EQ(a->GetNextAnimatorStateInfo().name, "B");
  runtime.Run(6);  // 0.1 s of 0.25
  // The fade has covered 0.1 / 0.25 = 0.4 of its way, so x is 0 + (10 - 0) * 0.4 = 4.
  EXPECT_NEAR(root->localPosition.x, 4, 1e-3);
  // Nine more frames make 15, which is the full 0.25 s; B is then the current state and its value
  // stands alone.
  runtime.Run(9);
  EXPECT_FALSE(a->IsInTransition());
  EXPECT_EQ(a->GetCurrentStateName(), "B");
  EXPECT_FLOAT_EQ(root->localPosition.x, 10);
}

TEST_F(AnimatorTest, ALayerBlendsItsValuesOverTheLayersBelowByItsWeight) {
  Animator* a = Make(R"xml(<controller>
    <layer name="Base"><state name="Neutral" clip="Neutral"/></layer>
    <layer name="Joy"><state name="Joy" clip="Joy"/></layer>
    <clip name="Neutral"><curve property="position" ><key time="0" value="10,5"/></curve></clip>
    <clip name="Joy">
      <curve property="position.x"><key time="0" value="20"/></curve>
      <curve property="alpha" path="Child"><key time="0" value="1"/></curve>
    </clip>
  </controller>)xml");
  // This has to come before the first step. Base has no alpha curve, so Joy blends over the alpha
  // the sprite had when the animator started.
  child->color = {1, 0, 0, 0};  // the emotion's sprite starts hidden
  const int joy = a->GetLayerIndex("Joy");
  ASSERT_EQ(joy, 1);
  EXPECT_EQ(a->GetLayerWeight(joy), 0);  // layers above the first start at 0
  runtime.Step();
  EXPECT_FLOAT_EQ(root->localPosition.x, 10);
  EXPECT_FLOAT_EQ(child->color.a, 0);

  // At weight 0.25, x is 10 + (20 - 10) * 0.25 = 12.5 and alpha is 0 + (1 - 0) * 0.25 = 0.25. A
  // weight above 1 acts as 1, and NaN acts as 0. The zero weight follows the full ones so that it
  // also shows alpha returning to its starting value instead of keeping the last one written.
  struct Case {
    float weight, x, alpha;
  } cases[] = {{0.25f, 12.5f, 0.25f}, {1, 20, 1}, {1.5f, 20, 1}, {0, 10, 0}, {NAN, 10, 0}};
  for (const Case& c : cases) {
    a->SetLayerWeight(joy, c.weight);
    runtime.Step();
    EXPECT_FLOAT_EQ(root->localPosition.x, c.x) << c.weight;
    EXPECT_FLOAT_EQ(root->localPosition.y, 5) << "a channel the layer does not animate keeps the value below";
    EXPECT_FLOAT_EQ(child->color.a, c.alpha) << c.weight;
    EXPECT_FLOAT_EQ(child->color.r, 1) << "only the alpha channel is the animator's";
  }
  EXPECT_EQ(a->GetLayerIndex("Anger"), -1);
}

TEST_F(AnimatorTest, ALayerOfWeightOneWritesItsOwnValueExactly) {
  Animator* a = Make(R"xml(<controller>
    <layer name="Base"><state name="S" clip="S"/></layer>
    <clip name="S"><curve property="position.x"><key time="0" value="0.1"/></curve></clip>
  </controller>)xml");
  // Blending as a + (b - a) * 1 would lose the small value here: near a million a float moves in
  // steps of 0.0625, so 0.1 would come back as 0.125. At full weight the clip's value has to be
  // taken as it is.
  root->localPosition.x = 1e6f;  // the bound value is far from the clip's
  runtime.Step();
  EXPECT_FLOAT_EQ(root->localPosition.x, 0.1f);
  // Fading the state into itself mixes 0.1 with 0.1, which must stay 0.1. The fade lasts 30
  // frames, so 40 also cover the time after it.
  a->CrossFade("S", 0.5f);
  runtime.Run(40);
  EXPECT_FLOAT_EQ(root->localPosition.x, 0.1f);
}

TEST_F(AnimatorTest, EventsStopOnceAnEventHidesOrDestroysTheAnimatorsNode) {
  const char* xml = R"xml(<controller>
    <parameter name="IsOpen" type="bool" default="true"/>
    <layer name="Base">
      <state name="Run" clip="Run"><transition to="Shut"><if param="IsOpen" is="false"/></transition></state>
      <state name="Shut"/>
    </layer>
    <clip name="Run" length="1">
      <curve property="position.x" path="Nowhere"><key time="0" value="5"/></curve>
      <curve property="position.x"><key time="0" value="3"/></curve>
      <event time="0.1" method="%s"/>
      <event time="0.1" method="Say" string="after"/>
    </clip>
  </controller>)xml";
  for (const char* first : {"Hide", "Vanish", "Close"}) {
    char text[2048];
    // The template's %s becomes the method of the first event. Both events lie at 0.1 s, so what
    // the first one does decides whether the second is still sent.
    std::snprintf(text, sizeof text, xml, first);
    LogCapture log;
    Listener::heard.clear();
    Animator* a = Make(text);
    // After Vanish, root points to a destroyed node, so this Ref is what tells the end of the loop
    // whether there is still something to destroy.
    const Ref<Node> self(root);
    const uint64_t start = Time::frameCount();
    // Three frames reach clip time 2 / 60 s, before the events at 0.1 s, so root can still be read
    // below in each of the three cases.
    runtime.Run(3);
    // A curve whose node is missing is reported; the others still play.
    EXPECT_TRUE(log.HasFragment(LogLevel::Warning, "no node 'Nowhere' to animate"));
    EXPECT_FLOAT_EQ(root->localPosition.x, 3);
    // Time 0 falls in frame start + 1 and 0.1 s is six frames later, in start + 7, which these
    // frames pass. Close then has three frames left in which its transition is taken.
    runtime.Run(7);
    if (std::string(first) == "Close") {
      // A parameter set by an event takes effect in the next frame.
      EXPECT_EQ(Listener::heard, (std::vector<std::string>{"after@" + std::to_string(start + 7)}));
      EXPECT_EQ(a->GetCurrentStateName(), "Shut");
    } else {
      // The message is built only when the check fails, so front() is not called on an empty list.
      EXPECT_TRUE(Listener::heard.empty()) << first << ": " << Listener::heard.front();
    }
    // Hide and Close leave the node in the scene, so it is removed here before the next pass of
    // the loop adds a new Root.
    if (self) Destroy(self.get());
    runtime.Step();
  }
}

TEST_F(AnimatorTest, AControllerSwappedWhileTheAnimatorWritesIsNotTouchedAgain) {
  // The active curve comes first, so the write to position.x is still due when the swap happens.
  // Make hands its parsed controller straight on, and the test keeps no reference that would hold
  // the old one alive.
  Make(R"xml(<controller>
    <layer name="Base"><state name="S" clip="S"/></layer>
    <clip name="S">
      <curve property="active" path="Child"><key time="0" value="true"/></curve>
      <curve property="position.x"><key time="0" value="1"/></curve>
    </clip>
  </controller>)xml");
  // Four curves against the old controller's two, on other channels, so that bindings mixed up
  // between the two controllers would show in the values checked below.
  Swapper::next = Parse(R"xml(<controller>
    <layer name="Base"><state name="T" clip="T"/></layer>
    <clip name="T">
      <curve property="position.y"><key time="0" value="2"/></curve>
      <curve property="position.x" path="Child"><key time="0" value="4"/></curve>
      <curve property="scale.x"><key time="0" value="3"/></curve>
      <curve property="alpha" path="Child"><key time="0" value="0.5"/></curve>
    </clip>
  </controller>)xml");
  Node* childNode = child->node();
  // The child is switched off before it gets the Swapper, so OnEnable waits until the animator's
  // own curve shows the node.
  childNode->SetActive(false);
  childNode->AddComponent<Swapper>();
  runtime.Step();  // showing the child swaps the controller in the middle of the write
  EXPECT_TRUE(childNode->activeSelf());
  runtime.Step();  // the new controller plays from the next frame
  EXPECT_FLOAT_EQ(root->localPosition.y, 2);
  EXPECT_FLOAT_EQ(childNode->localPosition.x, 4);
  EXPECT_FLOAT_EQ(child->color.a, 0.5f);
}

TEST_F(AnimatorTest, ATriggerWaitsUntilATransitionTakesItAndIsTakenOnce) {
  Animator* a = Make(R"xml(<controller>
    <parameter name="Go" type="trigger"/>
    <parameter name="Count" type="int"/>
    <layer name="Base">
      <state name="Idle"><transition to="Jump"><if param="Go"/><if param="Count" less="3"/></transition></state>
      <state name="Jump" clip="Jump"><transition to="Idle" exitTime="1"/></state>
    </layer>
    <clip name="Jump" length="0.1"><event time="0.1" method="Done"/></clip>
  </controller>)xml");
  // Both conditions must hold: Go is set here, and Count, which has no default in the XML, passes
  // as less than 3.
  a->SetTrigger("Go");
  runtime.Step();
  EXPECT_EQ(a->GetCurrentStateName(), "Jump");
  EXPECT_FALSE(a->GetTrigger("Go"));

  a->SetTrigger("Go");  // nothing in Jump takes it: it waits
  // Jump lasts 0.1 s, or six frames, so it is still playing after three.
  runtime.Run(3);
  EXPECT_EQ(a->GetCurrentStateName(), "Jump");
  EXPECT_TRUE(a->GetTrigger("Go"));
  // Jump ends, Idle takes the waiting trigger for a second jump, and then nothing sets Go again.
  // Done lies at the very end of the clip, where the exit transition is due as well, and must
  // still be sent for both jumps.
  runtime.Run(60);
  EXPECT_EQ(listener->calls.size(), 2u);  // two jumps, not one per frame
  EXPECT_EQ(a->GetCurrentStateName(), "Idle");

  // A condition that fails keeps the trigger; ResetTrigger drops it.
  a->SetInteger("Count", 3);
  // The comparison is strict: a Count of 3 is not less than 3, so Idle stays although the trigger
  // is set.
  a->SetTrigger("Go");
  runtime.Run(5);
  EXPECT_EQ(a->GetCurrentStateName(), "Idle");
  // The trigger must go before Count drops to 0; with both conditions met, the next step would
  // start a jump.
  a->ResetTrigger("Go");
  a->SetInteger("Count", 0);
  runtime.Run(5);
  EXPECT_EQ(a->GetCurrentStateName(), "Idle");

  LogCapture log;
  a->SetBool("Go", true);  // wrong type: refused and reported
  EXPECT_TRUE(log.HasFragment(LogLevel::Warning, "no bool parameter 'Go'"));
  EXPECT_FALSE(a->Play("Nowhere"));
}

TEST(AnimatorControllerTest, FaultsAreReportedWithTheirLine) {
  struct Case {
    const char* xml;
    const char* fault;
  } cases[] = {
      {"<controller><layer name='L'><state name='A'/></layer>\n<clip name='C'><curve property='glow'><key time='0' value='1'/></curve></clip></controller>",
       "Test.xml:2: unknown property \"glow\""},
      {"<controller><layer name='L'>\n<state name='A'><transition to='B'/></state></layer></controller>",
       "Test.xml:2: no state \"B\""},
      {"<controller><layer name='L'><state name='A'/>\n<state name='B'><transition to='A'/></state></layer></controller>",
       "Test.xml:2: a transition needs a condition or an exit time"},
      {"<controller><parameter name='On' type='bool'/><layer name='L'><state name='A'/><state name='B'>\n<transition to='A'><if param='On' greater='1'/></transition></state></layer></controller>",
       "Test.xml:2: parameter \"On\" is a bool"},
      {"<controller><layer name='L'><state name='A' clip='Missing'/></layer></controller>", "no clip \"Missing\""},
      {"<controller><layer name='L'><state name='A'/></layer><clip name='C'><curve property='position'>\n<key time='0' value='1'/></curve></clip></controller>",
       "Test.xml:2: \"1\" is not a value for position"},
      {"<controller><layer name='L'><state name='A'/></layer><clip name='C' length='0.5'>\n<event time='0.6' method='M'/></clip></controller>",
       "lies after the end of the clip"},
      {"<controller/>", "a controller needs at least one <layer>"},
      {"<controller><layer name='L'><state name='A'/></layer><clip name='C'><curve property='position.x'>\n<key time='0' value='nan'/></curve></clip></controller>",
       "Test.xml:2: \"nan\" is not a value for position.x"},
      {"<controller><layer name='L'><state name='A'/></layer><clip name='C'><curve property='scale'>\n<key time='0' value='1,1e39'/></curve></clip></controller>",
       "Test.xml:2: \"1,1e39\" is not a value for scale"},
      {"<controller><layer name='L'><state name='A'/>", "Test.xml:1:"},
  };
  for (const Case& c : cases) {
    std::string error;
    EXPECT_FALSE(AnimatorController::Parse(c.xml, "Test.xml", error)) << c.xml;
    // A fragment is enough, so a case can leave out the file and line, or, for the unclosed
    // document, the wording of the XML error.
    EXPECT_NE(error.find(c.fault), std::string::npos) << error;
  }
}

// The controllers the game's screens use, from the content folder.
class ShippedControllerTest : public ::testing::Test {
 protected:
  // Members are built before this body runs, so the Runtime already exists when the state is
  // reset. The resource root must outlast that reset, since the tests load from it afterwards.
  ShippedControllerTest() {
    Resources::SetRoot(std::filesystem::path(TEST_FIXTURES) / "../../../content");
    ResetProcessState();
  }
  ~ShippedControllerTest() override { ResetProcessState(); }
  Runtime runtime;
  ScreenLoader loader;
};

TEST_F(ShippedControllerTest, EveryControllerInTheContentFolderLoads) {
  int count = 0;
  // Subfolders are not searched. Load takes the path without its extension, hence stem().
  for (const auto& entry : std::filesystem::directory_iterator(Resources::Root() / "Animations")) {
    if (entry.path().extension() != ".xml") continue;
    ++count;
    LogCapture log;
    EXPECT_TRUE(AnimatorController::Load("Animations/" + entry.path().stem().string())) << entry.path();
  }
  // Without a minimum, a folder with no controllers would pass with nothing checked.
  EXPECT_GE(count, 4);
}

TEST_F(ShippedControllerTest, TheTransitionCoverSendsGoToNextSceneOnceWhenItHasClosed) {
  std::string error;
  ASSERT_TRUE(loader.LoadFromString(R"xml(<screen>
    <node name="Canvas"><node name="Panel"><node name="TransitionCover">
      <component type="Animator"><field name="controller" value="Animations/TransitionCover"/></component>
      <component type="Test.CanvasGroup"/>
      <component type="Test.Listener"/>
      <node name="Picture"/>
    </node></node></node>
  </screen>)xml", error)) << error;
  // The node and its components are used below without null checks, which is why the load above is
  // an ASSERT.
  Node* cover = SceneManager::Find("Canvas/Panel/TransitionCover");
  auto* anim = cover->GetComponent<Animator>();
  auto* group = cover->GetComponent<FakeGroup>();
  auto* listener = cover->GetComponent<Listener>();
  runtime.Step();
  EXPECT_EQ(anim->GetCurrentStateName(), "Closed");
  EXPECT_FLOAT_EQ(group->color.a, 1);

  anim->SetBool("IsOpen", true);
  runtime.Run(40);
  EXPECT_EQ(anim->GetCurrentStateName(), "Open");
  EXPECT_FLOAT_EQ(group->color.a, 0);
  EXPECT_FALSE(cover->Find("Picture")->activeSelf());  // an open cover catches no taps
  EXPECT_TRUE(listener->calls.empty());

  anim->SetBool("IsOpen", false);
  const uint64_t closedAt = Time::frameCount() + 1;  // the transition is taken in the next frame
  // Done is expected 24 frames, or 0.4 s, after the frame that takes the transition, and 60 frames
  // leave room for a wrong second call. The list was empty after opening, so its single entry
  // comes from closing.
  runtime.Run(60);
  EXPECT_EQ(listener->calls, (std::vector<std::string>{"Done@" + std::to_string(closedAt + 24)}));
  EXPECT_FLOAT_EQ(group->color.a, 1);
  EXPECT_TRUE(cover->Find("Picture")->activeSelf());

  // A screen naming a controller that does not exist still opens; the fault is logged.
  LogCapture log;
  ASSERT_TRUE(loader.LoadFromString(R"xml(<screen><node name="C">
    <component type="Animator"><field name="controller" value="Animations/Nope"/></component>
  </node></screen>)xml", error)) << error;
  EXPECT_TRUE(log.Has(LogLevel::Error, "No animator controller at \"Animations/Nope\" (tried .xml)"));
  // The failed load costs the animator its controller but not its place on the node, so stepping
  // has to cope with a null controller.
  EXPECT_FALSE(SceneManager::Find("C")->GetComponent<Animator>()->controller);
  runtime.Step();  // an animator without a controller does nothing
}

}  // namespace
