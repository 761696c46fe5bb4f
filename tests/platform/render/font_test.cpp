/*
 * Checks fonts by measuring and drawing real text, often comparing one face with another. A
 * FontPtr comes from Default, or from Load with a family name or a content path, and then answers
 * MeasureWidth and RenderLine for a text and a style. No reference picture is stored: Coverage
 * counts inked pixels where the exact ones do not matter. Several tests need the DejaVu and Noto
 * fonts installed.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "../io/temp_folder.h"
#include "platform/core/log.h"
#include "platform/core/resource_cache.h"
#include "platform/io/arabic_shaper.h"
#include "platform/io/resources.h"
#include "platform/render/font.h"

using namespace platform;

namespace {

// The fourth byte of a pixel is its alpha. A pixel counts when it is more than half opaque, so
// faint edges are left out.
int Coverage(const Texture& t) {
  int inked = 0;
  for (size_t i = 3; i < t.pixels().rgba.size(); i += 4) inked += t.pixels().rgba[i] > 128;
  return inked;
}

}  // namespace

TEST(Font, RendersALineWhiteOnTransparentAtTheLineHeight) {
  FontPtr font = Font::Default();
  ASSERT_TRUE(font);
  const TextStyle style{40};
  std::shared_ptr<Texture> line = font->RenderLine("Hello, world", style);
  ASSERT_TRUE(line);
  EXPECT_EQ(line->height(), static_cast<int>(font->LineHeight(style)));
  EXPECT_EQ(line->width(), static_cast<int>(font->MeasureWidth("Hello, world", style)));
  EXPECT_GT(font->Ascent(style), 0);
  EXPECT_GT(Coverage(*line), 100);
  // Only the colour of the corner is checked, not its alpha. White is expected even where no glyph
  // reaches, since filtering across a glyph's edge would otherwise mix in a darker colour.
  const uint8_t* px = line->pixels().At(0, 0);
  EXPECT_EQ(px[0], 255);
  EXPECT_EQ(line, font->RenderLine("Hello, world", style));  // cached
  EXPECT_FALSE(font->RenderLine("", style));

  // Italic comes from the oblique face, at the same line height.
  std::shared_ptr<Texture> italic = font->RenderLine("Hello, world", {40, true});
  ASSERT_TRUE(italic);
  EXPECT_EQ(italic->height(), line->height());
  // The upright line with the same text has just been cached, so differing pixels also show that
  // the style takes part in the lookup.
  EXPECT_NE(italic->pixels().rgba, line->pixels().rgba);
}

TEST(Font, AKeptWidthIsTheOneOfItsOwnTextAndStyle) {
  const std::vector<std::pair<std::string, TextStyle>> asked = {
      {"Hello, world", {40}}, {"Hello, world", {40, false, true}}, {"Hello, world", {20}},
      {"Hello", {40}},        {"\xEF\xBB\xB5\xEF\xBA\x8E abc", {40}}};
  auto widths = [&](Font& font) {
    std::vector<float> out;
    for (const auto& [text, style] : asked) out.push_back(font.MeasureWidth(text, style));
    return out;
  };
  FontPtr font = Font::Load("DejaVu Sans");
  if (!font) GTEST_SKIP() << "no DejaVu Sans installed";
  const std::vector<float> first = widths(*font);
  // The set drops equal values, so the sizes match only if all five widths differ. Without that, a
  // width handed out for the wrong text or style could go unnoticed below.
  EXPECT_EQ(std::set<float>(first.begin(), first.end()).size(), first.size()) << "every style measures apart";
  EXPECT_EQ(widths(*font), first);
  // Past the number kept, the widths are measured again, the same.
  for (int i = 0; i < 10000; ++i) font->MeasureWidth("line " + std::to_string(i), {40});
  EXPECT_EQ(widths(*font), first);
  ClearResourceCaches();
  FontPtr fresh = Font::Load("DejaVu Sans");
  // font still holds the old object, so a new one cannot land at the same address and look like
  // it.
  ASSERT_NE(fresh, font);
  EXPECT_EQ(widths(*fresh), first) << "as a font that never measured them";
}

TEST(Font, FallbackDrawsArabicAndCjkWithTheirOwnFacesRunByRun) {
  FontPtr font = Font::Default();
  FontPtr arabicFace = Font::Load("Noto Sans Arabic");
  FontPtr cjkFace = Font::Load("Noto Sans CJK");
  FontPtr latinFace = Font::Load("DejaVu Sans");
  ASSERT_TRUE(arabicFace && cjkFace && latinFace);
  const TextStyle style{32};
  const std::string arabic = ArabicShaper::Shape("مرحبا بالعالم");
  const std::string cjk = "日本語 한국어 中文";

  // Text in one script is measured exactly as its own face measures it.
  EXPECT_EQ(font->MeasureWidth(arabic, style), arabicFace->MeasureWidth(arabic, style));
  EXPECT_EQ(font->MeasureWidth(cjk, style), cjkFace->MeasureWidth(cjk, style));
  // A mixed line is split into runs: the Latin run with its space, then the Arabic one.
  EXPECT_EQ(font->MeasureWidth("Hello " + arabic, style),
            latinFace->MeasureWidth("Hello ", style) + arabicFace->MeasureWidth(arabic, style));

  // The last text puts Greek, Cyrillic and Arabic in one line. The bound of 200 only tells drawn
  // text from a blank line.
  for (const std::string& text : {arabic, cjk, "Ελληνικά Кириллица " + arabic}) {
    std::shared_ptr<Texture> line = font->RenderLine(text, style);
    ASSERT_TRUE(line) << text;
    EXPECT_GT(Coverage(*line), 200) << text;
  }
}

TEST(Font, ContentFontsAreFoundByPathWithTheirSiblingStyles) {
  // A content folder with a font and its italic under the names a package uses.
  platform::testing::TempFolder dir;
  std::filesystem::create_directories(dir / "Fonts");
  const std::filesystem::path system = "/usr/share/fonts/truetype/dejavu";
  // The copies get names of their own, so a match with DejaVu Serif further down shows that these
  // files were read.
  std::filesystem::copy_file(system / "DejaVuSerif.ttf", dir / "Fonts/Story.ttf");
  std::filesystem::copy_file(system / "DejaVuSerif-Italic.ttf", dir / "Fonts/Story-Italic.ttf");
  // Load looks for "Fonts/Story" below this root, so the root has to be set first.
  Resources::SetRoot(dir.path());
  FontPtr story = Font::Load("Fonts/Story");
  ASSERT_TRUE(story);
  EXPECT_EQ(Font::Load("Fonts/Story"), story);
  FontPtr serif = Font::Load("DejaVu Serif");
  ASSERT_TRUE(serif);
  const TextStyle normal{30}, italic{30, true};
  EXPECT_EQ(story->MeasureWidth("Once upon a time", normal), serif->MeasureWidth("Once upon a time", normal));
  // The italic is the sibling file, not a slanted regular.
  EXPECT_EQ(story->RenderLine("Once upon a time", italic)->pixels().rgba,
            serif->RenderLine("Once upon a time", italic)->pixels().rgba);
  // Glyphs the content font lacks still come from the fallbacks.
  std::shared_ptr<Texture> cjk = story->RenderLine("日本語", normal);
  ASSERT_TRUE(cjk);
  EXPECT_GT(Coverage(*cjk), 100);

  LogCapture log;
  FieldInput in;
  in.text = "Fonts/Missing";
  FontPtr font;
  std::string error;
  // A missing font is no parse fault: the field is accepted with a null font and the error goes to
  // the log. Code that uses such a field has to allow for null.
  EXPECT_TRUE(FieldCodec<FontPtr>::Parse(in, font, error));
  EXPECT_FALSE(font);
  EXPECT_TRUE(log.HasFragment(LogLevel::Error, "no font \"Fonts/Missing\""));
}

TEST(Font, UnknownFontsAreLoggedAndNull) {
  EXPECT_FALSE(Font::Load("No Such Family"));
  EXPECT_FALSE(Font::Load("/etc/passwd"));
  FieldInput in;
  in.text = "../Fonts/Outside";
  FontPtr font;
  std::string error;
  // A path that climbs out of the content is a fault of the field itself, so Parse returns false
  // here, unlike for a font that is merely missing.
  EXPECT_FALSE(FieldCodec<FontPtr>::Parse(in, font, error));
  in.text = "";
  EXPECT_TRUE(FieldCodec<FontPtr>::Parse(in, font, error));
  EXPECT_FALSE(font);
}

TEST(Font, AFallbackFaceThatReachesLowerIsNotCutOff) {
  // The dots under yeh and beh hang below the Latin face's line box.
  FontPtr font = Font::Default();
  FontPtr arabicFace = Font::Load("Noto Sans Arabic");
  ASSERT_TRUE(font && arabicFace);
  const TextStyle style{48};
  const std::string text = ArabicShaper::Shape("في بيت");
  std::shared_ptr<Texture> mixed = font->RenderLine(text, style);
  std::shared_ptr<Texture> own = arabicFace->RenderLine(text, style);
  ASSERT_TRUE(mixed && own);
  // The line may grow past the Latin line height to make room for the Arabic face.
  EXPECT_GE(mixed->height(), static_cast<int>(font->LineHeight(style)));
  // Equal ink means that no row was lost: a cut through the dots would leave the mixed line with
  // fewer pixels than the Arabic face draws by itself.
  EXPECT_EQ(Coverage(*mixed), Coverage(*own));
}
