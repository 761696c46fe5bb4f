#include "platform/render/sdl_window.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <vector>

#include "platform/core/log.h"
#include "platform/core/resource_cache.h"
#include "platform/render/window_fit.h"

namespace platform {

struct SdlWindowBackend::Cached {
  std::weak_ptr<Texture> owner;
  SDL_Texture* texture = nullptr;
  int width = 0, height = 0;
  uint64_t version = 0;
  bool target = false;  // a render target; its picture is on the GPU
  bool premultiplied = false;  // a target holding premultiplied colour
  bool opaque = false;  // a picture whose every pixel is opaque
  bool copying = false;  // its blend mode is "none" (it is copied)
  bool failed = false;
  bool empty = false;  // every pixel is transparent: nothing to draw
  uint64_t lastDrawn = 0;  // the frame that last drew it
  // The part of the picture uploaded (texture pixels, y down): what it
  // paints and one transparent pixel around, so filtering at its edge is
  // the same as over the whole picture. uv over the picture are mapped to it.
  int cropX = 0, cropY = 0, cropWidth = 0, cropHeight = 0;
  bool cropped() const { return !target && (cropWidth != width || cropHeight != height); }
  size_t Bytes() const { return static_cast<size_t>(target ? width : cropWidth) * (target ? height : cropHeight) * 4; }
  SDL_FPoint Uv(Vec2 uv) const {
    if (!cropped()) return {uv.x, uv.y};
    // Kept inside: SDL's software renderer reads past the texture's memory
    // for uv beyond 0..1, and a cut quad's corners may round just outside.
    return {Clamp01((uv.x * width - cropX) / cropWidth), Clamp01((uv.y * height - cropY) / cropHeight)};
  }
  // Cuts a quad to the part whose uv fall inside the upload (outside it the
  // picture is transparent), so nothing samples past the upload's edge.
  // False when nothing is left to draw.
  bool Fit(Vec2 (&corners)[4], Vec2 (&uv)[4]) const;
  ~Cached() {
    if (texture) SDL_DestroyTexture(texture);
  }
};

namespace {

// The part of a parameter's range 0..1 over which a coordinate going from a
// to b stays in lo..hi; false when there is none.
bool RangeInside(float a, float b, float lo, float hi, float& from, float& to) {
  if (a == b) {
    from = 0, to = 1;
    return a >= lo && a <= hi;
  }
  float p = (lo - a) / (b - a), r = (hi - a) / (b - a);
  if (p > r) std::swap(p, r);
  from = std::max(p, 0.0f), to = std::min(r, 1.0f);
  return from < to;
}

// The point at (s along corner 0 to 1, t along corner 0 to 3) of a quad
// taken as a parallelogram, so the sides of a rectangle stay exactly
// upright (SDL copies such a quad instead of drawing two triangles).
Vec2 QuadPoint(const Vec2 (&p)[4], float s, float t) {
  return {p[0].x + s * (p[1].x - p[0].x) + t * (p[3].x - p[0].x), p[0].y + s * (p[1].y - p[0].y) + t * (p[3].y - p[0].y)};
}

// Saturated so far-off or NaN edges (NaN: far left) never overflow an int.
int FirstPixel(float edge) {
  constexpr float kFar = 1 << 30;
  const float first = std::ceil(edge - 0.5f);
  if (!(first > -kFar)) return -(1 << 30);
  if (first > kFar) return 1 << 30;
  return static_cast<int>(first);
}

bool Finite(Vec2 v) { return std::isfinite(v.x) && std::isfinite(v.y); }

Uint8 ToByte(float v) { return static_cast<Uint8>(Clamp01(v) * 255.0f + 0.5f); }

// True unless the system plainly has no graphics device. Without one, a GPU
// renderer is the driver emulating a GPU on the CPU: it takes a good tenth
// of a second to start and draws this game's quads no better than SDL's own
// software renderer does into the window.
bool HasGraphicsDevice() {
#ifdef __linux__
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator("/dev/dri", ec))
    if (entry.path().filename().string().starts_with("render") || entry.path().filename().string().starts_with("card"))
      return true;
  return false;
#else
  return true;
#endif
}

SDL_Renderer* CreateRenderer(SDL_Window* window) {
  // A renderer the user names (SDL_RENDER_DRIVER) is SDL's to pick.
  const char* named = std::getenv("SDL_RENDER_DRIVER");
  if ((named && *named) || HasGraphicsDevice()) {
    if (SDL_Renderer* r = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC))
      return r;
  }
  // Drawn straight into the window's own surface, not through a GPU
  // texture; presenting does not wait for the screen, so the loop paces itself.
  SDL_SetHintWithPriority(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0", SDL_HINT_DEFAULT);
  return SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
}
}  // namespace

