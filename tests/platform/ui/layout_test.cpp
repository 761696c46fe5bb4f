/*
 * Tests where nodes and lines of text end up. The node tests load a screen from XML and compare
 * screen rects worked out from anchors, pivot, size, scale and rotation, without stepping a frame.
 * Where a layout group places the children, LayoutRebuild has to run after loading and again after
 * changes, before the rects are read. The text tests need neither a screen nor a font: they hand
 * LayoutText a simple made-up measure, so the expected widths can be worked out by hand. Screen
 * rects have y down, while anchored positions and text rects have y up.
 */
#include <gtest/gtest.h>

#include "platform/ui/canvas.h"
#include "platform/ui/layout.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "ui_fixture.h"

using namespace platform;
using uitest::UiTest;

namespace {

// Compares with a tolerance of 0.01, since scaling and turning leave small float errors. The text
// in what tells which table row or node failed.
void ExpectRect(Rect actual, Rect expected, const std::string& what) {
  EXPECT_NEAR(actual.x, expected.x, 0.01f) << what;
  EXPECT_NEAR(actual.y, expected.y, 0.01f) << what;
  EXPECT_NEAR(actual.width, expected.width, 0.01f) << what;
  EXPECT_NEAR(actual.height, expected.height, 0.01f) << what;
}

struct RectCase {
  const char* what;
  const char* parent;  // attributes of the parent under the canvas
  const char* node;    // attributes of the node
  Rect screen;         // expected screen rect, y down
};

// An example with both levels: the parent of 400 x 200 at "100,50" is centred on (1060, 490) on
// screen, so it starts at (860, 390). A stretched child with size "-20,-20" is 20 smaller each
// way, 10 on each side, which gives {870, 400, 380, 180}.
const RectCase kRectCases[] = {
    {"centred", R"(stretch="true")", R"(size="200,100")", {860, 490, 200, 100}},
    {"top left corner", R"(stretch="true")", R"(anchorMin="0,1" anchorMax="0,1" pivot="0,1" anchoredPos="10,-20" size="100,50")",
     {10, 20, 100, 50}},
    {"bottom right corner", R"(stretch="true")",
     R"(anchorMin="1,0" anchorMax="1,0" pivot="1,0" anchoredPos="-10,10" size="100,50")", {1810, 1020, 100, 50}},
    {"pivot moves the rect around the anchored point", R"(stretch="true")", R"(pivot="0,0" size="100,50")",
     {960, 490, 100, 50}},
    {"stretched to the parent", R"(stretch="true")", R"(stretch="true")", {0, 0, 1920, 1080}},
    {"stretched with insets", R"(stretch="true")",
     R"(anchorMin="0,0" anchorMax="1,1" anchoredPos="-10,10" size="-40,-60")", {10, 20, 1880, 1020}},
    {"top bar stretched across", R"(stretch="true")", R"(anchorMin="0,1" anchorMax="1,1" pivot="0.5,1" size="0,100")",
     {0, 0, 1920, 100}},
    {"stretched inside an anchored parent", R"(size="400,200" anchoredPos="100,50")", R"(stretch="true" size="-20,-20")",
     {870, 400, 380, 180}},
    {"anchored inside an anchored parent", R"(size="400,200")", R"(anchorMin="0,0" anchorMax="0,0" pivot="0,0" size="50,50")",
     {760, 590, 50, 50}},
    {"scaled around the pivot", R"(stretch="true")", R"(size="100,100" scale="2,2")", {860, 440, 200, 200}},
    {"rotated a quarter turn", R"(stretch="true")", R"(size="200,100" rot="0,0,90")", {910, 440, 100, 200}},
};

}  // namespace

TEST_F(UiTest, RectsFollowAnchorsPivotSizeScaleAndRotation) {
  for (const RectCase& c : kRectCases) {
    // The opening tags of P and N are left unfinished in the raw strings, so that the row's
    // attributes land inside them. The space before each closing delimiter keeps name and
    // attributes apart.
    const std::string xml = std::string(R"(<screen><node name="Canvas"><component type="Canvas"/><node name="P" )") +
                            c.parent + R"(><node name="N" )" + c.node + "/></node></node></screen>";
    ASSERT_TRUE(Load(xml)) << c.what;
    ExpectRect(RectTransformUtil::ScreenRect(*Find("Canvas/P/N")), c.screen, c.what);
  }
}

