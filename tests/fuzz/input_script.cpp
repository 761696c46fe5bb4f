// Input scripts on arbitrary text. A script that parses is fed into RawInput
// frame by frame on the fixed 1/60 s clock until it has run to its end (or a
// frame limit), the way a headless run plays it.
#include <cstdint>
#include <string>

#include "fuzz_check.h"
#include "platform/input/input_script.h"
#include "platform/input/raw_input.h"

using namespace platform;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  InputScript script;
  std::string error;
  if (!InputScript::Parse(text, "fuzz.script", script, error)) {
    FUZZ_CHECK(error.starts_with("fuzz.script:"), "a fault names the file and line");
    return 0;
  }
  FUZZ_CHECK(error.empty(), "an accepted script has no fault");
  const auto& commands = script.commands();
  for (size_t i = 1; i < commands.size(); ++i)
    FUZZ_CHECK(commands[i - 1].at <= commands[i].at, "commands run in time order");
  RawInput::Reset();
  // Frames from the start, then one jump far past every command so the long
  // ones end too.
  double now = 0;
  for (int frame = 0; frame < 240 && !script.finished(); ++frame, now += 1.0 / 60) {
    const bool quit = script.Feed(now);
    RawInput::BeginFrame();
    (void)RawInput::touches();
    if (quit) break;
  }
  script.Feed(1e300);
  RawInput::BeginFrame();
  RawInput::BeginFrame();
  RawInput::Reset();
  return 0;
}
