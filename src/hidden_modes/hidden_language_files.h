#pragma once
// The hidden-object game's three language files per language code:
//   Hidden/Languages/Interface/Interface<code>.json   {"xml": [ "word", ... ]}  words by position
//   Hidden/Languages/Tutorials/Tutorials<code>.json   the same shape               tutorial sentences
//   Hidden/Languages/ReducedWords/Language<code>.xml  <root><brass_key>Brass key</brass_key>...</root>
// The readers log nothing: each fault comes back with its file and line, and
// the caller decides what it means (the game logs it and goes on in English;
// the check tool prints it).
#include <string>
#include <string_view>
#include <vector>

#include "platform/io/xml.h"

namespace Hidden {

enum class LanguageFileStatus {
  Read,       // read, perhaps with faults in single entries
  Missing,    // no such file
  Malformed,  // not JSON / XML of the expected shape: nothing read
};

// One entry of a text list.
struct TextListEntry {
  std::string text;     // empty when the entry is not a string
  int line = 0;         // 1-based line the entry starts on
  bool isText = false;  // the entry is a string
};

// A JSON file whose member "xml" is an array of strings.
struct TextListFile {
  LanguageFileStatus status = LanguageFileStatus::Missing;
  // Every entry of "xml" in order.
  std::vector<TextListEntry> entries;
  // The reason a file is Malformed, or one fault per entry that is not a string.
  std::vector<platform::ContentError> faults;
};

// One object name of a reduced-words file.
struct ObjectNameEntry {
  std::string key;   // the element's name: the object's name with spaces written "_"
  std::string text;  // all the text inside it, surrounding white space trimmed
  int line = 0;
};

struct ReducedWordsFile {
  LanguageFileStatus status = LanguageFileStatus::Missing;
  // Every child element of the root, in document order, duplicates included.
  std::vector<ObjectNameEntry> entries;
  int rootLine = 0;
  // The reason a file is Malformed.
  std::vector<platform::ContentError> faults;
  // A key that occurs again after its first element (the first one counts).
  std::vector<platform::ContentError> duplicates;
};

class HiddenLanguageFiles {
 public:
  // The content paths, without extension, of a code's files. The code must
  // already have passed the language test (LanguageCodes::IsKnown).
  static std::string InterfacePath(const std::string& code);
  static std::string TutorialsPath(const std::string& code);
  static std::string ReducedWordsPath(const std::string& code);

  // Parses a text list; file names the faults.
  static TextListFile ParseTextList(std::string_view text, const std::string& file);
  // Parses a reduced-words document; file names the faults.
  static ReducedWordsFile ParseReducedWords(std::string text, const std::string& file);

  // Reads a code's file from the content (Missing when it is not there).
  static TextListFile ReadInterface(const std::string& code);
  static TextListFile ReadTutorials(const std::string& code);
  static ReducedWordsFile ReadReducedWords(const std::string& code);

  // The file name a fault names for a content path and extension ("….json").
  static std::string FileName(const std::string& path, const char* extension);
};

}  // namespace Hidden
