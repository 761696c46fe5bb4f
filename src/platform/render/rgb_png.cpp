/*
 * Packs RGBA pixels into a three-byte buffer that an SDL surface borrows while SDL_image encodes
 * it to the path.
 */
#include "platform/render/rgb_png.h"

#include <SDL.h>
#include <SDL_image.h>

#include <vector>

namespace platform {

bool WriteRgbPng(const PixelBuffer& pixels, const std::string& path, std::string& error) {
  // The exact size check keeps the copy loop in bounds: 2x2 needs 16 bytes.
  if (pixels.width <= 0 || pixels.height <= 0 ||
      pixels.rgba.size() != static_cast<size_t>(pixels.width) * pixels.height * 4) {
    error = "no picture to write to " + path;
    return false;
  }
  std::vector<uint8_t> rgb(static_cast<size_t>(pixels.width) * pixels.height * 3);
  // Pixel 1 copies bytes 4..6 to 3..5, skipping byte 7.
  for (size_t i = 0, n = static_cast<size_t>(pixels.width) * pixels.height; i < n; ++i)
    for (int c = 0; c < 3; ++c) rgb[i * 3 + c] = pixels.rgba[i * 4 + c];
  // The surface doesn't own rgb, which must outlive it.
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(rgb.data(), pixels.width, pixels.height, 24,
                                                            pixels.width * 3, SDL_PIXELFORMAT_RGB24);
  if (!surface) {
    error = std::string("cannot write ") + path + ": " + SDL_GetError();
    return false;
  }
  const int rc = IMG_SavePNG(surface, path.c_str());
  // Freed before testing rc, so both outcomes release it.
  SDL_FreeSurface(surface);
  if (rc != 0) {
    error = "cannot write " + path + ": " + IMG_GetError();
    return false;
  }
  return true;
}

}  // namespace platform
