/*
 * Checks the PNG reader against files built in memory. One test works on the outer structure, from
 * which CheckPng gets the size without decompressing the image data; the other encodes small
 * pictures with EncodePng, decodes them with DecodePng and compares every pixel. Decoded joins
 * both halves of that round trip and turns each pixel into one number, so an expected picture is a
 * plain list. Rows are packed by hand with Bytes, so a case shows exactly what goes in.
 */
#include <gtest/gtest.h>

#include <initializer_list>

#include "platform/render/backend.h"
#include "platform/render/png_file.h"
#include "png_bytes.h"

using namespace platform;
using namespace platform::testing;

namespace {

// Takes ints because a braced list of signed chars would refuse values above 127, such as 255, as
// narrowing.
std::string Bytes(std::initializer_list<int> values) {
  std::string out;
  for (int v : values) out += static_cast<char>(v);
  return out;
}

// A 3x2 picture of the given rows in the layout, decoded.
std::vector<uint32_t> Decoded(const PngLayout& layout, const std::vector<std::string>& rows) {
  const std::string png = EncodePng(3, 2, layout, rows);
  PixelBuffer out;
  std::string error;
  // EXPECT and not ASSERT: a failed ASSERT returns without a value, which a function with a result
  // cannot do.
  EXPECT_TRUE(DecodePng(png, out, error)) << error;
  std::vector<uint32_t> pixels;
  for (int y = 0; y < out.height; ++y)
    for (int x = 0; x < out.width; ++x) {
      const uint8_t* p = out.At(x, y);
      // Red lands in the top byte: 10, 20, 30, 255 becomes 0x0a141eff. The conversion to uint32_t
      // comes before the shift, as a byte of 128 or more promoted to int would be shifted into the
      // sign bit.
      pixels.push_back(uint32_t{p[0]} << 24 | uint32_t{p[1]} << 16 | uint32_t{p[2]} << 8 | p[3]);
    }
  return pixels;
}

PngLayout Layout(int colorType, int bitDepth) {
  PngLayout l;
  l.colorType = colorType;
  l.bitDepth = bitDepth;
  return l;
}

}  // namespace

TEST(Png, ACheckedFileIsWholeAndItsSizeIsKnownBeforeDecoding) {
  std::vector<std::string> rows;
  for (int y = 0; y < 3; ++y) {
    rows.emplace_back();
    // Five RGBA pixels make 20 bytes a row. The largest value is 2 * 60 + 19 * 7 = 253, so each
    // fits a byte.
    for (int i = 0; i < 20; ++i) rows.back() += static_cast<char>(y * 60 + i * 7);
  }
  const std::string png = EncodePng(5, 3, Layout(PNG_COLOR_TYPE_RGB_ALPHA, 8), rows);
  int w = 0, h = 0;
  std::string error;
  ASSERT_TRUE(CheckPng(png, w, h, error)) << error;
  EXPECT_EQ(w, 5);
  EXPECT_EQ(h, 3);
  EXPECT_TRUE(CheckPng(png + "trailing bytes", w, h, error)) << "what follows IEND is not read";

  // Cut short anywhere, or any byte changed: refused, never a size.
  for (size_t cut = 0; cut < png.size(); ++cut) EXPECT_FALSE(CheckPng(png.substr(0, cut), w, h, error)) << cut;
  for (size_t at = 0; at < png.size(); ++at) {
    std::string damaged = png;
    // Flipping one bit changes the byte whatever its value, and a CRC-32 catches a single flipped
    // bit in a chunk's type or data.
    damaged[at] = static_cast<char>(damaged[at] ^ 0x10);
    EXPECT_FALSE(CheckPng(damaged, w, h, error)) << at;
  }

  // After the size come bit depth 8, colour type 6 (RGBA) and zeros for compression, filter and
  // interlacing. Chunk adds a matching CRC, so a refusal below is about size or chunk order and
  // not about damage.
  auto header = [](uint32_t width, uint32_t height) {
    return Chunk("IHDR", U32(width) + U32(height) + Bytes({8, 6, 0, 0, 0}));
  };
  const std::string data = Chunk("IDAT", "x"), end = Chunk("IEND", "");
  struct Case {
    std::string bytes;
    const char* fault;
  };
  // Part of the message is matched too, so a file refused for some other reason than its own fault
  // still fails the test.
  for (const Case& c : std::vector<Case>{{"not a picture", "not a PNG file"},
                                         {kPngSignature + Chunk("tEXt", "a") + header(1, 1) + data + end, "IHDR"},
                                         {kPngSignature + header(0, 4) + data + end, "size 0x4 is not allowed"},
                                         {kPngSignature + header(40000, 1) + data + end, "size 40000x1 is not allowed"},
                                         {kPngSignature + header(1, 1) + end, "no image data"},
                                         {kPngSignature + header(1, 1) + data, "ends before its IEND"}}) {
    EXPECT_FALSE(CheckPng(c.bytes, w, h, error)) << c.fault;
    EXPECT_NE(error.find(c.fault), std::string::npos) << error;
  }

  // Whole outside, undecodable inside: only decoding tells.
  const std::string garbled = WithGarbledData(png);
  EXPECT_TRUE(CheckPng(garbled, w, h, error)) << error;
  PixelBuffer out;
  EXPECT_FALSE(DecodePng(garbled, out, error));
  EXPECT_FALSE(error.empty());
  EXPECT_EQ(out.width, 0);
  // The last 30 bytes are the 12 of the empty IEND chunk, the 4 of the IDAT chunk's CRC and the 14
  // before that.
  EXPECT_FALSE(DecodePng(png.substr(0, png.size() - 30), out, error)) << "cut inside its image data";
}

