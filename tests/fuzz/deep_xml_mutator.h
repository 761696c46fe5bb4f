#pragma once
// A mutation that knows XML, for the targets that read content files.
// libFuzzer's byte mutations grow an input a few bytes at a time, so they
// never build the thousands of nested elements or the long runs of copies
// that real faults have needed. Now and then this one parses the input and
// does one of those in a single step on a random element: nests it in many
// shallow copies of itself, wraps its content in many elements, or repeats
// it many times. Otherwise, or when the input is not XML, libFuzzer mutates
// as usual.
//
// A target opts in with
//   extern "C" size_t LLVMFuzzerCustomMutator(uint8_t* data, size_t size, size_t maxSize, unsigned seed) {
//     return MutateXml(data, size, maxSize, seed);
//   }
// The corpus replay links no libFuzzer and never calls it, hence the weak
// declaration below.
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include <pugixml.hpp>

#include "platform/io/nesting.h"

extern "C" __attribute__((weak)) size_t LLVMFuzzerMutate(uint8_t* data, size_t size, size_t maxSize);

namespace fuzz_xml {

struct StringWriter : pugi::xml_writer {
  std::string text;
  void write(const void* data, size_t size) override { text.append(static_cast<const char*>(data), size); }
};

inline std::string Print(const pugi::xml_node& node) {
  StringWriter out;
  node.print(out, "", pugi::format_raw);
  return std::move(out.text);
}

// Every element with its level (the root element is 1), without recursion.
inline std::vector<std::pair<pugi::xml_node, int>> Elements(const pugi::xml_document& doc) {
  std::vector<std::pair<pugi::xml_node, int>> out;
  std::vector<std::pair<pugi::xml_node, int>> open{{doc.document_element(), 1}};
  while (!open.empty()) {
    auto [node, level] = open.back();
    open.pop_back();
    out.emplace_back(node, level);
    for (pugi::xml_node child : node.children())
      if (child.type() == pugi::node_element) open.emplace_back(child, level + 1);
  }
  return out;
}

// How many levels to add: just enough to reach the bound or to pass it by
// one, or a power of two up to 65536, past the depth that overflowed the
// stack of recursive readers.
inline size_t Levels(std::minstd_rand& random, int level) {
  const int toBound = platform::kMaxNestingDepth - level;
  switch (random() % 3) {
    case 0:
      return static_cast<size_t>(std::max(1, toBound));
    case 1:
      return static_cast<size_t>(std::max(1, toBound + 1));
    default:
      return size_t{1} << (random() % 17);
  }
}

// How many copies of a piece of the given size to add: up to 1024, and
// mostly no more than 64 KB of them. A long input that adds coverage stays
// in the corpus and slows every run that picks it, so the longest stay rare.
inline size_t Copies(std::minstd_rand& random, size_t pieceSize, size_t room) {
  const size_t budget = random() % 8 == 0 ? room : std::min<size_t>(room, 64 * 1024);
  return std::min(size_t{1} << (random() % 11), budget / std::max<size_t>(1, pieceSize));
}

// The input with one structural change, or empty when it is not XML or the
// change would not fit in maxSize.
inline std::string Restructure(const uint8_t* data, size_t size, size_t maxSize, unsigned seed) {
  std::minstd_rand random(seed);
  pugi::xml_document doc;
  if (!doc.load_buffer(data, size, pugi::parse_default | pugi::parse_declaration)) return {};
  if (!doc.document_element()) return {};
  const auto elements = Elements(doc);
  const auto [picked, level] = elements[random() % elements.size()];
  pugi::xml_node element = picked;
  const size_t room = maxSize > size ? maxSize - size : 0;
  size_t count = 0;

  switch (random() % 4) {
    case 0:
    case 1: {
      // <a x="1">...</a> becomes <a x="1"><a x="1">...<a x="1">...</a>...</a></a>.
      pugi::xml_document shell;
      pugi::xml_node copy = shell.append_copy(element);
      while (copy.first_child()) copy.remove_child(copy.first_child());
      const size_t cost = Print(copy).size() + std::strlen(element.name()) + 3;
      count = std::min(Levels(random, level), room / cost);
      if (count == 0) return {};
      pugi::xml_node outer = element.parent().insert_copy_before(copy, element);
      for (size_t i = 1; i < count; ++i) outer = outer.append_copy(copy);
      outer.append_move(element);
      break;
    }
    case 2: {
      // The element's content goes inside many elements named as a random
      // element of the document is.
      const std::string name = elements[random() % elements.size()].first.name();
      count = std::min(Levels(random, level), room / (2 * name.size() + 5));
      if (count == 0) return {};
      std::vector<pugi::xml_node> content;
      for (pugi::xml_node child : element.children()) content.push_back(child);
      pugi::xml_node inner = element;
      for (size_t i = 0; i < count; ++i) inner = inner.append_child(name.c_str());
      for (pugi::xml_node child : content) inner.append_move(child);
      break;
    }
    default: {
      // Many copies of the element, one after another.
      if (element == doc.document_element()) return {};
      count = Copies(random, Print(element).size(), room);
      if (count == 0) return {};
      for (size_t i = 0; i < count; ++i) element.parent().insert_copy_after(element, element);
      break;
    }
  }
  StringWriter out;
  doc.save(out, "", pugi::format_raw | pugi::format_no_declaration, pugi::encoding_utf8);
  if (out.text.size() > maxSize) return {};
  return std::move(out.text);
}

}  // namespace fuzz_xml

// One in eight mutations restructures the input; the rest are libFuzzer's.
inline size_t MutateXml(uint8_t* data, size_t size, size_t maxSize, unsigned seed) {
  if (seed % 8 == 0) {
    const std::string changed = fuzz_xml::Restructure(data, size, maxSize, seed / 8);
    if (!changed.empty()) {
      std::memcpy(data, changed.data(), changed.size());
      return changed.size();
    }
  }
  return LLVMFuzzerMutate(data, size, maxSize);
}
