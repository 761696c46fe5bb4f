#pragma once
// An orthographic camera looking down the z axis at the 2D world from its
// node's position (its rotation is not used). It draws the visible
// SpriteRenderers and ParticleSystems of the nodes whose layer is in its
// culling mask, into its viewport of the screen or into a target texture
// that a RawImage can show.
//
// Coordinates:
//   world    - world units; y up.
//   viewport - 0..1 across the camera's own view, (0,0) bottom left; z is the
//              distance in front of the camera (world z minus camera z).
//   screen   - pixels of the camera's target, y UP from the bottom left, as in
//              game editors: the 1920x1080 reference screen for a screen
//              camera, the texture's pixels for a camera with a target texture.
//              Draw lists and raw input use y DOWN; ScreenFromTopLeft converts.
// The viewport rectangle `rect` (0..1 of the target, y up) places the view;
// `aspect` 0 means the rectangle's own width over height in pixels.
#include <memory>
#include <vector>

#include "platform/core/component.h"
#include "platform/render/texture.h"
#include "platform/world/world_types.h"

namespace platform {

class Renderer;
class RenderBackend;

enum class CameraClearFlags { SolidColor, Depth, Nothing };
STORYHUNT_ENUM_NAMES(CameraClearFlags, "SolidColor", "Depth", "Nothing");

class Camera : public Component {
 public:
  Camera() = default;
  Camera(const Camera& other);
  ~Camera() override;

  // Screen fields.
  float orthographicSize = 5;  // half the visible height, world units
  float aspect = 0;            // width / height; 0: from the viewport
  Rect rect{0, 0, 1, 1};
  int cullingMask = -1;        // bit n set: draws nodes of layer n
  float depth = 0;             // cameras with lower depth draw first
  Color backgroundColor{0, 0, 0, 1};
  CameraClearFlags clearFlags = CameraClearFlags::SolidColor;
  // When both are at least 1 at wake-up, the camera makes its own target texture of this
  // size (each side at most kMaxTextureSide, with a warning when cut).
  Vec2 targetTextureSize;
  static constexpr int kMaxTextureSide = 4096;
  std::shared_ptr<Texture> targetTexture;  // null: draws on the screen

  // The screen's pixel size in these conversions: the reference screen.
  static constexpr float kScreenWidth = 1920, kScreenHeight = 1080;

  float GetAspect() const;
  // Pixel size of the target: the reference screen or the texture.
  Vec2 targetSize() const;
  // The viewport in target pixels, y up.
  Rect pixelRect() const;

  Vec3 WorldToViewportPoint(Vec3 world) const;
  Vec3 ViewportToWorldPoint(Vec3 viewport) const;
  Vec3 WorldToScreenPoint(Vec3 world) const;
  Vec3 ScreenToWorldPoint(Vec3 screen) const;
  Vec3 ScreenToViewportPoint(Vec3 screen) const;
  Vec3 ViewportToScreenPoint(Vec3 viewport) const;
  // A y-down point (raw input, draw lists) as a screen point, and back.
  static Vec2 ScreenFromTopLeft(Vec2 topLeft) { return {topLeft.x, kScreenHeight - topLeft.y}; }
  static Vec2 TopLeftFromScreen(Vec2 screen) { return {screen.x, kScreenHeight - screen.y}; }
  // The visible world rectangle.
  Bounds2D viewBounds() const;

  // Appends this camera's picture (background, then what it sees) in target pixels, y down.
  void Render(DrawList& list) const;
  // Draws into targetTexture through the backend (the software rasteriser when null).
  void RenderToTexture(RenderBackend* backend = nullptr) const;

  // The first enabled camera on a node tagged "MainCamera", or null.
  static Camera* main();
  // Every enabled camera, lowest depth first.
  static std::vector<Camera*> allCameras();

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void LateUpdate() override;

 private:
  CameraView View() const;
  void Register();
  void Unregister();
  int SourceOrder() const;
  Renderer* renderer_ = nullptr;
  int sourceId_ = 0;
  int registeredOrder_ = 0;
};

// Every active, enabled drawable in the screens whose node layer is in the
// mask, in draw order (back first).
std::vector<const WorldDrawable*> VisibleDrawables(int cullingMask);

}  // namespace platform
