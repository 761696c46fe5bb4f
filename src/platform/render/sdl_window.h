#pragma once
// The window backend: an SDL2 window with an SDL renderer. The 1920x1080
// reference screen is scaled to fit the window, centred, with black bars
// (letterbox); presents with vsync when the driver offers it, else paces
// itself to 60 frames a second. Textures are uploaded when first drawn and
// again when their version changes, cropped to the part they paint; a
// picture that can decode its pixels again lets them go once uploaded. A
// texture whose owner is gone is freed before the next frame is drawn, one
// not drawn for 5 seconds of frames soon after; the heap they leave goes
// back to the system.
//
// The renderer is the GPU's, except on a system without a graphics device
// (on Linux: nothing in /dev/dri), where SDL's software renderer draws into
// the window's own surface: a GPU renderer there is the driver emulating a
// GPU, much slower to start. SDL_RENDER_DRIVER, when set, chooses instead.
//
// DrawToTexture renders on the GPU here: the target's picture then lives on
// the GPU and its CPU pixels are not updated.
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/render/backend.h"
#include "platform/render/window_fit.h"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Vertex;
union SDL_Event;

namespace platform {

class SdlWindowBackend : public RenderBackend {
 public:
  // Starts SDL video and opens a resizable window; null with an error text
  // when there is no display or no renderer.
  static std::unique_ptr<SdlWindowBackend> Open(const std::string& title, int width, int height, std::string& error);
  ~SdlWindowBackend() override;

  void DrawFrame(const DrawList& list, Color clear) override;
  void DrawToTexture(const DrawList& list, Color clear, Texture& target, Vec2 referenceSize) override;
  // Only while frames are kept (SetKeepFrames): the letterboxed area of the last frame.
  const PixelBuffer* LastFrame() const override { return keepFrames_ ? &frame_ : nullptr; }
  Vec2 OutputSize() const override;

  // Reads each frame back into memory (for screenshots); costs a copy per frame.
  void SetKeepFrames(bool keep) { keepFrames_ = keep; }
  // Off: without vsync, frames follow each other as fast as they present
  // instead of at 60 a second.
  void SetPaced(bool paced) { paced_ = paced; }
  // Window coordinates (SDL mouse events) and 0..1 over the window (SDL
  // touch events) to reference pixels.
  Vec2 WindowToReference(Vec2 windowPoint) const;
  Vec2 NormalizedToReference(Vec2 normalized) const;
  bool vsync() const { return vsync_; }
  // Desktop fullscreen (the letterbox keeps the picture 16:9); false with
  // the error logged when the window system refuses. Without a window
  // manager nobody carries out the request on X11: the window stays as it is.
  bool SetFullscreen(bool on);
  // True while the window is fullscreen and fills its display: false again
  // once a window manager has taken it out of fullscreen by itself, and
  // until it has carried out a request.
  bool fullscreen() const;
  // F11 or Alt+Enter toggles fullscreen from what the window shows: true
  // when the event was that key (it is then the window's, not the game's).
  bool HandleFullscreenKey(const SDL_Event& event);
  // What the last F11 or Alt+Enter asked for (false before any).
  bool wantsFullscreen() const { return wantsFullscreen_; }
  SDL_Window* window() const { return window_; }
  // The renderer's textures held, and their bytes at 4 a pixel.
  struct TextureMemory {
    int textures = 0;
    size_t bytes = 0;
  };
  TextureMemory Textures() const;

 private:
  SdlWindowBackend() = default;
  struct Cached;
  WindowFit ComputeLetterbox() const;
  // The texture's entry, uploaded if its pixels changed; null when it cannot be drawn.
  Cached* Prepare(const std::shared_ptr<Texture>& texture);
  void DrawQuads(const DrawList& list, float sx, float sy, float ox, float oy, int left, int top, int right, int bottom);
  // Frees the textures no longer drawn (render targets too when targets).
  void Sweep(bool targets);
  void Pace();

  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  bool vsync_ = false;
  bool keepFrames_ = false;
  bool paced_ = true;
  bool noTargets_ = false;
  bool wantsFullscreen_ = false;
  PixelBuffer frame_;
  std::unordered_map<uint64_t, std::unique_ptr<Cached>> textures_;
  std::vector<SDL_Vertex> vertices_;
  std::vector<int> indices_;
  uint64_t frameCount_ = 0;
  size_t freedBytes_ = 0;  // textures and decoded pixels freed since memory was last handed back
  uint64_t lastPresent_ = 0;
  int maxTextureWidth_ = 0, maxTextureHeight_ = 0;
};

}  // namespace platform
