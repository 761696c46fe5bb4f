#include "autoplay/strip_player.h"

#include <cmath>

#include "platform/core/scene.h"
#include "platform/ui/rect_transform.h"

namespace autoplay {

using namespace platform;

namespace {

constexpr const char* kHolder = "Canvas/Panel/Talk/Strip/Holder";
// How long a player looks at a new panel.
constexpr double kLookSeconds = 1.0;

// The last panel of the strip that is shown, when the strip is.
Node* NewestPanel() {
  Node* holder = SceneManager::Find(kHolder);
  if (!holder || !holder->activeInHierarchy()) return nullptr;
  for (int i = holder->childCount() - 1; i >= 0; --i)
    if (holder->child(i)->activeSelf()) return holder->child(i);
  return nullptr;
}

}  // namespace

Decision StripPlayer::Look(const ScreenView&, double now) {
  Node* panel = NewestPanel();
  if (!panel) {
    panel_ = nullptr;
    return Decision::Wait();
  }
  const float height = RectTransformUtil::ScreenRect(*panel).height;
  if (panel != panel_.get()) {
    panel_ = panel;
    read_ = false;
    height_ = -1;
  }
  if (read_) return Decision::Wait();
  if (std::fabs(height - height_) > 0.5f) {
    // Still growing.
    height_ = height;
    stillSince_ = now;
    return Decision::Hold();
  }
  if (now - stillSince_ < kLookSeconds) return Decision::Hold();
  read_ = true;
  return Decision::Wait();
}

}  // namespace autoplay
