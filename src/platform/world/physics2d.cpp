/*
 * Finds box colliders under a point or along a ray, and sends pointer and trigger callbacks to
 * components on their nodes. Queries start with a walk of the active scene trees that gives each
 * usable collider its place in the drawing; point hits, and ray hits at equal distance, are sorted
 * by that place. Pointer dispatch takes raw touches through the main camera into the same point
 * query, while trigger dispatch compares this frame's overlapping pairs with the pairs kept from
 * the last. Both dispatchers share one state per runtime, whose constructor registers them as
 * frame systems and which colliders update as they are enabled, disabled and destroyed.
 */
#include "platform/world/physics2d.h"

#include <algorithm>
#include <cmath>

#include "platform/core/node.h"
#include "platform/core/process_state.h"
#include "platform/core/registry.h"
#include "platform/core/runtime.h"
#include "platform/core/scene.h"
#include "platform/input/raw_input.h"
#include "platform/world/camera.h"
#include "platform/world/sprite_renderer.h"

namespace platform {

bool Physics2D::queriesHitTriggers = true;
bool Physics2D::pointerEventsEnabled = true;

namespace {
// Repeats the defaults set above, so a changed default has to be changed in both places.
const bool reset = AddProcessReset([] {
  Physics2D::queriesHitTriggers = true;
  Physics2D::pointerEventsEnabled = true;
});
}  // namespace

// ---- The box ----

void BoxCollider2D::WorldCorners(Vec2 out[4]) const {
  // The corners go round the box, so 0-1 and 0-3 are adjacent edges; ShapesOverlap takes its axes
  // from them. Size 2,4 with offset 1,0 gives (0,-2), (2,-2), (2,2), (0,2) before the transform.
  const Affine2 m = node() ? node()->WorldMatrix() : Affine2{};
  const Vec2 h = size * 0.5f;
  out[0] = m.Apply({offset.x - h.x, offset.y - h.y});
  out[1] = m.Apply({offset.x + h.x, offset.y - h.y});
  out[2] = m.Apply({offset.x + h.x, offset.y + h.y});
  out[3] = m.Apply({offset.x - h.x, offset.y + h.y});
}

Bounds2D BoxCollider2D::bounds() const {
  Vec2 c[4];
  WorldCorners(c);
  return Bounds2D::Around(c, 4);
}

namespace {

// The point in the box's own frame, false when the node's transform has no inverse.
bool ToLocal(const BoxCollider2D& box, Vec2 world, Vec2& local) {
  const Affine2 m = box.node() ? box.node()->WorldMatrix() : Affine2{};
  // A zero determinant means the node is flattened, for instance by a scale of 0 on one axis.
  // Points and rays then miss the box.
  if (std::fabs(m.a * m.d - m.b * m.c) < 1e-12f) return false;
  local = m.Inverse().Apply(world);
  return true;
}

bool InBox(const BoxCollider2D& box, Vec2 local) {
  const Vec2 h = box.size * 0.5f;
  // Edges count as inside, with a little slack for rounding in the inverse transform.
  return std::fabs(local.x - box.offset.x) <= h.x + 1e-6f && std::fabs(local.y - box.offset.y) <= h.y + 1e-6f;
}

// Separating axes: the two edge directions of each box.
bool Separated(const Vec2 a[4], const Vec2 b[4], Vec2 axis) {
  // Projects both boxes on the axis and compares the intervals. The axis need not have unit
  // length, since both sides scale alike. Touching is not separation: 0..1 and 1..2 give 1 < 1,
  // which is false.
  float amin = 1e30f, amax = -1e30f, bmin = 1e30f, bmax = -1e30f;
  for (int i = 0; i < 4; ++i) {
    const float pa = a[i].x * axis.x + a[i].y * axis.y, pb = b[i].x * axis.x + b[i].y * axis.y;
    amin = std::min(amin, pa), amax = std::max(amax, pa);
    bmin = std::min(bmin, pb), bmax = std::max(bmax, pb);
  }
  return amax < bmin || bmax < amin;
}

}  // namespace

bool BoxCollider2D::OverlapPoint(Vec2 worldPoint) const {
  Vec2 local;
  // The picture can only narrow the box: a point outside it fails here, even where the sprite is
  // opaque.
  if (!ToLocal(*this, worldPoint, local) || !InBox(*this, local)) return false;
  if (!alphaTest) return true;
  const auto* r = GetComponent<SpriteRenderer>();
  return !r || !r->sprite || !r->sprite->texture || r->OpaqueAt(worldPoint);
}

namespace {

// A box in the world: its corners and the square around them.
struct Shape {
  Vec2 corners[4];
  Bounds2D bounds;
  explicit Shape(const BoxCollider2D& box) {
    box.WorldCorners(corners);
    bounds = Bounds2D::Around(corners, 4);
  }
};

bool ShapesOverlap(const Shape& x, const Shape& y) {
  // A cheap rejection by the upright bounds before the axis tests, which rotated boxes still need.
  if (!x.bounds.Intersects(y.bounds)) return false;
  const Vec2 *a = x.corners, *b = y.corners;
  const Vec2 axes[4] = {a[1] - a[0], a[3] - a[0], b[1] - b[0], b[3] - b[0]};
  for (const Vec2& axis : axes) {
    // An edge shrunk to nothing gives a zero axis, on which everything projects to 0 and nothing
    // can be separated.
    if (axis.x == 0 && axis.y == 0) continue;
    // The perpendicular of an edge is the direction in which a gap along that edge would show.
    if (Separated(a, b, {-axis.y, axis.x})) return false;
  }
  return true;
}

}  // namespace

// Geometry alone: enabled state, layers and trigger flags play no part here.
bool BoxCollider2D::Overlaps(const BoxCollider2D& other) const { return ShapesOverlap(Shape(*this), Shape(other)); }

// ---- Finding colliders ----

namespace {

// Where a collider stands in the drawing, for the front-most-first order.
struct Placed {
  BoxCollider2D* collider;
  bool hasRenderer;
  int layer, order;
  // Taken from the node of the deciding renderer, or from the collider's own node when there is
  // none.
  float z;
  int rendererIndex;
  int index;  // of the collider's node in the tree walk
};

// The renderer that decides the place of colliders at or below it. It is passed down by value, so
// one branch of the tree does not affect its siblings.
struct RendererPlace {
  bool has = false;
  int layer = 0, order = 0;
  float z = 0;
  int index = 0;
};

// A box with a zero or negative side is left out of queries and triggers alike. The node check
// here is what lets later code dereference node() freely.
bool Usable(const BoxCollider2D& c) {
  return c.isActiveAndEnabled() && !c.destroyPending() && c.node() && c.size.x > 0 && c.size.y > 0;
}

// Renderers that hide what is drawn behind them from point queries.
struct Occluder {
  const SpriteRenderer* renderer;
  Placed place;  // its own place in the drawing, without a collider
};

void Walk(Node& node, RendererPlace nearest, int& counter, std::vector<Placed>& out,
          std::vector<Occluder>* occluders) {
  // Skips the whole subtree, which is why checking activeSelf alone is enough when the walk starts
  // at the roots.
  if (!node.activeSelf()) return;
  const int index = counter++;
  bool haveZ = false;
  float z = 0;
  // Reads the position at most once per node, and only when a renderer or collider needs it.
  auto nodeZ = [&] {
    if (!haveZ) z = node.position().z, haveZ = true;
    return z;
  };
  bool placed = false;
  for (const auto& c : node.components())
    if (auto* r = dynamic_cast<SpriteRenderer*>(c.get()); r && r->isActiveAndEnabled()) {
      // The first enabled renderer on the node replaces the inherited one; further ones do not
      // change the place of its colliders.
      if (!placed) nearest = {true, r->sortingLayerIndex(), r->sortingOrder, nodeZ(), index}, placed = true;
      if (occluders && r->occludesPicks && r->sprite && r->color.a > 0)
        occluders->push_back({r, {nullptr, true, r->sortingLayerIndex(), r->sortingOrder, nodeZ(), index, index}});
    }
  // A second pass, so that a collider listed before the renderer on its node still gets that
  // renderer's place.
  for (const auto& c : node.components())
    if (auto* box = dynamic_cast<BoxCollider2D*>(c.get()); box && Usable(*box))
      out.push_back({box, nearest.has, nearest.layer, nearest.order, nearest.has ? nearest.z : nodeZ(),
                     nearest.index, index});
  for (int i = 0; i < node.childCount(); ++i) Walk(*node.child(i), nearest, counter, out, occluders);
}

std::vector<Placed> AllColliders(std::vector<Occluder>* occluders = nullptr) {
  std::vector<Placed> out;
  int counter = 0;
  for (Node* root : SceneManager::Roots()) Walk(*root, {}, counter, out, occluders);
  return out;
}

bool InMask(const Node& node, int mask) {
  // Mask -1 accepts any layer number, even one outside 0..31. Otherwise the range is checked
  // before the shift, which would be undefined outside it. Layer 3 needs bit 8, so mask 12 accepts
  // it and mask 4 does not.
  return mask == -1 || (node.layer >= 0 && node.layer < 32 && (mask & (1 << node.layer)));
}

bool InMask(const BoxCollider2D& c, int mask) { return InMask(*c.node(), mask); }

// A strict ordering, as the sorts need: equal places give false both ways. Layer 1 with order 0
// comes before layer 0 with order 9. Two colliders on one node tie completely, and the stable
// sorts keep them in component order.
bool InFront(const Placed& a, const Placed& b) {
  if (a.hasRenderer != b.hasRenderer) return a.hasRenderer;
  if (a.hasRenderer) {
    if (a.layer != b.layer) return a.layer > b.layer;
    if (a.order != b.order) return a.order > b.order;
  }
  if (a.z != b.z) return a.z < b.z;
  if (a.hasRenderer && a.rendererIndex != b.rendererIndex) return a.rendererIndex > b.rendererIndex;
  return a.index > b.index;
}

// Filters the colliders only; occluders come back unfiltered, and the caller checks their layers.
std::vector<Placed> Query(int mask, std::vector<Occluder>* occluders = nullptr) {
  std::vector<Placed> all = AllColliders(occluders);
  std::erase_if(all, [mask](const Placed& p) {
    return !InMask(*p.collider, mask) || (p.collider->isTrigger && !Physics2D::queriesHitTriggers);
  });
  return all;
}

// Entry distance of a ray into a box, in the ray's world units; false when it misses.
bool RayHit(const BoxCollider2D& box, Vec2 origin, Vec2 dir, float maxDistance, float& t) {
  Vec2 o, e;
  if (!ToLocal(box, origin, o) || !ToLocal(box, origin + dir, e)) return false;
  // Left unnormalised so that distances stay in world units. With a node scale of 2, a box of size
  // 2 and a ray from (-4,0) along (1,0), o.x is -2 and d.x is 0.5; the edge at -1 is reached at t
  // = 2, which is world x = -2.
  const Vec2 d = e - o;  // one world unit along the ray, in the box's frame
  const Vec2 h = box.size * 0.5f;
  // Starting at 0 makes a ray that begins inside the box hit at distance 0, and rejects boxes
  // wholly behind the origin.
  float t0 = 0, t1 = maxDistance;
  const float lo[2] = {box.offset.x - h.x, box.offset.y - h.y}, hi[2] = {box.offset.x + h.x, box.offset.y + h.y};
  const float po[2] = {o.x, o.y}, pd[2] = {d.x, d.y};
  for (int axis = 0; axis < 2; ++axis) {
    // Parallel to this pair of edges: dividing would blow up, so the origin must already lie
    // between them.
    if (std::fabs(pd[axis]) < 1e-12f) {
      if (po[axis] < lo[axis] - 1e-6f || po[axis] > hi[axis] + 1e-6f) return false;
      continue;
    }
    float a = (lo[axis] - po[axis]) / pd[axis], b = (hi[axis] - po[axis]) / pd[axis];
    // A ray running towards smaller coordinates meets the high edge first.
    if (a > b) std::swap(a, b);
    t0 = std::max(t0, a);
    t1 = std::min(t1, b);
    if (t0 > t1) return false;
  }
  t = t0;
  return true;
}

}  // namespace

std::vector<BoxCollider2D*> Physics2D::OverlapPointAll(Vec2 point, int layerMask) {
  std::vector<Occluder> occluders;
  std::vector<Placed> hits = Query(layerMask, &occluders);
  std::erase_if(hits, [point](const Placed& p) { return !p.collider->OverlapPoint(point); });
  // Only the front-most occluder opaque at the point matters: whatever is
  // drawn behind it is hidden there.
  const Placed* cover = nullptr;
  // The order test comes first, so the picture is looked up only for occluders that could replace
  // the current cover.
  for (const Occluder& o : occluders)
    if ((!cover || InFront(o.place, *cover)) && InMask(*o.renderer->node(), layerMask) && o.renderer->OpaqueAt(point))
      cover = &o.place;
  // Colliders without a renderer stay, though they sort last. A collider placed by the covering
  // renderer on the same node ties with it and stays too.
  if (cover) std::erase_if(hits, [cover](const Placed& p) { return p.hasRenderer && InFront(*cover, p); });
  std::stable_sort(hits.begin(), hits.end(), InFront);
  std::vector<BoxCollider2D*> out;
  out.reserve(hits.size());
  for (const Placed& p : hits) out.push_back(p.collider);
  return out;
}

BoxCollider2D* Physics2D::OverlapPoint(Vec2 point, int layerMask) {
  auto all = OverlapPointAll(point, layerMask);
  return all.empty() ? nullptr : all.front();
}

std::vector<RaycastHit2D> Physics2D::RaycastAll(Vec2 origin, Vec2 direction, float distance, int layerMask) {
  std::vector<RaycastHit2D> out;
  const float len = direction.Length();
  // There is no direction to normalise; the distance limit is not used here.
  if (len == 0) {
    for (BoxCollider2D* c : OverlapPointAll(origin, layerMask)) out.push_back({c, origin, 0});
    return out;
  }
  // With unit length, t is the world distance along the ray: (3,4) becomes (0.6,0.8).
  const Vec2 dir = direction * (1.0f / len);
  struct Hit {
    Placed placed;
    float t;
  };
  std::vector<Hit> hits;
  for (const Placed& p : Query(layerMask)) {
    float t;
    if (RayHit(*p.collider, origin, dir, distance, t)) hits.push_back({p, t});
  }
  std::stable_sort(hits.begin(), hits.end(), [](const Hit& a, const Hit& b) {
    if (a.t != b.t) return a.t < b.t;
    return InFront(a.placed, b.placed);
  });
  for (const Hit& h : hits) out.push_back({h.placed.collider, origin + dir * h.t, h.t});
  return out;
}

RaycastHit2D Physics2D::Raycast(Vec2 origin, Vec2 direction, float distance, int layerMask) {
  auto all = RaycastAll(origin, direction, distance, layerMask);
  return all.empty() ? RaycastHit2D{} : all.front();
}

// ---- Triggers ----

namespace {

struct Contact {
  Ref<BoxCollider2D> a, b;
};

// Pairs of the last frame and the pressed collider, kept by the runtime
// whose systems dispatch them.
struct TriggerSystem {
  std::vector<Contact> contacts;
  // The enabled colliders, so a frame without triggers need not walk the screens.
  std::vector<Ref<BoxCollider2D>> enabled;
  Ref<BoxCollider2D> pressed;
  // Meaningful only while pressed is set.
  int pressedFinger = 0;

