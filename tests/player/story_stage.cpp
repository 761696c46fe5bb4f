/*
 * Builds a complete story screen as XML text and runs it for the player's tests. The small helpers
 * put nodes, components and listeners together as strings, and StoryScreenXml joins them into the
 * one screen that answers every "Screens/scene_" request, so a change of scene inside a test gets
 * a full screen too. The constructor resets the process-wide state, reads the fixture story and
 * only then puts in the loader, the host recorder and the event listener. Tests then act through
 * Open, Press and TypeOut and read the outcome from the bubble, the recorded events and the host's
 * calls.
 */
#include "story_stage.h"

#include <filesystem>

#include "platform/core/process_state.h"
#include "platform/core/random.h"
#include "platform/input/raw_input.h"
#include "platform/io/prefs.h"
#include "platform/io/resources.h"
#include "platform/ui/button.h"
#include "platform/io/host_activity.h"
#include "platform/ui/text.h"
#include "player/story_manager.h"
#include "player/text_box.h"
#include "story/general_global_variables.h"
#include "story/global_variables.h"

namespace TemplateStory::testing {

namespace {

// The attributes are pasted in right after the name, so they must begin with a space, as "
// active=\"false\"" does. Nothing is escaped: names, values and content must already be valid XML.
std::string Node(const std::string& name, const std::string& inside, const std::string& attributes = "") {
  return "<node name=\"" + name + "\"" + attributes + ">" + inside + "</node>\n";
}

std::string Component(const std::string& type, const std::string& fields = "") {
  return "<component type=\"" + type + "\">" + fields + "</component>";
}

std::string Field(const std::string& name, const std::string& value) {
  return "<field name=\"" + name + "\" value=\"" + value + "\"/>";
}

// A listener is written "node path:Type.Method", as in
// "Canvas:ScenaControler.GoToEditorCharacter", with the path from the screen's root. An empty list
// gives an onClick field without items.
std::string Listeners(const std::vector<std::string>& listeners) {
  std::string items;
  for (const auto& l : listeners) items += "<item value=\"" + l + "\"/>";
  return "<field name=\"onClick\">" + items + "</field>";
}

// The hidden Image child is the mark that the hair and clothes panel shows on the picked answer.
std::string Button(const std::string& name, const std::vector<std::string>& listeners, bool active = true) {
  return Node(name,
              Component("Image") + Component("Button", Listeners(listeners)) + Node("Text", Component("Text")) +
                  Node("Image", Component("Image"), " active=\"false\""),
              active ? "" : " active=\"false\"");
}

// There are always four answer buttons, whatever the story needs; the player's code hides the
// spare ones. The extra nodes go beside them, inside AnswerHolder.
std::string Panel(const std::string& name, const std::string& extra = "") {
  std::string answers;
  for (int i = 0; i < 4; ++i) {
    std::vector<std::string> listeners;
    // Only here does a pick have to be confirmed, so each answer also shows the OK button. The
    // listener spells out the panel's full path and breaks if the panel is moved or renamed.
    if (name == "ChoiceserHairClothes")
      listeners.push_back("Canvas/Panel/Talk/ChoiceserHairClothes/AnswerHolder/ButtonOkClose:Node.SetActive(true)");
    answers += Button("Answer" + std::to_string(i), listeners);
  }
  return Node(name, Component("CanvasGroup") + Component("Animator", Field("controller", "Animations/IsOpen")) +
                        Node("AnswerHolder", answers + extra));
}

// The backlog panel with a title and three rows.
std::string Backlog() {
  std::string rows;
  for (int i = 0; i < 3; ++i)
    rows += Node("Row" + std::to_string(i), Node("Speaker", Component("Text")) + Node("Text", Component("Text")));
  // The component sits on the outer, active node and only Window is hidden, so the panel itself
  // stays active while it is closed.
  return Node("Backlog", Component("TemplateStory.BacklogPanel") +
                             Node("Window", Node("Title", Component("Text")) + Node("Rows", rows),
                                  " stretch=\"true\" active=\"false\""));
}

// The player's code finds these nodes by name, so spellings such as HolderTexBox and
// PositionTexBox have to stay as they are.
std::string PanelActor(const std::string& actor) {
  return Node("Actor_" + actor,
              Component("CanvasGroup") + Component("Animator", Field("controller", "Animations/Panel")) +
                  Component("TemplateStory.AnimationEventController") + Node("emotion", Component("Image")) +
                  Node("HolderTexBox", Node("Text", Component("Text") + Component("TemplateStory.TextBoxShadow")) +
                                           Node("PositionTexBox", "") + Node("Arrow", "")));
}

// The same name twice, one inside the other: the animator and ActorControl are on the inner node,
// reached as "Actors/Me/Me".
std::string Puppet(const std::string& actor) {
  return Node(actor, Node(actor, Component("Animator", Field("controller", "Animations/Puppet")) +
                                     Component("TemplateStory.ActorControl") + Node("SPRITE_MESHES", "")));
}

}  // namespace

std::string StoryStageTest::StoryScreenXml() {
  const std::string talk = "Canvas/Panel/Talk/";
  std::string xml = "<screen>\n";
  xml += Node("EventSystem", Component("EventSystem"));
  xml += Node("ParvaneCMS", Component("ParvaneCMS"), " persistent=\"true\"");
  xml += Node("Aplikacija", Component("TemplateStory.StoryManager") + Component("TemplateStory.ActionManager") +
                                Component("TemplateStory.ActorManager") + Component("EscapeButton"));
  xml += Node("CanvasBack",
              Node("Panel", Node("Background", Component("Animator", Field("controller", "Animations/Background")) +
                                                   Node("SecondBackground", "", " active=\"false\""))) +
                  Node("BlackCoverLight", "", " active=\"false\""),
              " tag=\"Center\"");
  xml += Node("Actors", Puppet("Me") + Puppet("Anna"));
  xml += Node("Actor Camera", Component("Animator", Field("controller", "Animations/Camera")) +
                                  Component("TemplateStory.AnimationEventController"));
  std::string talkNodes;
  talkNodes += PanelActor("Narator");
  talkNodes += Node("TextBox", Component("TemplateStory.TextBox") + Node("Text", Component("Text")));
  talkNodes += Node("Actor_Text", Component("CanvasGroup") +
                                      Node("HolderTexBox", Node("PositionTexBox", "") + Node("Arrow", "")) +
                                      Node("Name", Node("Text", Component("Text"))));
  // This button and ButtonNext start hidden and are shown by the player's code as a line types and
  // ends; TypeOut waits for that.
  talkNodes += Button("ButtonEOL", {talk + "TextBox:TemplateStory.TextBox.EndOfLine"}, false);
  talkNodes += Button("ButtonNext", {talk + "TextBox:TemplateStory.TextBox.Next"}, false);
  // Parked 3000 units away, the place it also returns to once an answer is taken.
  talkNodes += Node("BlackCoverChoiceser", "", " anchoredPos=\"0,3000\"");
  talkNodes += Panel("Choiceser");
  talkNodes += Panel("ChoiceserQuest");
  // The OK button hides itself when clicked. It is active in this text, so its being hidden when
  // the panel opens is not set here.
  talkNodes += Panel("ChoiceserHairClothes",
                     Button("ButtonOkClose",
                            {talk + "ChoiceserHairClothes/AnswerHolder/ButtonOkClose:Node.SetActive(false)"}) +
                         Node("Clothes", "") + Node("Hair", "", " active=\"false\""));
  talkNodes += Node("BackgroundProlog", "", " active=\"false\"");
  talkNodes += Node("ChapterName", Node("Holder", Node("Text", Component("Text"))), " active=\"false\"");
  talkNodes += Node("PaperFlaying", "", " active=\"false\"");
  // No transition cover: the screen controller changes screens at once.
  xml += Node("Canvas", Component("Canvas") + Component("MenuManager") + Component("ScenaControler") +
                            Node("Panel", Node("Talk", talkNodes, " stretch=\"true\"") +
                                              Button("ButtonEditor", {"Canvas:ScenaControler.GoToEditorCharacter"}) +
                                              Backlog() + Node("Notice", Component("Text"), " active=\"false\""),
                                 " stretch=\"true\""));
  xml += "</screen>\n";
  return xml;
}

StoryStageTest::StoryStageTest()
    : loader([](std::string_view path) -> std::optional<std::string> {
        // Any scene id gets the same screen; what differs between scenes comes from the story and
        // the cursor. Other paths are read from the fixture folder.
        if (path.starts_with("Screens/scene_")) return StoryScreenXml();
        return platform::Resources::LoadText(path);
      }) {
  // Comes first, since the settings below are process-wide and a later reset would undo them.
  platform::ResetProcessState();
  platform::PlayerPrefs::UseMemory();
  // A fixed seed makes random choices the same in every run.
  platform::Random::InitState(3);
  // Story screens open directly, as after the main menu.
  GlobalVariables::isFirstSceneLoaded = true;
  // The root must be set before SetStoryBook, which reads the story from there.
  platform::Resources::SetRoot(std::filesystem::path(TEST_FIXTURES) / "fixtures" / "stage");
  GeneralGlobalVariables::strMyLanguage = "_usa";
  // EXPECT and not ASSERT, as a fatal assertion returns from its function and cannot be used in a
  // constructor.
  EXPECT_TRUE(GlobalVariables::SetStoryBook()) << GlobalVariables::ContentFaultMessage();
  loader.Install();
  host = &platform::HostActivity::UseRecorder();
  // Begins a raw-input frame at every step, so that keys sent with KeyEvent are seen frame by
  // frame.
  runtime.AddSystem(platform::FramePhase::RawInput, [] { platform::RawInput::BeginFrame(); });
  platform::PlayEvents::SetListener([this](const platform::PlayEvent& e) { events.push_back(e); });
}

StoryStageTest::~StoryStageTest() {
  // The listener writes into events through this, so it is taken off before the members go.
  platform::PlayEvents::SetListener({});
  platform::HostActivity::Use(nullptr);
  platform::ResetProcessState();
}

void StoryStageTest::Open(const std::string& name) {
  // A failed load leaves only this function, without running the frame; the test itself goes on.
  ASSERT_TRUE(platform::SceneManager::LoadSceneNow(name));
  runtime.Step();
}

// A node that does not exist counts as hidden, so a mistyped path gives false as well.
bool StoryStageTest::Shown(std::string_view path) {
  platform::Node* n = Find(path);
  return n != nullptr && n->activeInHierarchy();
}

// Calls the button directly and not through pointer input, so a cover lying over it makes no
// difference; only its being shown is checked.
void StoryStageTest::Press(std::string_view path) {
  auto* button = Get<platform::Button>(path);
  ASSERT_TRUE(button) << path;
  ASSERT_TRUE(button->node()->activeInHierarchy()) << path << " is hidden";
  button->Press();
}

// 120 frames are two seconds, enough for about 66 letters at 0.03 s each. It runs no frame if Next
// already shows, and returns without a failure if it does not appear in time.
void StoryStageTest::TypeOut() {
  for (int i = 0; i < 120 && !Shown("Canvas/Panel/Talk/ButtonNext"); ++i) runtime.Step();
}

TextBox* StoryStageTest::Bubble() {
  auto* story = Get<StoryManager>("Aplikacija");
  return story ? story->_textBox.get() : nullptr;
}

std::string StoryStageTest::BubbleText() {
  TextBox* box = Bubble();
  return box && box->GetText() ? box->GetText()->VisibleText() : "<no bubble>";
}

std::vector<std::string> StoryStageTest::Events(const std::string& kind) const {
  std::vector<std::string> out;
  for (const auto& e : events) {
    if (e.kind != kind) continue;
    std::string joined;
    // The bar goes before each value but the first, so "Anna", "Joy", "Hi" give "Anna|Joy|Hi" and
    // a single value stands alone.
    for (size_t i = 0; i < e.fields.size(); ++i) joined += (i ? "|" : "") + e.fields[i].second;
    out.push_back(joined);
  }
  return out;
}

std::vector<std::string> StoryStageTest::Adverts() const {
  std::vector<std::string> out;
  for (const auto& call : host->calls)
    if (call.method == "startAction") out.push_back(std::get<std::string>(call.arg));
  return out;
}

}  // namespace TemplateStory::testing
