// The story's start-up files on arbitrary text: the document goes through each
// of the five readers (book, actor names, location names, hidden scenes,
// avatar options), as any of those files may hold it.
#include <cstdint>
#include <string>

#include "deep_xml_mutator.h"
#include "fuzz_check.h"
#include "platform/core/log.h"
#include "platform/core/process_state.h"
#include "platform/io/prefs.h"
#include "platform/io/xml.h"
#include "story/avatar_options_reader.h"
#include "story/book_reader.h"
#include "story/general_global_variables.h"
#include "story/global_variables.h"
#include "story/hidden_scenes_reader.h"
#include "story/name_tables_reader.h"

using namespace TemplateStory;
using platform::XmlReader;

namespace {

// Runs one reader over its own reader of the document; a reader that
// accepts the file reports no fault, and every fault names the file.
template <class Fn>
void ReadWith(const std::shared_ptr<platform::XmlDocument>& doc, Fn&& read) {
  XmlReader reader(doc);
  read(reader);
  for (const auto& fault : reader.errors()) FuzzNote(fault.ToString());
  for (const auto& fault : reader.errors())
    FUZZ_CHECK(fault.ToString().starts_with("StoryBook.xml"), "a fault names the file");
}

}  // namespace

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
  auto doc = platform::XmlDocument::Parse(std::string(reinterpret_cast<const char*>(data), size), "StoryBook.xml",
                                          error);
  if (!doc) {
    FuzzNote(error);
    FUZZ_CHECK(error.starts_with("StoryBook.xml:"), "a refused document names the file");
    return 0;
  }
  StoryBook book;
  ReadWith(doc, [&](XmlReader& r) { BookReader::Read(r, book); });
  for (const auto& chapter : book.listChapter) {
    FUZZ_CHECK(chapter != nullptr, "every chapter is there");
    for (const StoryScene& scene : chapter->listStoryScene) (void)scene.SceneId();
  }
  ActorNamesTable actors;
  ReadWith(doc, [&](XmlReader& r) { NameTablesReader::ReadActorNames(r, actors); });
  LocationNamesTable locations;
  ReadWith(doc, [&](XmlReader& r) { NameTablesReader::ReadLocationNames(r, locations); });
  HiddenScenesTable hidden;
  ReadWith(doc, [&](XmlReader& r) { HiddenScenesReader::Read(r, hidden); });
  StoryBook avatar;
  ReadWith(doc, [&](XmlReader& r) { AvatarOptionsReader::Read(r, avatar); });
  return 0;
}
