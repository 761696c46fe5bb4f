#include "autoplay/screen_view.h"

#include "platform/core/scene.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/event_system.h"
#include "platform/ui/pointer_events.h"
#include "platform/ui/rect_transform.h"

namespace autoplay {

using namespace platform;

namespace {

// Below this a canvas group has faded its controls out of sight (or not
// yet into it, while a panel opens).
constexpr float kVisibleAlpha = 0.3f;
// Where on a control a finger tries: the centre first, then the rest of a
// grid over it, nearest the centre first.
constexpr float kTryAt[][2] = {{0.5f, 0.5f},  {0.5f, 0.25f}, {0.5f, 0.75f}, {0.25f, 0.5f}, {0.75f, 0.5f},
                               {0.25f, 0.25f}, {0.75f, 0.25f}, {0.25f, 0.75f}, {0.75f, 0.75f}};

// The node that takes a tap on `hit`: as the event system does, the nearest
// one at or above it with a live click handler.
Node* ClickReceiver(Node* hit) {
  for (Node* n = hit; n; n = n->parent())
    for (const auto& c : n->components())
      if (c->isActiveAndEnabled() && dynamic_cast<IPointerClickHandler*>(c.get())) return n;
  return nullptr;
}

// The node a tap at the point would reach: the click receiver of the topmost
// graphic there, or that graphic itself when nothing above it takes clicks.
Node* TapReceiver(Vec2 point) {
  Node* hit = EventSystem::Raycast(point);
  if (!hit) return nullptr;
  Node* receiver = ClickReceiver(hit);
  return receiver ? receiver : hit;
}

bool OnScreen(Vec2 p) { return p.x >= 0 && p.y >= 0 && p.x <= kReferenceWidth && p.y <= kReferenceHeight; }

// True when `node` is `ancestor` or below it.
bool IsWithin(const Node* node, const Node* ancestor) {
  for (const Node* n = node; n; n = n->parent())
    if (n == ancestor) return true;
  return false;
}

}  // namespace

std::optional<TapTarget> ScreenView::Reach(Node& node) {
  if (!node.activeInHierarchy() || CanvasGroup::GroupAlpha(node) < kVisibleAlpha) return std::nullopt;
  const Rect r = RectTransformUtil::ScreenRect(node);
  if (r.width < 1 || r.height < 1) return std::nullopt;
  for (const auto& at : kTryAt) {
    const Vec2 p{r.x + at[0] * r.width, r.y + at[1] * r.height};
    if (!OnScreen(p) || !RectTransformUtil::RectangleContainsScreenPoint(node, p)) continue;
    // A picture of the node itself or of its children counts; one drawn over
    // it by another part of the screen does not.
    Node* receiver = TapReceiver(p);
    if (receiver && (receiver == &node || (IsWithin(receiver, &node) && !ClickReceiver(receiver))))
      return TapTarget{Ref<Node>(&node), node.Path(), p, r};
  }
  return std::nullopt;
}

ScreenView ScreenView::Capture() {
  ScreenView view;
  // Without a live event system no tap reaches a button (an advert has shut input out).
  if (!EventSystem::current()) return view;
  std::vector<platform::Button*> found;
  for (Node* root : SceneManager::Roots()) root->GetComponentsInChildren(found);
  for (platform::Button* b : found) {
    if (!b->isActiveAndEnabled() || !b->IsInteractable()) continue;
    if (auto target = Reach(*b->node())) view.buttons_.push_back(std::move(*target));
  }
  return view;
}

const TapTarget* ScreenView::Button(std::string_view name) const {
  for (const auto& b : buttons_)
    if (b.node && b.node->name() == name) return &b;
  return nullptr;
}

const TapTarget* ScreenView::ButtonAt(std::string_view path) const {
  for (const auto& b : buttons_)
    if (b.path == path) return &b;
  return nullptr;
}

std::vector<const TapTarget*> ScreenView::ButtonsUnder(std::string_view path) const {
  std::vector<const TapTarget*> out;
  for (const auto& b : buttons_)
    if (b.path.starts_with(path)) out.push_back(&b);
  return out;
}

}  // namespace autoplay
