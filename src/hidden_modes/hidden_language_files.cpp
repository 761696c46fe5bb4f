/*
 * Reads language files into entries that keep their line numbers, and turns reading errors into
 * faults. A Read method builds the path from the code, Load fetches the text or sets the status,
 * and ParseTextList or ParseReducedWords makes the entries; the two parsers can also be called
 * directly with text and a file name. Parsed JSON values carry no lines, so these are recovered by
 * a second scan of the text, and the line of a parse error is taken from its message, with 0 where
 * none is found.
 */
#include "hidden_modes/hidden_language_files.h"

#include <filesystem>
#include <optional>
#include <unordered_map>

#include "platform/io/json.h"
#include "platform/io/resources.h"

namespace Hidden {

namespace {

using platform::ContentError;

ContentError Fault(const std::string& file, int line, std::string message) {
  ContentError fault;
  fault.file = file;
  fault.line = line;
  fault.message = std::move(message);
  return fault;
}

// The parser's message without its "file: " prefix.
std::string Reason(const std::string& error, const std::string& file) {
  const std::string prefix = file + ": ";
  return error.compare(0, prefix.size(), prefix) == 0 ? error.substr(prefix.size()) : error;
}

// "parse error at line 3, column 5: ..." gives 3; 0 when there is none.
int LineInMessage(const std::string& message) {
  const size_t at = message.find("line ");
  if (at == std::string::npos) return 0;
  int line = 0;
  for (size_t i = at + 5; i < message.size() && message[i] >= '0' && message[i] <= '9'; ++i) {
    // Stops before the next step could overflow an int: from 100000000 it still reaches at most
    // 1000000009.
    if (line > 100000000) return 0;
    line = line * 10 + (message[i] - '0');
  }
  return line;
}

// Whether the raw text between a key's quotes spells `key` ("\u0078ml" spells "xml").
bool KeyIs(std::string_view raw, std::string_view key) {
  if (raw.find('\\') == std::string_view::npos) return raw == key;
  // With exceptions off, text that does not parse gives a discarded value, which is not a string,
  // so the result is false.
  const nlohmann::json decoded = nlohmann::json::parse("\"" + std::string(raw) + "\"", nullptr, false);
  return decoded.is_string() && decoded.get<std::string>() == key;
}

// The lines on which the entries of the top-level object's member `key`
// start, when it is an array (the last such member counts, as for the
// parser). The text is already known to be well-formed JSON.
std::vector<int> ArrayEntryLines(std::string_view text, std::string_view key) {
  std::vector<int> lines;
  int line = 1, depth = 0;
  bool inArray = false;      // inside the array of the member
  bool expectEntry = false;  // the next token at the array's level starts an entry
  bool keyMatched = false;   // the last key at the object's level was `key`
  std::string_view lastString;
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '\n') ++line;
    if (c == ' ' || c == '\t' || c == '\r' || c == '\n') continue;
    // Tested before the switch raises the depth, so an entry that is itself an object or array is
    // recorded at its opening bracket. The test for ] keeps an empty array from giving an entry.
    if (inArray && depth == 2 && expectEntry && c != ']') {
      lines.push_back(line);
      expectEntry = false;
    }
    if (c == '"') {
      const size_t start = i + 1;
      // Runs over the whole string, so brackets, commas and colons in it are not taken for
      // structure; a backslash skips the next character, so an escaped quote does not end the
      // string.
      for (++i; i < text.size() && text[i] != '"'; ++i)
        if (text[i] == '\\') ++i;
      lastString = text.substr(start, i - start);
      continue;
    }
    switch (c) {
      case ':': keyMatched = depth == 1 && KeyIs(lastString, key); break;
      case '[':
      case '{':
        ++depth;
        if (c == '[' && depth == 2 && keyMatched) {
          // Drops the lines of an earlier member with the same key.
          lines.clear();
          inArray = true;
          expectEntry = true;
        }
        break;
      case ']':
      case '}':
        if (depth == 2) inArray = false;
        --depth;
        break;
      case ',':
        if (inArray && depth == 2) expectEntry = true;
        if (depth == 1) keyMatched = false;
        break;
      default: break;
    }
  }
  return lines;
}

// The XML reader's "file:line: reason" as a fault.
ContentError XmlFault(const std::string& error, const std::string& file) {
  const std::string rest = Reason(error, file);
  std::string_view prefix(error);
  if (prefix.compare(0, file.size() + 1, file + ":") != 0) return Fault(file, 0, rest);
  prefix.remove_prefix(file.size() + 1);
  int line = 0;
  size_t digits = 0;
  while (digits < prefix.size() && digits < 9 && prefix[digits] >= '0' && prefix[digits] <= '9')
    line = line * 10 + (prefix[digits++] - '0');
  if (digits == 0 || prefix.compare(digits, 2, ": ") != 0) return Fault(file, 0, rest);
  return Fault(file, line, std::string(prefix.substr(digits + 2)));
}

// All the text inside an element, nested elements included.
void AppendText(pugi::xml_node node, std::string& out) {
  // Goes through the children in document order, so Red followed by a nested element holding Hat
  // gives both in that order; comments are left out.
  for (pugi::xml_node child : node.children()) {
    if (child.type() == pugi::node_pcdata || child.type() == pugi::node_cdata)
      out += child.value();
    else if (child.type() == pugi::node_element)
      AppendText(child, out);
  }
}

std::string Trimmed(const std::string& text) {
  const char* space = " \t\r\n";
  const size_t first = text.find_first_not_of(space);
  if (first == std::string::npos) return {};
  return text.substr(first, text.find_last_not_of(space) - first + 1);
}

