// The JSON helper on arbitrary text: parse errors are reported, never thrown,
// and the member readers take any value of any type.
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "fuzz_check.h"
#include "platform/io/json.h"

using namespace platform;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  std::string error = "stale";
  auto json = ParseJson(text, "fuzz.json", error);
  if (!json) {
    FUZZ_CHECK(error.starts_with("fuzz.json: ") && error.size() > 11, "a failure says why");
    return 0;
  }
  FUZZ_CHECK(error.empty(), "a success clears the error");
  // Every object of the document, without recursion; each member read as a
  // string and as an int, and a missing key.
  std::vector<const nlohmann::json*> todo = {&*json};
  while (!todo.empty()) {
    const nlohmann::json* value = todo.back();
    todo.pop_back();
    JsonString(*value, "\x01missing", "fallback");
    FUZZ_CHECK(JsonInt(*value, "\x01missing", 7) == 7, "a missing key gives the fallback");
    if (value->is_object()) {
      for (auto it = value->begin(); it != value->end(); ++it) {
        todo.push_back(&*it);
        // The readers take C strings: a key with a NUL inside names another member.
        if (it.key().find('\0') != std::string::npos) continue;
        const std::string s = JsonString(*value, it.key().c_str(), "fallback");
        if (!it->is_string()) FUZZ_CHECK(s == "fallback", "a non-string member gives the fallback");
        const int n = JsonInt(*value, it.key().c_str(), -7);
        if (!it->is_number_integer()) FUZZ_CHECK(n == -7, "a non-integer member gives the fallback");
      }
    } else if (value->is_array()) {
      for (const auto& item : *value) todo.push_back(&item);
    }
  }
  return 0;
}
