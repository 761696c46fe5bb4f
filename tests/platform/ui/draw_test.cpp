/*
 * Checks what the UI puts on screen, either by reading pixels of a small offscreen frame or by
 * looking at the quads of the renderer's last draw list. A test loads a screen from XML, steps the
 * runtime to get a frame, then compares points given in 1920 x 1080 reference coordinates. Frame
 * and list belong to the latest step, so after changing a component a test has to step again
 * before it looks. The preferred size test is the exception: it draws nothing and questions the
 * text component directly. Tests that lay out real text are skipped where no font is found.
 */
#include <gtest/gtest.h>

#include "platform/render/backend.h"
#include "platform/render/renderer.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "ui_fixture.h"

using namespace platform;
using uitest::UiTest;

namespace {

// A quarter-size offscreen frame: reference pixel (x, y) lands on (x / 4, y / 4).
class DrawTest : public UiTest {
 protected:
  // The backend is a quarter of 1920 x 1080 each way, and Pixel's division by 4 relies on that:
  // change one and the other must follow. With an opaque black background, a channel reads 0
  // wherever nothing was drawn.
  DrawTest() : renderer(std::make_unique<OffscreenBackend>(480, 270)) { renderer.clearColor = {0, 0, 0, 1}; }
  // Gives the channels of one frame pixel: red, green, blue. The casts drop the fraction, so (970,
  // 540) reads frame pixel (242, 135), and points less than 4 apart may share a pixel. A frame
  // must have been drawn first.
  const uint8_t* Pixel(float refX, float refY) {
    const PixelBuffer* f = renderer.backend().LastFrame();
    return f->At(static_cast<int>(refX / 4), static_cast<int>(refY / 4));
  }
  // Looks at red alone, so a pure green or blue pixel counts as unlit; the colour test reads
  // single channels through Pixel instead.
  bool Lit(float x, float y) { return Pixel(x, y)[0] > 128; }
  Renderer renderer;
};

// This is a printf format: its placeholders take the method, origin and amount in that order, and
// a literal percent sign added to the XML would have to be doubled.
const char* kFilledImage = R"xml(<screen><node name="Canvas"><component type="Canvas"/>
    <node name="Ring" size="400,400"><component type="Image">
      <field name="type" value="Filled"/><field name="fillMethod" value="%s"/>
      <field name="fillOrigin" value="%d"/><field name="fillAmount" value="%s"/>
    </component></node></node></screen>)xml";

// The result is cut at 1023 characters. The template with its short values stays well below that,
// but a much longer one needs a larger buffer or the XML loses its end.
std::string Filled(const char* method, int origin, const char* amount) {
  char buf[1024];
  std::snprintf(buf, sizeof buf, kFilledImage, method, origin, amount);
  return buf;
}

}  // namespace

TEST_F(DrawTest, FilledImagesCoverOnlyTheirFillInTheFrame) {
  // The image spans 760..1160 x 340..740 on the reference screen.
  struct Probe {
    float x, y;
    bool lit;
  };
  struct Case {
    const char* method;
    // What the number means depends on the method. In the rows below, 0 is the left for Horizontal
    // but the bottom for Vertical and Radial360; 1 is the right for Horizontal, and 2 is the top
    // for Radial360.
    int origin;
    const char* amount;
    // Points on either side of the fill's edge, where there is one. For Horizontal, origin 1 and
    // 0.25, the lit strip is the right 100 of 400, x 1060 to 1160, so 1120 is lit and 1000 is not.
    std::vector<Probe> probes;
  };
  const Case cases[] = {
      // Left half: left inside, right outside.
      {"Horizontal", 0, "0.5", {{800, 540, true}, {950, 540, true}, {970, 540, false}, {1120, 540, false}}},
      {"Horizontal", 1, "0.25", {{1120, 540, true}, {1000, 540, false}}},
      {"Vertical", 0, "0.5", {{960, 700, true}, {960, 380, false}}},
      // From the bottom, clockwise, half way round: the left half.
      {"Radial360", 0, "0.5", {{800, 400, true}, {800, 700, true}, {1120, 400, false}, {1120, 700, false}}},
      // A quarter from the top clockwise: the upper right quarter only.
      {"Radial360", 2, "0.25", {{1100, 380, true}, {980, 380, true}, {940, 380, false}, {1100, 700, false}}},
      {"Radial360", 0, "0", {{800, 540, false}, {1120, 540, false}}},
      {"Radial360", 0, "1", {{770, 350, true}, {1150, 730, true}, {1150, 350, true}}},
  };
  for (const Case& c : cases) {
    ASSERT_TRUE(Load(Filled(c.method, c.origin, c.amount)));
    // Draws the screen just loaded; without this the probes would read the previous case's frame.
    runtime.Step();
    for (const Probe& p : c.probes)
      EXPECT_EQ(Lit(p.x, p.y), p.lit) << c.method << " origin " << c.origin << " fill " << c.amount << " at " << p.x
                                      << "," << p.y;
  }
}

