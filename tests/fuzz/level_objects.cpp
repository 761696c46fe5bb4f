// A level template's objects.json on arbitrary text, read as the check tool
// reads every template's objects against the hidden game's object names: an
// English and a Russian name file that name only "cat" and "old_lamp". Every
// object with an id must then be reported as nameless in both languages, at
// a line of the template.
#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "fuzz_check.h"
#include "hidden_modes/hidden_language_check.h"
#include "platform/core/log.h"
#include "platform/io/json.h"
#include "platform/io/resources.h"

using namespace platform;
namespace fs = std::filesystem;

namespace {

const std::string kTemplate = "Hidden/Levels/Fuzz/objects.json";

// The ids the reader should find: every string "id" of the "objects" list.
std::vector<std::string> Ids(std::string_view text) {
  std::vector<std::string> ids;
  std::string error;
  const std::optional<nlohmann::json> parsed = ParseJson(text, kTemplate, error);
  if (!parsed) return ids;
  const nlohmann::json& json = *parsed;
  if (!json.is_object() || !json.contains("objects") || !json["objects"].is_array()) return ids;
  for (const nlohmann::json& object : json["objects"])
    if (object.is_object() && object.contains("id") && object["id"].is_string() &&
        !object["id"].get<std::string>().empty())
      ids.push_back(object["id"].get<std::string>());
  return ids;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  const fs::path& root = FuzzTempRoot("level_objects");
  for (const char* dir : {"Interface", "Tutorials", "ReducedWords"})
    fs::create_directories(root / "Hidden/Languages" / dir);
  fs::create_directories(root / "Hidden/Levels/Fuzz");
  for (const char* code : {"_usa", "_ru"})
    std::ofstream(root / "Hidden/Languages/ReducedWords" / ("Language" + std::string(code) + ".xml"))
        << "<n>\n<cat>Cat</cat>\n<old_lamp>Lamp</old_lamp>\n</n>\n";
  Resources::SetRoot(root);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  std::ofstream(FuzzTempRoot("") / kTemplate, std::ios::binary | std::ios::trunc) << text;
  LogCapture quiet;
  const Hidden::HiddenLanguageReport report = Hidden::HiddenLanguageCheck::Run({"_ru"});
  FUZZ_CHECK(report.languages == std::vector<std::string>({"_ru", "_usa"}), "both languages are checked");
  const int lines = static_cast<int>(std::count(text.begin(), text.end(), '\n')) + 1;
  for (const auto* list : {&report.faults, &report.warnings})
    for (const ContentError& fault : *list) {
      FUZZ_CHECK(!fault.file.empty() && !fault.message.empty(), "a fault names its file and says what is wrong");
      const size_t at = fault.message.find(" (" + kTemplate + ":");
      if (at == std::string::npos) continue;
      const int line = std::atoi(fault.message.c_str() + at + kTemplate.size() + 3);
      FUZZ_CHECK(line >= 0 && line <= lines, "an object's line lies in its template");
    }
  for (const std::string& id : Ids(text)) {
    if (id == "cat" || id == "old_lamp") continue;
    const std::string wanted = "no name for object \"" + id + "\"";
    const auto count = std::count_if(report.faults.begin(), report.faults.end(), [&](const ContentError& fault) {
      return fault.message.starts_with(wanted + " (" + kTemplate);
    });
    FUZZ_CHECK(count == 2, "an object with no name is reported once in each language");
  }
  return 0;
}
