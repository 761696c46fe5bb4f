/*
 * Walks a PNG's chunks from the signature to IEND without decompressing anything, and takes the
 * picture's size from IHDR. Each chunk's length is compared with the bytes left before its data is
 * read, so the walk stays inside the buffer. The first failure ends it with a message in error.
 */
#include "platform/render/png_check.h"

#include <array>
#include <cstdint>

namespace platform {
namespace {

constexpr std::string_view kSignature("\x89PNG\r\n\x1a\n", 8);
// The largest size the PNG format allows for a side (2^31 - 1).
constexpr uint32_t kMaxSide = 0x7fffffffu;

// Big-endian; the caller makes sure that four bytes exist at the offset. The cast through unsigned
// char keeps bytes of 0x80 and up from sign-extending into the higher bits.
uint32_t ReadU32(std::string_view bytes, size_t at) {
  auto b = [&](size_t k) { return static_cast<uint32_t>(static_cast<unsigned char>(bytes[at + k])); };
  return b(0) << 24 | b(1) << 16 | b(2) << 8 | b(3);
}

// The CRC-32 of the PNG format (that of zlib), over the chunk type and data.
uint32_t Crc(std::string_view bytes) {
  static const std::array<uint32_t, 256> table = [] {
    std::array<uint32_t, 256> t{};
    for (uint32_t n = 0; n < 256; ++n) {
      uint32_t c = n;
      for (int k = 0; k < 8; ++k) c = c & 1 ? 0xedb88320u ^ (c >> 1) : c >> 1;
      t[n] = c;
    }
    return t;
  }();
  uint32_t c = 0xffffffffu;
  for (char ch : bytes) c = table[(c ^ static_cast<unsigned char>(ch)) & 0xff] ^ (c >> 8);
  return c ^ 0xffffffffu;
}

}  // namespace

bool IsPng(std::string_view bytes) { return bytes.substr(0, kSignature.size()) == kSignature; }

bool CheckPng(std::string_view bytes, int& width, int& height, std::string& error) {
  if (!IsPng(bytes)) {
    error = "not a PNG file";
    return false;
  }
  size_t at = kSignature.size();
  bool first = true, sawData = false;
  while (true) {
    // Length, type and CRC take 12 bytes even in an empty chunk. The offset never passes the end,
    // so the subtraction cannot wrap.
    if (bytes.size() - at < 12) {
      error = "the file ends before its IEND chunk (cut short?)";
      return false;
    }
    const uint32_t length = ReadU32(bytes, at);
    const std::string_view type = bytes.substr(at + 4, 4);
    // With 100 bytes left, a length of 88 still fits and 89 does not.
    if (length > bytes.size() - at - 12) {
      error = "chunk " + std::string(type) + " runs past the end of the file (cut short?)";
      return false;
    }
    if (Crc(bytes.substr(at + 4, 4 + length)) != ReadU32(bytes, at + 8 + length)) {
      error = "chunk " + std::string(type) + " is damaged (its CRC does not match)";
      return false;
    }
    if (first) {
      if (type != "IHDR" || length != 13) {
        error = "the file does not start with an IHDR chunk";
        return false;
      }
      const uint32_t w = ReadU32(bytes, at + 8), h = ReadU32(bytes, at + 12);
      if (w == 0 || h == 0 || w > kMaxSide || h > kMaxSide) {
        error = "the picture's size " + std::to_string(w) + "x" + std::to_string(h) + " is not allowed";
        return false;
      }
      // Written before the later chunks are checked, so both stay set even when the result is
      // false.
      width = static_cast<int>(w);
      height = static_cast<int>(h);
      first = false;
    }
    sawData = sawData || type == "IDAT";
    at += 12 + length;
    if (type == "IEND") break;
  }
  if (!sawData) {
    error = "the file has no image data (IDAT)";
    return false;
  }
  return true;
}

}  // namespace platform