TEST_F(DrawTest, SiblingOrderSortingOrderAndCanvasGroupAlphaDecideWhatIsSeen) {
  ASSERT_TRUE(Load(R"xml(<screen>
      <node name="Top"><component type="Canvas"><field name="sortingOrder" value="5"/></component>
        <node name="Green" size="100,100" anchoredPos="-300,0"><component type="Image"><field name="color" value="0,1,0,1"/></component></node>
      </node>
      <node name="Canvas"><component type="Canvas"/>
        <node name="Red" size="400,400"><component type="Image"><field name="color" value="1,0,0,1"/></component></node>
        <node name="Blue" size="100,100"><component type="Image"><field name="color" value="0,0,1,1"/></component></node>
        <node name="Under" size="100,100" anchoredPos="-300,0"><component type="Image"><field name="color" value="1,1,1,1"/></component></node>
        <node name="Faded" size="100,100" anchoredPos="300,0"><component type="CanvasGroup"><field name="alpha" value="0.5"/></component>
          <node name="White" stretch="true"><component type="Image"><field name="color" value="1,1,1,0.5"/></component></node>
        </node>
      </node></screen>)xml"));
  runtime.Step();
  // The later sibling is on top.
  EXPECT_EQ(Pixel(960, 540)[2], 255);
  // Blue spans x 910 to 1010 and must hide Red completely. The next point, 1100, is outside Blue
  // but still inside Red, which ends at 1160.
  EXPECT_EQ(Pixel(960, 540)[0], 0);
  EXPECT_EQ(Pixel(1100, 540)[0], 255);
  // A canvas with a higher sorting order draws over one that comes later in the screen.
  EXPECT_EQ(Pixel(660, 540)[1], 255);
  // The white Under lies at this same spot in the other canvas. White has full green too, so only
  // the missing red proves that Green covers it.
  EXPECT_EQ(Pixel(660, 540)[0], 0);
  // Alpha 0.5 of the group times 0.5 of the image: a quarter of white over black.
  EXPECT_NEAR(Pixel(1260, 540)[0], 64, 2);

  // Disabling a canvas removes its drawing.
  Get<Canvas>("Top")->SetEnabled(false);
  runtime.Step();
  // With Green gone, the white Under shows through, and it has the red that Green lacks.
  EXPECT_EQ(Pixel(660, 540)[0], 255);
}

TEST_F(DrawTest, ScrollViewClipsItsContentToTheViewport) {
  ASSERT_TRUE(Load(R"xml(<screen><node name="Canvas"><component type="Canvas"/>
      <node name="Scroll" size="200,200">
        <component type="ScrollRect"><field name="content" ref="./Content"/></component>
        <node name="Content" size="600,600"><component type="Image"/></node>
      </node></node></screen>)xml"));
  runtime.Step();
  const auto& quads = renderer.lastList().quads();
  // Scroll has no graphic of its own, so Content's image is the one quad. The count is asserted
  // because quads[0] is read next.
  ASSERT_EQ(quads.size(), 1u);
  EXPECT_TRUE(quads[0].clip);
  EXPECT_EQ(quads[0].clipRect, (Rect{860, 440, 200, 200}));
  EXPECT_TRUE(Lit(960, 540));
  // Content reaches x 1260, so this point is dark only because the clip ends at 860 + 200 = 1060.
  EXPECT_FALSE(Lit(1100, 540));
}

TEST_F(DrawTest, TextDrawsOneQuadPerLineAlignedInItsRect) {
  ASSERT_TRUE(Load(R"xml(<screen><node name="Canvas"><component type="Canvas"/>
      <node name="Label" size="600,300">
        <component type="Text"><field name="text" value="first line&#10;second"/><field name="fontSize" value="40"/>
          <field name="alignment" value="UpperRight"/></component>
      </node></node></screen>)xml"));
  auto* text = Get<Text>("Canvas/Label");
  if (!text->EffectiveFont()) GTEST_SKIP() << "no font installed";
  runtime.Step();
  const auto& quads = renderer.lastList().quads();
  ASSERT_EQ(quads.size(), 2u);
  // Both lines end at the rect's right edge (1260), the first starts at its top (390), the second below it.
  for (const DrawQuad& q : quads) EXPECT_NEAR(q.corners[1].x, 1260, 1.0f);
  EXPECT_NEAR(quads[0].corners[0].y, 390, 1.0f);
  // The exact line height depends on the font, so at size 40 only a distance of more than 30 is
  // asked for.
  EXPECT_GT(quads[1].corners[0].y, quads[0].corners[0].y + 30);
  EXPECT_LT(quads[1].corners[0].x, 1260);
  EXPECT_GT(quads[1].corners[0].x, quads[0].corners[0].x);  // "second" is shorter
  // Already-shaped right-to-left text is drawn as given, as one line.
  text->text = "\xEF\xBB\xB5\xEF\xBA\x8E";  // two presentation forms
  text->alignment = TextAnchor::MiddleCenter;
  runtime.Step();
  ASSERT_EQ(renderer.lastList().size(), 1u);
  const DrawQuad& q = renderer.lastList().quads()[0];
  // Corners 0 and 1 are the ends of the top edge, so their mean is the middle of the line, which
  // has to be Label's centre, 1920 / 2.
  EXPECT_NEAR((q.corners[0].x + q.corners[1].x) / 2, 960, 1.0f);
}

TEST_F(DrawTest, ATextsPreferredSizeFollowsEveryChangeOfWhatItDependsOn) {
  ASSERT_TRUE(Load(R"xml(<screen><node name="Canvas"><component type="Canvas"/>
      <node name="Label" size="600,300"><component type="Text"><field name="text" value="one two three four five six"/>
        <field name="fontSize" value="40"/></component></node></node></screen>)xml"));
  auto* text = Get<Text>("Canvas/Label");
  if (!text->EffectiveFont()) GTEST_SKIP() << "no font installed";
  Node* label = Find("Canvas/Label");
  int asked = 0;
  // Asked again after each change, the size is what a text never asked before says.
  auto same = [&](const char* change) {
    // Asked before the fresh text exists, so a size that the old text had kept from an earlier
    // call would show up as a difference below.
    const Vec2 size{text->PreferredSize(Axis::Horizontal), text->PreferredSize(Axis::Vertical)};
    EXPECT_EQ(text->PreferredSize(Axis::Horizontal), size.x) << change;  // asked twice, as a layout does
    Node* freshNode = label->parent()->CreateChild("Fresh" + std::to_string(++asked));
    auto* fresh = freshNode->AddComponent<Text>();
    // These two lines copy each text property that the test changes. A new step that changes
    // another property must add it here, or the two sizes may differ for that reason alone.
    fresh->text = text->text, fresh->fontSize = text->fontSize, fresh->fontStyle = text->fontStyle;
    fresh->font = text->font, fresh->wrap = text->wrap, fresh->lineSpacing = text->lineSpacing;
    // The preferred height depends on the width in which lines wrap, so the fresh rect takes
    // label's current width: 600 at first, 200 after the narrowing.
    RectTransformUtil::SetSizeWithCurrentAnchors(*freshNode, Axis::Horizontal, RectTransformUtil::GetSize(*label).x);
    RectTransformUtil::SetSizeWithCurrentAnchors(*freshNode, Axis::Vertical, 300);
    EXPECT_EQ(size, (Vec2{fresh->PreferredSize(Axis::Horizontal), fresh->PreferredSize(Axis::Vertical)})) << change;
    return size;
  };
  const Vec2 first = same("as loaded");
  text->text = "one two three four five six seven";
  const Vec2 longer = same("a longer text");
  EXPECT_GT(longer.x, first.x);
  text->fontSize = 50;
  EXPECT_GT(same("a larger size").x, longer.x);
  text->fontStyle = FontStyle::Bold;
  // How bold changes the size is up to the font, so only the match with a fresh text is checked.
  same("bold");
  RectTransformUtil::SetSizeWithCurrentAnchors(*label, Axis::Horizontal, 200);
  const Vec2 narrow = same("a narrower rect");
  EXPECT_GT(narrow.y, longer.y) << "more lines";
  text->lineSpacing = 2;
  EXPECT_GT(same("wider spacing").y, narrow.y);
  text->wrap = false;
  // The text contains no line break, so without wrapping it is one line, lower than the wrapped
  // lines were even though the spacing is now doubled.
  EXPECT_LT(same("no wrap").y, narrow.y);
  text->font = Font::Load("DejaVu Serif");
  same("another font");
}

TEST_F(DrawTest, TypingShowsPartOfTheLaidOutTextWhereItWillStay) {
  ASSERT_TRUE(Load(R"xml(<screen><node name="Canvas"><component type="Canvas"/>
      <node name="Label" size="600,300">
        <component type="Text"><field name="text" value="first line&#10;second"/><field name="fontSize" value="40"/>
          <field name="alignment" value="UpperRight"/></component>
      </node></node></screen>)xml"));
  auto* text = Get<Text>("Canvas/Label");
  if (!text->EffectiveFont()) GTEST_SKIP() << "no font installed";
  runtime.Step();
  // A copy, because later steps draw other lists and the partly typed lines are measured against
  // this one.
  const std::vector<DrawQuad> whole = renderer.lastList().quads();
  ASSERT_EQ(whole.size(), 2u);
  const TextLayoutResult* layout = &text->Layout();

  // Left to right: the first five characters, starting where the whole line starts.
  text->visibleCharacters = 5;
  EXPECT_EQ(text->VisibleText(), "first");
  runtime.Step();
  // No character of the second line is visible yet, so it gets no quad.
  ASSERT_EQ(renderer.lastList().size(), 1u);
  const DrawQuad typed = renderer.lastList().quads()[0];
  // The label is aligned to the right, yet the piece starts at the left end of the full line:
  // alignment uses the whole line, so typed text does not slide as it grows.
  EXPECT_NEAR(typed.corners[0].x, whole[0].corners[0].x, 1.0f);
  EXPECT_LT(typed.corners[1].x, whole[0].corners[1].x - 40);
  EXPECT_EQ(&text->Layout(), layout);
  EXPECT_EQ(text->Layout().lines.size(), 2u) << "laid out once, for the whole text";

  // The break counts as one character; the second line then starts.
  text->visibleCharacters = 12;
  EXPECT_EQ(text->VisibleText(), "first line\ns");
  runtime.Step();
  EXPECT_EQ(renderer.lastList().size(), 2u);

  // Right to left: each piece from its end, so the right edge is there at once.
  text->revealFromLineEnd = true;
  EXPECT_EQ(text->RevealLength(), 18);
  text->visibleCharacters = 4;
  EXPECT_EQ(text->VisibleText(), "line");
  runtime.Step();
  ASSERT_EQ(renderer.lastList().size(), 1u);
  EXPECT_NEAR(renderer.lastList().quads()[0].corners[1].x, whole[0].corners[1].x, 1.0f);
  EXPECT_GT(renderer.lastList().quads()[0].corners[0].x, whole[0].corners[0].x + 40);
  // The first line is used up before the second begins, and the break counts as one. So 13 is 10 +
  // 1 + 2 and shows the last two letters of "second"; -1 shows everything.
  const std::pair<int, const char*> steps[] = {
      {10, "first line"}, {11, "first line\n"}, {13, "first line\nnd"}, {18, "first line\nsecond"}, {-1, "first line\nsecond"}};
  for (auto [count, shown] : steps) {
    text->visibleCharacters = count;
    EXPECT_EQ(text->VisibleText(), shown) << count;
  }
  // The loop ends with the count at -1, so this frame has both lines in full.
  runtime.Step();
  EXPECT_EQ(renderer.lastList().size(), 2u);
}
