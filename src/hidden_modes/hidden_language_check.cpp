/*
 * Gathers faults and warnings about the hidden game's language files into one report. Run first
 * collects the language codes, from file names and from the story's languages, and the objects of
 * the level templates; it then puts each code through CheckInterface, CheckTutorials and
 * CheckNames, which append to the same report. Each of the three stops early at a file that is
 * missing or does not parse, so one bad file does not bring a fault for every word in it.
 */
#include "hidden_modes/hidden_language_check.h"

#include <algorithm>
#include <filesystem>
#include <map>
#include <optional>
#include <set>

#include "hidden_modes/hidden_language_files.h"
#include "hidden_modes/interface_words.h"
#include "platform/io/json.h"
#include "platform/io/resources.h"
#include "story/language_codes.h"

namespace Hidden {

namespace {

namespace fs = std::filesystem;
using platform::ContentError;
using platform::Resources;
using TemplateStory::LanguageCodes;

ContentError At(const std::string& file, int line, std::string message) {
  ContentError fault;
  fault.file = file;
  fault.line = line;
  fault.message = std::move(message);
  return fault;
}

// An object the levels ask for, and where its template names it.
struct LevelObject {
  std::string id;
  std::string file;
  // Counted from 1; 0 when the id is not found as written in the text.
  int line = 0;
};

int LineAt(const std::string& text, size_t at) {
  return static_cast<int>(
             std::count(text.begin(), text.begin() + static_cast<ptrdiff_t>(std::min(at, text.size())), '\n')) +
         1;
}

// Every findable object of every level template, in template order; a
// template that does not read is the story check's to report.
std::vector<LevelObject> LevelObjects() {
  // A set, so a template present under several roots is listed once and the order is by name.
  std::set<std::string> templates;
  for (const fs::path& root : Resources::RootsFor("Hidden/Levels")) {
    std::error_code ec;
    // With the error code passed in, a root that lacks the folder gives an empty loop and no
    // exception.
    for (const auto& entry : fs::directory_iterator(root / "Hidden/Levels", ec))
      if (entry.is_directory(ec)) templates.insert(entry.path().filename().string());
  }
  std::vector<LevelObject> objects;
  for (const std::string& name : templates) {
    const std::string path = "Hidden/Levels/" + name + "/objects";
    const std::optional<fs::path> file = Resources::Find(path, {".json"});
    if (!file) continue;
    std::string error;
    const std::optional<std::string> text = Resources::ReadFile(*file, error);
    if (!text) continue;
    const std::optional<nlohmann::json> json = platform::ParseJson(*text, path, error);
    if (!json || !json->is_object() || !json->contains("objects") || !(*json)["objects"].is_array()) continue;
    const size_t listStart = text->find("\"objects\"");
    for (const nlohmann::json& object : (*json)["objects"]) {
      const std::string id = platform::JsonString(object, "id");
      if (id.empty()) continue;
      // The parsed JSON carries no lines, so the id is searched for in the raw text. Searching
      // from the objects list on keeps an equal string earlier in the file from matching, and
      // dump() adds the quotes, so the id key does not match inside keyhole.
      const size_t at = text->find(nlohmann::json(id).dump(), listStart == std::string::npos ? 0 : listStart);
      objects.push_back({id, path + ".json", at == std::string::npos ? 0 : LineAt(*text, at)});
    }
  }
  return objects;
}

// Codes that have a file in one of the three folders; names that carry no
// language code are warned about.
std::set<std::string> CodesWithFiles(std::vector<ContentError>& warnings) {
  const struct {
    const char* folder;
    const char* prefix;
    const char* extension;
  } kinds[] = {{"Hidden/Languages/Interface", "Interface", ".json"},
               {"Hidden/Languages/Tutorials", "Tutorials", ".json"},
               {"Hidden/Languages/ReducedWords", "Language", ".xml"}};
  std::set<std::string> codes;
  for (const auto& kind : kinds)
    for (const fs::path& root : Resources::RootsFor(kind.folder)) {
      std::error_code ec;
      for (const auto& entry : fs::directory_iterator(root / kind.folder, ec)) {
        const std::string name = entry.path().filename().string();
        const std::string prefix = kind.prefix, extension = kind.extension;
        // The length test wants at least one character between prefix and extension:
        // Interface.json is skipped without a warning, while Interface_fr.json leaves the code
        // _fr.
        if (name.size() <= prefix.size() + extension.size() || name.compare(0, prefix.size(), prefix) != 0 ||
            name.compare(name.size() - extension.size(), extension.size(), extension) != 0)
          continue;
        const std::string code = name.substr(prefix.size(), name.size() - prefix.size() - extension.size());
        // A code needs its leading underscore here, as the paths are built by joining prefix and
        // code directly.
        if (LanguageCodes::IsKnown(code) && code[0] == '_')
          codes.insert(code);
        else
          warnings.push_back(At(std::string(kind.folder) + "/" + name, 0,
                                "\"" + code + "\" is not a language code: the file is never read"));
      }
    }
  return codes;
}

void Append(std::vector<ContentError>& to, const std::vector<ContentError>& from) {
  to.insert(to.end(), from.begin(), from.end());
}

std::string Missing(const std::string& code, const char* what) {
  return std::string("missing: the hidden game's ") + what + " are shown in English in " + code;
}

void CheckInterface(const std::string& code, HiddenLanguageReport& report) {
  const std::string file = HiddenLanguageFiles::FileName(HiddenLanguageFiles::InterfacePath(code), ".json");
  const TextListFile list = HiddenLanguageFiles::ReadInterface(code);
  if (list.status == LanguageFileStatus::Missing) {
    report.faults.push_back(At(file, 0, Missing(code, "words")));
    return;
  }
  // Faults can come with a file that was read, such as entries that are not texts, so they are
  // copied before the status is tested.
  Append(report.faults, list.faults);
  if (list.status != LanguageFileStatus::Read) return;
  for (const InterfaceWordPosition& word : InterfaceWordTable()) {
    if (word.position >= static_cast<int>(list.entries.size())) {
      const int last = list.entries.empty() ? 1 : list.entries.back().line;
      report.faults.push_back(At(file, last,
                                 "has " + std::to_string(list.entries.size()) + " entries of " +
                                     std::to_string(InterfaceWordTable::kWordCount) + ": the word " + word.name +
                                     " (entry " + std::to_string(word.position) + ") and those after it are missing"));
      return;
    }
    const TextListEntry& entry = list.entries[word.position];
    // An entry that is not a text already has its fault from the reader.
    if (entry.isText && entry.text.empty())
      report.faults.push_back(
          At(file, entry.line,
             "the word " + std::string(word.name) + " (entry " + std::to_string(word.position) + ") is empty"));
  }
}

void CheckTutorials(const std::string& code, HiddenLanguageReport& report) {
  const std::string file = HiddenLanguageFiles::FileName(HiddenLanguageFiles::TutorialsPath(code), ".json");
  const TextListFile list = HiddenLanguageFiles::ReadTutorials(code);
  if (list.status == LanguageFileStatus::Missing) {
    report.faults.push_back(At(file, 0, Missing(code, "tutorial sentences")));
    return;
  }
  Append(report.faults, list.faults);
  if (list.status != LanguageFileStatus::Read) return;
  // Both bounds matter: a short list ends the loop early, and entries past the expected number are
  // ignored. With 19 sentences the loop checks 0 to 18 and the test below adds one fault for the
  // shortage.
  for (size_t i = 0; i < list.entries.size() && i < static_cast<size_t>(HiddenLanguageCheck::kTutorialSentences); ++i)
    if (list.entries[i].isText && list.entries[i].text.empty())
      report.faults.push_back(At(file, list.entries[i].line, "sentence " + std::to_string(i) + " is empty"));
  if (list.entries.size() < static_cast<size_t>(HiddenLanguageCheck::kTutorialSentences))
    report.faults.push_back(At(file, list.entries.empty() ? 1 : list.entries.back().line,
                               "has " + std::to_string(list.entries.size()) + " sentences of " +
                                   std::to_string(HiddenLanguageCheck::kTutorialSentences)));
}

void CheckNames(const std::string& code, const std::vector<LevelObject>& objects, HiddenLanguageReport& report) {
  const std::string file = HiddenLanguageFiles::FileName(HiddenLanguageFiles::ReducedWordsPath(code), ".xml");
  const ReducedWordsFile names = HiddenLanguageFiles::ReadReducedWords(code);
  if (names.status == LanguageFileStatus::Missing) {
    report.faults.push_back(At(file, 0, Missing(code, "object names")));
    return;
  }
  Append(report.faults, names.faults);
  if (names.status != LanguageFileStatus::Read) return;
  Append(report.warnings, names.duplicates);
  std::map<std::string, const ObjectNameEntry*> first;
  // emplace keeps the entry already there, so the first of two equal names counts. The map points
  // into names.entries, which must not change while it is used.
  for (const ObjectNameEntry& entry : names.entries) first.emplace(entry.key, &entry);
  std::set<std::string> reported;
  for (const LevelObject& object : objects) {
    if (!reported.insert(object.id).second) continue;  // one report per name, at its first template
    const std::string where = " (" + object.file + ":" + std::to_string(object.line) + ")";
    auto it = first.find(object.id);
    // A missing name has no line of its own, so the fault points to the root element; the template
    // that asks for it is added in brackets.
    if (it == first.end())
      report.faults.push_back(At(file, names.rootLine, "no name for object \"" + object.id + "\"" + where));
    else if (it->second->text.empty())
      report.faults.push_back(At(file, it->second->line, "the name of object \"" + object.id + "\" is empty" + where));
  }
}

}  // namespace

HiddenLanguageReport HiddenLanguageCheck::Run(const std::vector<std::string>& storyLanguages) {
  HiddenLanguageReport report;
  std::set<std::string> codes = CodesWithFiles(report.warnings);
  // Adds story languages that have no file at all, so that their missing files are reported.
  for (const std::string& code : storyLanguages)
    if (LanguageCodes::IsKnown(code)) codes.insert(code);
  // The objects are the same for each language, so the templates are read once.
  const std::vector<LevelObject> objects = LevelObjects();
  for (const std::string& code : codes) {
    CheckInterface(code, report);
    CheckTutorials(code, report);
    CheckNames(code, objects, report);
  }
  report.languages.assign(codes.begin(), codes.end());
  return report;
}

}  // namespace Hidden
