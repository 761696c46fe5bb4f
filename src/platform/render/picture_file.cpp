/*
 * Turns picture files into RGBA pixel buffers or textures, and writes pixel buffers out as PNG.
 * Reading first pulls the whole file into memory, then picks a decoder: the project's own for PNG
 * content, SDL_image for SVG and the rest. A PNG texture keeps the compressed bytes and decodes on
 * request, while other formats are decoded at once and keep only pixels. Failures come back as
 * text through the error parameter, except a late PNG decode, which has no caller to tell and so
 * logs and draws a placeholder.
 */
#include "platform/render/picture_file.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstring>
#include <fstream>
#include <iterator>

#include "platform/core/log.h"
#include "platform/render/backend.h"
#include "platform/render/placeholder_picture.h"
#include "platform/render/png_file.h"

namespace platform {
namespace {

// Converts to byte order R, G, B, A whatever the machine's endianness. The caller still owns the
// surface passed in; only the converted copy is freed here.
bool FromSurface(SDL_Surface* surface, PixelBuffer& out, std::string& error) {
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
  if (!rgba) {
    error = SDL_GetError();
    return false;
  }
  out.Resize(rgba->w, rgba->h);
  SDL_LockSurface(rgba);
  // Copied row by row because SDL may pad rows, so pitch can exceed width * 4.
  for (int y = 0; y < rgba->h; ++y)
    std::memcpy(out.At(0, y), static_cast<const uint8_t*>(rgba->pixels) + static_cast<size_t>(y) * rgba->pitch,
                static_cast<size_t>(rgba->w) * 4);
  SDL_UnlockSurface(rgba);
  SDL_FreeSurface(rgba);
  return true;
}

std::string Lowercase(std::string text) {
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

bool ReadBytes(const std::filesystem::path& file, std::string& bytes, std::string& error) {
  std::ifstream in(file, std::ios::binary);
  if (!in.is_open()) {
    error = "cannot open " + file.string();
    return false;
  }
  bytes.clear();
  // The last read usually comes up short and fails, yet its bytes count. A 70000-byte file gives
  // 65536, then a failed read with 4464 still appended, then 0, which ends the loop.
  char piece[1 << 16];
  while (in.read(piece, sizeof piece) || in.gcount() > 0) bytes.append(piece, static_cast<size_t>(in.gcount()));
  // Reaching the end also sets the fail bit, so only bad() tells a real read error from a normal
  // finish.
  if (in.bad()) {
    error = "cannot read " + file.string();
    return false;
  }
  return true;
}

// Decodes a picture held in memory (SVG rasterised at its declared size).
bool DecodePicture(std::string_view bytes, bool svg, PixelBuffer& out, std::string& error) {
  if (!svg && IsPng(bytes)) return DecodePng(bytes, out, error);
  // SDL reads straight from these bytes without copying, so they must stay in place until the
  // close below.
  SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
  if (!rw) {
    error = SDL_GetError();
    return false;
  }
  SDL_Surface* surface = svg ? IMG_LoadSVG_RW(rw) : IMG_Load_RW(rw, 0);
  // Neither loader closes the stream (the 0 asks IMG_Load_RW not to), so it is closed once here
  // for both.
  SDL_RWclose(rw);
  if (!surface) {
    error = IMG_GetError();
    return false;
  }
  const bool ok = FromSurface(surface, out, error);
  SDL_FreeSurface(surface);
  return ok;
}

}  // namespace

std::shared_ptr<Texture> LoadPicture(const std::filesystem::path& file, const std::string& name, std::string& error) {
  auto bytes = std::make_shared<std::string>();
  if (!ReadBytes(file, *bytes, error)) return nullptr;
  const bool svg = Lowercase(file.extension().string()) == ".svg";
  // Content decides what is a PNG, not the extension, but a .svg name wins over content.
  if (svg || !IsPng(*bytes)) {
    PixelBuffer pixels;
    if (!DecodePicture(*bytes, svg, pixels, error)) {
      error = "cannot decode " + file.string() + ": " + error;
      return nullptr;
    }
    return std::make_shared<Texture>(std::move(pixels), name);
  }
  int width = 0, height = 0;
  if (!CheckPng(*bytes, width, height, error)) {
    error = "cannot decode " + file.string() + ": " + error;
    return nullptr;
  }
  // The file's bytes are kept with the picture, so its decoded pixels can be
  // let go of once drawn elsewhere (a window's texture) and decoded again.
  const size_t held = bytes->size();
  // The closure shares ownership of the file bytes, so they last as long as it does. Its failed
  // flag persists between calls: after one failure, later calls skip decoding and go straight to
  // the placeholder, drawn at the size CheckPng reported.
  auto decode = [bytes = std::move(bytes), file, name, width, height, failed = false](PixelBuffer& out) mutable {
    std::string failure;
    if (failed || !DecodePicture(*bytes, false, out, failure) || out.width <= 0) {
      // Said once, however often the picture is decoded.
      if (!failed)
        Log::Error("Cannot read picture \"" + name + "\": cannot decode " + file.string() + ": " + failure +
                   " (a placeholder is shown)");
      failed = true;
      FillWithPlaceholder(out, width, height);
    }
  };
  return std::make_shared<Texture>(width, height, std::move(decode), held, name);
}

bool ReadPicture(const std::filesystem::path& file, PixelBuffer& out, std::string& error) {
  std::string bytes;
  if (!ReadBytes(file, bytes, error)) return false;
  if (!DecodePicture(bytes, Lowercase(file.extension().string()) == ".svg", out, error)) {
    error = "cannot decode " + file.string() + ": " + error;
    return false;
  }
  return true;
}

namespace {

// Saves pixel rows of the given layout as a PNG; false with an error text.
bool SavePixelsAsPng(const PixelBuffer& pixels, void* data, int depth, int pitch, uint32_t format,
                     const std::string& path, std::string& error) {
  // The surface borrows data rather than copying it, so the caller's buffer must outlive the save.
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(data, pixels.width, pixels.height, depth, pitch, format);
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

// Guards the raw pointer use that follows: a 2x3 picture must hold exactly 24 bytes.
bool HasPixels(const PixelBuffer& pixels, const std::string& path, std::string& error) {
  if (pixels.width > 0 && pixels.height > 0 &&
      pixels.rgba.size() == static_cast<size_t>(pixels.width) * pixels.height * 4)
    return true;
  error = "no picture to write to " + path;
  return false;
}

}  // namespace

bool WritePng(const PixelBuffer& pixels, const std::string& path, std::string& error) {
  if (!HasPixels(pixels, path, error)) return false;
  return SavePixelsAsPng(pixels, const_cast<uint8_t*>(pixels.rgba.data()), 32, pixels.width * 4,
                         SDL_PIXELFORMAT_RGBA32, path, error);
}

bool WriteRgbPng(const PixelBuffer& pixels, const std::string& path, std::string& error) {
  if (!HasPixels(pixels, path, error)) return false;
  // Alpha is dropped, not blended, so a fully transparent pixel shows its stored colour. Pixel 2
  // goes from bytes 8-10 to bytes 6-8.
  std::vector<uint8_t> rgb(static_cast<size_t>(pixels.width) * pixels.height * 3);
  for (size_t i = 0, n = static_cast<size_t>(pixels.width) * pixels.height; i < n; ++i)
    for (int c = 0; c < 3; ++c) rgb[i * 3 + c] = pixels.rgba[i * 4 + c];
  return SavePixelsAsPng(pixels, rgb.data(), 24, pixels.width * 3, SDL_PIXELFORMAT_RGB24, path, error);
}

}  // namespace platform