// The text of a content file, or the status that stands for it.
std::optional<std::string> Load(const std::string& path, const char* extension, std::string& file,
                                LanguageFileStatus& status, std::vector<ContentError>& faults) {
  // Filled before the first return, as the callers hand it on to the parser and the fault below
  // uses it.
  file = HiddenLanguageFiles::FileName(path, extension);
  const std::optional<std::filesystem::path> found = platform::Resources::Find(path, {extension});
  if (!found) {
    // A missing file gives a status but no fault; whether that matters is left to the caller.
    status = LanguageFileStatus::Missing;
    return std::nullopt;
  }
  std::string error;
  std::optional<std::string> text = platform::Resources::ReadFile(*found, error);
  if (!text) {
    status = LanguageFileStatus::Malformed;
    faults.push_back(Fault(file, 0, "cannot be read: " + error));
  }
  return text;
}

TextListFile ReadList(const std::string& path) {
  TextListFile result;
  std::string file;
  std::optional<std::string> text = Load(path, ".json", file, result.status, result.faults);
  // On success the parser's own result replaces this one, which carries only a failure's status
  // and faults.
  return text ? HiddenLanguageFiles::ParseTextList(*text, file) : result;
}

}  // namespace

std::string HiddenLanguageFiles::InterfacePath(const std::string& code) {
  // The code brings its own underscore: _fr gives Interface_fr.
  return "Hidden/Languages/Interface/Interface" + code;
}

std::string HiddenLanguageFiles::TutorialsPath(const std::string& code) {
  return "Hidden/Languages/Tutorials/Tutorials" + code;
}

std::string HiddenLanguageFiles::ReducedWordsPath(const std::string& code) {
  return "Hidden/Languages/ReducedWords/Language" + code;
}

std::string HiddenLanguageFiles::FileName(const std::string& path, const char* extension) { return path + extension; }

TextListFile HiddenLanguageFiles::ParseTextList(std::string_view text, const std::string& file) {
  TextListFile result;
  std::string error;
  std::optional<nlohmann::json> json = platform::ParseJson(text, file, error);
  if (!json) {
    const std::string reason = Reason(error, file);
    result.status = LanguageFileStatus::Malformed;
    result.faults.push_back(Fault(file, LineInMessage(reason), reason));
    return result;
  }
  const auto member = json->is_object() ? json->find("xml") : json->end();
  if (!json->is_object() || member == json->end() || !member->is_array()) {
    result.status = LanguageFileStatus::Malformed;
    result.faults.push_back(Fault(file, 1, "has no \"xml\" array of texts"));
    return result;
  }
  result.status = LanguageFileStatus::Read;
  // Reached only with text that parsed, which ArrayEntryLines relies on.
  const std::vector<int> lines = ArrayEntryLines(text, "xml");
  for (size_t i = 0; i < member->size(); ++i) {
    const nlohmann::json& value = (*member)[i];
    // An entry that is not a text is kept with empty text, so the positions of later entries do
    // not shift.
    TextListEntry& entry = result.entries.emplace_back();
    entry.line = i < lines.size() ? lines[i] : 0;
    entry.isText = value.is_string();
    if (entry.isText)
      entry.text = value.get<std::string>();
    else
      result.faults.push_back(Fault(file, entry.line, "entry " + std::to_string(i) + " is not a text"));
  }
  return result;
}

ReducedWordsFile HiddenLanguageFiles::ParseReducedWords(std::string text, const std::string& file) {
  ReducedWordsFile result;
  std::string error;
  std::shared_ptr<platform::XmlDocument> doc = platform::XmlDocument::Parse(std::move(text), file, error);
  if (!doc || !doc->root()) {
    result.status = LanguageFileStatus::Malformed;
    result.faults.push_back(doc ? Fault(file, 1, "has no root element") : XmlFault(error, file));
    return result;
  }
  result.status = LanguageFileStatus::Read;
  result.rootLine = doc->LineOf(doc->root());
  for (pugi::xml_node element : doc->root().children()) {
    // Nodes that are not elements, such as stray text, carry no object name and are passed over.
    if (element.type() != pugi::node_element) continue;
    ObjectNameEntry& entry = result.entries.emplace_back();
    entry.key = element.name();
    entry.line = doc->LineOf(element);
    std::string inside;
    AppendText(element, inside);
    entry.text = Trimmed(inside);
  }
  // Built after the loop above because its keys are views into entry.key: growing entries later
  // could move the strings and leave the views dangling.
  std::unordered_map<std::string_view, int> firstLine;
  for (const ObjectNameEntry& entry : result.entries) {
    auto [first, added] = firstLine.emplace(entry.key, entry.line);
    if (!added)
      result.duplicates.push_back(Fault(
          file, entry.line,
          "a second name for \"" + entry.key + "\" (the first, line " + std::to_string(first->second) + ", counts)"));
  }
  return result;
}

TextListFile HiddenLanguageFiles::ReadInterface(const std::string& code) { return ReadList(InterfacePath(code)); }

TextListFile HiddenLanguageFiles::ReadTutorials(const std::string& code) { return ReadList(TutorialsPath(code)); }

ReducedWordsFile HiddenLanguageFiles::ReadReducedWords(const std::string& code) {
  ReducedWordsFile result;
  std::string file;
  std::optional<std::string> text = Load(ReducedWordsPath(code), ".xml", file, result.status, result.faults);
  return text ? ParseReducedWords(std::move(*text), file) : result;
}

}  // namespace Hidden