std::unique_ptr<SdlWindowBackend> SdlWindowBackend::Open(const std::string& title, int width, int height,
                                                         std::string& error) {
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");  // fingers arrive as fingers only
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    error = std::string("cannot start SDL video: ") + SDL_GetError();
    return nullptr;
  }
  std::unique_ptr<SdlWindowBackend> b(new SdlWindowBackend());
  b->window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                                SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (!b->window_) {
    error = std::string("cannot open a window: ") + SDL_GetError();
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    return nullptr;
  }
  b->renderer_ = CreateRenderer(b->window_);
  if (!b->renderer_) {
    error = std::string("cannot make a renderer: ") + SDL_GetError();
    return nullptr;  // the destructor closes the window
  }
  SDL_RendererInfo info{};
  SDL_GetRendererInfo(b->renderer_, &info);
  // The software renderer may say vsync, but its present does not wait.
  b->vsync_ = (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0 && (info.flags & SDL_RENDERER_SOFTWARE) == 0;
  b->maxTextureWidth_ = info.max_texture_width;
  b->maxTextureHeight_ = info.max_texture_height;
  Log::Info(std::string("window: renderer ") + info.name + (b->vsync_ ? " with vsync" : " without vsync"));
  b->lastPresent_ = SDL_GetPerformanceCounter();
  return b;
}

bool SdlWindowBackend::SetFullscreen(bool on) {
  const bool asked = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) == SDL_WINDOW_FULLSCREEN_DESKTOP;
  // SDL ignores a request equal to its flag, and a window manager that left
  // fullscreen by itself (its own key, its menu) leaves the flag set.
  if (on && asked && !fullscreen()) SDL_SetWindowFullscreen(window_, 0);
  if (SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
    Log::Error(std::string("window: cannot change fullscreen: ") + SDL_GetError());
    return false;
  }
  return true;
}

