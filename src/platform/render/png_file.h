#pragma once
// PNG files on libpng. What a file's bytes say before they are decoded (its
// size, and whether the file is whole) lets a picture be checked when it is
// loaded and decoded only when it is drawn.
#include <string>
#include <string_view>

#include "platform/render/texture.h"

namespace platform {

// True when the bytes start with the PNG signature.
bool IsPng(std::string_view bytes);

// Checks that the file is whole: the signature, an IHDR chunk first with a
// size of 1 to kMaxPngSide pixels a side, every chunk inside the file with
// its CRC matching, image data, and IEND last. Sets width and height; false
// with the reason in error. The compressed pixels themselves are checked only
// by decoding them.
constexpr int kMaxPngSide = 32768;
bool CheckPng(std::string_view bytes, int& width, int& height, std::string& error);

// Decodes a PNG file's bytes into straight-alpha RGBA pixels: palette, grey,
// low and 16-bit depths expanded to 8 bits a channel, a transparent colour
// (tRNS) made transparent, no gamma applied (the pixels as stored). False
// with the reason in error.
bool DecodePng(std::string_view bytes, PixelBuffer& out, std::string& error);

}  // namespace platform