TEST(Png, EveryColourTypeAndDepthIsReadAsStraightRgbaAsTheFileSaysWithoutGamma) {
  struct Case {
    const char* name;
    PngLayout layout;
    std::vector<std::string> rows;
    std::vector<uint32_t> rgba;  // 0xRRGGBBAA, row by row
  };
  PngLayout palette = Layout(PNG_COLOR_TYPE_PALETTE, 8);
  palette.palette = {{255, 0, 0}, {0, 255, 0}, {0, 0, 255}};
  palette.paletteAlpha = {0, 128};  // the third colour is opaque
  PngLayout palette2 = Layout(PNG_COLOR_TYPE_PALETTE, 2);
  palette2.palette = {{0, 0, 0}, {10, 20, 30}, {40, 50, 60}, {70, 80, 90}};
  PngLayout rgb16Key = Layout(PNG_COLOR_TYPE_RGB, 16);
  // The key has to be compared before samples shrink to 8 bits: blue 0x0001 has a high byte of 0,
  // so afterwards it would equal the black key and turn transparent.
  rgb16Key.transparentColour = true;  // 16-bit black; near-black stays opaque
  PngLayout greyKey = Layout(PNG_COLOR_TYPE_GRAY, 8);
  greyKey.transparentColour = true;
  greyKey.transparent.gray = 85;
  PngLayout interlaced = Layout(PNG_COLOR_TYPE_RGB, 8);
  interlaced.interlaced = true;
  PngLayout gamma = Layout(PNG_COLOR_TYPE_RGB, 8);
  gamma.gamma = 1.0;  // linear: a reader applying it would brighten every pixel
  const std::vector<std::string> rgbRows = {Bytes({10, 20, 30, 40, 50, 60, 70, 80, 90}),
                                            Bytes({1, 2, 3, 4, 5, 6, 7, 8, 9})};
  const std::vector<uint32_t> rgbPixels = {0x0a141eff, 0x28323cff, 0x46505aff, 0x010203ff, 0x040506ff, 0x070809ff};
  // Pixels below 8 bits are packed from the high bit down and the leftover bits are padding: 0x6c
  // is 01 10 11 00, giving palette entries 1, 2, 3. For 16 bits the low byte is dropped, not
  // rounded in: 0x00ff gives 0x00. Colours under zero alpha are expected unchanged, as in
  // 0xff000000.
  for (const Case& c : std::vector<Case>{
           {"RGBA 8",
            Layout(PNG_COLOR_TYPE_RGB_ALPHA, 8),
            {Bytes({255, 0, 0, 255, 0, 255, 0, 128, 0, 0, 255, 0}), Bytes({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12})},
            {0xff0000ff, 0x00ff0080, 0x0000ff00, 0x01020304, 0x05060708, 0x090a0b0c}},
           {"RGB 8", Layout(PNG_COLOR_TYPE_RGB, 8), rgbRows, rgbPixels},
           {"RGB 8, interlaced", interlaced, rgbRows, rgbPixels},
           {"RGB 8 with a gamma chunk", gamma, rgbRows, rgbPixels},
           {"palette with alpha", palette, {Bytes({0, 1, 2}), Bytes({2, 1, 0})},
            {0xff000000, 0x00ff0080, 0x0000ffff, 0x0000ffff, 0x00ff0080, 0xff000000}},
           {"palette of 2 bits", palette2, {Bytes({0x6c}), Bytes({0x00})},  // 1 2 3 / 0 0 0
            {0x0a141eff, 0x28323cff, 0x46505aff, 0x000000ff, 0x000000ff, 0x000000ff}},
           {"grey of 1 bit", Layout(PNG_COLOR_TYPE_GRAY, 1), {Bytes({0xa0}), Bytes({0x40})},  // 1 0 1 / 0 1 0
            {0xffffffff, 0x000000ff, 0xffffffff, 0x000000ff, 0xffffffff, 0x000000ff}},
           {"grey with alpha", Layout(PNG_COLOR_TYPE_GRAY_ALPHA, 8),
            {Bytes({100, 255, 50, 0, 0, 128}), Bytes({1, 2, 3, 4, 5, 6})},
            {0x646464ff, 0x32323200, 0x00000080, 0x01010102, 0x03030304, 0x05050506}},
           {"RGBA 16: the high byte",
            Layout(PNG_COLOR_TYPE_RGB_ALPHA, 16),
            {Bytes({0x12, 0x34, 0x56, 0x78, 0x9a, 0xbc, 0xff, 0xff, 0x00, 0xff, 0x01, 0x00, 0x00, 0x00, 0xff, 0x00, 0xff,
                    0xff, 0xff, 0xff, 0xff, 0xff, 0x80, 0x00}),
             std::string(24, '\0')},
            {0x12569aff, 0x000100ff, 0xffffff80, 0, 0, 0}},
           {"RGB 16 with a transparent colour",
            rgb16Key,
            {Bytes({0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff}), std::string(18, '\0')},
            {0x00000000, 0x000000ff, 0xffffffff, 0x00000000, 0x00000000, 0x00000000}},
           {"grey with a transparent colour", greyKey, {Bytes({85, 170, 0}), Bytes({85, 85, 255})},
            {0x55555500, 0xaaaaaaff, 0x000000ff, 0x55555500, 0x55555500, 0xffffffff}},
       }) {
    EXPECT_EQ(Decoded(c.layout, c.rows), c.rgba) << c.name;
  }
}
