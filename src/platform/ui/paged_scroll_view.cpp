/*
 * Keeps a scroll view resting on one of its content's active children. During a drag LateUpdate
 * follows the nearest page; when the drag ends, DragEnded chooses a page and hands it to
 * GoToScreen, which sets target_ and moving_. LateUpdate then eases the content towards target_,
 * measuring the remaining distance again each frame, so a layout change on the way is followed.
 * page_ is the reported index, while target_ holds the page a move goes to or a drag began on.
 */
#include "platform/ui/paged_scroll_view.h"

#include <algorithm>
#include <cmath>

#include "platform/core/node.h"
#include "platform/core/registry.h"
#include "platform/core/runtime.h"
#include "platform/core/time.h"
#include "platform/ui/layout.h"

namespace platform {

namespace {
// Unscaled time keeps page turns at normal speed when game time is slowed or paused. Without a
// current Runtime the step is 0.
float TimeStep() { return Runtime::Current() ? Time::unscaledDeltaTime() : 0; }

// Page numbers count active children only: with the second of three children inactive, the third
// is page 1. Toggling a child therefore renumbers those after it.
std::vector<Node*> Pages(const Node* content) {
  std::vector<Node*> pages;
  if (!content) return pages;
  for (int i = 0; i < content->childCount(); ++i)
    if (content->child(i)->activeSelf()) pages.push_back(content->child(i));
  return pages;
}

// The centre of a node's rect in another node's space.
Vec2 CentreIn(const Node& of, const Affine2& toSpace) {
  return toSpace.Apply(RectTransformUtil::Compute(of).Corner(0.5f, 0.5f));
}
}  // namespace

ScrollRect* PagedScrollView::Scroll() const {
  if (ScrollRect* s = scrollRect.get()) return s;
  return node() ? node()->GetComponent<ScrollRect>() : nullptr;
}

// Vertical paging needs a scroll view that scrolls vertically and not horizontally; with both or
// neither set, pages run sideways.
bool PagedScrollView::HorizontalPaging() const {
  const ScrollRect* s = Scroll();
  return !s || s->horizontal || !s->vertical;
}

int PagedScrollView::pageCount() const {
  const ScrollRect* s = Scroll();
  return s ? static_cast<int>(Pages(s->content.get()).size()) : 0;
}

// Compares centres in the viewport's own space, so screen scale does not matter. It measures the
// layout as it stands, without rebuilding it.
int PagedScrollView::NearestPage() const {
  const ScrollRect* s = Scroll();
  Node* v = s ? s->Viewport() : nullptr;
  if (!v) return -1;
  const auto pages = Pages(s->content.get());
  const Affine2 toViewport = RectTransformUtil::Compute(*v).toScreen.Inverse();
  const Rect view = RectTransformUtil::GetRect(*v);
  const Vec2 centre{view.x + view.width / 2, view.y + view.height / 2};
  const bool h = HorizontalPaging();
  int best = -1;
  float bestDistance = 0;
  for (size_t i = 0; i < pages.size(); ++i) {
    const Vec2 c = CentreIn(*pages[i], toViewport);
    const float d = std::fabs(h ? c.x - centre.x : c.y - centre.y);
    // The strict comparison keeps the earlier page when two are equally near.
    if (best < 0 || d < bestDistance) {
      best = static_cast<int>(i);
      bestDistance = d;
    }
  }
  return best;
}

bool PagedScrollView::DeltaToPage(int page, float& delta) const {
  const ScrollRect* s = Scroll();
  Node* v = s ? s->Viewport() : nullptr;
  Node* content = s ? s->content.get() : nullptr;
  if (!v || !content) return false;
  // Pages may have been added or resized since the last layout pass, so their positions are
  // brought up to date before measuring.
  LayoutRebuild(*content);
  const auto pages = Pages(content);
  if (page < 0 || page >= static_cast<int>(pages.size())) return false;
  const NodeLayout viewLayout = RectTransformUtil::Compute(*v);
  const Affine2 toViewport = viewLayout.toScreen.Inverse();
  const Vec2 centre{viewLayout.rect.x + viewLayout.rect.width / 2, viewLayout.rect.y + viewLayout.rect.height / 2};
  const Vec2 c = CentreIn(*pages[page], toViewport);
  Vec2 d = centre - c;
  // From the viewport's space to the content's anchored position.
  if (const Node* parent = content->parent()) {
    Affine2 vm = viewLayout.toScreen, pm = RectTransformUtil::Compute(*parent).toScreen;
    // d is a distance, not a point, so only scale and rotation may act on it. If the parent is
    // drawn at half the viewport's scale, -800 becomes -1600.
    vm.tx = vm.ty = pm.tx = pm.ty = 0;
    d = (pm.Inverse() * vm).Apply(d);
  }
  delta = HorizontalPaging() ? d.x : d.y;
  return true;
}

void PagedScrollView::SetPage(int page) {
  if (page == page_) return;
  // Stored before the event, so a listener that reads pageIndex() sees the new page.
  page_ = page;
  onPageChange.Invoke(Value{static_cast<double>(page)});
}

void PagedScrollView::Snap(int page) {
  float delta;
  ScrollRect* s = Scroll();
  if (!s || !DeltaToPage(page, delta)) return;
  Node* content = s->content.get();
  Vec2 p = content->rect.anchoredPosition;
  (HorizontalPaging() ? p.x : p.y) += delta;
  content->rect.anchoredPosition = p;
  s->onValueChanged.Invoke();
}

bool PagedScrollView::GoToScreen(int page, bool immediate) {
  float delta;
  // Doubles as the range check: a page that does not exist returns false before any state has
  // changed.
  if (!DeltaToPage(page, delta)) return false;
  turned_ = true;
  SetPage(page);
  target_ = page;
  // Leftover scroll velocity would pull against the turn.
  if (ScrollRect* s = Scroll()) s->StopMovement();
  moving_ = !immediate;
  // A smooth turn moves nothing here; LateUpdate does it, after the page change has already been
  // reported.
  if (immediate) Snap(page);
  return true;
}

void PagedScrollView::OnBeginDrag(const PointerEventData&) {
  dragging_ = true;
  DragBegan();
}

void PagedScrollView::OnEndDrag(const PointerEventData&) {
  dragging_ = false;
  DragEnded();
}

void PagedScrollView::DragBegan() {
  moving_ = false;
  inDrag_ = true;
  // Remembers the page the drag began on, since page_ follows the nearest page while dragging.
  // DragEnded compares against it.
  target_ = page_;
}

void PagedScrollView::DragEnded() {
  inDrag_ = false;
  ScrollRect* s = Scroll();
  if (!s) return;
  int page = NearestPage();
  if (page < 0) return;
  // A quick swipe turns at least one page even when the drag was short.
  const Vec2 v = s->velocity();
  // The next page lies to the right or below, so heading there moves the content left (negative x)
  // or up (positive y).
  const float towardsNext = HorizontalPaging() ? -v.x : v.y;
  // Released at x velocity -500 with the threshold at 300, a drag that began on page 2 and is
  // still nearest to it goes to page 3. If the drag already reached page 3, the swipe adds
  // nothing. The clamp keeps a swipe past either end on that end page.
  if (page == target_ && std::fabs(towardsNext) > swipeVelocityThreshold)
    page = std::clamp(page + (towardsNext > 0 ? 1 : -1), 0, pageCount() - 1);
  GoToScreen(page);
}

void PagedScrollView::Awake() {
  // The pages are the bounds; the view settles on them itself.
  if (ScrollRect* s = Scroll()) {
    s->movementType = ScrollRect::MovementType::Unrestricted;
    s->inertia = true;
  }
}

void PagedScrollView::Start() {
  // The starting page is where the view begins, not a change; a turn asked
  // for before this (another component's Start) wins.
  if (turned_) return;
  // The inner max keeps the clamp range valid when there are no pages; the index is then 0 and
  // Snap does nothing.
  page_ = target_ = std::clamp(startingPage, 0, std::max(0, pageCount() - 1));
  Snap(page_);
}

void PagedScrollView::LateUpdate() {
  ScrollRect* s = Scroll();
  if (!s) return;
  // A scroll view on another node drags without telling this one: its
  // drag is seen starting and ending here.
  if (dragging_ || s->dragging()) {
    if (!inDrag_) DragBegan();
    const int page = NearestPage();
    if (page >= 0) SetPage(page);
    return;
  }
  // The move that this starts takes its first step in the same frame.
  if (inDrag_) DragEnded();
  if (!moving_) return;
  s->StopMovement();
  float delta;
  // The target page can disappear during a move, for example when its node is deactivated.
  if (!DeltaToPage(target_, delta)) {
    moving_ = false;
    return;
  }
  // Covers a fraction of the remaining distance, so the move slows as it nears the page: speed 8
  // at 1/60 s moves about 107 of 800. The cap at 1 prevents overshooting on a long frame.
  float step = delta * std::min(1.0f, transitionSpeed * TimeStep());
  // Easing alone would only creep closer, so the last half unit is closed in one step.
  if (std::fabs(delta) < 0.5f) {
    step = delta;
    moving_ = false;
  }
  Node* content = s->content.get();
  Vec2 p = content->rect.anchoredPosition;
  (HorizontalPaging() ? p.x : p.y) += step;
  content->rect.anchoredPosition = p;
  s->onValueChanged.Invoke();
}

namespace {
const bool registered = RegisterType<PagedScrollView>("PagedScrollView", [](TypeBuilder<PagedScrollView>& t) {
  t.Field("scrollRect", &PagedScrollView::scrollRect);
  t.Field("startingPage", &PagedScrollView::startingPage);
  t.Field("transitionSpeed", &PagedScrollView::transitionSpeed);
  t.Field("swipeVelocityThreshold", &PagedScrollView::swipeVelocityThreshold);
  t.Field("onPageChange", &PagedScrollView::onPageChange);
  // Bound to ChangePage, which takes just the page: default arguments are not part of a member
  // pointer's type.
  t.Method("GoToScreen", &PagedScrollView::ChangePage);
  t.Method("NextScreen", &PagedScrollView::NextScreen);
  t.Method("PreviousScreen", &PagedScrollView::PreviousScreen);
});
}  // namespace

}  // namespace platform
