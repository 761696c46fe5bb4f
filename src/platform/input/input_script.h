#pragma once
// Scripted input for headless runs (the format is in docs/scripts.md): one
// command per line, "at SECONDS COMMAND ARGS", fed into RawInput as the run's
// clock passes each time. Taps and drags use the mouse (touch 0), pinches two
// fingers (ids 1 and 2).
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/math.h"
#include "platform/input/raw_input.h"

namespace platform {

struct ScriptCommand {
  enum class Kind { Tap, Hold, Drag, Pinch, Key, Type, Wheel, Quit };
  double at = 0;
  Kind kind = Kind::Tap;
  Vec2 from, to;            // tap/hold: from; drag: from -> to; pinch: centre in from
  float duration = 0;       // hold, drag, pinch
  float distanceFrom = 0, distanceTo = 0;  // pinch: distance between the fingers
  Key key = Key::Other;
  std::string text;         // type
  float amount = 0;         // wheel notches
  int line = 0;
};

class InputScript {
 public:
  // Parses a whole script; false with every fault as "file:line: message", one per line.
  static bool Parse(std::string_view text, const std::string& fileName, InputScript& out, std::string& error);
  // Reads and parses a file.
  static bool Load(const std::string& path, InputScript& out, std::string& error);

  const std::vector<ScriptCommand>& commands() const { return commands_; }

  // Feeds every event due at `now` (seconds of the run); call it in the raw
  // input phase before RawInput::BeginFrame(). True once a quit command ran.
  bool Feed(double now);
  // True when every command has run to its end.
  bool finished() const;

 private:
  std::vector<ScriptCommand> commands_;  // in time order
  size_t next_ = 0;
  std::vector<size_t> running_;  // holds, drags and pinches under way
  bool quit_ = false;
};

}  // namespace platform
