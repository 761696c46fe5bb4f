#pragma once
// What a PNG file's bytes say before they are decoded: its size, and whether
// the file is whole. Lets a picture be checked when it is loaded and decoded
// only when it is drawn.
#include <string>
#include <string_view>

namespace platform {

// True when the bytes start with the PNG signature.
bool IsPng(std::string_view bytes);

// Checks that the file is whole: the signature, an IHDR chunk first with a
// size of at least one pixel, every chunk inside the file with its CRC
// matching, image data, and IEND last. Sets width and height; false with the
// reason in error. The compressed pixels themselves are checked only by
// decoding them.
bool CheckPng(std::string_view bytes, int& width, int& height, std::string& error);

}  // namespace platform
