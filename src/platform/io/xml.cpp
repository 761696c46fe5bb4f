#include "platform/io/xml.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>

#include "platform/io/nesting.h"
#include "platform/io/utf8.h"

namespace platform {

namespace {

int LineAt(const std::vector<size_t>& lineStarts, size_t offset) {
  // lineStarts[0] is 0, so the result is at least 1.
  return static_cast<int>(std::upper_bound(lineStarts.begin(), lineStarts.end(), offset) - lineStarts.begin());
}

std::string_view Trim(std::string_view text) {
  constexpr std::string_view kSpace = " \t\r\n";
  size_t begin = text.find_first_not_of(kSpace);
  if (begin == std::string_view::npos) return {};
  size_t end = text.find_last_not_of(kSpace);
  return text.substr(begin, end - begin + 1);
}

// from_chars takes no leading '+'; accept one, but not "+-1".
std::string_view StripPlus(std::string_view text) {
  if (text.size() >= 2 && text[0] == '+' && text[1] != '-' && text[1] != '+') return text.substr(1);
  return text;
}

// The first element, in document order, nested deeper than the bound; none
// when the document stays within it. Iterative, as the tree may be far
// deeper than the stack allows.
pugi::xml_node FirstTooDeep(const pugi::xml_document& doc) {
  int depth = 1;  // of n; every ancestor of a node is an element
  pugi::xml_node n = doc.first_child();
  while (n) {
    if (n.type() == pugi::node_element && depth > kMaxNestingDepth) return n;
    if (n.first_child()) {
      n = n.first_child();
      ++depth;
      continue;
    }
    while (n && !n.next_sibling()) {
      n = n.parent();
      --depth;
    }
    if (n) n = n.next_sibling();
  }
  return {};
}

}  // namespace

std::shared_ptr<XmlDocument> XmlDocument::Parse(std::string text, std::string fileName, std::string& error) {
  error.clear();
  auto doc = std::make_shared<XmlDocument>();
  doc->text_ = std::move(text);
  doc->fileName_ = std::move(fileName);
  // Line starts come from the untouched text: in-place parsing rewrites
  // line ends and entities inside it.
  doc->lineStarts_.push_back(0);
  const char* const start = doc->text_.data();
  const char* const end = start + doc->text_.size();
  for (const char* at = start; (at = static_cast<const char*>(std::memchr(at, '\n', end - at))) != nullptr; ++at)
    doc->lineStarts_.push_back(static_cast<size_t>(at - start) + 1);

  pugi::xml_parse_result result = doc->doc_.load_buffer_inplace(doc->text_.data(), doc->text_.size(),
                                                                 pugi::parse_default, pugi::encoding_utf8);
  if (!result) {
    size_t offset = result.offset > 0 ? static_cast<size_t>(result.offset) : 0;
    error = doc->fileName_ + ":" + std::to_string(LineAt(doc->lineStarts_, offset)) + ": " + result.description();
    return nullptr;
  }
  if (pugi::xml_node deep = FirstTooDeep(doc->doc_)) {
    error = doc->fileName_ + ":" + std::to_string(doc->LineOf(deep)) + ": elements nested deeper than " +
            std::to_string(kMaxNestingDepth) + " levels";
    return nullptr;
  }
  return doc;
}

int XmlDocument::LineOf(pugi::xml_node node) const {
  if (!node || node.root() != doc_.root()) return 0;
  ptrdiff_t offset = node.offset_debug();
  if (offset < 0) return 0;
  return LineAt(lineStarts_, static_cast<size_t>(offset));
}

std::string XmlDocument::ElementPath(pugi::xml_node node) {
  // Text and other leaf nodes are reported at their element.
  while (node && node.type() != pugi::node_element) node = node.parent();
  std::string path;
  for (; node && node.type() == pugi::node_element; node = node.parent())
    path = path.empty() ? std::string(node.name()) : std::string(node.name()) + "/" + path;
  return path;
}

std::string ContentError::ToString() const {
  std::string out = file;
  if (line > 0) out += ":" + std::to_string(line);
  out += ": " + message;
  if (!elementPath.empty() || !attribute.empty()) {
    out += " (";
    if (!elementPath.empty()) out += "at " + elementPath;
    if (!elementPath.empty() && !attribute.empty()) out += ", ";
    if (!attribute.empty()) out += "attribute \"" + attribute + "\"";
    out += ")";
  }
  // Names and values quoted from a file reach a terminal: no escape sequences.
  return EscapeControlCharacters(out);
}

namespace {

// Where a value was found: the attribute of the node, or a child element.
struct Found {
  std::optional<std::string> value;
  pugi::xml_node child;  // set when the value is a child element's text
};

Found Lookup(pugi::xml_node node, const char* name) {
  if (!node) return {};
  if (pugi::xml_attribute attr = node.attribute(name)) return {std::string(attr.value()), {}};
  if (pugi::xml_node child = node.child(name)) return {std::string(child.text().get()), child};
  return {};
}

}  // namespace

std::optional<std::string> XmlReader::Optional(pugi::xml_node node, const char* name) const {
  return Lookup(node, name).value;
}

std::string XmlReader::Required(pugi::xml_node node, const char* name) {
  // An empty node comes from a missing child that is already reported.
  if (!node) return {};
  Found found = Lookup(node, name);
  if (!found.value) {
    Fault(node, name, "missing required attribute or child element");
    return {};
  }
  return *found.value;
}

int XmlReader::RequiredInt(pugi::xml_node node, const char* name) {
  if (!node) return 0;
  Found found = Lookup(node, name);
  if (!found.value) {
    Fault(node, name, "missing required attribute or child element");
    return 0;
  }
  if (auto value = ParseInt(*found.value)) return *value;
  if (found.child)
    Fault(found.child, "", "expected an integer, found \"" + *found.value + "\"");
  else
    Fault(node, name, "expected an integer, found \"" + *found.value + "\"");
  return 0;
}

std::optional<int> XmlReader::OptionalInt(pugi::xml_node node, const char* name) {
  Found found = Lookup(node, name);
  if (!found.value) return std::nullopt;
  if (auto value = ParseInt(*found.value)) return value;
  if (found.child)
    Fault(found.child, "", "expected an integer, found \"" + *found.value + "\"");
  else
    Fault(node, name, "expected an integer, found \"" + *found.value + "\"");
  return std::nullopt;
}

pugi::xml_node XmlReader::RequiredChild(pugi::xml_node node, const char* name) {
  if (!node) return {};
  pugi::xml_node child = node.child(name);
  if (!child) Fault(node, "", std::string("missing required child element \"") + name + "\"");
  return child;
}

void XmlReader::Fault(pugi::xml_node node, std::string attribute, std::string message) {
  ContentError error;
  error.file = doc_ ? doc_->fileName() : std::string();
  error.line = doc_ ? doc_->LineOf(node) : 0;
  error.elementPath = XmlDocument::ElementPath(node);
  error.attribute = std::move(attribute);
  error.message = std::move(message);
  errors_.push_back(std::move(error));
}

std::optional<int> ParseInt(std::string_view text) {
  text = StripPlus(Trim(text));
  if (text.empty()) return std::nullopt;
  int value = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value, 10);
  if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

std::optional<float> ParseFloat(std::string_view text) {
  text = StripPlus(Trim(text));
  if (text.empty()) return std::nullopt;
  float value = 0.0f;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value, std::chars_format::general);
  if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
  // "inf" and "nan" are not numbers a content author means.
  if (!std::isfinite(value)) return std::nullopt;
  return value;
}

}  // namespace platform
