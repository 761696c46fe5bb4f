/*
 * Converts between enumeration values and their names by position in a table, with linear searches
 * in which the first match wins.
 */
#include "platform/core/enum_names.h"

namespace platform::enum_names {
namespace {
char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool EqualIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (Lower(a[i]) != Lower(b[i])) return false;
  return true;
}
}  // namespace

int Find(EnumNameTable names, std::string_view name) {
  for (size_t i = 0; i < names.size(); ++i)
    if (names[i] == name) return static_cast<int>(i);
  return -1;
}

int FindIgnoringCase(EnumNameTable names, std::string_view name) {
  for (size_t i = 0; i < names.size(); ++i)
    if (EqualIgnoringCase(names[i], name)) return static_cast<int>(i);
  return -1;
}

std::string At(EnumNameTable names, int value) {
  // The sign is tested before the cast, since a negative value would turn into a huge index.
  if (value >= 0 && static_cast<size_t>(value) < names.size()) return std::string(names[static_cast<size_t>(value)]);
  return "?" + std::to_string(value);
}

std::string List(EnumNameTable names, std::string_view lastJoin) {
  std::string out;
  for (size_t i = 0; i < names.size(); ++i) {
    // The last name is joined by lastJoin in place of a comma: two names give "A or B", one stands
    // alone, and an empty table gives an empty string.
    if (i > 0) out += i + 1 == names.size() ? lastJoin : std::string_view(", ");
    out += names[i];
  }
  return out;
}

}  // namespace platform::enum_names
