#pragma once
// PNG files made byte by byte for the tests: chunks with their CRC, and
// small pictures of any colour type and depth written by libpng.
#include <png.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace platform::testing {

inline uint32_t Crc32(std::string_view bytes) {
  uint32_t c = 0xffffffffu;
  for (char ch : bytes) {
    c ^= static_cast<unsigned char>(ch);
    for (int k = 0; k < 8; ++k) c = c & 1 ? 0xedb88320u ^ (c >> 1) : c >> 1;
  }
  return ~c;
}

inline std::string U32(uint32_t v) {
  return {static_cast<char>(v >> 24), static_cast<char>(v >> 16), static_cast<char>(v >> 8), static_cast<char>(v)};
}

inline uint32_t ReadU32(std::string_view b, size_t at) {
  return static_cast<uint32_t>(static_cast<unsigned char>(b[at])) << 24 |
         static_cast<uint32_t>(static_cast<unsigned char>(b[at + 1])) << 16 |
         static_cast<uint32_t>(static_cast<unsigned char>(b[at + 2])) << 8 | static_cast<unsigned char>(b[at + 3]);
}

// A chunk with its length and a CRC that matches.
inline std::string Chunk(const std::string& type, const std::string& data) {
  return U32(static_cast<uint32_t>(data.size())) + type + data + U32(Crc32(type + data));
}

inline const std::string kPngSignature("\x89PNG\r\n\x1a\n", 8);

// The file with its image data replaced by bytes that are not compressed
// data, every CRC still right: whole on the outside, undecodable inside.
inline std::string WithGarbledData(const std::string& png) {
  const size_t idat = png.find("IDAT") - 4;
  const uint32_t length = ReadU32(png, idat);
  return png.substr(0, idat) + Chunk("IDAT", std::string(length, '\x55')) + png.substr(idat + 12 + length);
}

// How a test picture is stored.
struct PngLayout {
  int colorType = PNG_COLOR_TYPE_RGB_ALPHA;
  int bitDepth = 8;
  bool interlaced = false;
  std::vector<png_color> palette;  // for PNG_COLOR_TYPE_PALETTE
  std::vector<png_byte> paletteAlpha;  // tRNS of a palette
  bool transparentColour = false;  // tRNS of a grey or colour picture
  png_color_16 transparent{};
  double gamma = 0;  // a gAMA chunk when above 0
};

// A width x height picture of rows packed as the layout says (big-endian
// samples for 16 bits, several pixels a byte below 8).
inline std::string EncodePng(int width, int height, const PngLayout& layout, const std::vector<std::string>& rows) {
  std::string out;
  std::vector<png_bytep> pointers;
  for (const std::string& row : rows) pointers.push_back(reinterpret_cast<png_bytep>(const_cast<char*>(row.data())));
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    return "";
  }
  png_set_write_fn(
      png, &out, [](png_structp p, png_bytep data, png_size_t n) {
        static_cast<std::string*>(png_get_io_ptr(p))->append(reinterpret_cast<const char*>(data), n);
      },
      nullptr);
  png_set_IHDR(png, info, width, height, layout.bitDepth, layout.colorType,
               layout.interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
               PNG_FILTER_TYPE_DEFAULT);
  if (!layout.palette.empty())
    png_set_PLTE(png, info, layout.palette.data(), static_cast<int>(layout.palette.size()));
  if (!layout.paletteAlpha.empty())
    png_set_tRNS(png, info, layout.paletteAlpha.data(), static_cast<int>(layout.paletteAlpha.size()), nullptr);
  if (layout.transparentColour) png_set_tRNS(png, info, nullptr, 0, &layout.transparent);
  if (layout.gamma > 0) png_set_gAMA(png, info, layout.gamma);
  png_set_rows(png, info, pointers.data());
  png_write_png(png, info, PNG_TRANSFORM_IDENTITY, nullptr);
  png_destroy_write_struct(&png, &info);
  return out;
}

}  // namespace platform::testing
