#include <gtest/gtest.h>

#include "platform/ui/button.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/event_system.h"
#include "platform/ui/image.h"
#include "platform/ui/input_field.h"
#include "platform/ui/scroll_rect.h"
#include "ui_fixture.h"

using namespace platform;
using uitest::UiTest;

namespace {

// Two overlapping buttons (Front over the centre of Back) and a second
// canvas whose Popup covers the right part of the screen.
const char* kButtons = R"xml(<screen>
  <node name="EventSystem"><component type="EventSystem"/></node>
  <node name="Log"><component type="UiTest.Recorder"><field name="label" value="log"/></component></node>
  <node name="Canvas"><component type="Canvas"/>
    <node name="Back" stretch="true"><component type="Image"/>
      <component type="Button"><field name="onClick" value="Log:UiTest.Recorder.Say(back)"/></component></node>
    <node name="Front" size="200,200"><component type="Image"/>
      <component type="Button"><field name="onClick" value="Log:UiTest.Recorder.Say(front)"/></component>
      <node name="Label" stretch="true"><component type="Image"/></node>
    </node>
  </node>
  <node name="Overlay"><component type="Canvas"><field name="sortingOrder" value="1"/></component>
    <node name="Popup" anchorMin="0.75,0" anchorMax="1,1" size="0,0"><component type="Image"/>
      <component type="UiTest.Recorder"><field name="label" value="popup"/></component></node>
  </node>
</screen>)xml";

const Vec2 kCentre{960, 540}, kCorner{100, 100}, kRight{1800, 540};

}  // namespace

TEST_F(UiTest, TapsReachTheTopmostRaycastTargetAndItsHandlers) {
  ASSERT_TRUE(Load(kButtons));
  // The label (a child drawn over its button) is hit; the click goes to its button.
  EXPECT_EQ(EventSystem::Raycast(kCentre), Find("Canvas/Front/Label"));
  EXPECT_EQ(EventSystem::RaycastAll(kCentre),
            (std::vector<Node*>{Find("Canvas/Front/Label"), Find("Canvas/Front"), Find("Canvas/Back")}));
  Tap(kCentre);
  Tap(kCorner);
  EXPECT_EQ(log(), (std::vector<std::string>{"log:front", "log:back"}));
  // The higher canvas wins over the lower one; a game component gets down, up and click.
  log().clear();
  Tap(kRight);
  EXPECT_EQ(log(), (std::vector<std::string>{"popup:down", "popup:up", "popup:click"}));
  EXPECT_EQ(EventSystem::current()->currentSelectedGameObject(), nullptr);

  // A graphic that is not a raycast target lets the pointer through.
  log().clear();
  Get<Image>("Canvas/Front/Label")->raycastTarget = false;
  Get<Image>("Canvas/Front")->raycastTarget = false;
  Tap(kCentre);
  EXPECT_EQ(log(), (std::vector<std::string>{"log:back"}));
}

TEST_F(UiTest, CanvasGroupsBlockOrPassPointersAndDisableControls) {
  ASSERT_TRUE(Load(kButtons));
  auto* group = Find("Canvas/Front")->AddComponent<CanvasGroup>();
  // Not interactable but still blocking: the front button is hit and does nothing.
  group->interactable = false;
  Tap(kCentre);
  EXPECT_TRUE(log().empty());
  Get<Button>("Canvas/Front")->Press();
  EXPECT_TRUE(log().empty());
  // Not blocking: the pointer reaches the button behind.
  group->blocksRaycasts = false;
  Tap(kCentre);
  EXPECT_EQ(log(), (std::vector<std::string>{"log:back"}));
  // A group above the whole canvas that does not block: nothing of it is hit.
  log().clear();
  Find("Canvas")->AddComponent<CanvasGroup>()->blocksRaycasts = false;
  EXPECT_EQ(EventSystem::Raycast(kCorner), nullptr);
  Tap(kCorner);
  EXPECT_TRUE(log().empty());
}

TEST_F(UiTest, HidingTheEventSystemBlocksAllInput) {
  ASSERT_TRUE(Load(kButtons));
  Find("EventSystem")->SetActive(false);
  EXPECT_EQ(EventSystem::current(), nullptr);
  Tap(kCentre);
  Tap(kRight);
  EXPECT_TRUE(log().empty());
  // A press that began while input was off is not taken up when it comes back.
  RawInput::FingerDown(1, kCentre);
  runtime.Step();
  Find("EventSystem")->SetActive(true);
  Release(kCentre);
  EXPECT_TRUE(log().empty());
  Tap(kCentre);
  EXPECT_EQ(log(), (std::vector<std::string>{"log:front"}));
}

