#pragma once
// The ids of an avatar-options table in the order the options file lists
// them. The book keeps its tables unordered; the files number their options
// "0", "1", ... "10", so a shorter id comes first and ids of one length go
// in text order (numbers in numeric order).
#include <algorithm>
#include <string>
#include <vector>

namespace TemplateStory {

template <class Table>
std::vector<std::string> OptionIds(const Table& table) {
  std::vector<std::string> ids;
  ids.reserve(table.size());
  for (const auto& entry : table) ids.push_back(entry.first);
  std::sort(ids.begin(), ids.end(), [](const std::string& a, const std::string& b) {
    return a.size() != b.size() ? a.size() < b.size() : a < b;
  });
  return ids;
}

}  // namespace TemplateStory
