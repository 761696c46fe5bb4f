#include "story/content_file.h"

#include <charconv>

#include "platform/core/log.h"
#include "platform/io/resources.h"
#include "platform/io/utf8.h"
#include "story/content_text.h"

namespace TemplateStory {

namespace {
// Turns the parser's "file:line: message" back into its parts.
platform::ContentError FromSyntaxError(const std::string& file, const std::string& error) {
  platform::ContentError fault;
  fault.file = file;
  fault.message = error;
  std::string_view rest = error;
  if (rest.substr(0, file.size()) == file && rest.size() > file.size() && rest[file.size()] == ':') {
    rest.remove_prefix(file.size() + 1);
    int line = 0;
    auto [end, ec] = std::from_chars(rest.data(), rest.data() + rest.size(), line);
    if (ec == std::errc() && end != rest.data()) {
      fault.line = line;
      rest.remove_prefix(static_cast<size_t>(end - rest.data()));
      if (!rest.empty() && rest.front() == ':') rest.remove_prefix(1);
      while (!rest.empty() && rest.front() == ' ') rest.remove_prefix(1);
      fault.message = std::string(rest);
    }
  }
  return fault;
}
}  // namespace

std::shared_ptr<platform::XmlDocument> ContentFile::Open(const std::string& path, ContentFaults& faults) {
  const std::string fileName = path + ".xml";
  platform::ContentError fault;
  fault.file = fileName;
  // Checked and opened in one step: a link out of the root is refused as the file is opened.
  platform::Resources::TextFile read;
  if (!platform::Resources::ReadText(fileName, {}, read)) {
    using Fault = platform::Resources::ReadFault;
    fault.message = read.fault == Fault::Refused   ? "path leaves the content folder"
                    : read.fault == Fault::Missing ? "missing file"
                                                   : "file cannot be read";
    faults.push_back(fault);
    return nullptr;
  }
  std::string& text = read.text;
  ContentText::CheckUtf8(fileName, text, faults);
  // Parsed, a control character can only come from one in the file (tabs
  // and line breaks in attributes turn into spaces) or from a character
  // reference; a file with neither needs no look at every value.
  const bool mayHoldControls = platform::FindControlCharacter(text, true) || text.find("&#") != std::string::npos;
  std::string error;
  auto doc = platform::XmlDocument::Parse(std::move(text), fileName, error);
  if (!doc) {
    faults.push_back(FromSyntaxError(fileName, error));
    return nullptr;
  }
  if (!doc->root()) {
    fault.message = "no root element";
    faults.push_back(fault);
    return nullptr;
  }
  if (mayHoldControls) ContentText::CheckControlCharacters(doc, faults);
  return doc;
}

std::optional<std::string> ContentFile::RequiredText(platform::XmlReader& reader, pugi::xml_node node,
                                                    const char* name) {
  auto value = reader.Optional(node, name);
  if (!value) reader.Required(node, name);
  return value;
}

std::string ContentFile::AllText(pugi::xml_node node) {
  // A walk in document order without recursion, so no nesting can exhaust the stack.
  std::string text;
  pugi::xml_node n = node.first_child();
  while (n) {
    if (n.type() == pugi::node_pcdata || n.type() == pugi::node_cdata) text += n.value();
    if (n.type() == pugi::node_element && n.first_child()) {
      n = n.first_child();
      continue;
    }
    while (n != node && !n.next_sibling()) n = n.parent();
    if (n == node) break;
    n = n.next_sibling();
  }
  return text;
}

void ContentFile::Append(ContentFaults& faults, const platform::XmlReader& reader) {
  faults.insert(faults.end(), reader.errors().begin(), reader.errors().end());
}

void ContentFile::LogAll(const ContentFaults& faults) {
  for (const auto& fault : faults) platform::Log::Error(fault.ToString());
}

}  // namespace TemplateStory