TEST_F(UiTest, PressRunsTheScreenListenersAsATapWould) {
  ASSERT_TRUE(Load(kButtons));
  auto* front = Get<Button>("Canvas/Front");
  front->Press();
  EXPECT_EQ(log(), (std::vector<std::string>{"log:front"}));
  front->interactable = false;
  front->Press();
  Find("Canvas/Back")->SetActive(false);
  Get<Button>("Canvas/Back")->Press();
  EXPECT_EQ(log().size(), 1u);
  // A button tapped is selected until a press lands elsewhere.
  front->interactable = true;
  Tap(kCentre);
  EXPECT_EQ(EventSystem::current()->currentSelectedGameObject(), Find("Canvas/Front"));
  Tap(kRight);
  EXPECT_EQ(EventSystem::current()->currentSelectedGameObject(), nullptr);
}

TEST_F(UiTest, PressedButtonIsTintedUntilReleased) {
  ASSERT_TRUE(Load(kButtons));
  auto* image = Get<Image>("Canvas/Back");
  auto* button = Get<Button>("Canvas/Back");
  RawInput::FingerDown(1, kCorner);
  runtime.Run(10);
  EXPECT_EQ(image->tint(), button->pressedColor);
  Release(kCorner);
  runtime.Run(10);
  EXPECT_EQ(image->tint(), button->normalColor);
  button->interactable = false;
  runtime.Run(10);
  EXPECT_EQ(image->tint(), button->disabledColor);
}

TEST_F(UiTest, AMouseClickKeepsTheHoverOfTheButtonUnderThePointer) {
  ASSERT_TRUE(Load(kButtons));
  auto* image = Get<Image>("Canvas/Back");
  auto* button = Get<Button>("Canvas/Back");
  RawInput::MouseMove(kCorner);
  runtime.Run(10);
  EXPECT_EQ(image->tint(), button->highlightedColor);
  RawInput::MouseButton(0, true, kCorner);
  runtime.Step();
  RawInput::MouseButton(0, false, kCorner);
  runtime.Run(10);
  EXPECT_EQ(log(), (std::vector<std::string>{"log:back"}));
  EXPECT_EQ(image->tint(), button->highlightedColor);  // the mouse is still over it
  RawInput::MouseMove(kRight);
  runtime.Run(10);
  EXPECT_EQ(image->tint(), button->normalColor);
}

