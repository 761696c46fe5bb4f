#include "platform/io/json.h"

#include <limits>

#include "platform/io/nesting.h"

namespace platform {

namespace {

// Where the first array or object nested deeper than the bound opens, as
// "line L, column C"; empty when none does. Brackets inside strings do not
// count. Copying, comparing and printing a value recurse, so a deeper text
// is refused before it becomes a value.
std::string FirstTooDeep(std::string_view text) {
  int depth = 0;
  int line = 1;
  size_t lineStart = 0;
  bool inString = false;
  bool escaped = false;
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '\n') {
      ++line;
      lineStart = i + 1;
    }
    if (inString) {
      if (escaped)
        escaped = false;
      else if (c == '\\')
        escaped = true;
      else if (c == '"')
        inString = false;
    } else if (c == '"') {
      inString = true;
    } else if (c == '[' || c == '{') {
      if (++depth > kMaxNestingDepth)
        return "line " + std::to_string(line) + ", column " + std::to_string(i - lineStart + 1);
    } else if (c == ']' || c == '}') {
      --depth;
    }
  }
  return {};
}

}  // namespace

std::optional<nlohmann::json> ParseJson(std::string_view text, std::string_view fileName, std::string& error) {
  error.clear();
  if (std::string where = FirstTooDeep(text); !where.empty()) {
    error = std::string(fileName) + ": parse error at " + where + ": arrays and objects nested deeper than " +
            std::to_string(kMaxNestingDepth) + " levels";
    return std::nullopt;
  }
  try {
    return nlohmann::json::parse(text.begin(), text.end());
  } catch (const nlohmann::json::exception& e) {
    // Drop the library's "[json.exception.parse_error.101] " tag; keep line and column.
    std::string message = e.what();
    if (!message.empty() && message[0] == '[') {
      size_t close = message.find("] ");
      if (close != std::string::npos) message.erase(0, close + 2);
    }
    error = std::string(fileName) + ": " + message;
  } catch (const std::exception& e) {
    error = std::string(fileName) + ": " + e.what();
  }
  return std::nullopt;
}

std::string JsonString(const nlohmann::json& object, const char* key, const std::string& fallback) {
  if (!object.is_object()) return fallback;
  auto it = object.find(key);
  if (it == object.end() || !it->is_string()) return fallback;
  return it->get<std::string>();
}

int JsonInt(const nlohmann::json& object, const char* key, int fallback) {
  if (!object.is_object()) return fallback;
  auto it = object.find(key);
  if (it == object.end()) return fallback;
  if (it->is_number_unsigned()) {
    auto v = it->get<std::uint64_t>();
    return v <= static_cast<std::uint64_t>(std::numeric_limits<int>::max()) ? static_cast<int>(v) : fallback;
  }
  if (it->is_number_integer()) {
    auto v = it->get<std::int64_t>();
    if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max()) return fallback;
    return static_cast<int>(v);
  }
  return fallback;
}

}  // namespace platform
