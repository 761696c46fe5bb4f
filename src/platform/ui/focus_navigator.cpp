/*
 * Turns the frame's focus keys into focus moves and button presses, and draws an outline round the
 * focused button. The candidate buttons are not kept but collected afresh from the canvases for
 * each query, so the held reference is checked against what is on screen at that moment. It can
 * outlast the button's right to the focus until the next focus key drops it. The arrow reservation
 * and the confirm frame live outside the navigators and are shared by them.
 */
#include "platform/ui/focus_navigator.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

#include "platform/core/node.h"
#include "platform/core/process_state.h"
#include "platform/core/time.h"
#include "platform/input/raw_input.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/event_system.h"
#include "platform/ui/input_field.h"
#include "platform/ui/rect_transform.h"

namespace platform {
namespace {

// confirmFrame is empty until a first confirm, so it cannot match a frame number by chance, not
// even 0.
struct Shared {
  bool arrowsReserved = false;
  std::optional<uint64_t> confirmFrame;
};

Shared& S() {
  static Shared shared;
  return shared;
}

// The callback puts both values back to their defaults, so neither a reservation nor an old frame
// number outlives a reset.
const bool reset = AddProcessReset([] { S() = Shared{}; });

// A disabled button is passed over and the search goes on above it. A null node gives null, which
// Targets needs when its raycast hits nothing.
Button* ButtonAtOrAbove(Node* node) {
  for (Node* n = node; n; n = n->parent())
    if (auto* b = n->GetComponent<Button>(); b && b->isActiveAndEnabled()) return b;
  return nullptr;
}

// Sizes are rebuilt from the far edges: x 10 width 20 joined with x 50 width 10 gives x 10 width
// 50.
Rect Union(Rect a, Rect b) {
  const float x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
  const float x1 = std::max(a.x + a.width, b.x + b.width), y1 = std::max(a.y + a.height, b.y + b.height);
  return {x0, y0, x1 - x0, y1 - y0};
}

// The upright box round the four transformed corners, so a rotated item gets a box larger than
// itself.
Rect ScreenBounds(const UiDrawItem& item) {
  float x0 = std::numeric_limits<float>::max(), y0 = x0, x1 = -x0, y1 = -x0;
  for (const auto& [fx, fy] : {std::pair{0.f, 0.f}, {1.f, 0.f}, {1.f, 1.f}, {0.f, 1.f}}) {
    const Vec2 p = item.layout.Corner(fx, fy);
    x0 = std::min(x0, p.x), y0 = std::min(y0, p.y), x1 = std::max(x1, p.x), y1 = std::max(y1, p.y);
  }
  // An item wholly outside its clip ends up inverted: spanning 0 to 100 with a clip from 120 gives
  // x0 120 and x1 100, which the return turns into width 0.
  if (item.clip) {
    x0 = std::max(x0, item.clipRect.x), y0 = std::max(y0, item.clipRect.y);
    x1 = std::min(x1, item.clipRect.x + item.clipRect.width), y1 = std::min(y1, item.clipRect.y + item.clipRect.height);
  }
  return {x0, y0, std::max(0.f, x1 - x0), std::max(0.f, y1 - y0)};
}

Vec2 Centre(Rect r) { return {r.x + r.width / 2, r.y + r.height / 2}; }

bool Pressed(Key key) { return RawInput::GetKeyDown(key); }

// A thick line from a to b as one quad.
void Segment(DrawList& list, Vec2 a, Vec2 b, float width, Color color) {
  const Vec2 d = b - a;
  const float length = std::sqrt(d.x * d.x + d.y * d.y);
  // Without a length there is no direction, and the division below would give NaN corners.
  if (length <= 0) return;
  // The normal, half the width long: from (0,0) to (10,0) at width 6 it is (0,3), so the quad
  // covers y -3 to 3.
  const Vec2 n{-d.y / length * width / 2, d.x / length * width / 2};
  DrawQuad q;
  q.corners[0] = a + n;
  q.corners[1] = b + n;
  q.corners[2] = b - n;
  q.corners[3] = a - n;
  q.color = color;
  list.Add(q);
}

// A rounded rectangle's outline centred on the rectangle's edge.
void RoundedOutline(DrawList& list, Rect r, float radius, float width, Color color) {
  // A larger radius would make the corner centres cross over.
  radius = std::min({radius, r.width / 2, r.height / 2});
  constexpr int kSteps = 8;
  constexpr float kPi = 3.14159265f;
  // Corner centres, each with the angle its quarter arc starts at (y down).
  const struct {
    Vec2 centre;
    float start;
  } corners[4] = {{{r.x + r.width - radius, r.y + radius}, -kPi / 2},
                  {{r.x + r.width - radius, r.y + r.height - radius}, 0},
                  {{r.x + radius, r.y + r.height - radius}, kPi / 2},
                  {{r.x + radius, r.y + radius}, kPi}};
  std::vector<Vec2> path;
  for (const auto& c : corners)
    for (int i = 0; i <= kSteps; ++i) {
      // With y down, the first arc starts at -90 degrees, the top, and turns clockwise to 0, the
      // right. The straight sides come from joining one arc's last point to the next arc's first.
      const float a = c.start + kPi / 2 * static_cast<float>(i) / kSteps;
      path.push_back({c.centre.x + radius * std::cos(a), c.centre.y + radius * std::sin(a)});
    }
  // Each piece runs a little past its ends so the joins leave no gaps.
  for (size_t i = 0; i < path.size(); ++i) {
    const Vec2 a = path[i], b = path[(i + 1) % path.size()];
    const Vec2 d = b - a;
    const float length = std::sqrt(d.x * d.x + d.y * d.y);
    // Neighbouring arcs can share a point when the radius is half a side, and that piece has no
    // direction.
    if (length <= 0) continue;
    const Vec2 overlap = d * (width / 2 / length);
    Segment(list, a - overlap, b + overlap, width, color);
  }
}

}  // namespace

// Merges the graphics of a button into one box first and tests for cover last, because the centre
// is not known until the merge is done. Each call walks the canvases and raycasts once per button
// found.
std::vector<FocusNavigator::Target> FocusNavigator::Targets() {
  std::vector<Target> found;
  std::vector<UiDrawItem> items;
  for (Canvas* canvas : Canvas::DrawingCanvases()) {
    items.clear();
    canvas->CollectItems(items);
    for (const UiDrawItem& item : items) {
      // The graphic's own raycastTarget is not tested here, so a label that ignores pointers still
      // widens its button's box.
      if (!item.visible || !item.raycastable) continue;
      Button* button = ButtonAtOrAbove(item.graphic->node());
      if (!button || !button->IsInteractable()) continue;
      const Rect bounds = ScreenBounds(item);
      if (bounds.width <= 0 || bounds.height <= 0) continue;
      auto it = std::find_if(found.begin(), found.end(), [&](const Target& t) { return t.button == button; });
      if (it == found.end())
        found.push_back({button, bounds});
      else
        it->bounds = Union(it->bounds, bounds);
    }
  }
  // A button that something else covers at its centre cannot be pressed: it cannot be focused.
  std::erase_if(found, [](const Target& t) { return ButtonAtOrAbove(EventSystem::Raycast(Centre(t.bounds))) != t.button; });
  return found;
}

Button* FocusNavigator::Neighbour(const std::vector<Target>& targets, Rect from, Vec2 direction) {
  const Vec2 origin = Centre(from);
  Button* best = nullptr;
  float bestScore = std::numeric_limits<float>::max();
  for (const Target& t : targets) {
    const Vec2 d = Centre(t.bounds) - origin;
    // Since direction is a unit axis, this is the distance ahead. The minimum of 1 below also
    // rules out the starting button itself, whose offset is 0.
    const float along = d.x * direction.x + d.y * direction.y;
    const float across = std::fabs(d.x * direction.y - d.y * direction.x);
    // Within 45 degrees of the direction: what lies more up than right is not "right".
    if (along < 1 || across > along) continue;
    // Going right, an offset of (100,0) scores 10000 and beats (60,50), which is nearer but scores
    // 3600 + 4 * 2500 = 13600.
    const float score = along * along + 4 * across * across;
    if (score < bestScore) {
      bestScore = score;
      best = t.button;
    }
  }
  return best;
}

// Leaves the reference in place when it returns null, so a button covered for a moment has the
// focus again once uncovered, unless a press or focus key came in between.
Button* FocusNavigator::focused() const {
  Button* button = focused_.get();
  if (!button) return nullptr;
  for (const Target& t : Targets())
    if (t.button == button) return button;
  return nullptr;
}

// Takes the button unchecked; if it is not a target, focused() gives null and the next focus key
// drops it.
void FocusNavigator::Focus(Button* button) { focused_ = button; }

void FocusNavigator::Process() {
  for (const Touch& t : RawInput::touches())
    if (t.phase == TouchPhase::Began) Clear();

  // Typing owns the keys.
  if (InputField::AnyFocused()) return;
  Vec2 direction{};
  const bool arrows = !S().arrowsReserved;
  // Later tests overwrite earlier ones, so a frame yields one axis direction: Up with Right moves
  // right.
  if (Pressed(Key::PadUp) || (arrows && Pressed(Key::Up))) direction = {0, -1};
  if (Pressed(Key::PadDown) || (arrows && Pressed(Key::Down))) direction = {0, 1};
  if (Pressed(Key::PadLeft) || (arrows && Pressed(Key::Left))) direction = {-1, 0};
  if (Pressed(Key::PadRight) || (arrows && Pressed(Key::Right))) direction = {1, 0};
  const bool confirm = Pressed(Key::PadA) || Pressed(Key::Enter) || Pressed(Key::Space);
  // Leaves before Targets, so frames without a focus key cost no raycasts here.
  if (direction == Vec2{} && !confirm) return;

  const std::vector<Target> targets = Targets();
  const auto current = std::find_if(targets.begin(), targets.end(),
                                    [&](const Target& t) { return t.button == focused_.get(); });
  if (current == targets.end()) focused_ = nullptr;

  if (!(direction == Vec2{})) {
    if (current != targets.end()) {
      // With nothing that way the focus stays put; it does not wrap round.
      if (Button* next = Neighbour(targets, current->bounds, direction)) focused_ = next;
    } else {
      // Nothing focused yet: start at the button nearest the screen's centre.
      const Vec2 middle{kReferenceWidth / 2.0f, kReferenceHeight / 2.0f};
      float best = std::numeric_limits<float>::max();
      for (const Target& t : targets) {
        const Vec2 d = Centre(t.bounds) - middle;
        if (const float distance = d.x * d.x + d.y * d.y; distance < best) {
          best = distance;
          focused_ = t.button;
        }
      }
    }
    // A direction wins over a confirm in the same frame, which is then ignored.
    return;
  }
  if (current == targets.end()) return;
  // Set before the press, so a handler that asks ConfirmTaken during it already gets true.
  S().confirmFrame = Time::frameCount();
  // The press may tear the screen down with this navigator: hold the button only.
  const Ref<Button> press(current->button);
  press->Press();
}

void FocusNavigator::DrawRing(DrawList& list) const {
  Button* button = focused_.get();
  if (!button) return;
  for (const Target& t : Targets()) {
    if (t.button != button) continue;
    // Measured to the middle of the line: 6 + 3 = 9 pixels out leaves the light line's inner side
    // 6 from the button.
    const float g = kRingGap + kRingWidth / 2;
    // Kept on the screen: round a button as large as the screen (the story's
    // tap-anywhere Next) the ring would be drawn past its edges, unseen.
    const float edge = (kRingWidth + 3) / 2;
    // The margin is half the wider line, 4.5, so a button starting at x 0 gets its ring at 4.5
    // instead of -9.
    const float x0 = std::max(t.bounds.x - g, edge), y0 = std::max(t.bounds.y - g, edge);
    const float x1 = std::min(t.bounds.x + t.bounds.width + g, kReferenceWidth - edge);
    const float y1 = std::min(t.bounds.y + t.bounds.height + g, kReferenceHeight - edge);
    const Rect ring{x0, y0, x1 - x0, y1 - y0};
    // Round like the demo's pill buttons, but not a whole circle round a big panel.
    const float radius = std::min(std::min(ring.width, ring.height) / 2, kRingMaxRadius);
    // The wider dark line goes first; the light one on top leaves 1.5 pixels of it showing on
    // either side.
    RoundedOutline(list, ring, radius, kRingWidth + 3, kRingEdge);
    RoundedOutline(list, ring, radius, kRingWidth, kRingColor);
    return;
  }
}

// Goes false by itself once the frame count moves on, so nothing has to clear it.
bool FocusNavigator::ConfirmTaken() { return S().confirmFrame == Time::frameCount(); }

// A plain flag, not a count: the last call decides, for every navigator.
void FocusNavigator::ReserveArrowKeys(bool reserved) { S().arrowsReserved = reserved; }

}  // namespace platform
