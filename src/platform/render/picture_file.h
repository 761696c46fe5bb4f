#pragma once
// Reading picture files into straight-alpha RGBA pixels (SDL_image): PNG and
// the other raster formats SDL_image knows, and SVG rasterised at the size
// the file declares. The file path is used as given; content paths go
// through Resources first (see SpriteLibrary).
#include <filesystem>
#include <memory>
#include <string>

#include "platform/render/texture.h"

namespace platform {

// False with an error text when the file cannot be read or decoded.
bool ReadPicture(const std::filesystem::path& file, PixelBuffer& out, std::string& error);

// The picture of a file as a texture named name. A PNG file is read and
// checked now (see CheckPng) and its pixels decoded when first asked for; if
// that decoding fails, it is logged ("Cannot read picture "<name>": ...")
// and the texture shows the placeholder pattern at the picture's size. Other
// files are decoded now. Null with the reason in error.
std::shared_ptr<Texture> LoadPicture(const std::filesystem::path& file, const std::string& name, std::string& error);

}  // namespace platform
