/*
 * Converts points between world, viewport and screen space and draws the sorted world drawables
 * seen through that view. Enabled cameras sit in one shared list, which OnEnable adds to,
 * OnDisable prunes, and main and allCameras search. Each also registers a callback with the
 * current renderer, which ends in Render for the screen or RenderToTexture for a target texture.
 * LateUpdate keeps that registration in step with the current renderer and with depth.
 */
#include "platform/world/camera.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "platform/core/log.h"
#include "platform/core/node.h"
#include "platform/core/registry.h"
#include "platform/core/scene.h"
#include "platform/render/renderer.h"

namespace platform {
namespace {

// A static inside the function is built on first use, so static initialisation order does not
// matter. Cameras stand in the order they were enabled.
std::vector<Ref<Camera>>& Enabled() {
  static std::vector<Ref<Camera>> list;
  return list;
}

// The sort keys are read once per drawable, so comparing makes no virtual calls. index is the
// node's place in the tree walk, shared by the drawables of one node.
struct Candidate {
  const WorldDrawable* drawable;
  int layer, order;
  float z;
  int index;
};

// Depth first, parent before children. An inactive node cuts off its whole subtree, while a node
// outside the mask is still numbered and its children are still visited.
void Collect(const Node& node, int mask, int& index, std::vector<Candidate>& out) {
  if (!node.activeSelf()) return;
  const int myIndex = index++;
  // Mask 5 (bits 0 and 2) takes layers 0 and 2. -1 takes any layer number, and the range test
  // keeps the shift within 32 bits.
  const bool inMask = mask == -1 || (node.layer >= 0 && node.layer < 32 && (mask & (1 << node.layer)));
  if (inMask) {
    bool haveZ = false;
    float z = 0;
    for (const auto& c : node.components()) {
      if (!c->isActiveAndEnabled()) continue;
      auto* d = dynamic_cast<const WorldDrawable*>(c.get());
      if (!d) continue;
      if (!haveZ) z = node.position().z, haveZ = true;
      out.push_back({d, d->sortingLayerIndex(), d->sortingOrderValue(), z, myIndex});
    }
  }
  for (int i = 0; i < node.childCount(); ++i) Collect(*node.child(i), mask, index, out);
}

}  // namespace

std::vector<const WorldDrawable*> VisibleDrawables(int cullingMask) {
  std::vector<Candidate> found;
  int index = 0;
  for (Node* root : SceneManager::Roots()) Collect(*root, cullingMask, index, found);
  // Drawables of one node tie on every key, so the sort must be stable to keep their component
  // order.
  std::stable_sort(found.begin(), found.end(), [](const Candidate& a, const Candidate& b) {
    if (a.layer != b.layer) return a.layer < b.layer;
    if (a.order != b.order) return a.order < b.order;
    if (a.z != b.z) return a.z > b.z;  // further away first
    return a.index < b.index;
  });
  std::vector<const WorldDrawable*> out;
  out.reserve(found.size());
  for (const Candidate& c : found) out.push_back(c.drawable);
  return out;
}

// The renderer registration is left out on purpose: the copy starts unregistered and gets its own
// source in OnEnable. Sharing sourceId_ would let one camera remove the other's source.
Camera::Camera(const Camera& other)
    : Component(other),
      orthographicSize(other.orthographicSize),
      aspect(other.aspect),
      rect(other.rect),
      cullingMask(other.cullingMask),
      depth(other.depth),
      backgroundColor(other.backgroundColor),
      clearFlags(other.clearFlags),
      targetTextureSize(other.targetTextureSize),
      // A copy that makes its own texture does not share the original's.
      targetTexture(other.targetTextureSize.x > 0 && other.targetTextureSize.y > 0 ? nullptr : other.targetTexture) {}

Camera::~Camera() = default;

Vec2 Camera::targetSize() const {
  if (targetTexture) return {static_cast<float>(targetTexture->width()), static_cast<float>(targetTexture->height())};
  return {kScreenWidth, kScreenHeight};
}

Rect Camera::pixelRect() const {
  const Vec2 size = targetSize();
  // The part of the rectangle that lies on the target.
  const float x0 = std::clamp(rect.x, 0.0f, 1.0f), y0 = std::clamp(rect.y, 0.0f, 1.0f);
  // Both edges are clamped, not the width, so the part off the target is cut away: x -0.25 with
  // width 0.75 becomes 0 to 0.5, 960 pixels of 1920. A rectangle wholly outside gets size 0.
  const float x1 = std::clamp(rect.x + rect.width, 0.0f, 1.0f), y1 = std::clamp(rect.y + rect.height, 0.0f, 1.0f);
  return {x0 * size.x, y0 * size.y, std::max(0.0f, x1 - x0) * size.x, std::max(0.0f, y1 - y0) * size.y};
}

float Camera::GetAspect() const {
  if (aspect > 0) return aspect;
  const Rect p = pixelRect();
  // A viewport without height falls back to a square view instead of dividing by zero.
  return p.height > 0 ? p.width / p.height : 1.0f;
}

Vec3 Camera::WorldToViewportPoint(Vec3 world) const {
  const Vec3 c = node() ? node()->position() : Vec3{};
  const float halfH = orthographicSize, halfW = orthographicSize * GetAspect();
  // A view of no size cannot be divided by, so every point lands in its centre.
  if (halfH == 0 || halfW == 0) return {0.5f, 0.5f, world.z - c.z};
  // With orthographicSize 5, a point 5 units above the camera gives 5 / 10 + 0.5 = 1, the top
  // edge. Points out of view fall outside 0..1 and are not clamped.
  return {(world.x - c.x) / (2 * halfW) + 0.5f, (world.y - c.y) / (2 * halfH) + 0.5f, world.z - c.z};
}

// The inverse of WorldToViewportPoint: z is a distance from the camera, so the camera's own z is
// added back.
Vec3 Camera::ViewportToWorldPoint(Vec3 v) const {
  const Vec3 c = node() ? node()->position() : Vec3{};
  const float halfH = orthographicSize, halfW = orthographicSize * GetAspect();
  return {c.x + (v.x - 0.5f) * 2 * halfW, c.y + (v.y - 0.5f) * 2 * halfH, c.z + v.z};
}

Vec3 Camera::ViewportToScreenPoint(Vec3 v) const {
  const Rect p = pixelRect();
  return {p.x + v.x * p.width, p.y + v.y * p.height, v.z};
}

Vec3 Camera::ScreenToViewportPoint(Vec3 s) const {
  const Rect p = pixelRect();
  // An empty viewport has no inverse; its corner is returned, with z kept.
  if (p.width <= 0 || p.height <= 0) return {0, 0, s.z};
  return {(s.x - p.x) / p.width, (s.y - p.y) / p.height, s.z};
}

Vec3 Camera::WorldToScreenPoint(Vec3 world) const { return ViewportToScreenPoint(WorldToViewportPoint(world)); }

Vec3 Camera::ScreenToWorldPoint(Vec3 screen) const { return ViewportToWorldPoint(ScreenToViewportPoint(screen)); }

Bounds2D Camera::viewBounds() const {
  const Vec3 c = node() ? node()->position() : Vec3{};
  // The second pair is the full width and height, where View holds halves.
  return {{c.x, c.y}, {2 * orthographicSize * GetAspect(), 2 * orthographicSize}};
}

CameraView Camera::View() const {
  CameraView v;
  const Vec3 c = node() ? node()->position() : Vec3{};
  v.center = {c.x, c.y};
  v.halfSize = {orthographicSize * GetAspect(), orthographicSize};
  const Rect p = pixelRect();
  // Flips from y up to y down, where the top edge counts: on a 1080 target the lower half (y 0,
  // height 540) starts at 1080 - 0 - 540 = 540.
  v.pixels = {p.x, targetSize().y - p.y - p.height, p.width, p.height};
  return v;
}

void Camera::Render(DrawList& list) const {
  const CameraView v = View();
  // With an empty viewport or a view of no size, not even the background is painted.
  if (v.pixels.width <= 0 || v.pixels.height <= 0 || v.halfSize.x == 0 || v.halfSize.y == 0) return;
  // A texture is cleared by RenderToTexture; on the screen the viewport is painted.
  if (clearFlags == CameraClearFlags::SolidColor && !targetTexture) list.AddRect(v.pixels, backgroundColor);
  for (const WorldDrawable* d : VisibleDrawables(cullingMask)) d->DrawWorld(list, v);
}

void Camera::RenderToTexture(RenderBackend* backend) const {
  if (!targetTexture) return;
  // A list of its own keeps this picture out of the screen's draw list.
  DrawList list;
  Render(list);
  // The other clear flags pass transparent black, so what lies behind can show through where
  // nothing is drawn.
  const Color clear = clearFlags == CameraClearFlags::SolidColor ? backgroundColor : Color{0, 0, 0, 0};
  if (backend) {
    backend->DrawToTexture(list, clear, *targetTexture, targetSize());
  } else {
    NullBackend software;  // its DrawToTexture is the software rasteriser
    software.DrawToTexture(list, clear, *targetTexture, targetSize());
  }
}

// When several cameras carry the tag, the one enabled earliest wins, whatever its depth.
Camera* Camera::main() {
  for (const Ref<Camera>& r : Enabled())
    if (Camera* c = r.get(); c && c->isActiveAndEnabled() && c->node()->tag == "MainCamera") return c;
  return nullptr;
}

std::vector<Camera*> Camera::allCameras() {
  std::vector<Camera*> out;
  for (const Ref<Camera>& r : Enabled())
    if (Camera* c = r.get(); c && c->isActiveAndEnabled()) out.push_back(c);
  // Cameras of equal depth stay in the order they were enabled.
  std::stable_sort(out.begin(), out.end(), [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
  return out;
}

int Camera::SourceOrder() const {
  // Below every canvas (0 and up); a higher depth draws later.
  return -1000 + static_cast<int>(std::clamp(std::lround(depth), -999L, 999L));
}

void Camera::Register() {
  Renderer* r = Renderer::Current();
  // Without a renderer renderer_ stays null, and LateUpdate registers once there is one.
  if (!r) return;
  Ref<Camera> self(this);
  renderer_ = r;
  registeredOrder_ = SourceOrder();
  // The callback holds a Ref instead of this, so a camera that is gone draws nothing. The target
  // is looked up at each draw, so targetTexture can be changed without registering again.
  sourceId_ = r->AddSource(registeredOrder_, [self, r](DrawList& list) {
    const Camera* c = self.get();
    if (!c || !c->isActiveAndEnabled()) return;
    if (c->targetTexture)
      c->RenderToTexture(&r->backend());
    else
      c->Render(list);
  });
}

void Camera::Unregister() {
  // The stored renderer is used only while it is still the current one; an earlier one may no
  // longer exist.
  if (renderer_ && renderer_ == Renderer::Current()) renderer_->RemoveSource(sourceId_);
  renderer_ = nullptr;
  sourceId_ = 0;
}

void Camera::Awake() {
  // A texture already set is kept. The size test is negated so that a NaN size also makes no
  // texture.
  if (targetTexture || !(targetTextureSize.x >= 1 && targetTextureSize.y >= 1)) return;
  const float side = static_cast<float>(kMaxTextureSide);
  if (targetTextureSize.x > side || targetTextureSize.y > side)
    Log::Warning("Camera on '" + (node() ? node()->Path() : std::string()) + "': target texture size cut to at most " +
                 std::to_string(kMaxTextureSide) + " a side");
  // Each side is cut by itself, so 5000 x 100 becomes 4096 x 100 and the proportions change.
  targetTexture = std::make_shared<Texture>(static_cast<int>(std::min(targetTextureSize.x, side)),
                                            static_cast<int>(std::min(targetTextureSize.y, side)),
                                            node() ? node()->name() : "");
}

void Camera::OnEnable() {
  Enabled().emplace_back(this);
  Register();
}

void Camera::OnDisable() {
  Unregister();
  // Also drops entries whose camera no longer exists.
  std::erase_if(Enabled(), [this](const Ref<Camera>& r) { return !r || r.get() == this; });
}

void Camera::LateUpdate() {
  // A renderer made after the camera woke up (or a new one) gets the source now.
  if (renderer_ != Renderer::Current()) {
    // Here the old renderer is no longer current, so this only clears the stored pointer and id
    // before Register fills them again.
    Unregister();
    Register();
  } else if (renderer_ && registeredOrder_ != SourceOrder()) {
    // depth is a public field that can change at any time, so its order is compared every frame;
    // the renderer is told only when the rounded value differs.
    registeredOrder_ = SourceOrder();
    renderer_->SetSourceOrder(sourceId_, registeredOrder_);
  }
}

namespace {
// Runs at program start. The strings are the field names screen files use; targetTexture is not
// among them and can only be set from code.
const bool registered = RegisterType<Camera>("Camera", [](TypeBuilder<Camera>& t) {
  t.Field("orthographicSize", &Camera::orthographicSize);
  t.Field("aspect", &Camera::aspect);
  t.Field("rect", &Camera::rect);
  t.Field("cullingMask", &Camera::cullingMask);
  t.Field("depth", &Camera::depth);
  t.Field("backgroundColor", &Camera::backgroundColor);
  t.Field("clearFlags", &Camera::clearFlags);
  t.Field("targetTextureSize", &Camera::targetTextureSize);
});
}  // namespace

}  // namespace platform
