// The screen loader on arbitrary screen-file text with every component type
// of the game registered (the hidden game's level, modes and pop-ups among
// them), reading the demo's own prefabs from the content folder. Only the
// build is run: it is where each component's fields are read from the file.
// The screen is then dropped.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "deep_xml_mutator.h"
#include "fuzz_check.h"
#include "platform/core/log.h"
#include "platform/core/node.h"
#include "platform/io/prefs.h"
#include "platform/io/resources.h"
#include "platform/io/screen_loader.h"

using namespace platform;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  Resources::SetRoot(CONTENT_DIR);
  PlayerPrefs::UseMemory();
  return 0;
}

extern "C" size_t LLVMFuzzerCustomMutator(uint8_t* data, size_t size, size_t maxSize, unsigned seed) {
  return MutateXml(data, size, maxSize, seed);
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  LogCapture log;
  // One loader for the process: prefabs are built once, as in the game.
  static ScreenLoader loader;
  std::vector<std::unique_ptr<Node>> roots;
  std::string error;
  if (!loader.BuildFromString(text, "Screens/Fuzz.xml", roots, error)) {
    FuzzNote(error);
    FUZZ_CHECK(!error.empty(), "a refused screen says why");
    FUZZ_CHECK(roots.empty(), "a refused screen builds nothing");
    return 0;
  }
  for (const auto& e : log.entries()) FuzzNote(e.text);
  return 0;
}
