#include "platform/io/json.h"

#include <limits>

namespace platform {

std::optional<nlohmann::json> ParseJson(std::string_view text, std::string_view fileName, std::string& error) {
  error.clear();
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