  explicit TriggerSystem(Runtime& runtime) {
    runtime.AddSystem(FramePhase::InputCopy, [] { Physics2D::DispatchPointer(); });
    runtime.AddSystem(FramePhase::Triggers, [] { Physics2D::DispatchTriggers(); });
  }
};

TriggerSystem& Triggers() { return Runtime::Get().State<TriggerSystem>(); }

// Does not create the state, so teardown and pressedCollider can run with no current runtime.
TriggerSystem* FindTriggers() {
  Runtime* runtime = Runtime::Current();
  return runtime ? runtime->FindState<TriggerSystem>() : nullptr;
}

// The order within a pair follows the tree walk, which can change between frames, so both orders
// match.
bool SamePair(const Contact& x, BoxCollider2D* a, BoxCollider2D* b) {
  return (x.a == a && x.b == b) || (x.a == b && x.b == a);
}

enum class Phase { Enter, Stay, Exit };

// Tells the handlers on one collider's node about the other collider.
void Tell(BoxCollider2D* self, BoxCollider2D* other, Phase phase) {
  // Only the receiver's node must be active. The other collider may be switched off, which is how
  // its partner hears the exit.
  if (!self || !other || !self->node() || !self->node()->activeInHierarchy()) return;
  // Collected before any call, because a handler may add or remove components while the node's
  // list is being walked.
  std::vector<Ref<Component>> receivers;
  for (const auto& c : self->node()->components())
    if (dynamic_cast<TriggerHandler2D*>(c.get())) receivers.emplace_back(c.get());
  Ref<BoxCollider2D> otherRef(other);
  for (const Ref<Component>& r : receivers) {
    auto* h = dynamic_cast<TriggerHandler2D*>(r.get());
    // Read again for each receiver: an earlier handler may have destroyed the other collider.
    BoxCollider2D* o = otherRef.get();
    if (!h || !o) continue;
    switch (phase) {
      case Phase::Enter: h->OnTriggerEnter2D(*o); break;
      case Phase::Stay: h->OnTriggerStay2D(*o); break;
      case Phase::Exit: h->OnTriggerExit2D(*o); break;
    }
  }
}

enum class Mouse { Down, Drag, Up, UpAsButton };

void TellMouse(BoxCollider2D* box, Mouse what) {
  if (!box || !box->node()) return;
  std::vector<Ref<Component>> receivers;
  for (const auto& c : box->node()->components())
    if (dynamic_cast<MouseHandler2D*>(c.get()) && c->isActiveAndEnabled()) receivers.emplace_back(c.get());
  for (const Ref<Component>& r : receivers) {
    Component* c = r.get();
    auto* h = dynamic_cast<MouseHandler2D*>(c);
    // Checked again since collection: an earlier handler may have disabled or destroyed this one.
    if (!h || !c->isActiveAndEnabled()) continue;
    switch (what) {
      case Mouse::Down: h->OnMouseDown(); break;
      case Mouse::Drag: h->OnMouseDrag(); break;
      case Mouse::Up: h->OnMouseUp(); break;
      case Mouse::UpAsButton: h->OnMouseUpAsButton(); break;
    }
  }
}

BoxCollider2D* UnderTouch(Vec2 topLeft) {
  Camera* cam = Camera::main();
  if (!cam) return nullptr;
  // Touches count y down from the top and the camera takes it up from the bottom, hence the flip.
  // The camera's culling mask keeps layers it does not show from being pressed.
  const Vec3 world = cam->ScreenToWorldPoint({topLeft.x, Camera::kScreenHeight - topLeft.y, 0});
  return Physics2D::OverlapPoint({world.x, world.y}, cam->cullingMask);
}

}  // namespace

BoxCollider2D* Physics2D::pressedCollider() {
  TriggerSystem* s = FindTriggers();
  return s ? s->pressed.get() : nullptr;
}

void Physics2D::DispatchPointer() {
  TriggerSystem& s = Triggers();
  const std::vector<Touch>& touches = RawInput::touches();
  if (!pointerEventsEnabled) {
    // The press is dropped without OnMouseUp, and switching events back on does not resume it.
    s.pressed = nullptr;
    return;
  }
  // A local copy, since s.pressed is cleared before the handlers run. If the collider was
  // destroyed, the test fails and the code below waits for a new touch.
  if (Ref<BoxCollider2D> pressed = s.pressed) {
    const Touch* held = nullptr;
    for (const Touch& t : touches)
      if (t.fingerId == s.pressedFinger) held = &t;
    // A finger gone from the list counts as lifted: it gives OnMouseUp but, like a cancelled
    // touch, no OnMouseUpAsButton.
    if (!held || held->phase == TouchPhase::Ended || held->phase == TouchPhase::Canceled) {
      s.pressed = nullptr;
      // Worked out before OnMouseUp, whose handler may move or hide the collider.
      const bool over = held && held->phase == TouchPhase::Ended && UnderTouch(held->position) == pressed.get();
      TellMouse(pressed.get(), Mouse::Up);
      if (over) TellMouse(pressed.get(), Mouse::UpAsButton);
    } else {
      TellMouse(pressed.get(), Mouse::Drag);
    }
    return;
  }
  // Only a touch that begins this frame can press, so a finger sliding onto a collider does
  // nothing.
  if (touches.empty() || touches.front().phase != TouchPhase::Began) return;
  if (BoxCollider2D* hit = UnderTouch(touches.front().position)) {
    // Set before the callback, so pressedCollider() already answers inside OnMouseDown.
    s.pressed = hit;
    s.pressedFinger = touches.front().fingerId;
    TellMouse(hit, Mouse::Down);
  }
}

void Physics2D::DispatchTriggers() {
  TriggerSystem& s = Triggers();
  // The test below dereferences each entry, so dead ones must go first.
  std::erase_if(s.enabled, [](const Ref<BoxCollider2D>& c) { return !c; });
  // Contacts left from the last frame still need their exits, even when no trigger remains.
  if (s.contacts.empty() &&
      std::none_of(s.enabled.begin(), s.enabled.end(), [](const Ref<BoxCollider2D>& c) { return c->isTrigger; }))
    return;
  std::vector<Placed> all = AllColliders();
  std::vector<Contact> now;
  // Each box's world corners once per frame, and only when some box is a trigger.
  std::vector<Shape> shapes;
  // Without a trigger, shapes stays empty, no pair is found, and every earlier contact ends.
  if (std::any_of(all.begin(), all.end(), [](const Placed& p) { return p.collider->isTrigger; })) {
    shapes.reserve(all.size());
    for (const Placed& p : all) shapes.emplace_back(*p.collider);
  }
  // shapes[i] belongs to all[i]. Starting j at i + 1 visits each pair once; boxes on the same node
  // never form a contact.
  for (size_t i = 0; i < shapes.size(); ++i) {
    BoxCollider2D* a = all[i].collider;
    for (size_t j = i + 1; j < shapes.size(); ++j) {
      BoxCollider2D* b = all[j].collider;
      if ((a->isTrigger || b->isTrigger) && a->node() != b->node() && ShapesOverlap(shapes[i], shapes[j]))
        now.push_back({a, b});
    }
  }
  std::vector<Contact> before = std::move(s.contacts);
  // Stored before the callbacks, so a collider destroyed in one removes its pairs from the new
  // list while the loops below run on local copies.
  s.contacts = now;

  // All three lists are complete before the first callback. From AB, AC last frame to CA, AD now:
  // AB exits, AD enters, AC stays.
  std::vector<Contact> exits, enters, stays;
  for (const Contact& c : before) {
    bool still = false;
    for (const Contact& n : now) still = still || SamePair(n, c.a.get(), c.b.get());
    if (!still) exits.push_back(c);
  }
  for (const Contact& n : now) {
    bool was = false;
    for (const Contact& c : before) was = was || SamePair(c, n.a.get(), n.b.get());
    (was ? stays : enters).push_back(n);
  }
  // Callbacks may move, switch off or destroy colliders: pairs are held by Ref.
  for (const Contact& c : exits) {
    Tell(c.a.get(), c.b.get(), Phase::Exit);
    Tell(c.b.get(), c.a.get(), Phase::Exit);
  }
  for (const Contact& c : enters) {
    Tell(c.a.get(), c.b.get(), Phase::Enter);
    Tell(c.b.get(), c.a.get(), Phase::Enter);
  }
  for (const Contact& c : stays) {
    Tell(c.a.get(), c.b.get(), Phase::Stay);
    Tell(c.b.get(), c.a.get(), Phase::Stay);
  }
}

void BoxCollider2D::Awake() {
  // Only a size of 0,0 asks for the default; 0,3 is kept, and such a box is never usable.
  if (size.x != 0 || size.y != 0) return;
  const auto* r = GetComponent<SpriteRenderer>();
  const Rect local = r ? r->LocalRect() : Rect{};
  if (local.width > 0 && local.height > 0) {
    size = {local.width, local.height};
    // Centres the box on the picture: a local rectangle at (-1,0) sized 2 by 4 gives offset (0,2).
    // An offset already set is kept.
    if (offset == Vec2{}) offset = {local.x + local.width / 2, local.y + local.height / 2};
  } else {
    size = {1, 1};
  }
}

void BoxCollider2D::OnEnable() {
  if (Runtime* runtime = Runtime::Current()) runtime->State<TriggerSystem>().enabled.emplace_back(this);
}

// Leaves the contacts alone: the next Triggers phase no longer finds the pair and reports the
// exit.
void BoxCollider2D::OnDisable() {
  if (TriggerSystem* s = FindTriggers())
    std::erase_if(s->enabled, [this](const Ref<BoxCollider2D>& c) { return c.get() == this || !c; });
}

void BoxCollider2D::OnDestroy() {
  // After this the collider is gone, and the next Triggers phase could not
  // name it: the colliders still touching it hear the exit now.
  TriggerSystem* s = FindTriggers();
  if (!s) return;
  std::vector<Ref<BoxCollider2D>> partners;
  // Removing the pairs keeps the next Triggers phase from handling these exits again. Partners are
  // gathered first, so handlers run only after the list has been edited.
  std::erase_if(s->contacts, [&](const Contact& c) {
    if (c.a == this)
      partners.push_back(c.b);
    else if (c.b == this)
      partners.push_back(c.a);
    else
      return false;
    return true;
  });
  for (const Ref<BoxCollider2D>& p : partners)
    if (BoxCollider2D* other = p.get(); other && other->isActiveAndEnabled() && !other->destroyPending())
      Tell(other, this, Phase::Exit);
}

namespace {
// Initialised for the side effect of registering; the constant itself is not read.
const bool registered = RegisterType<BoxCollider2D>("BoxCollider2D", [](TypeBuilder<BoxCollider2D>& t) {
  t.Field("size", &BoxCollider2D::size);
  t.Field("offset", &BoxCollider2D::offset);
  t.Field("isTrigger", &BoxCollider2D::isTrigger);
  t.Field("alphaTest", &BoxCollider2D::alphaTest);
});
}  // namespace

}  // namespace platform
