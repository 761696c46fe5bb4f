#include <gtest/gtest.h>

#include "platform/io/arabic_shaper.h"
#include "platform/render/font.h"

using namespace platform;

namespace {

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
  const uint8_t* px = line->pixels().At(0, 0);
  EXPECT_EQ(px[0], 255);
  EXPECT_EQ(line, font->RenderLine("Hello, world", style));  // cached
  EXPECT_FALSE(font->RenderLine("", style));

  // Italic comes from the oblique face, at the same line height.
  std::shared_ptr<Texture> italic = font->RenderLine("Hello, world", {40, true});
  ASSERT_TRUE(italic);
  EXPECT_EQ(italic->height(), line->height());
  EXPECT_NE(italic->pixels().rgba, line->pixels().rgba);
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

  for (const std::string& text : {arabic, cjk, "Ελληνικά Кириллица " + arabic}) {
    std::shared_ptr<Texture> line = font->RenderLine(text, style);
    ASSERT_TRUE(line) << text;
    EXPECT_GT(Coverage(*line), 200) << text;
  }
}

TEST(Font, UnknownFontsAreLoggedAndNull) {
  EXPECT_FALSE(Font::Load("No Such Family"));
  EXPECT_FALSE(Font::Load("/etc/passwd"));
  FieldInput in;
  in.text = "../Fonts/Outside";
  FontPtr font;
  std::string error;
  EXPECT_FALSE(FieldCodec<FontPtr>::Parse(in, font, error));
  in.text = "";
  EXPECT_TRUE(FieldCodec<FontPtr>::Parse(in, font, error));
  EXPECT_FALSE(font);
}
