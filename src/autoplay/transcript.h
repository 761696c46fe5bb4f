#pragma once
// One event of a play as the transcript keeps it: when it happened, on
// which screen, and what the game told. Printed for people as one line of
// text, and for scripts as one JSON object per line:
//   {"t":1.25,"frame":75,"screen":"scene_1","event":"line","actor":"Hazel",...}
#include <cstdint>
#include <string>

#include "platform/core/play_events.h"

namespace autoplay {

struct TranscriptEntry {
  double t = 0;        // seconds of the run (the fixed clock)
  uint64_t frame = 0;  // frames run so far
  std::string screen;  // the active screen when the event came
  platform::PlayEvent event;
};

// The event alone: "line Hazel (Happy): "Welcome cake."", "screen scene_2",
// "menu Chapters open", "chapter 2 Unlock (shown)", "map 3a current" ...
// Kinds not listed in the file comment list their fields as name="value".
std::string EventText(const platform::PlayEvent& event);

// "  12.350 scene_1     line Hazel (Happy): "Welcome cake."" and so on for
// each kind: the time, the screen and EventText.
std::string TranscriptText(const TranscriptEntry& entry);

// The entry as one JSON object on one line (no line break at the end). A
// field named like one of the four keys above goes under "<kind>_<name>".
// Texts that are not valid UTF-8 have the bad bytes replaced.
std::string TranscriptJson(const TranscriptEntry& entry);

}  // namespace autoplay
