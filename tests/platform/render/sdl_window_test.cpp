#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include "platform/render/sdl_window.h"

using namespace platform;

namespace {

// A 64x64 canvas that paints only a soft-edged patch off its centre.
PixelBuffer Patch() {
  PixelBuffer p;
  p.Resize(64, 64);
  for (int y = 30; y < 38; ++y)
    for (int x = 20; x < 32; ++x) {
      uint8_t* d = p.At(x, y);
      d[0] = static_cast<uint8_t>(x * 7), d[1] = static_cast<uint8_t>(y * 5), d[2] = 200;
      d[3] = static_cast<uint8_t>(x == 20 || y == 37 ? 90 : 255);
    }
  // Transparent pixels keep a colour of their own, as exported pictures do.
  p.At(19, 33)[0] = 255;
  return p;
}

}  // namespace

TEST(SdlWindow, APictureUploadedCroppedToWhatItPaintsDrawsAsTheWholePictureDoes) {
  setenv("SDL_VIDEODRIVER", "dummy", 1);  // a window without a display
  std::string error;
  std::unique_ptr<SdlWindowBackend> window = SdlWindowBackend::Open("test", 1920, 1080, error);
  ASSERT_TRUE(window) << error;
  window->SetKeepFrames(true);
  window->SetPaced(false);
  const PixelBuffer patch = Patch();
  // The same picture with two nearly transparent corners: nothing to crop.
  PixelBuffer whole = patch;
  whole.At(0, 0)[3] = whole.At(63, 63)[3] = 1;

  // The whole picture, as an image draws it (the quad is cut to the upload),
  // and its painted part with a pixel around, as a world sprite draws it.
  for (Rect uv : {Rect{0, 0, 1, 1}, Rect{19 / 64.0f, 29 / 64.0f, 14 / 64.0f, 10 / 64.0f}}) {
    auto frame = [&](const PixelBuffer& pixels, size_t& textureBytes) {
      auto texture = std::make_shared<Texture>(pixels);
      DrawList list;
      list.AddRect({100.3f, 100.6f, 64 * 0.8f * uv.width, 64 * 0.8f * uv.height}, Color{1, 1, 1, 1}, texture, uv);
      window->DrawFrame(list, Color{0.2f, 0.3f, 0.4f, 1});
      textureBytes = window->Textures().bytes;
      return *window->LastFrame();
    };
    size_t croppedBytes = 0, wholeBytes = 0;
    const PixelBuffer cropped = frame(patch, croppedBytes);
    const PixelBuffer uncropped = frame(whole, wholeBytes);
    EXPECT_EQ(croppedBytes, 14u * 10 * 4) << "the patch and a pixel around it";
    EXPECT_EQ(wholeBytes, 64u * 64 * 4);
    ASSERT_EQ(cropped.rgba.size(), uncropped.rgba.size());
    // SDL's software renderer puts a cut quad's corners on whole pixels, so
    // the patch's outline may pick its neighbouring texel; nothing else may
    // change.
    const int kClear[3] = {51, 77, 102};  // the frame's clear colour in bytes
    int painted = 0, differing = 0;
    for (size_t i = 0; i < cropped.rgba.size(); i += 4) {
      bool differs = false, clear = true;
      for (int c = 0; c < 3; ++c) {
        differs = differs || std::abs(cropped.rgba[i + c] - uncropped.rgba[i + c]) > 2;
        clear = clear && std::abs(uncropped.rgba[i + c] - kClear[c]) <= 1;
      }
      differing += differs;
      painted += !clear;
    }
    EXPECT_GT(painted, 50) << "uv " << uv.x << "," << uv.y;
    EXPECT_LE(differing, 2 * (14 + 10)) << "uv " << uv.x << "," << uv.y;
  }
  window->DrawFrame(DrawList{}, Color{0, 0, 0, 1});
  EXPECT_EQ(window->Textures().textures, 0) << "a texture nobody holds goes with the next frame";
}
