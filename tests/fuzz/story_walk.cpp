// A story scene file on arbitrary text, played: a copy of the story tests'
// sound package gets the input after its first byte as the first scene (or,
// when that byte is odd, as the chapter's final scene), and the story is
// walked from a fresh store through every line and choice, as the dump tool
// walks it. The byte's other bits are the answers taken at the first seven
// choices (0 or 1).
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "fuzz_check.h"
#include "platform/core/log.h"
#include "platform/core/process_state.h"
#include "platform/io/prefs.h"
#include "platform/io/resources.h"
#include "story/general_global_variables.h"
#include "story/global_variables.h"
#include "story/story_walker.h"

using namespace TemplateStory;
namespace fs = std::filesystem;

namespace {

fs::path g_root;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  g_root = FuzzTempRoot("walk");
  fs::copy(fs::path(STORY_FIXTURES) / "sound", g_root, fs::copy_options::recursive);
  platform::Resources::SetRoot(g_root);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const char* scene = (data[0] & 1) ? "scene_3" : "scene_1";
  {
    std::ofstream out(g_root / "TemplateStory/XML/1/_usa" / (std::string(scene) + ".xml"),
                      std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data + 1), static_cast<std::streamsize>(size - 1));
  }
  platform::LogCapture log;
  platform::PlayerPrefs::UseMemory();
  platform::ResetProcessState();
  GeneralGlobalVariables::strMyLanguage = "_usa";
  FUZZ_CHECK(GlobalVariables::SetStoryBook(), "the package's start-up files are sound");
  std::vector<int32_t> answers;
  for (int bit = 1; bit < 8; ++bit) answers.push_back((data[0] >> bit) & 1);
  StoryWalker walker(std::move(answers), 400);
  const std::string reason = walker.Walk([](const WalkStep&) {});
  FUZZ_CHECK(!reason.empty(), "a walk says why it stopped");
  FuzzNote("walk: " + reason);
  for (const auto& fault : GlobalVariables::contentFaults) FuzzNote(fault.ToString());
  platform::ResetProcessState();
  // The fixture's own scene comes back for the next input's other choice.
  const fs::path original = fs::path(STORY_FIXTURES) / "sound/TemplateStory/XML/1/_usa" / (std::string(scene) + ".xml");
  fs::copy_file(original, g_root / "TemplateStory/XML/1/_usa" / (std::string(scene) + ".xml"),
                fs::copy_options::overwrite_existing);
  return 0;
}
