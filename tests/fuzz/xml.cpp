// XML documents and XmlReader on arbitrary text: parsing, line numbers,
// element paths and every reader call on every element.
#include <cstdint>
#include <string>

#include "fuzz_check.h"
#include "platform/io/xml.h"

using namespace platform;

namespace {

// Runs the reader's calls on one element, first with the names it really has and then with a name
// no element has. The reader keeps its faults across elements, so nothing here may expect an empty
// fault list.
void ReadElement(XmlReader& reader, const XmlDocument& doc, pugi::xml_node node, int lines) {
  const int line = doc.LineOf(node);
  FUZZ_CHECK(line >= 1 && line <= lines, "a node of the document lies on one of its lines");
  const std::string path = XmlDocument::ElementPath(node);
  // An empty path is accepted only for an element whose own name is empty.
  FUZZ_CHECK(!path.empty() || node.name()[0] == '\0', "an element has a path");
  // The element's own attribute and child names, and one that is missing.
  for (pugi::xml_attribute a : node.attributes()) {
    const char* name = a.name();
    auto value = reader.Optional(node, name);
    FUZZ_CHECK(value.has_value(), "an attribute that is there is found");
    reader.Required(node, name);
    reader.RequiredInt(node, name);
    reader.OptionalInt(node, name);
    // Compares numbers, not texts, because the document may spell a number differently from
    // to_string.
    if (auto n = ParseInt(*value)) FUZZ_CHECK(ParseInt(std::to_string(*n)) == n, "an integer reads back");
    // NaN is the one float unequal to itself, so this fails on it.
    if (auto f = ParseFloat(*value)) FUZZ_CHECK(f == f, "a float is a number");
  }
  for (pugi::xml_node child : node.children()) {
    if (child.type() != pugi::node_element) continue;
    reader.Optional(node, child.name());
    reader.RequiredInt(node, child.name());
    reader.OptionalInt(node, child.name());
    reader.RequiredChild(node, child.name());
  }
  // Earlier calls may have left faults, so only the growth by two is checked.
  const size_t before = reader.errors().size();
  reader.Required(node, "\x01missing");
  reader.RequiredChild(node, "\x01missing");
  FUZZ_CHECK(reader.errors().size() == before + 2, "each missing value is one fault");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  int lines = 1;
  // Adds one for each newline: "a\nb" has 2 lines, and empty text still has 1.
  for (char c : text) lines += c == '\n';
  std::string error;
  auto doc = XmlDocument::Parse(text, "fuzz.xml", error);
  if (!doc) {
    FUZZ_CHECK(error.starts_with("fuzz.xml:"), "a syntax error names the file");
    return 0;
  }
  FUZZ_CHECK(error.empty(), "a parsed document has no error");
  XmlReader reader(doc);
  // Document order without recursion: deep nesting must not need a deep stack here.
  pugi::xml_node node = doc->document().first_child();
  // Goes down first, then climbs until a node has a next sibling. In <a><b/></a> the walk leaves
  // b, climbs through a and the document node, and ends on the null parent.
  while (node) {
    if (node.type() == pugi::node_element) ReadElement(reader, *doc, node, lines);
    if (node.first_child()) {
      node = node.first_child();
      continue;
    }
    while (node && !node.next_sibling()) node = node.parent();
    // The node reached by climbing was read on the way down, so the walk moves on to its sibling.
    if (node) node = node.next_sibling();
  }
  for (const ContentError& e : reader.errors()) {
    const std::string s = e.ToString();
    FUZZ_CHECK(s.starts_with("fuzz.xml"), "a fault names the file");
  }
  return 0;
}
