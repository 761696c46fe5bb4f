#include "platform/ui/event_system.h"

#include <algorithm>
#include <cmath>

#include "platform/core/node.h"
#include "platform/core/registry.h"
#include "platform/core/runtime.h"
#include "platform/input/raw_input.h"
#include "platform/render/renderer.h"
#include "platform/ui/canvas.h"

namespace platform {

namespace {
constexpr int kRingOrder = 1 << 30;

std::vector<Ref<EventSystem>>& Systems() {
  static std::vector<Ref<EventSystem>> systems;
  return systems;
}

// The nearest node at or above `from` with a live component of interface I.
template <class I>
Node* FindHandler(Node* from) {
  for (Node* n = from; n; n = n->parent())
    for (const auto& c : n->components())
      if (c->isActiveAndEnabled() && dynamic_cast<I*>(c.get())) return n;
  return nullptr;
}

// Calls every live component of interface I on the node.
template <class I, class F>
void Execute(Node* target, F&& call) {
  if (!target) return;
  std::vector<Ref<Component>> receivers;
  for (const auto& c : target->components())
    if (dynamic_cast<I*>(c.get())) receivers.emplace_back(c.get());
  for (auto& r : receivers) {
    Component* c = r.get();
    if (c && c->isActiveAndEnabled()) call(*dynamic_cast<I*>(c));
  }
}
}  // namespace

EventSystem::EventSystem(const EventSystem& other) : Component(other), dragThreshold(other.dragThreshold) {}

EventSystem* EventSystem::current() {
  for (auto& r : Systems())
    if (EventSystem* es = r.get(); es && es->isActiveAndEnabled()) return es;
  return nullptr;
}

// Handlers may tear the screen down at once (this system too), so nodes are
// held by Ref across every call into them.

void EventSystem::SetSelectedGameObject(Node* node) {
  if (selected_.get() == node) return;
  const Ref<EventSystem> self(this);
  const Ref<Node> next(node);
  Node* old = selected_.get();
  selected_ = node;
  Execute<IDeselectHandler>(old, [](IDeselectHandler& h) { h.OnDeselect(); });
  // A deselect handler may have moved the selection on already.
  if (self && selected_ == next) Execute<ISelectHandler>(next.get(), [](ISelectHandler& h) { h.OnSelect(); });
}

bool EventSystem::IsPointerOverGameObject(int pointerId) const {
  if (pointerId < 0) {
    for (const auto& [id, p] : pointers_)
      if (p.data.hit) return true;
    return mouseSeen_ && mouseHover_.data.hit;
  }
  return PointerOver(pointerId) != nullptr;
}

Node* EventSystem::PointerOver(int pointerId) const {
  if (auto it = pointers_.find(pointerId); it != pointers_.end()) return it->second.data.hit.get();
  if (pointerId == 0 && mouseSeen_) return mouseHover_.data.hit.get();
  return nullptr;
}

std::vector<Node*> EventSystem::RaycastAll(Vec2 point) {
  std::vector<Node*> hits;
  std::vector<UiDrawItem> items;
  for (Canvas* canvas : Canvas::DrawingCanvases()) {
    items.clear();
    canvas->CollectItems(items);
    for (auto it = items.rbegin(); it != items.rend(); ++it) {
      if (!it->raycastable || !it->graphic->raycastTarget) continue;
      if (it->clip && !it->clipRect.Contains(point)) continue;
      const Affine2& m = it->layout.toScreen;
      if (std::fabs(m.a * m.d - m.b * m.c) < 1e-12f) continue;
      if (it->layout.rect.Contains(m.Inverse().Apply(point))) hits.push_back(it->graphic->node());
    }
  }
  return hits;
}

Node* EventSystem::Raycast(Vec2 point) {
  const auto hits = RaycastAll(point);
  return hits.empty() ? nullptr : hits.front();
}

void EventSystem::Hover(Pointer& p, Node* hit) {
  const Ref<Node> enter = FindHandler<IPointerEnterHandler>(hit);
  if (enter.get() == p.enterTarget.get()) return;
  Node* exitFrom = FindHandler<IPointerExitHandler>(p.enterTarget.get());
  const PointerEventData data = p.data;
  Execute<IPointerExitHandler>(exitFrom, [&](IPointerExitHandler& h) { h.OnPointerExit(data); });
  p.enterTarget = enter;
  Execute<IPointerEnterHandler>(enter.get(), [&](IPointerEnterHandler& h) { h.OnPointerEnter(data); });
}

void EventSystem::Press(Pointer& p) {
  PointerEventData& d = p.data;
  d.pressPosition = d.position;
  d.eligibleForClick = true;
  d.dragging = false;
  // A press anywhere but on the selected control clears the selection.
  if (FindHandler<ISelectHandler>(d.hit.get()) != selected_.get()) SetSelectedGameObject(nullptr);
  Ref<Node> press = FindHandler<IPointerDownHandler>(d.hit.get());
  if (press) {
    const PointerEventData data = d;
    Execute<IPointerDownHandler>(press.get(), [&](IPointerDownHandler& h) { h.OnPointerDown(data); });
  } else {
    press = FindHandler<IPointerClickHandler>(d.hit.get());
  }
  d.pointerPress = press;
  d.pointerDrag = FindHandler<IDragHandler>(d.hit.get());  // the handlers may have changed the tree
}

void EventSystem::Move(Pointer& p) {
  PointerEventData& d = p.data;
  if (!d.pointerDrag) return;
  if (!d.dragging && (d.position - d.pressPosition).Length() >= dragThreshold) {
    d.dragging = true;
    const PointerEventData data = d;
    Execute<IBeginDragHandler>(d.pointerDrag.get(), [&](IBeginDragHandler& h) { h.OnBeginDrag(data); });
    // Dragging something else than what was pressed takes the press away.
    if (!(d.pointerPress == d.pointerDrag)) {
      Execute<IPointerUpHandler>(d.pointerPress.get(), [&](IPointerUpHandler& h) { h.OnPointerUp(data); });
      d.pointerPress = nullptr;
    }
    d.eligibleForClick = false;
  }
  if (d.dragging && !(d.delta == Vec2{})) {
    const PointerEventData data = d;
    Execute<IDragHandler>(d.pointerDrag.get(), [&](IDragHandler& h) { h.OnDrag(data); });
  }
}

void EventSystem::Release(Pointer& p, bool canceled) {
  PointerEventData& d = p.data;
  const PointerEventData data = d;
  Execute<IPointerUpHandler>(d.pointerPress.get(), [&](IPointerUpHandler& h) { h.OnPointerUp(data); });
  Node* press = d.pointerPress.get();
  if (!canceled && d.eligibleForClick && press && FindHandler<IPointerClickHandler>(d.hit.get()) == press)
    Execute<IPointerClickHandler>(press, [&](IPointerClickHandler& h) { h.OnPointerClick(data); });
  if (d.dragging)
    Execute<IEndDragHandler>(d.pointerDrag.get(), [&](IEndDragHandler& h) { h.OnEndDrag(data); });
  d.pointerPress = nullptr;
  d.pointerDrag = nullptr;
  d.dragging = false;
  d.eligibleForClick = false;
}

void EventSystem::Process() {
  if (!isActiveAndEnabled()) return;
  // A handler may switch input off, or even tear the screen down now.
  const Ref<EventSystem> self(this);
  auto gone = [&] { return !self || !isActiveAndEnabled(); };
  for (const Touch& t : RawInput::touches()) {
    // Handlers may switch input off or read the pointers: work on a copy.
    Pointer p;
    // The mouse's press carries on its hover (it entered already), and gives
    // it back on release: the pointer is still there.
    const bool mouse = t.fingerId == 0 && mouseSeen_;
    if (t.phase == TouchPhase::Began) {
      p.data.pointerId = t.fingerId;
      if (mouse) p.enterTarget = mouseHover_.enterTarget;
    } else if (auto it = pointers_.find(t.fingerId); it != pointers_.end()) {
      p = it->second;
    } else {
      continue;  // began while input was off
    }
    p.data.position = t.position;
    p.data.delta = t.deltaPosition;
    p.data.hit = Raycast(t.position);
    const bool ended = t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
    Hover(p, p.data.hit.get());
    if (gone()) return;
    if (t.phase == TouchPhase::Began)
      Press(p);
    else
      Move(p);
    if (gone()) return;
    if (ended) {
      Release(p, t.phase == TouchPhase::Canceled);
      if (gone()) return;
      if (mouse) {
        mouseHover_.enterTarget = p.enterTarget;
      } else {
        Hover(p, nullptr);
        if (gone()) return;
      }
    }
    if (ended)
      pointers_.erase(t.fingerId);
    else
      pointers_[t.fingerId] = p;
  }
  // The mouse hovers without a press; it counts once it has moved.
  const Vec2 mouse = RawInput::mousePosition();
  if (!(mouse == lastMouse_)) mouseSeen_ = true;
  lastMouse_ = mouse;
  if (mouseSeen_ && !pointers_.count(0)) {
    mouseHover_.data.pointerId = 0;
    mouseHover_.data.position = mouse;
    Pointer hover = mouseHover_;
    hover.data.hit = Raycast(mouse);
    Hover(hover, hover.data.hit.get());
    if (gone()) return;
    mouseHover_ = hover;
  }
  focus_.Process();
}

void EventSystem::ReleaseAll() {
  // The handlers may tear this system down: work on what it held.
  std::map<int, Pointer> pointers;
  pointers.swap(pointers_);
  Pointer hover = mouseHover_;
  mouseHover_ = {};
  for (auto& [id, p] : pointers) {
    Release(p, true);
    Hover(p, nullptr);
  }
  Hover(hover, nullptr);
}

void EventSystem::OnEnable() {
  Systems().emplace_back(this);
  if (Runtime* rt = Runtime::Current()) {
    Ref<EventSystem> self(this);
    systemId_ = rt->AddSystem(FramePhase::InputCopy, [self] {
      if (EventSystem* es = self.get(); es && es == current()) es->Process();
    });
  }
  lastMouse_ = RawInput::mousePosition();
  if (Renderer* renderer = Renderer::Current()) {
    Ref<EventSystem> self(this);
    // Above every canvas: the ring must show over the button's own pictures.
    ringSource_ = renderer->AddSource(kRingOrder, [self](DrawList& list) {
      if (EventSystem* es = self.get(); es && es == current()) es->focus_.DrawRing(list);
    });
  }
}

void EventSystem::OnDisable() {
  if (systemId_ && Runtime::Current()) Runtime::Current()->RemoveSystem(systemId_);
  systemId_ = 0;
  if (ringSource_ && Renderer::Current()) Renderer::Current()->RemoveSource(ringSource_);
  ringSource_ = 0;
  focus_.Clear();
  std::erase_if(Systems(), [this](const Ref<EventSystem>& r) { return !r || r.get() == this; });
  ReleaseAll();
}

namespace {
const bool registered = RegisterType<EventSystem>("EventSystem", [](TypeBuilder<EventSystem>& t) {
  t.Field("dragThreshold", &EventSystem::dragThreshold);
  t.Method("SetSelectedGameObject", &EventSystem::SetSelectedGameObject);
  t.Method("ClearSelection", &EventSystem::ClearSelection);
});
}  // namespace

}  // namespace platform
