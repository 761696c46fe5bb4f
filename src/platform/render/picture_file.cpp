#include "platform/render/picture_file.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstring>

#include "platform/render/backend.h"

namespace platform {
namespace {

bool FromSurface(SDL_Surface* surface, PixelBuffer& out, std::string& error) {
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
  if (!rgba) {
    error = SDL_GetError();
    return false;
  }
  out.Resize(rgba->w, rgba->h);
  SDL_LockSurface(rgba);
  for (int y = 0; y < rgba->h; ++y)
    std::memcpy(out.At(0, y), static_cast<const uint8_t*>(rgba->pixels) + static_cast<size_t>(y) * rgba->pitch,
                static_cast<size_t>(rgba->w) * 4);
  SDL_UnlockSurface(rgba);
  SDL_FreeSurface(rgba);
  return true;
}

}  // namespace

bool ReadPicture(const std::filesystem::path& file, PixelBuffer& out, std::string& error) {
  SDL_RWops* rw = SDL_RWFromFile(file.string().c_str(), "rb");
  if (!rw) {
    error = "cannot open " + file.string() + ": " + SDL_GetError();
    return false;
  }
  std::string ext = file.extension().string();
  for (char& c : ext) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  // SVG is rasterised at the width and height the file declares.
  SDL_Surface* surface = ext == ".svg" ? IMG_LoadSVG_RW(rw) : IMG_Load_RW(rw, 0);
  SDL_RWclose(rw);
  if (!surface) {
    error = "cannot decode " + file.string() + ": " + IMG_GetError();
    return false;
  }
  const bool ok = FromSurface(surface, out, error);
  SDL_FreeSurface(surface);
  if (!ok) error = "cannot convert " + file.string() + ": " + error;
  return ok;
}

bool WritePng(const PixelBuffer& pixels, const std::string& path, std::string& error) {
  if (pixels.width <= 0 || pixels.height <= 0 ||
      pixels.rgba.size() != static_cast<size_t>(pixels.width) * pixels.height * 4) {
    error = "no picture to write to " + path;
    return false;
  }
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(pixels.rgba.data()), pixels.width,
                                                            pixels.height, 32, pixels.width * 4,
                                                            SDL_PIXELFORMAT_RGBA32);
  if (!surface) {
    error = std::string("cannot write ") + path + ": " + SDL_GetError();
    return false;
  }
  const int rc = IMG_SavePNG(surface, path.c_str());
  SDL_FreeSurface(surface);
  if (rc != 0) {
    error = "cannot write " + path + ": " + IMG_GetError();
    return false;
  }
  return true;
}

}  // namespace platform
