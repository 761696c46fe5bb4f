#include "autoplay/mini_game_player.h"

#include <cmath>

#include "platform/core/scene.h"
#include "platform/ui/rect_transform.h"

namespace autoplay {

using namespace platform;

namespace {

constexpr const char* kScene = "MiniGame";
// How near the sight's centre must be to the target's for the shot.
constexpr float kAimedPixels = 90;

Vec2 Centre(const Node& node) {
  const Rect r = RectTransformUtil::ScreenRect(node);
  return {r.x + r.width / 2, r.y + r.height / 2};
}

// The target shown: "Boar" or "Bear".
Node* Target(Node& scene) {
  for (const char* name : {"Boar", "Bear"})
    if (Node* n = scene.Find(name); n && n->activeInHierarchy()) return n;
  return nullptr;
}

}  // namespace

Decision MiniGamePlayer::Look(const ScreenView& view, double) {
  const TapTarget* scene = view.Button(kScene);
  if (fired_) {
    if (fired_->activeInHierarchy()) return Decision::Hold();  // the shot plays out
    fired_ = nullptr;
  }
  if (!scene || !scene->node) return Decision::Wait();
  Node* target = Target(*scene->node);
  Node* aim = scene->node->Find("Sight");
  // Without a sight to follow, any moment will do.
  if (target && aim && aim->activeInHierarchy() && std::fabs(Centre(*aim).x - Centre(*target).x) > kAimedPixels)
    return Decision::Hold();
  return Decision::Tap(*scene);
}

void MiniGamePlayer::Done(const Decision& done, double) {
  if (done.kind == Decision::Kind::Tap && done.target.node && done.target.node->name() == kScene) fired_ = done.target.node;
}

}  // namespace autoplay
