#pragma once
// XML documents that remember their source, so a content fault can name the
// file, the line, the element path and the attribute.
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <pugixml.hpp>

namespace platform {

class XmlDocument {
 public:
  // Parses text; on a syntax error, or elements nested deeper than
  // kMaxNestingDepth, returns nothing and sets error to "file:line: message".
  static std::shared_ptr<XmlDocument> Parse(std::string text, std::string fileName, std::string& error);

  pugi::xml_node root() const { return doc_.document_element(); }
  const pugi::xml_document& document() const { return doc_; }
  const std::string& fileName() const { return fileName_; }
  // 1-based line of a node of this document.
  int LineOf(pugi::xml_node node) const;
  // "Root/Child/Grandchild" for a node.
  static std::string ElementPath(pugi::xml_node node);

 private:
  // The document is parsed in place over text_, so text_ is declared first
  // and outlives it.
  std::string text_;
  pugi::xml_document doc_;
  std::string fileName_;
  std::vector<size_t> lineStarts_;
};

// One content fault.
struct ContentError {
  std::string file;
  int line = 0;
  std::string elementPath;
  std::string attribute;  // empty when the fault is the element itself
  std::string message;
  // "file:line: message (at element path, attribute "name")", control characters escaped
  std::string ToString() const;
};

// Reads attributes and child texts of one document and collects every fault
// instead of stopping at the first.
class XmlReader {
 public:
  explicit XmlReader(std::shared_ptr<const XmlDocument> doc) : doc_(std::move(doc)) {}

  // Attribute or, when absent, the text of a child element of that name.
  std::optional<std::string> Optional(pugi::xml_node node, const char* name) const;
  std::string Required(pugi::xml_node node, const char* name);
  int RequiredInt(pugi::xml_node node, const char* name);
  std::optional<int> OptionalInt(pugi::xml_node node, const char* name);
  pugi::xml_node RequiredChild(pugi::xml_node node, const char* name);
  void Fault(pugi::xml_node node, std::string attribute, std::string message);

  const std::vector<ContentError>& errors() const { return errors_; }
  bool ok() const { return errors_.empty(); }
  const XmlDocument& doc() const { return *doc_; }

 private:
  std::shared_ptr<const XmlDocument> doc_;
  std::vector<ContentError> errors_;
};

// Strict integer parse of the whole text (surrounding spaces allowed).
std::optional<int> ParseInt(std::string_view text);
std::optional<float> ParseFloat(std::string_view text);

}  // namespace platform
