#pragma once
// What a monkey soak (autoplay --monkey) reached, for its closing summary:
// the screens opened, the levels started by mode, the panels and menus
// opened, and the inputs the monkey gave by kind.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "autoplay/monkey.h"
#include "platform/core/play_events.h"

class MonkeyTally {
 public:
  void Screen(const std::string& name);
  void Heard(const platform::PlayEvent& event);
  void GaveUp(const std::vector<std::pair<std::string, int>>& givenUp);
  void Lived(uint64_t frames) {
    frames_ += frames;
    ++lives_;
  }
  uint64_t frames() const { return frames_; }

  // A few lines: frames and starts of the game, screens in the order first
  // reached, levels by mode, panels, inputs by kind, what the players gave
  // up on (the monkey took over then).
  std::string Summary(const autoplay::Monkey& monkey) const;

 private:
  uint64_t frames_ = 0;
  int lives_ = 0;
  std::vector<std::string> screens_;
  std::map<std::string, int> screenVisits_;
  std::map<std::string, int> levelModes_;
  std::map<std::string, int> panels_;
  std::map<std::string, int> givenUp_;
  uint64_t events_ = 0;
};
