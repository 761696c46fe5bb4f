/*
 * Turns a language code into a content path and reads that file into a list of strings whose index
 * is the element's position. The outcome travels in Result: Missing until a file is found,
 * Malformed with a detail if reading or parsing fails, Read otherwise.
 */
#include "locale_sound/language_file.h"

#include <optional>

#include "platform/io/resources.h"
#include "platform/io/xml.h"
#include "story/global_variables.h"

namespace TemplateStory {

namespace {

void AppendText(pugi::xml_node node, std::string& out) {
  for (pugi::xml_node child : node.children()) {
    // Comments and processing instructions match neither branch and add nothing. Nested elements
    // are walked in document order, so "a<b>b</b>c" gives "abc".
    if (child.type() == pugi::node_pcdata || child.type() == pugi::node_cdata)
      out += child.value();
    else if (child.type() == pugi::node_element)
      AppendText(child, out);
  }
}

}  // namespace

std::string LanguageFile::PathOf(const std::string& code) {
  return GlobalVariables::projectName + "/XML/Language/Language" + code;
}

LanguageFile::Result LanguageFile::Read(const std::string& code) {
  Result result;
  const std::string path = PathOf(code);
  const std::optional<std::filesystem::path> file = platform::Resources::Find(path, {".xml", ".txt"});
  if (!file) return result;
  std::string error;
  std::optional<std::string> text = platform::Resources::ReadFile(*file, error);
  if (!text) {
    // A file that was found but could not be read counts as Malformed, not Missing, so the caller
    // gets the reason.
    result.status = Status::Malformed;
    result.detail = path + ": " + error;
    return result;
  }
  auto doc = platform::XmlDocument::Parse(std::move(*text), path, error);
  if (!doc) {
    result.status = Status::Malformed;
    result.detail = error;
    return result;
  }
  result.status = Status::Read;
  // An element without text still adds an empty string; dropping it would shift the positions of
  // the texts after it.
  for (pugi::xml_node element : doc->root().children())
    if (element.type() == pugi::node_element) AppendText(element, result.texts.emplace_back());
  return result;
}

}  // namespace TemplateStory
