#pragma once
// The level's scene camera and night mode's light, as a player handles
// them. In night mode, when nothing offered shows in the light, it presses
// on the scene, holds a moment for the light to take the pointer, and
// sweeps it onto one of the offered objects, then lets go for the level
// player to tap what is now lit. In the modes whose camera zooms, now and
// then after a find (by the seed) it pinches in, drags the zoomed picture
// and pinches back out. Everything goes through the raw input, fed between
// frames as a player's fingers and mouse are; while a gesture runs it holds
// the other players back.
#include <optional>
#include <vector>

#include "autoplay/choice_source.h"
#include "autoplay/screen_player.h"
#include "platform/core/math.h"

namespace autoplay {

class CameraPlayer : public ScreenPlayer {
 public:
  explicit CameraPlayer(ChoiceSource& choices) : choices_(choices) {}
  Decision Look(const ScreenView& view, double now) override;
  void Heard(const platform::PlayEvent& event, double now) override;

 private:
  // One input step of a gesture: fingers (or the mouse) put down, moved or lifted.
  struct Step {
    enum class Kind { MouseDown, MouseMove, MouseUp, FingersDown, FingersMove, FingersUp, Wait } kind;
    platform::Vec2 a, b;
  };
  bool Sweep(double now);
  void ZoomAndPan();
  void PlayStep(const Step& step);

  ChoiceSource& choices_;
  int mode_ = -1;
  bool playing_ = false;
  int findsToZoom_ = -1;
  std::vector<Step> steps_;
  size_t next_ = 0;
  // The sweep under way: where the light is headed, in reference pixels (y down).
  std::optional<platform::Vec2> sweepTo_;
  platform::Vec2 pointer_;
  double pressedAt_ = 0, sweepStarted_ = 0, restUntil_ = 0;
};

}  // namespace autoplay
