// The hidden game's language files on arbitrary text. First byte: bit 0
// picks the reader (0: an interface or tutorial list, JSON; 1: an object-name
// file, XML); bit 1 also loads the text as the Russian (bit 2: Arabic) file
// of that kind through the language manager. The rest: the file.
#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include "fuzz_check.h"
#include "hidden_modes/hidden_language_files.h"
#include "hidden_modes/hidden_language_manager.h"
#include "platform/core/log.h"
#include "platform/io/prefs.h"
#include "platform/io/resources.h"

using namespace platform;
using namespace Hidden;

namespace {

// A final line break counts as opening one more line, so "a\n" has two lines and an empty text has
// one.
int LineCount(std::string_view text) { return static_cast<int>(std::count(text.begin(), text.end(), '\n')) + 1; }

void CheckFaults(const std::vector<ContentError>& faults, const std::string& file, int lines) {
  for (const ContentError& fault : faults) {
    FUZZ_CHECK(fault.file == file, "a fault names its file");
    FUZZ_CHECK(fault.line >= 0 && fault.line <= lines, "a fault's line lies in the file");
    FUZZ_CHECK(!fault.message.empty(), "a fault says what is wrong");
  }
}

void CheckTextList(std::string_view text) {
  const std::string file = "Hidden/Languages/Interface/Interface_xx.json";
  const TextListFile list = HiddenLanguageFiles::ParseTextList(text, file);
  const int lines = LineCount(text);
  CheckFaults(list.faults, file, lines);
  if (list.status != LanguageFileStatus::Read) {
    FUZZ_CHECK(list.entries.empty() && list.faults.size() == 1, "a refused file has one fault and no entries");
    return;
  }
  size_t notText = 0;
  // Starting at 1 makes the first entry's line at least 1. Equal lines pass, because several
  // entries can stand on one line.
  int previous = 1;
  for (const TextListEntry& entry : list.entries) {
    FUZZ_CHECK(entry.line >= previous && entry.line <= lines, "every entry has its line, in order");
    previous = entry.line;
    if (!entry.isText) {
      FUZZ_CHECK(entry.text.empty(), "an entry that is not a text reads as empty");
      ++notText;
    }
  }
  // Faults must match the non-text entries exactly in number, so a file of texts alone has none.
  FUZZ_CHECK(list.faults.size() == notText, "one fault per entry that is not a text");
}

void CheckNames(std::string_view text) {
  const std::string file = "Hidden/Languages/ReducedWords/Language_xx.xml";
  const ReducedWordsFile names = HiddenLanguageFiles::ParseReducedWords(std::string(text), file);
  const int lines = LineCount(text);
  CheckFaults(names.faults, file, lines);
  CheckFaults(names.duplicates, file, lines);
  if (names.status != LanguageFileStatus::Read) {
    FUZZ_CHECK(names.entries.empty() && names.faults.size() == 1, "a refused file has one fault and no entries");
    return;
  }
  std::set<std::string> keys;
  // Names are measured from the root's line, which the first of them may share.
  int previous = names.rootLine;
  FUZZ_CHECK(names.rootLine >= 1, "the root has its line");
  for (const ObjectNameEntry& entry : names.entries) {
    FUZZ_CHECK(entry.line >= previous && entry.line <= lines, "every name has its line, in order");
    previous = entry.line;
    FUZZ_CHECK(!entry.key.empty(), "an element has a name");
    const char* space = " \t\r\n";
    // The empty test comes first because front() and back() are undefined on an empty string.
    FUZZ_CHECK(entry.text.empty() || (std::string_view(space).find(entry.text.front()) == std::string_view::npos &&
                                      std::string_view(space).find(entry.text.back()) == std::string_view::npos),
               "names are trimmed");
    keys.insert(entry.key);
  }
  // The set keeps one of each key, so the difference counts repeats: cat, cat, lamp gives 3 - 2 =
  // 1 warning, and a third cat would make it 2.
  FUZZ_CHECK(names.duplicates.size() == names.entries.size() - keys.size(), "one warning per second name");
}

// The manager reads the input as a language's file among sound English files.
void Load(std::string_view text, bool names, const std::string& code) {
  // Set up once per process, on the first call; later calls reuse the folder and its English name
  // file. The input is written under another language code, so it does not overwrite that file.
  static const std::filesystem::path root = [] {
    const std::filesystem::path& r = FuzzTempRoot("hidden_language");
    for (const char* dir : {"Interface", "Tutorials", "ReducedWords"})
      std::filesystem::create_directories(r / "Hidden/Languages" / dir);
    Resources::SetRoot(r);
    PlayerPrefs::UseMemory();
    std::ofstream(r / "Hidden/Languages/ReducedWords/Language_usa.xml")
        << "<n><cat>Cat</cat><old_lamp>Lamp</old_lamp></n>";
    return r;
  }();
  const std::string path = names ? "Hidden/Languages/ReducedWords/Language" + code + ".xml"
                                 : "Hidden/Languages/Interface/Interface" + code + ".json";
  // The stream is a temporary that closes at the end of this statement, so the whole text is on
  // disk before the manager reads it. Binary mode keeps the input's bytes as they are.
  std::ofstream(root / path, std::ios::binary | std::ios::trunc) << text;

  LogCapture quiet;
  LanguageManager manager;
  manager.ChangeLanguage(code);
  FUZZ_CHECK(LanguageManager::selectedLanguage == code, "a language code is taken");
  const InterfaceWords english;
  for (const InterfaceWordPosition& word : InterfaceWordTable()) {
    // The table holds member pointers, so the same entry picks the word both from the loaded texts
    // and from the default-built English set.
    const std::string& shown = LanguageManager::texts.*word.word;
    // A short list may end before this word's position, so the bound is tested before indexing;
    // such a word must then equal the English one.
    const bool fromFile = word.position < static_cast<int>(manager.interfaceContent.size()) &&
                          shown == manager.interfaceContent[word.position];
    FUZZ_CHECK(!shown.empty(), "no word is ever empty");
    FUZZ_CHECK(fromFile || shown == english.*word.word, "a word is the file's or the English one");
  }
  for (const auto& [key, name] : manager.wordsReduced) FUZZ_CHECK(!key.empty() && !name.empty(), "no name is empty");
  // The English file names the first two, the second under the key old_lamp, but not "ghost",
  // which must still come back with something to show.
  for (const char* object : {"cat", "old lamp", "ghost"})
    FUZZ_CHECK(!manager.Translation(object, 0).empty(), "every object has a name to show");
  // Removed so that the next input starts clean: a leftover interface file would otherwise be
  // loaded beside a name file of the same language.
  std::filesystem::remove(root / path);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const uint8_t options = data[0];
  const std::string_view text(reinterpret_cast<const char*>(data) + 1, size - 1);
  const bool names = options & 1;
  if (names)
    CheckNames(text);
  else
    CheckTextList(text);
  // Bit 2 matters only when bit 1 is set: 3 loads a Russian name file, 7 an Arabic one, and 4
  // loads nothing through the manager.
  if (options & 2) Load(text, names, options & 4 ? "_ar" : "_ru");
  return 0;
}
