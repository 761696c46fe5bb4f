#pragma once
// Reading picture files into straight-alpha RGBA pixels (SDL_image): PNG and
// the other raster formats SDL_image knows, and SVG rasterised at the size
// the file declares. The file path is used as given; content paths go
// through Resources first (see SpriteLibrary).
#include <filesystem>
#include <string>

#include "platform/render/texture.h"

namespace platform {

// False with an error text when the file cannot be read or decoded.
bool ReadPicture(const std::filesystem::path& file, PixelBuffer& out, std::string& error);

}  // namespace platform
