/*
 * Joins a plain file name to a folder, or returns nothing when the name is refused.
 */
#include "platform/io/confined_path.h"

#include <filesystem>

namespace platform {

std::optional<std::string> ConfinedPath(const std::string& folder, const std::string& name) {
  constexpr size_t kLongest = 200;
  if (name.empty() || name == "." || name == ".." || name.size() > kLongest) return std::nullopt;
  for (const char ch : name) {
    // Where char is signed, UTF-8 bytes would be negative without this cast and fail the test
    // below.
    const auto c = static_cast<unsigned char>(ch);
    if (c < 0x20 || c == 0x7f || ch == '/' || ch == '\\') return std::nullopt;
  }
  return (std::filesystem::path(folder) / name).string();
}

}  // namespace platform