TEST_F(UiTest, DraggingAScrollViewMovesItsContentAndCancelsTheClick) {
  ASSERT_TRUE(Load(R"xml(<screen>
    <node name="EventSystem"><component type="EventSystem"/></node>
    <node name="Log"><component type="UiTest.Recorder"/></node>
    <node name="Canvas"><component type="Canvas"/>
      <node name="Scroll" size="400,400"><component type="Image"/>
        <component type="ScrollRect"><field name="content" ref="./Content"/><field name="vertical" value="false"/>
          <field name="movementType" value="Unrestricted"/><field name="inertia" value="false"/></component>
        <node name="Content" size="1200,400">
          <node name="Item" size="100,100"><component type="Image"/>
            <component type="Button"><field name="onClick" value="Log:UiTest.Recorder.Say(item)"/></component></node>
        </node>
      </node>
    </node></screen>)xml"));
  Node* content = Find("Canvas/Scroll/Content");
  // 20 to pass the drag threshold, then 80 more that move the content.
  RawInput::FingerDown(1, kCentre);
  runtime.Step();
  for (int i = 0; i <= 4; ++i) {
    RawInput::FingerMove(1, {kCentre.x - 20 - 20.0f * i, kCentre.y + 3.0f * i});
    runtime.Step();
  }
  Release({kCentre.x - 100, kCentre.y + 12});
  EXPECT_NEAR(content->rect.anchoredPosition.x, -80, 0.01f);
  EXPECT_EQ(content->rect.anchoredPosition.y, 0);  // horizontal only
  EXPECT_TRUE(log().empty());
  // A tap without movement still clicks the item, now under the new spot.
  Tap({kCentre.x - 80, kCentre.y});
  EXPECT_EQ(log(), (std::vector<std::string>{"r:item"}));
  auto* scroll = Get<ScrollRect>("Canvas/Scroll");
  scroll->SetHorizontalNormalizedPosition(1);
  EXPECT_NEAR(content->rect.anchoredPosition.x, -400, 0.01f);
  EXPECT_NEAR(scroll->horizontalNormalizedPosition(), 1, 1e-4);
}

TEST_F(UiTest, InputFieldEditsAndReportsTheTextWhenTheEditEnds) {
  ASSERT_TRUE(Load(R"xml(<screen>
    <node name="EventSystem"><component type="EventSystem"/></node>
    <node name="Log"><component type="UiTest.Recorder"/></node>
    <node name="Canvas"><component type="Canvas"/>
      <node name="Name" size="400,80"><component type="Image"/>
        <component type="InputField">
          <field name="textComponent" ref="./Text"/><field name="placeholder" ref="./Hint"/>
          <field name="characterLimit" value="6"/>
          <field name="onEndEdit" value="Log:UiTest.Recorder.Say"/>
        </component>
        <node name="Text" stretch="true"><component type="Text"/></node>
        <node name="Hint" stretch="true"><component type="Text"><field name="text" value="Your name"/></component></node>
      </node>
    </node></screen>)xml"));
  auto* field = Get<InputField>("Canvas/Name");
  auto* text = Get<Text>("Canvas/Name/Text");
  runtime.Step();
  EXPECT_TRUE(Find("Canvas/Name/Hint")->activeSelf());
  Tap(kCentre);
  ASSERT_TRUE(field->isFocused());
  EXPECT_TRUE(InputField::AnyFocused());
  RawInput::TextTyped("Ana\xC5\xA1");  // a two-byte letter at the end
  runtime.Step();
  EXPECT_EQ(text->text, "Ana\xC5\xA1");
  EXPECT_FALSE(Find("Canvas/Name/Hint")->activeSelf());
  RawInput::KeyEvent(Key::Back, true);
  runtime.Step();
  RawInput::KeyEvent(Key::Back, false);
  RawInput::TextTyped("stasija");  // cut at six characters
  runtime.Step();
  EXPECT_EQ(field->text, "Anasta");
  EXPECT_TRUE(log().empty());
  RawInput::KeyEvent(Key::Enter, true);
  runtime.Step();
  RawInput::KeyEvent(Key::Enter, false);
  EXPECT_FALSE(field->isFocused());
  EXPECT_FALSE(InputField::AnyFocused());
  EXPECT_EQ(log(), (std::vector<std::string>{"r:Anasta"}));
  // Focus moving away ends the edit too.
  Tap(kCentre);
  RawInput::KeyEvent(Key::Back, true);
  runtime.Step();
  Tap(kCorner);
  EXPECT_FALSE(field->isFocused());
  EXPECT_EQ(log(), (std::vector<std::string>{"r:Anasta", "r:Anast"}));
  // Text set by code is cut at the limit too, on a character boundary.
  std::string pasted;
  for (int i = 0; i < 20000; ++i) pasted += "\xC5\xBE";
  field->SetText(pasted);
  EXPECT_EQ(field->text, "\xC5\xBE\xC5\xBE\xC5\xBE\xC5\xBE\xC5\xBE\xC5\xBE");
}

namespace {
// Tears the screen down at once from inside a pointer event, as a tool that
// loads another screen on the spot would.
class ScreenSwap : public Behaviour, public IPointerDownHandler, public IPointerExitHandler {
 public:
  bool onDown = false, onExit = false;
  void OnPointerDown(const PointerEventData&) override {
    if (onDown) SceneManager::ReplaceActiveScene("Empty", {});
  }
  void OnPointerExit(const PointerEventData&) override {
    if (onExit) SceneManager::ReplaceActiveScene("Empty", {});
  }
};
}  // namespace

TEST_F(UiTest, AHandlerThatReplacesTheScreenMidDispatchLeavesNothingDangling) {
  // The down handler (the press is then recorded), and the exit handler on
  // the way to another control (which would then hear the enter).
  for (const bool down : {true, false}) {
    SCOPED_TRACE(down ? "down" : "exit");
    ASSERT_TRUE(Load(kButtons));
    auto* swap = Find("Canvas/Front")->AddComponent<ScreenSwap>();
    (down ? swap->onDown : swap->onExit) = true;
    RawInput::FingerDown(1, kCentre);
    runtime.Step();
    RawInput::FingerMove(1, kCorner);
    runtime.Step();
    Release(kCorner);
    EXPECT_EQ(SceneManager::ActiveSceneName(), "Empty");
    EXPECT_TRUE(log().empty());
  }
}
