#pragma once
// How the 1920x1080 reference screen sits in a window of any size, and
// whether a window fills its display (what fullscreen looks like).

namespace platform {

struct WindowFit {
  float scale = 1, x = 0, y = 0;  // reference -> output pixels
  // The pixels the picture covers; the rest of the output is bars.
  int left = 0, top = 0, right = 0, bottom = 0;
};

// The largest 16:9 picture that fits an output of width x height pixels,
// centred, with bars on the two other sides. A size of zero or less gives a
// tiny positive scale, never a division by zero.
WindowFit FitReference(int width, int height);

// True when a window of that size covers a display of that size.
bool CoversDisplay(int windowWidth, int windowHeight, int displayWidth, int displayHeight);

}  // namespace platform
