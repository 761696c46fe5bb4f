#pragma once
// JSON parsing that reports errors instead of throwing.
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace platform {

// Parses text; on a syntax error, or arrays and objects nested deeper than
// kMaxNestingDepth, returns nothing and sets error to "file: message".
std::optional<nlohmann::json> ParseJson(std::string_view text, std::string_view fileName, std::string& error);

// Members read with a fallback when absent or of another type.
std::string JsonString(const nlohmann::json& object, const char* key, const std::string& fallback = "");
int JsonInt(const nlohmann::json& object, const char* key, int fallback = 0);

}  // namespace platform
