#pragma once
// Writing a picture without its alpha: a 24-bit RGB PNG (what a share sheet
// expects of a photo). The alpha of the pixels is ignored, not blended.
#include <string>

#include "platform/render/texture.h"

namespace platform {

// False with an error text when there are no pixels or the file cannot be written.
bool WriteRgbPng(const PixelBuffer& pixels, const std::string& path, std::string& error);

}  // namespace platform
