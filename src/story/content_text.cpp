/*
 * Checks the bytes and characters of content files and adds what it finds to the caller's fault
 * list. Bytes are tested on the raw text, while control characters are looked for in the parsed
 * document, where character references are already resolved. The walk over the screen files reads
 * them from disk and passes them through the same byte test.
 */
#include "story/content_text.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>
#include <vector>

#include "platform/io/resources.h"
#include "platform/io/utf8.h"

namespace TemplateStory {

namespace fs = std::filesystem;

namespace {

std::string HexByte(unsigned char b) {
  const char* digits = "0123456789ABCDEF";
  return std::string("0x") + digits[b >> 4] + digits[b & 0xF];
}

// The next node in document order, without recursion: files may nest deeply.
pugi::xml_node NextInOrder(pugi::xml_node node) {
  // Children come before siblings, which gives document order.
  if (pugi::xml_node child = node.first_child()) return child;
  // Without a child, climb until a node has a following sibling. The document node has neither
  // sibling nor parent, so the walk ends there with an empty node.
  for (; node; node = node.parent()) {
    if (pugi::xml_node sibling = node.next_sibling()) return sibling;
  }
  return {};
}

}  // namespace

void ContentText::CheckUtf8(const std::string& fileName, std::string_view text, ContentFaults& faults) {
  auto bad = platform::FindInvalidUtf8(text);
  if (!bad) return;
  platform::ContentError fault;
  fault.file = fileName;
  fault.line = static_cast<int>(std::count(text.begin(), text.begin() + static_cast<ptrdiff_t>(*bad), '\n')) + 1;
  fault.message = "invalid UTF-8 (byte " + HexByte(static_cast<unsigned char>(text[*bad])) + ")";
  // A file in another encoding is wrong on many lines: one fault says so.
  int moreLines = 0;
  // The search goes on after the end of the faulty line, so several bad bytes on one line count
  // once.
  size_t lineEnd = text.find('\n', *bad);
  while (lineEnd != std::string_view::npos) {
    std::string_view rest = text.substr(lineEnd + 1);
    auto next = platform::FindInvalidUtf8(rest);
    if (!next) break;
    ++moreLines;
    // The offset found is relative to the rest: with a newline at 10 and a bad byte at 4 in the
    // rest, it is at 15 in the text.
    size_t at = lineEnd + 1 + *next;
    lineEnd = text.find('\n', at);
  }
  if (moreLines > 0) {
    fault.message += ", and on " + std::to_string(moreLines) + (moreLines == 1 ? " more line" : " more lines");
  }
  faults.push_back(fault);
}

void ContentText::CheckControlCharacters(const std::shared_ptr<const platform::XmlDocument>& doc,
                                         ContentFaults& faults) {
  platform::XmlReader reader(doc);
  for (pugi::xml_node node = doc->document().first_child(); node; node = NextInOrder(node)) {
    if (node.type() == pugi::node_element) {
      for (pugi::xml_attribute attribute : node.attributes()) {
        if (auto c = platform::FindControlCharacter(attribute.value(), false)) {
          reader.Fault(node, attribute.name(), "control character " + platform::CodePointName(*c));
        }
      }
    } else if (node.type() == pugi::node_pcdata || node.type() == pugi::node_cdata) {
      if (auto c = platform::FindControlCharacter(node.value(), true)) {
        reader.Fault(node, "", "control character " + platform::CodePointName(*c) + " in the text");
      }
    }
  }
  ContentFile::Append(faults, reader);
}

void ContentText::CheckScreenFiles(ContentFaults& faults) {
  std::error_code ec;
  const fs::path root = platform::Resources::Root();
  std::vector<std::string> files;  // slash paths below the root
  // The error code keeps the iterator from throwing: without a Screens folder the loop ends at
  // once and no fault is added.
  for (fs::recursive_directory_iterator it(root / "Screens", ec), end; !ec && it != end; it.increment(ec)) {
    if (it->path().extension() != ".xml" || !it->is_regular_file(ec)) continue;
    files.push_back(it->path().lexically_relative(root).generic_string());
  }
  // Directory order is unspecified; sorting keeps the faults in the same order from run to run.
  std::sort(files.begin(), files.end());
  for (const std::string& file : files) {
    platform::ContentError fault;
    fault.file = file;
    if (!platform::Resources::IsSafePath(file)) {
      fault.message = "path leaves the content folder";
      faults.push_back(fault);
      continue;
    }
    // Binary mode hands the bytes to the UTF-8 test as they are on disk.
    std::ifstream in(root / file, std::ios::binary);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (!in.is_open() || in.bad()) {
      fault.message = "file cannot be read";
      faults.push_back(fault);
      continue;
    }
    CheckUtf8(file, text, faults);
  }
}

}  // namespace TemplateStory
