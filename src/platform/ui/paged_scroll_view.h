#pragma once
// A scroll view that rests on pages: the active children of its ScrollRect's
// content, in sibling order. The page index is the page whose centre is
// nearest the viewport's centre while the player drags; on release the view
// moves smoothly onto that page, or onto the next one in the drag's direction
// after a quick swipe. GoToScreen turns to a page by code (smoothly, or at
// once). Every change of the page index is reported once through
// onPageChange with the new index.
#include "platform/core/component.h"
#include "platform/core/event.h"
#include "platform/ui/pointer_events.h"
#include "platform/ui/scroll_rect.h"

namespace platform {

class PagedScrollView : public Component, public IBeginDragHandler, public IEndDragHandler {
 public:
  Ref<ScrollRect> scrollRect;  // the one on this node when unset
  int startingPage = 0;
  // How fast the view settles on a page (higher is faster).
  float transitionSpeed = 8;
  // Release speed (pixels per second) that turns a short drag into a page turn.
  float swipeVelocityThreshold = 300;
  Event onPageChange;

  int pageIndex() const { return page_; }
  int pageCount() const;
  // Turns to a page; false when there is no such page.
  bool GoToScreen(int page, bool immediate = false);
  void NextScreen() { GoToScreen(page_ + 1); }
  void PreviousScreen() { GoToScreen(page_ - 1); }
  void ChangePage(int page) { GoToScreen(page); }
  bool moving() const { return moving_; }

  void OnBeginDrag(const PointerEventData& e) override;
  void OnEndDrag(const PointerEventData& e) override;
  void Awake() override;
  void Start() override;
  void LateUpdate() override;

 private:
  ScrollRect* Scroll() const;
  bool HorizontalPaging() const;
  // The page nearest the viewport's centre, or -1 without pages.
  int NearestPage() const;
  // How far the content must move (its anchored position) to centre a page.
  bool DeltaToPage(int page, float& delta) const;
  void SetPage(int page);
  // The start and end of a drag, told by the events or seen on the scroll view.
  void DragBegan();
  void DragEnded();
  // Moves the content onto a page at once.
  void Snap(int page);

  int page_ = 0;
  bool moving_ = false;
  bool dragging_ = false;  // told by the drag events
  bool inDrag_ = false;    // between DragBegan and DragEnded
  int target_ = 0;
  bool turned_ = false;
};

}  // namespace platform
