#pragma once
// "1 fault", "3 faults": a count with its noun in the right number. Nouns
// that take a plain "s" only.
#include <cstddef>
#include <string>

inline std::string Counted(std::size_t count, const std::string& noun) {
  return std::to_string(count) + " " + noun + (count == 1 ? "" : "s");
}
