#include <gtest/gtest.h>

#include "platform/ui/paged_scroll_view.h"
#include "ui_fixture.h"

using namespace platform;
using uitest::UiTest;

namespace {

// Four 400-wide pages in a 400-wide view: page k is centred when the list's
// anchored x is -400 k.
const char* kPicker = R"xml(<screen>
  <node name="EventSystem"><component type="EventSystem"/></node>
  <node name="Log"><component type="UiTest.Recorder"/></node>
  <node name="Canvas"><component type="Canvas"/>
    <node name="Picker" size="400,300"><component type="Image"/>
      <component type="ScrollRect"><field name="content" ref="./List"/><field name="vertical" value="false"/></component>
      <component type="PagedScrollView"><field name="onPageChange" value="Log:UiTest.Recorder.Page"/></component>
      <node name="List" anchorMin="0,0.5" anchorMax="0,0.5" pivot="0,0.5" size="10,300">
        <component type="HorizontalLayoutGroup">
          <field name="childControlWidth" value="false"/><field name="childForceExpandWidth" value="false"/>
        </component>
        <component type="ContentSizeFitter"><field name="horizontalFit" value="PreferredSize"/></component>
        <node name="Item_00" size="400,300"><component type="Image"/></node>
        <node name="Item_01" size="400,300"><component type="Image"/></node>
        <node name="Item_02" size="400,300"><component type="Image"/></node>
        <node name="Item_03" size="400,300"><component type="Image"/></node>
      </node>
    </node>
  </node>
</screen>)xml";

}  // namespace

TEST_F(UiTest, PagedScrollViewReportsEachPageChangeOnce) {
  ASSERT_TRUE(Load(kPicker));
  auto* pager = Get<PagedScrollView>("Canvas/Picker");
  Node* list = Find("Canvas/Picker/List");
  runtime.Run(3);
  EXPECT_EQ(pager->pageCount(), 4);
  EXPECT_EQ(pager->pageIndex(), 0);
  EXPECT_TRUE(log().empty());  // the starting page is no change

  // Turning by code reports the new page at once and glides there.
  EXPECT_FALSE(pager->GoToScreen(9));
  EXPECT_TRUE(pager->GoToScreen(2));
  EXPECT_TRUE(pager->GoToScreen(2));
  runtime.Run(60);
  EXPECT_NEAR(list->rect.anchoredPosition.x, -800, 0.5f);
  EXPECT_EQ(log(), (std::vector<std::string>{"r:page 2"}));

  // Dragging past the middle of the next page reports it once, then the view settles on it.
  const Vec2 centre{960, 540};
  RawInput::FingerDown(1, centre);
  runtime.Step();
  for (int i = 1; i <= 30; ++i) {
    RawInput::FingerMove(1, {centre.x - 15.0f * i, centre.y});
    runtime.Step();
  }
  EXPECT_EQ(pager->pageIndex(), 3);
  runtime.Run(20);  // held still: no swipe
  Release({centre.x - 450, centre.y});
  runtime.Run(60);
  EXPECT_NEAR(list->rect.anchoredPosition.x, -1200, 0.5f);
  EXPECT_EQ(log(), (std::vector<std::string>{"r:page 2", "r:page 3"}));

  // A short quick swipe turns one page back.
  RawInput::FingerDown(1, centre);
  runtime.Step();
  RawInput::FingerMove(1, {centre.x + 20, centre.y});
  runtime.Step();
  RawInput::FingerMove(1, {centre.x + 80, centre.y});
  runtime.Step();
  Release({centre.x + 80, centre.y});
  runtime.Run(60);
  EXPECT_EQ(pager->pageIndex(), 2);
  EXPECT_NEAR(list->rect.anchoredPosition.x, -800, 0.5f);
  EXPECT_EQ(log(), (std::vector<std::string>{"r:page 2", "r:page 3", "r:page 2"}));

  // A slow short drag springs back to the same page without a report.
  RawInput::FingerDown(1, centre);
  runtime.Step();
  for (int i = 1; i <= 20; ++i) {
    RawInput::FingerMove(1, {centre.x - 3.0f * i, centre.y});
    runtime.Step();
  }
  runtime.Run(20);
  Release({centre.x - 60, centre.y});
  runtime.Run(60);
  EXPECT_NEAR(list->rect.anchoredPosition.x, -800, 0.5f);
  EXPECT_EQ(log().size(), 3u);
}

TEST_F(UiTest, APagedScrollViewOnAnotherNodeThanItsScrollViewStillSettlesOnAPage) {
  std::string xml = kPicker;
  const std::string own = R"(<component type="PagedScrollView"><field name="onPageChange" value="Log:UiTest.Recorder.Page"/></component>)";
  xml.replace(xml.find(own), own.size(), "");
  xml.replace(xml.find("</screen>"), 9, R"(<node name="Pager"><component type="PagedScrollView">
      <field name="scrollRect" ref="Canvas/Picker"/><field name="onPageChange" value="Log:UiTest.Recorder.Page"/>
    </component></node></screen>)");
  ASSERT_TRUE(Load(xml));
  Node* list = Find("Canvas/Picker/List");
  runtime.Run(3);
  const Vec2 centre{960, 540};
  DragTo(centre, {centre.x - 450, centre.y}, 30);
  runtime.Run(20);  // held still: no swipe
  Release({centre.x - 450, centre.y});
  runtime.Run(60);
  EXPECT_EQ(Get<PagedScrollView>("Pager")->pageIndex(), 1);
  EXPECT_NEAR(list->rect.anchoredPosition.x, -400, 0.5f);
  EXPECT_EQ(log(), (std::vector<std::string>{"r:page 1"}));
}
