/*
 * Adds up what a soak reports over all lives of the game and renders it as text; no count is reset
 * between lives.
 */
#include "app/monkey_tally.h"

#include <algorithm>

void MonkeyTally::Screen(const std::string& name) {
  // A new name starts at 0 in the map, so only its first visit adds it to screens_. Summary
  // depends on this pairing: its at() would throw for a listed screen without a count.
  if (screenVisits_[name]++ == 0) screens_.push_back(name);
}

void MonkeyTally::Heard(const platform::PlayEvent& event) {
  ++events_;
  if (event.kind == "level" && event.Field("phase") == "start") ++levelModes_[event.Field("mode")];
  if (event.kind == "menu" && event.Field("state") == "open") ++panels_[event.Field("panel")];
}

void MonkeyTally::GaveUp(const std::vector<std::pair<std::string, int>>& givenUp) {
  for (const auto& [why, times] : givenUp) givenUp_[why] += times;
}

namespace {

template <class Map>
std::string Counts(const Map& counts) {
  std::string out;
  // Entries come in the map's key order, not by size: b counted 5 times and a twice give "a 2, b
  // 5".
  for (const auto& [name, count] : counts) out += (out.empty() ? "" : ", ") + name + " " + std::to_string(count);
  return out.empty() ? "none" : out;
}

}  // namespace

std::string MonkeyTally::Summary(const autoplay::Monkey& monkey) const {
  std::string out = "monkey: " + std::to_string(frames_) + " frames in " + std::to_string(lives_) +
                    (lives_ == 1 ? " start" : " starts") + " of the game, " + std::to_string(events_) + " events\n";
  out += "monkey: " + std::to_string(screens_.size()) + " screens:";
  for (const auto& s : screens_) out += " " + s + " (" + std::to_string(screenVisits_.at(s)) + ")";
  out += "\nmonkey: levels by mode: " + Counts(levelModes_) + "\n";
  out += "monkey: panels opened: " + Counts(panels_) + "\n";
  out += "monkey: inputs:";
  // Needs the input kinds to run from 0 without gaps, with Count as the last enumerator.
  for (int k = 0; k < static_cast<int>(autoplay::MonkeyInput::Count); ++k) {
    const auto kind = static_cast<autoplay::MonkeyInput>(k);
    out += std::string(k ? ", " : " ") + autoplay::Monkey::Name(kind) + " " + std::to_string(monkey.count(kind));
  }
  out += "\n";
  for (const auto& [why, times] : givenUp_)
    out += "monkey: the players gave up " + std::to_string(times) + "x (the monkey took over each time): " + why + "\n";
  return out;
}