TEST_F(UiTest, RotatedRectsHitOnlyInsideAndOffsetsRoundTrip) {
  ASSERT_TRUE(Load(R"xml(<screen><node name="Canvas"><component type="Canvas"/>
      <node name="N" size="400,20" rot="0,0,45"/></node></screen>)xml"));
  Node* n = Find("Canvas/N");
  // The long diagonal of the bar passes through (960 + 100, 540 - 100) on screen (y down, turned anticlockwise).
  EXPECT_TRUE(RectTransformUtil::RectangleContainsScreenPoint(*n, {1060, 440}));
  // This point is inside the upright box around the bar but not on the bar itself: 100 to the
  // right of the centre is about 71 off the bar's long axis, and the bar reaches only 10 to each
  // side.
  EXPECT_FALSE(RectTransformUtil::RectangleContainsScreenPoint(*n, {1060, 540}));
  Vec2 local;
  // Local points are measured from the pivot, here the middle of the node, so the screen's centre
  // must come out as zero whatever the rotation.
  ASSERT_TRUE(RectTransformUtil::ScreenPointToLocalPointInRectangle(*n, {960, 540}, local));
  EXPECT_NEAR(local.x, 0, 1e-3);
  EXPECT_NEAR(local.y, 0, 1e-3);

  // Offsets are the corners' distances from the anchors; setting them keeps the other corner.
  RectData r;
  r.anchorMin = {0, 0};
  r.anchorMax = {1, 1};
  // An off-centre pivot, different for x and y, so that a mistake in the pivot's share of the
  // position cannot cancel out as it might at the middle.
  r.pivot = {0.25f, 0.75f};
  RectTransformUtil::SetOffsetMin(r, {10, 20});
  RectTransformUtil::SetOffsetMax(r, {-30, -40});
  EXPECT_EQ(RectTransformUtil::OffsetMin(r), (Vec2{10, 20}));
  EXPECT_EQ(RectTransformUtil::OffsetMax(r), (Vec2{-30, -40}));
  // The size delta is the upper offset minus the lower one: -30 - 10 = -40 and -40 - 20 = -60.
  EXPECT_EQ(r.sizeDelta, (Vec2{-40, -60}));

  // Filling the holder: zero offsets whatever came before.
  RectTransformUtil::StretchToParent(*n);
  // The node was loaded with a turn of 45 degrees. It has to be zero for the screen rect to match
  // the screen exactly.
  n->localEulerAngles = {};
  ExpectRect(RectTransformUtil::ScreenRect(*n), {0, 0, 1920, 1080}, "stretched");
}

TEST_F(UiTest, CanvasScalesItsReferenceResolutionOntoTheScreen) {
  ASSERT_TRUE(Load(R"xml(<screen><node name="Canvas">
      <component type="Canvas"><field name="referenceResolution" value="960,540"/></component>
      <node name="N" anchorMin="0,1" anchorMax="0,1" pivot="0,1" anchoredPos="10,-10" size="100,50"/></node></screen>)xml"));
  // Sizes stay in the canvas's own units; only screen rects carry the factor 1920 / 960 = 2.
  EXPECT_EQ(RectTransformUtil::GetSize(*Find("Canvas")), (Vec2{960, 540}));
  ExpectRect(RectTransformUtil::ScreenRect(*Find("Canvas/N")), {20, 20, 200, 100}, "scaled by 2");
}

TEST_F(UiTest, VerticalLayoutGroupStacksChildrenWithPaddingSpacingAndFlexibleSpace) {
  ASSERT_TRUE(Load(R"xml(<screen><node name="Canvas"><component type="Canvas"/>
      <node name="List" anchorMin="0,1" anchorMax="0,1" pivot="0,1" size="300,400">
        <component type="VerticalLayoutGroup">
          <field name="padding" value="10,20,30,40"/>
          <field name="spacing" value="5"/>
          <field name="childForceExpandHeight" value="false"/>
        </component>
        <node name="A"><component type="LayoutElement"><field name="preferredHeight" value="50"/></component></node>
        <node name="Skipped"><component type="LayoutElement"><field name="ignoreLayout" value="true"/></component></node>
        <node name="B"><component type="LayoutElement"><field name="preferredHeight" value="100"/>
          <field name="flexibleHeight" value="1"/></component></node>
        <node name="Hidden" active="false"/>
        <node name="C"><component type="LayoutElement"><field name="minHeight" value="20"/></component></node>
      </node></node></screen>)xml"));
  // The padding reads left, right, top, bottom: children start at x 10 and y 30 and are 300 - 10 -
  // 20 = 270 wide.
  LayoutRebuild(*Find("Canvas"));
  // Inner height 400 - 70 = 330; children 50 + 100 + 20 and two gaps of 5 leave 150 for B, the only flexible one.
  ExpectRect(RectTransformUtil::ScreenRect(*Find("Canvas/List/A")), {10, 30, 270, 50}, "A");
  // B starts at 30 + 50 + 5 = 85 and is 100 + 150 high. Skipped lies between A and B but takes
  // neither height nor a gap.
  ExpectRect(RectTransformUtil::ScreenRect(*Find("Canvas/List/B")), {10, 85, 270, 250}, "B");
  // 85 + 250 + 5 = 340, and C ends at 360, exactly the bottom padding of 40 above the list's end.
  // The inactive Hidden adds no gap either.
  ExpectRect(RectTransformUtil::ScreenRect(*Find("Canvas/List/C")), {10, 340, 270, 20}, "C");

  // Without flexible children the stack sits by the child alignment.
  auto* group = Get<VerticalLayoutGroup>("Canvas/List");
  // A negative value counts as no flexible height, so B falls back to its preferred 100.
  Find("Canvas/List/B")->GetComponent<LayoutElement>()->flexibleHeight = -1;
  group->childAlignment = TextAnchor::LowerCenter;
  // This must be off before the next rebuild, or the group would set A's width back to its own
  // choice and the 70 would be lost.
  group->childControlWidth = false;
  Find("Canvas/List/A")->rect.sizeDelta.x = 70;
  LayoutRebuild(*Find("Canvas"));
  // 50 + 5 + 100 + 5 + 20 = 180 of 330: 150 free above. A keeps its width of 70, centred in 270.
  ExpectRect(RectTransformUtil::ScreenRect(*Find("Canvas/List/A")), {110, 180, 70, 50}, "A aligned");
  // The 270 is left from the first rebuild, since the group no longer sets widths. From the top, C
  // lies at 180 + 50 + 5 + 100 + 5 = 340.
  ExpectRect(RectTransformUtil::ScreenRect(*Find("Canvas/List/C")), {10, 340, 270, 20}, "C keeps its width");

  // A size fitter makes the group as tall as it prefers.
  float min, preferred, flexible;
  LayoutSizes(*Find("Canvas/List"), Axis::Vertical, min, preferred, flexible);
  // The children and gaps take 180, the top and bottom padding 30 + 40. The list's actual height
  // of 400 plays no part.
  EXPECT_FLOAT_EQ(preferred, 180 + 70);
}

namespace {
// Every byte 10 wide; lines as tall as the font size.
TextMeasure FixedMeasure() {
  TextMeasure m;
  // The width grows with the font size: 10 a byte holds for size 20, and at size 22 it is 11. It
  // counts bytes, so a letter of several bytes would measure wider; the texts used here have one
  // byte each.
  m.width = [](std::string_view s, int size) { return static_cast<float>(s.size()) * size / 2.0f; };
  m.lineHeight = [](int size) { return static_cast<float>(size); };
  return m;
}

std::vector<std::string> Lines(const TextLayoutResult& r) {
  std::vector<std::string> out;
  for (const auto& l : r.lines) out.push_back(l.text);
  return out;
}
}  // namespace

TEST(TextLayout, WrapsBetweenWordsKeepsLineBreaksAndBreaksOverlongWords) {
  TextLayoutSettings s;
  s.fontSize = 20;  // 10 per character
  // 75 holds seven characters of 10 with 5 to spare, so an eighth has to go to the next line.
  const Rect rect{0, 0, 75, 200};
  EXPECT_EQ(Lines(LayoutText("aaa bbb ccc", rect, s, FixedMeasure())), (std::vector<std::string>{"aaa bbb", "ccc"}));
  EXPECT_EQ(Lines(LayoutText("aaa\nb b b b", rect, s, FixedMeasure())),
            (std::vector<std::string>{"aaa", "b b b b"}));
  // The long word is cut after seven letters, and its rest still shares a line with the next word:
  // "hijkl x" is 70 wide.
  EXPECT_EQ(Lines(LayoutText("abcdefghijkl x", rect, s, FixedMeasure())),
            (std::vector<std::string>{"abcdefg", "hijkl x"}));
  // Exactly as wide as the rect stays on one line.
  EXPECT_EQ(Lines(LayoutText("aaa bbb", {0, 0, 70, 200}, s, FixedMeasure())), (std::vector<std::string>{"aaa bbb"}));
  s.wrap = false;
  EXPECT_EQ(Lines(LayoutText("aaa bbb ccc", rect, s, FixedMeasure())), (std::vector<std::string>{"aaa bbb ccc"}));
}

TEST(TextLayout, AlignmentPlacesLinesAndTheBlockInTheRect) {
  struct Case {
    TextAnchor anchor;
    // The x values are the lines' left ends and firstTop is the upper edge of the first line. For
    // UpperRight, 100 - 40 = 60 and 100 - 20 = 80; for the lower anchors the top is -50 + 40 =
    // -10.
    float firstX, secondX, firstTop;
  };
  // Rect x -100..100, y -50..50; lines "aaaa" (40) and "bb" (20), 20 high, 40 in all.
  const Case cases[] = {
      {TextAnchor::UpperLeft, -100, -100, 50},   {TextAnchor::UpperRight, 60, 80, 50},
      {TextAnchor::MiddleCenter, -20, -10, 20},  {TextAnchor::LowerLeft, -100, -100, -10},
      {TextAnchor::LowerRight, 60, 80, -10},
  };
  for (const Case& c : cases) {
    TextLayoutSettings s;
    s.fontSize = 20;
    s.alignment = c.anchor;
    const auto r = LayoutText("aaaa\nbb", {-100, -50, 200, 100}, s, FixedMeasure());
    ASSERT_EQ(r.lines.size(), 2u);
    EXPECT_FLOAT_EQ(r.lines[0].x, c.firstX) << static_cast<int>(c.anchor);
    EXPECT_FLOAT_EQ(r.lines[1].x, c.secondX) << static_cast<int>(c.anchor);
    EXPECT_FLOAT_EQ(r.lines[0].top, c.firstTop) << static_cast<int>(c.anchor);
    // With y up, the next line is one line height of 20 less.
    EXPECT_FLOAT_EQ(r.lines[1].top, c.firstTop - 20) << static_cast<int>(c.anchor);
  }
}

TEST(TextLayout, BestFitTakesTheLargestSizeThatFitsAndTruncateDropsOverflow) {
  TextLayoutSettings s;
  s.bestFit = true;
  // The size never goes below this, even if the text then overflows, as the 200 letters further
  // down show: at size 10 they need ten lines, 100 high, in a rect of 40.
  s.minSize = 10;
  s.maxSize = 40;
  s.lineSpacing = 1;
  // At size n a character is n/2 wide: "aaaa bbbb" fits 100 wide on one line up to 22, on two lines 40 high up to 20.
  const auto r = LayoutText("aaaa bbbb", {0, 0, 100, 40}, s, FixedMeasure());
  // Nine characters at 11 are 99 wide and fit in 100; at size 23 they would be 103.5, and two
  // lines would be 46 high, over the 40 available.
  EXPECT_EQ(r.fontSize, 22);
  EXPECT_EQ(r.lines.size(), 1u);
  // Too long even at the minimum: the minimum size, nothing dropped.
  EXPECT_EQ(LayoutText(std::string(200, 'a'), {0, 0, 100, 40}, s, FixedMeasure()).fontSize, 10);

  TextLayoutSettings t;
  t.fontSize = 20;
  // Only whole lines are kept: three take 60 of the 65, and a fourth would need 80, so "d" is
  // dropped.
  t.truncate = true;
  EXPECT_EQ(Lines(LayoutText("a\nb\nc\nd", {0, 0, 100, 65}, t, FixedMeasure())),
            (std::vector<std::string>{"a", "b", "c"}));
}
