#pragma once
// What a screen's pictures cost, for `autoplay --picture-memory`: on every
// frame it notes the resident memory and the pictures held, and when a
// screen is left (and at the end) prints one line for it with the frame
// that held the most: the pictures the library keeps, the text lines the
// fonts keep drawn, the window's textures and the process's resident set.
#include <cstddef>
#include <ostream>
#include <string>

namespace platform {
class Runtime;
class SdlWindowBackend;
}  // namespace platform

class PictureMemoryReport {
 public:
  // Adds itself to the runtime's render phase (after the frame is drawn);
  // window may be null (headless).
  PictureMemoryReport(platform::Runtime& runtime, const platform::SdlWindowBackend* window, std::ostream& out);
  ~PictureMemoryReport();  // prints the last screen's line
  PictureMemoryReport(const PictureMemoryReport&) = delete;
  PictureMemoryReport& operator=(const PictureMemoryReport&) = delete;

 private:
  struct Sample {
    size_t residentBytes = 0;
    int pictures = 0;
    size_t pictureBytes = 0;  // decoded pixels, files' bytes and masks
    int lines = 0;
    size_t lineBytes = 0;
    int textures = 0;
    size_t textureBytes = 0;
  };
  void Note();
  void Print();

  platform::Runtime& runtime_;
  const platform::SdlWindowBackend* window_;
  std::ostream& out_;
  int system_ = 0;
  std::string screen_;
  long frames_ = 0;
  Sample most_;  // the frame of the screen with the most resident memory
};
