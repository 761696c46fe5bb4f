// A story scene file on arbitrary text, read as the game reads it and as the
// check tool does, for a middle scene and for a chapter's final scene.
#include <cstdint>
#include <string>

#include "deep_xml_mutator.h"
#include "fuzz_check.h"
#include "platform/core/log.h"
#include "platform/core/process_state.h"
#include "platform/io/prefs.h"
#include "platform/io/xml.h"
#include "story/general_global_variables.h"
#include "story/global_variables.h"
#include "story/scene_reader.h"

using namespace TemplateStory;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  platform::PlayerPrefs::UseMemory();
  platform::ResetProcessState();
  GeneralGlobalVariables::strMyLanguage = "_usa";
  return 0;
}

// Deep nesting and long runs of copies come from the XML-aware mutation.
extern "C" size_t LLVMFuzzerCustomMutator(uint8_t* data, size_t size, size_t maxSize, unsigned seed) {
  return MutateXml(data, size, maxSize, seed);
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  platform::LogCapture log;
  std::string error;
  auto doc = platform::XmlDocument::Parse(std::string(reinterpret_cast<const char*>(data), size), "scene_7b.xml",
                                          error);
  if (!doc) {
    FuzzNote(error);
    FUZZ_CHECK(error.starts_with("scene_7b.xml:"), "a refused document names the file");
    return 0;
  }
  StoryScene scene;
  scene.nameChapter = "2";
  scene.nameScene = "scene_7b";
  for (bool last : {false, true}) {
    scene.isLast = last;
    for (bool check : {false, true}) {
      platform::XmlReader reader(doc);
      SceneReader sceneReader(reader, check);
      sceneReader.sceneName = scene.SceneId();
      StoryItems items;
      sceneReader.ReadItems(scene, items);
      FUZZ_CHECK(sceneReader.storyItemNum == static_cast<int32_t>(items.size()), "every item kept is counted");
      for (const auto& item : items) FUZZ_CHECK(item != nullptr, "every item is there");
      for (const auto& fault : reader.errors()) FuzzNote(fault.ToString());
    }
  }
  return 0;
}
