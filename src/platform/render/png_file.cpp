/*
 * Checks PNG bytes chunk by chunk, and separately decodes them with libpng into 8-bit RGBA. The
 * decoder gives libpng callbacks that read from memory and turn its errors into a longjmp; they
 * share one reading state, which carries the first error message back to the caller. Decoding does
 * not run the check first, so it applies the side limit itself.
 */
#include "platform/render/png_file.h"

#include <png.h>
#include <zlib.h>

#include <csetjmp>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <new>
#include <vector>

namespace platform {
namespace {

constexpr std::string_view kSignature("\x89PNG\r\n\x1a\n", 8);

uint32_t ReadU32(std::string_view bytes, size_t at) {
  auto b = [&](size_t k) { return static_cast<uint32_t>(static_cast<unsigned char>(bytes[at + k])); };
  return b(0) << 24 | b(1) << 16 | b(2) << 8 | b(3);
}

// The CRC-32 of the PNG format (zlib's), over the chunk type and data.
uint32_t Crc(std::string_view bytes) {
  return static_cast<uint32_t>(crc32(0L, reinterpret_cast<const Bytef*>(bytes.data()), static_cast<uInt>(bytes.size())));
}

// libpng's reading state: the bytes left and the first error it raised.
struct Reading {
  std::string_view bytes;
  char error[200] = "";
};

// libpng expects exactly the requested number of bytes. png_error does not return, so the copy
// runs only when enough are left.
void ReadBytes(png_structp png, png_bytep data, png_size_t length) {
  auto* r = static_cast<Reading*>(png_get_io_ptr(png));
  if (length > r->bytes.size()) png_error(png, "the file ends inside its image data");
  std::memcpy(data, r->bytes.data(), length);
  r->bytes.remove_prefix(length);
}

[[noreturn]] void RaiseError(png_structp png, png_const_charp message) {
  auto* r = static_cast<Reading*>(png_get_error_ptr(png));
  // Keeps the first message, cut to 199 characters if longer.
  if (!r->error[0]) std::snprintf(r->error, sizeof r->error, "%s", message);
  std::longjmp(png_jmpbuf(png), 1);
}

void IgnoreWarning(png_structp, png_const_charp) {}

// Decodes into rows that the caller made; libpng leaves by longjmp on an
// error, so nothing here needs destroying when it does.
bool DecodeInto(png_structp png, png_infop info, PixelBuffer& out, std::vector<png_bytep>& rows) {
  // Must come before the other libpng calls here: an error in one of them returns to this point
  // with a nonzero value.
  if (setjmp(png_jmpbuf(png))) return false;
  png_read_info(png, info);
  png_set_expand(png);  // palette to colour, grey below 8 bits to 8, tRNS to alpha
  png_set_strip_16(png);
  png_set_gray_to_rgb(png);
  png_set_add_alpha(png, 0xff, PNG_FILLER_AFTER);
  png_set_interlace_handling(png);
  // Brings info up to date with the conversions above, so the row size read next is that of the
  // converted rows, not of the file's.
  png_read_update_info(png, info);
  const png_uint_32 width = png_get_image_width(png, info), height = png_get_image_height(png, info);
  // Rows are written straight into the output, so they must be exactly RGBA: 100 pixels need 400
  // bytes. The side limit is tested first, which keeps the multiplication from overflowing.
  if (width == 0 || height == 0 || width > kMaxPngSide || height > kMaxPngSide || png_get_rowbytes(png, info) != width * 4)
    png_error(png, "unexpected picture layout");
  bool allocated = true;
  try {
    out.Resize(static_cast<int>(width), static_cast<int>(height));
    rows.resize(height);
  } catch (const std::bad_alloc&) {
    // Only noted here and raised after the handler: a longjmp out of the catch block would skip
    // the end of the exception's handling.
    allocated = false;
  }
  if (!allocated) png_error(png, "not enough memory for the picture");
  // Taken after Resize, once the output has its final size. An interlaced picture is read in
  // several passes over these same rows.
  for (png_uint_32 y = 0; y < height; ++y) rows[y] = out.At(0, static_cast<int>(y));
  png_read_image(png, rows.data());
  // Reads on to IEND, so a file cut short after its pixels still fails.
  png_read_end(png, nullptr);
  return true;
}

}  // namespace

bool DecodePng(std::string_view bytes, PixelBuffer& out, std::string& error) {
  Reading reading;
  reading.bytes = bytes;
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &reading, RaiseError, IgnoreWarning);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  // Also covers a failed png, since info is then null; the destroy call accepts that.
  if (!info) {
    png_destroy_read_struct(&png, nullptr, nullptr);
    error = "cannot start the PNG reader";
    return false;
  }
  png_set_read_fn(png, &reading, ReadBytes);
  std::vector<png_bytep> rows;
  const bool ok = DecodeInto(png, info, out, rows);
  png_destroy_read_struct(&png, &info, nullptr);
  if (!ok) {
    // An error can strike halfway through the rows, so the partly filled picture is dropped.
    out.Resize(0, 0);
    error = reading.error[0] ? reading.error : "cannot decode the picture";
  }
  return ok;
}

bool IsPng(std::string_view bytes) { return bytes.substr(0, kSignature.size()) == kSignature; }

bool CheckPng(std::string_view bytes, int& width, int& height, std::string& error) {
  if (!IsPng(bytes)) {
    error = "not a PNG file";
    return false;
  }
  size_t at = kSignature.size();
  bool first = true, sawData = false;
  while (true) {
    if (bytes.size() - at < 12) {
      error = "the file ends before its IEND chunk (cut short?)";
      return false;
    }
    const uint32_t length = ReadU32(bytes, at);
    const std::string_view type = bytes.substr(at + 4, 4);
    // The 12 bytes of length, type and CRC are already known to be there. Subtracting them from
    // what is left avoids a sum that could overflow where size_t has 32 bits.
    if (length > bytes.size() - at - 12) {
      error = "chunk " + std::string(type) + " runs past the end of the file (cut short?)";
      return false;
    }
    // The CRC covers type and data but not the length. For a 13-byte IHDR that is 17 bytes from at
    // + 4, with the stored value at at + 21.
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
      // Tested while still unsigned, so a value above the int range is refused before the casts
      // below.
      if (w == 0 || h == 0 || w > kMaxPngSide || h > kMaxPngSide) {
        error = "the picture's size " + std::to_string(w) + "x" + std::to_string(h) + " is not allowed (1 to " +
                std::to_string(kMaxPngSide) + " pixels a side)";
        return false;
      }
      width = static_cast<int>(w);
      height = static_cast<int>(h);
      first = false;
    }
    sawData = sawData || type == "IDAT";
    at += 12 + length;
    // Leaves after IEND's own CRC has matched; bytes behind it are not looked at.
    if (type == "IEND") break;
  }
  if (!sawData) {
    error = "the file has no image data (IDAT)";
    return false;
  }
  return true;
}

}  // namespace platform
