#pragma once
// The hidden-object level ("Level"), as a player plays it: after a moment
// to look, it reads the offered-objects bar (the names, pictures or
// cut-outs it shows; the differences between the two views in find the
// difference), finds each offered object where it shows in the scene - a
// point of its picture that nothing drawn in front covers - and taps there.
// Now and then, by the seed, it taps beside the objects instead (and once
// in a while misses several times quickly, which forces a pause), asks for
// a hint, takes the offered video when the coins run short, goes on from a
// pause, and at the end presses the level-finished panel's continue.
// Everything goes through taps on the screen; it reads the level's nodes
// and the text, pictures and layers they show, and calls no game code.
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "autoplay/choice_source.h"
#include "autoplay/screen_player.h"

namespace Hidden {
class ObjectProperties;
}

namespace autoplay {

// The objects the offered-objects bar shows now (modes 0 to 6), read from
// the names, pictures or cut-outs in its slots, in the bar's order.
std::vector<Hidden::ObjectProperties*> OfferedObjects(int mode);

// The points (reference pixels, y down) where a player sees an object of
// the scene and a tap there takes it: opaque in its picture, nothing opaque
// drawn in front of it, inside its camera's view and not under the interface.
std::vector<platform::Vec2> VisiblePointsOf(const Hidden::ObjectProperties& object);

class LevelScreenPlayer : public ScreenPlayer {
 public:
  explicit LevelScreenPlayer(ChoiceSource& choices) : choices_(choices) {}
  Decision Look(const ScreenView& view, double now) override;
  void Done(const Decision& done, double now) override;
  void Heard(const platform::PlayEvent& event, double now) override;

 private:
  // A fresh level: the plan of its hint and misses.
  void NewLevel(double now);
  Decision Play(const ScreenView& view);
  std::optional<TapTarget> ObjectToTap();
  std::optional<TapTarget> MissPoint();
  // Waits a player's moment before the next tap.
  void Pause(double min, double max, double now);

  ChoiceSource& choices_;
  bool inLevel_ = false;
  int mode_ = 0;
  double nextTapAt_ = 0;
  // Finds made in this level (the differences found need no second tap).
  std::set<std::string> found_;
  int finds_ = 0;
  // The plan: a hint after this many finds (-1 none); misses to make now.
  int hintAfter_ = -1;
  bool hintAsked_ = false;
  int missesToMake_ = 0;
  // The tap chosen, kept until it is made so that it stands still.
  std::optional<TapTarget> planned_;
  // What the screen shows: "play", "end", "video", "no video", "pause".
  std::string situation_;
};

}  // namespace autoplay
