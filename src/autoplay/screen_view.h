#pragma once
// What the autoplayer sees on the screen after a frame: the controls a
// player's finger could use, each with the point a tap would land on. A
// control counts when its node is active, its canvas groups let it be used
// and have not faded it out, and a tap reaches it: at its centre, or when
// something drawn on top covers the centre, at another point of it on the
// screen that nothing covers.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/math.h"
#include "platform/core/node.h"
#include "platform/core/object.h"

namespace autoplay {

struct TapTarget {
  platform::Ref<platform::Node> node;
  std::string path;     // "Canvas/Panel/Talk/ButtonNext"
  platform::Vec2 point; // where the tap lands: reference pixels, y down
  platform::Rect rect;  // the node's screen bounds
};

class ScreenView {
 public:
  // Looks at every live screen (the active one and the persistent objects).
  static ScreenView Capture();

  // Visible, interactable buttons a tap reaches, in tree order; none while
  // no event system is live.
  const std::vector<TapTarget>& buttons() const { return buttons_; }
  // The first such button whose node has this name, or null.
  const TapTarget* Button(std::string_view name) const;
  // The button at this path ("Canvas/MainMenu/ButtonHome"), or null.
  const TapTarget* ButtonAt(std::string_view path) const;
  // The buttons at or below this path ("Canvas/Chapters/"), in tree order.
  std::vector<const TapTarget*> ButtonsUnder(std::string_view path) const;

  // A tap target for any node (a close mark that is only a picture, say):
  // nothing when it is hidden, transparent, off the screen or covered.
  static std::optional<TapTarget> Reach(platform::Node& node);

 private:
  std::vector<TapTarget> buttons_;
};

}  // namespace autoplay
