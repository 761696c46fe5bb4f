#pragma once
// One story language file: projectName + "/XML/Language/Language" + code
// (TemplateStory/XML/Language/Language_ru.xml). The root's child elements
// are the interface texts by position, whatever their names; an element's
// text is all the text inside it.
#include <string>
#include <vector>

namespace TemplateStory {

class LanguageFile {
 public:
  enum class Status { Read, Missing, Malformed };

  struct Result {
    Status status = Status::Missing;
    std::vector<std::string> texts;  // every child element's text, in order
    std::string detail;              // the parse error of a malformed file ("file:line: message")
  };

  // The content path of a code's file. The code must already have passed
  // the language test (LanguageCodes::IsKnown), which keeps it a plain name.
  static std::string PathOf(const std::string& code);
  // Reads the file of that code. Logs nothing: the caller decides what a
  // missing or malformed file means.
  static Result Read(const std::string& code);
};

}  // namespace TemplateStory