bool SdlWindowBackend::fullscreen() const {
  if ((SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != SDL_WINDOW_FULLSCREEN_DESKTOP) return false;
  int w = 0, h = 0;
  SDL_GetWindowSize(window_, &w, &h);
  SDL_Rect display{};
  const int index = SDL_GetWindowDisplayIndex(window_);
  if (index < 0 || SDL_GetDisplayBounds(index, &display) != 0) return true;  // nothing to compare with
  return CoversDisplay(w, h, display.w, display.h);
}

bool SdlWindowBackend::HandleFullscreenKey(const SDL_Event& event) {
  if (event.type != SDL_KEYDOWN) return false;
  const SDL_Keycode key = event.key.keysym.sym;
  const bool enter = key == SDLK_RETURN || key == SDLK_KP_ENTER;
  if (key != SDLK_F11 && !(enter && (event.key.keysym.mod & KMOD_ALT))) return false;
  if (!event.key.repeat) {
    wantsFullscreen_ = !fullscreen();
    SetFullscreen(wantsFullscreen_);
  }
  return true;
}

SdlWindowBackend::~SdlWindowBackend() {
  textures_.clear();
  if (renderer_) SDL_DestroyRenderer(renderer_);
  if (window_) SDL_DestroyWindow(window_);
  SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

WindowFit SdlWindowBackend::ComputeLetterbox() const {
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(renderer_, &w, &h);
  return FitReference(w, h);
}

Vec2 SdlWindowBackend::OutputSize() const {
  const WindowFit l = ComputeLetterbox();
  return {static_cast<float>(l.right - l.left), static_cast<float>(l.bottom - l.top)};
}

Vec2 SdlWindowBackend::WindowToReference(Vec2 p) const {
  int ww = 1, wh = 1, ow = 1, oh = 1;
  SDL_GetWindowSize(window_, &ww, &wh);
  SDL_GetRendererOutputSize(renderer_, &ow, &oh);
  const WindowFit l = ComputeLetterbox();
  const float px = p.x * (ww > 0 ? static_cast<float>(ow) / ww : 1.0f);
  const float py = p.y * (wh > 0 ? static_cast<float>(oh) / wh : 1.0f);
  return {(px - l.x) / l.scale, (py - l.y) / l.scale};
}

Vec2 SdlWindowBackend::NormalizedToReference(Vec2 n) const {
  int ww = 1, wh = 1;
  SDL_GetWindowSize(window_, &ww, &wh);
  return WindowToReference({n.x * ww, n.y * wh});
}

namespace {
// Whether the quad's corners, placed on the output as drawn, reach into clip
// at all: false only when their bounding box lies wholly outside it.
bool Touches(const Vec2 (&corners)[4], float sx, float sy, float ox, float oy, const SDL_Rect& clip) {
  float x0 = INFINITY, y0 = INFINITY, x1 = -INFINITY, y1 = -INFINITY;
  for (const Vec2& c : corners) {
    const float x = std::round(ox + c.x * sx), y = std::round(oy + c.y * sy);
    x0 = std::min(x0, x), x1 = std::max(x1, x);
    y0 = std::min(y0, y), y1 = std::max(y1, y);
  }
  return x1 > clip.x && x0 < clip.x + clip.w && y1 > clip.y && y0 < clip.y + clip.h;
}
}  // namespace

bool SdlWindowBackend::Cached::Fit(Vec2 (&corners)[4], Vec2 (&uv)[4]) const {
  if (!cropped()) return true;
  const float u0 = static_cast<float>(cropX) / width, u1 = static_cast<float>(cropX + cropWidth) / width;
  const float v0 = static_cast<float>(cropY) / height, v1 = static_cast<float>(cropY + cropHeight) / height;
  bool inside = true;
  for (const Vec2& p : uv) inside = inside && p.x >= u0 && p.x <= u1 && p.y >= v0 && p.y <= v1;
  if (inside) return true;
  // Quads map a rectangle of the picture: u runs along one pair of edges, v along the other.
  const bool uAlong01 = uv[0].y == uv[1].y && uv[3].y == uv[2].y && uv[0].x == uv[3].x && uv[1].x == uv[2].x;
  const bool uAlong03 = uv[0].x == uv[1].x && uv[3].x == uv[2].x && uv[0].y == uv[3].y && uv[1].y == uv[2].y;
  if (!uAlong01 && !uAlong03) return true;
  float s0, s1, t0, t1;
  const bool left = uAlong01 ? RangeInside(uv[0].x, uv[1].x, u0, u1, s0, s1) && RangeInside(uv[0].y, uv[3].y, v0, v1, t0, t1)
                             : RangeInside(uv[0].y, uv[1].y, v0, v1, s0, s1) && RangeInside(uv[0].x, uv[3].x, u0, u1, t0, t1);
  if (!left) return false;
  const Vec2 c[4] = {corners[0], corners[1], corners[2], corners[3]}, w[4] = {uv[0], uv[1], uv[2], uv[3]};
  const float s[4] = {s0, s1, s1, s0}, t[4] = {t0, t0, t1, t1};
  for (int i = 0; i < 4; ++i) {
    corners[i] = QuadPoint(c, s[i], t[i]);
    uv[i] = QuadPoint(w, s[i], t[i]);
  }
  return true;
}

SdlWindowBackend::Cached* SdlWindowBackend::Prepare(const std::shared_ptr<Texture>& texture) {
  std::unique_ptr<Cached>& slot = textures_[texture->id()];
  if (!slot) slot = std::make_unique<Cached>();
  Cached& c = *slot;
  c.owner = texture;
  c.lastDrawn = frameCount_;
  if (c.failed) return nullptr;
  if (c.target) return &c;  // drawn on the GPU, nothing to upload
  if (c.version == texture->version()) return c.empty ? nullptr : &c;
  // A picture is uploaded cropped to what it paints: a puppet's part is a
  // whole figure's canvas, mostly transparent.
  Vec2 at;
  const PixelBuffer& painted = texture->PaintedPixels(at);
  c.empty = painted.width <= 0 || painted.height <= 0;
  if (c.empty) {
    if (c.texture) SDL_DestroyTexture(c.texture);
    c.texture = nullptr;
    c.version = texture->version();
    texture->ReleasePixels();
    return nullptr;
  }
  const int cropX = static_cast<int>(at.x), cropY = static_cast<int>(at.y);
  const int cropWidth = painted.width, cropHeight = painted.height;
  if (!c.texture || c.width != texture->width() || c.height != texture->height() || c.cropWidth != cropWidth ||
      c.cropHeight != cropHeight) {
    if (c.texture) SDL_DestroyTexture(c.texture);
    c.texture = nullptr;
    c.width = texture->width();
    c.height = texture->height();
    c.cropWidth = cropWidth;
    c.cropHeight = cropHeight;
    if (c.width <= 0 || c.height <= 0) return nullptr;
    if ((maxTextureWidth_ && cropWidth > maxTextureWidth_) || (maxTextureHeight_ && cropHeight > maxTextureHeight_)) {
      Log::Error("window: texture \"" + texture->name() + "\" of " + std::to_string(cropWidth) + "x" +
                 std::to_string(cropHeight) + " is larger than the renderer allows");
      c.failed = true;
      return nullptr;
    }
    c.texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, cropWidth, cropHeight);
    if (!c.texture) {
      Log::Error("window: cannot make texture \"" + texture->name() + "\": " + SDL_GetError());
      c.failed = true;
      return nullptr;
    }
    SDL_SetTextureBlendMode(c.texture, SDL_BLENDMODE_BLEND);
    c.copying = false;
    SDL_SetTextureScaleMode(c.texture, SDL_ScaleModeLinear);
    c.version = 0;
  }
  if (c.version != texture->version()) {
    c.cropX = cropX;
    c.cropY = cropY;
    SDL_UpdateTexture(c.texture, nullptr, painted.rgba.data(), cropWidth * 4);
    c.opaque = texture->Opaque();
    c.version = texture->version();
    // The renderer holds the picture now; a picture from a file can decode it again.
    const size_t held = texture->pixelBytes();
    texture->ReleasePixels();
    freedBytes_ += held - texture->pixelBytes();
  }
  return &c;
}

void SdlWindowBackend::DrawQuads(const DrawList& list, float sx, float sy, float ox, float oy, int left, int top,
                                 int right, int bottom) {
  // Kept between frames so drawing allocates nothing once warmed up.
  std::vector<SDL_Vertex>& vertices = vertices_;
  std::vector<int>& indices = indices_;
  vertices.clear();
  indices.clear();
  Cached* batch = nullptr;
  SDL_Texture* batchTexture = nullptr;
  SDL_Rect batchClip{};
  bool batchCopies = false;
  auto flush = [&] {
    if (indices.empty()) return;
    // An opaque picture drawn untinted is copied: the same pixels as
    // blending it, for less work (much less in the software renderer).
    if (batch && !batch->target && batch->copying != batchCopies) {
      SDL_SetTextureBlendMode(batch->texture, batchCopies ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
      batch->copying = batchCopies;
    }
    SDL_RenderSetClipRect(renderer_, &batchClip);
    SDL_RenderGeometry(renderer_, batchTexture, vertices.data(), static_cast<int>(vertices.size()), indices.data(),
                       static_cast<int>(indices.size()));
    vertices.clear();
    indices.clear();
  };
  for (const DrawQuad& q : list.quads()) {
    if (!(q.color.a > 0)) continue;  // NaN too
    // As the CPU rasteriser: a quad with a non-finite corner or uv draws nothing.
    bool finite = true;
    for (int i = 0; i < 4; ++i) finite = finite && Finite(q.corners[i]) && Finite(q.uv[i]);
    if (!finite) continue;
    Cached* prepared = nullptr;
    // Corners on whole pixels, before a cut to the upload and after it: quads
    // that share an edge then meet without a gap or a doubled line (SDL's
    // software renderer cuts fractional ones apart, which showed as seams
    // around night mode's light).
    Vec2 corners[4];
    for (int i = 0; i < 4; ++i)
      corners[i] = {sx > 0 ? (std::round(ox + q.corners[i].x * sx) - ox) / sx : q.corners[i].x,
                    sy > 0 ? (std::round(oy + q.corners[i].y * sy) - oy) / sy : q.corners[i].y};
    Vec2 uv[4] = {q.uv[0], q.uv[1], q.uv[2], q.uv[3]};
    SDL_Rect clip{left, top, right - left, bottom - top};
    if (q.clip) {
      const int x0 = std::max(left, FirstPixel(ox + q.clipRect.x * sx));
      const int y0 = std::max(top, FirstPixel(oy + q.clipRect.y * sy));
      const int x1 = std::min(right, FirstPixel(ox + (q.clipRect.x + q.clipRect.width) * sx));
      const int y1 = std::min(bottom, FirstPixel(oy + (q.clipRect.y + q.clipRect.height) * sy));
      // An empty clip rectangle would switch clipping off in SDL: draw nothing instead.
      if (x1 <= x0 || y1 <= y0) continue;
      clip = {x0, y0, x1 - x0, y1 - y0};
    }
    // A quad wholly outside its clip draws no pixel: its picture is not
    // uploaded for it (figures and panels waiting beside the screen).
    if (!Touches(corners, sx, sy, ox, oy, clip)) continue;
    if (q.texture) {
      prepared = Prepare(q.texture);
      if (!prepared || !prepared->Fit(corners, uv)) continue;
    }
    SDL_Texture* texture = prepared ? prepared->texture : nullptr;
    const bool premultiplied = prepared && prepared->premultiplied;
    const bool copies = prepared && !prepared->target && prepared->opaque && ToByte(q.color.a) == 255;
    if (texture != batchTexture || !SDL_RectEquals(&clip, &batchClip) || copies != batchCopies) {
      flush();
      batch = prepared;
      batchTexture = texture;
      batchClip = clip;
      batchCopies = copies;
    }
    // A premultiplied picture takes the tint's alpha into its colour too.
    const float k = premultiplied ? Clamp01(q.color.a) : 1.0f;
    const SDL_Color color{ToByte(q.color.r * k), ToByte(q.color.g * k), ToByte(q.color.b * k), ToByte(q.color.a)};
    const int base = static_cast<int>(vertices.size());
    for (int i = 0; i < 4; ++i)
      vertices.push_back({{std::round(ox + corners[i].x * sx), std::round(oy + corners[i].y * sy)},
                          color,
                          prepared ? prepared->Uv(uv[i]) : SDL_FPoint{uv[i].x, uv[i].y}});
    for (int i : {0, 1, 2, 0, 2, 3}) indices.push_back(base + i);
  }
  flush();
  SDL_RenderSetClipRect(renderer_, nullptr);
}

void SdlWindowBackend::DrawFrame(const DrawList& list, Color clear) {
  // The pictures of a screen just left go before the new one's are uploaded,
  // so the two are not held at once. Render targets made this frame have no
  // owner until drawn: they stay.
  Sweep(false);
  const WindowFit l = ComputeLetterbox();
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
  SDL_RenderClear(renderer_);
  const SDL_Rect screen{l.left, l.top, l.right - l.left, l.bottom - l.top};
  SDL_SetRenderDrawColor(renderer_, ToByte(clear.r), ToByte(clear.g), ToByte(clear.b), 255);
  SDL_RenderFillRect(renderer_, &screen);
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
  DrawQuads(list, l.scale, l.scale, l.x, l.y, l.left, l.top, l.right, l.bottom);
  if (keepFrames_ && screen.w > 0 && screen.h > 0) {
    frame_.Resize(screen.w, screen.h);
    if (SDL_RenderReadPixels(renderer_, &screen, SDL_PIXELFORMAT_RGBA32, frame_.rgba.data(), screen.w * 4) != 0)
      Log::Error(std::string("window: cannot read the frame back: ") + SDL_GetError());
  }
  SDL_RenderPresent(renderer_);
  Pace();
  // Every frame, so a screen that was left takes its textures along at once.
  ++frameCount_;
  Sweep(true);
}

void SdlWindowBackend::DrawToTexture(const DrawList& list, Color clear, Texture& target, Vec2 referenceSize) {
  if (target.width() <= 0 || target.height() <= 0 || referenceSize.x <= 0 || referenceSize.y <= 0) return;
  if (noTargets_) {
    RenderBackend::DrawToTexture(list, clear, target, referenceSize);
    return;
  }
  std::unique_ptr<Cached>& slot = textures_[target.id()];
  if (!slot) slot = std::make_unique<Cached>();
  Cached& c = *slot;
  if (!c.target || c.width != target.width() || c.height != target.height()) {
    if (c.texture) SDL_DestroyTexture(c.texture);
    c.texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET, target.width(),
                                  target.height());
    c.width = target.width();
    c.height = target.height();
    c.target = true;
    if (!c.texture) {
      // No render targets: draw on the CPU and upload like any texture.
      Log::Warning(std::string("window: no render targets, cameras draw on the CPU: ") + SDL_GetError());
      noTargets_ = true;
      c.target = false;
      RenderBackend::DrawToTexture(list, clear, target, referenceSize);
      return;
    }
    // Blending straight colour into a target leaves it premultiplied (over a
    // premultiplied clear); it is then drawn with the premultiplied "over".
    // Renderers without custom blend modes keep plain blending.
    const SDL_BlendMode premultipliedOver =
        SDL_ComposeCustomBlendMode(SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD,
                                   SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD);
    c.premultiplied = SDL_SetTextureBlendMode(c.texture, premultipliedOver) == 0;
    if (!c.premultiplied) SDL_SetTextureBlendMode(c.texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(c.texture, SDL_ScaleModeLinear);
  }
  SDL_SetRenderTarget(renderer_, c.texture);
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
  const float k = c.premultiplied ? Clamp01(clear.a) : 1.0f;
  SDL_SetRenderDrawColor(renderer_, ToByte(clear.r * k), ToByte(clear.g * k), ToByte(clear.b * k), ToByte(clear.a));
  SDL_RenderClear(renderer_);
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
  DrawQuads(list, target.width() / referenceSize.x, target.height() / referenceSize.y, 0, 0, 0, 0, target.width(),
            target.height());
  SDL_SetRenderTarget(renderer_, nullptr);
  target.MarkChanged();
  c.version = target.version();
}

SdlWindowBackend::TextureMemory SdlWindowBackend::Textures() const {
  TextureMemory m;
  for (const auto& [id, c] : textures_)
    if (c->texture) {
      ++m.textures;
      m.bytes += c->Bytes();
    }
  return m;
}

void SdlWindowBackend::Sweep(bool targets) {
  // Textures whose owner is gone are never drawn again. A render target not
  // yet drawn by anyone has no owner either; it is simply made again. A
  // picture not drawn for a while (one a menu keeps for later) is let go of
  // too and uploaded again when next drawn; a render target is not, its
  // picture is only here.
  constexpr uint64_t kIdleFrames = 300;
  std::erase_if(textures_, [this, targets](const auto& entry) {
    const Cached& c = *entry.second;
    if (c.target && !targets) return false;
    const bool gone = c.owner.expired() || (!c.target && frameCount_ - c.lastDrawn > kIdleFrames);
    if (gone && c.texture) freedBytes_ += c.Bytes();
    return gone;
  });
  // The renderer's pictures and the pixels decoded for them are large
  // blocks of the heap, which glibc keeps once freed; a story screen's
  // frames free and make them all the time, so what they free goes back
  // to the system soon, not only at the next screen change.
  constexpr size_t kReturnAfterBytes = 8u << 20;
  if (freedBytes_ >= kReturnAfterBytes) {
    ReturnFreedMemory();
    freedBytes_ = 0;
  }
}

void SdlWindowBackend::Pace() {
  const uint64_t frequency = SDL_GetPerformanceFrequency();
  if (!vsync_ && paced_) {
    const uint64_t frame = frequency / 60;
    const uint64_t elapsed = SDL_GetPerformanceCounter() - lastPresent_;
    if (elapsed < frame) SDL_Delay(static_cast<Uint32>((frame - elapsed) * 1000 / frequency));
  }
  lastPresent_ = SDL_GetPerformanceCounter();
}

}  // namespace platform
