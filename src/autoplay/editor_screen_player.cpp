/*
 * Draws one looking time on entering the avatar editor, then asks for OK at each look until the
 * scene changes, which resets the wait.
 */
#include "autoplay/editor_screen_player.h"

#include "platform/core/scene.h"

namespace autoplay {

Decision EditorScreenPlayer::Look(const ScreenView& view, double now) {
  if (platform::SceneManager::ActiveSceneName() != "EditorCharacter") {
    seenAt_ = -1;
    return Decision::Wait();
  }
  if (seenAt_ < 0) {
    seenAt_ = now;
    lookFor_ = choices_.Seconds(0.5, 1.5);
  }
  if (now - seenAt_ < lookFor_) return Decision::Wait();
  if (const TapTarget* ok = view.Button("ButtonOk")) return Decision::Tap(*ok);
  return Decision::Wait();
}

}  // namespace autoplay
