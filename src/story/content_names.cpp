/*
 * Tests names against fixed ASCII character sets before they become parts of resource paths. The
 * path test applies the single-name test to each segment between slashes; the scene and chapter
 * tests stand on their own. Nothing is logged or kept, so the caller decides what a refusal means.
 */
#include "story/content_names.h"

#include <algorithm>

#include "platform/io/xml.h"

namespace TemplateStory {

bool ContentNames::IsSafeName(std::string_view name) {
  if (name.empty() || name == "." || name == "..") return false;
  for (char c : name) {
    bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-' ||
              c == '.';
    if (!ok) return false;
  }
  return true;
}

bool ContentNames::IsSafeRelativePath(std::string_view path) {
  while (true) {
    size_t cut = path.find('/');
    // An empty segment fails here, so "/a", "a//b" and "a/" are refused. With no slash left, npos
    // makes substr take the whole rest.
    if (!IsSafeName(path.substr(0, cut))) return false;
    if (cut == std::string_view::npos) return true;
    path.remove_prefix(cut + 1);
  }
}

bool ContentNames::IsSceneName(std::string_view name) {
  constexpr std::string_view prefix = "scene_";
  if (name.size() <= prefix.size() || name.substr(0, prefix.size()) != prefix) return false;
  // Letters and digits only: a dot would pass for the file's extension.
  for (char c : name.substr(prefix.size())) {
    if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'))) return false;
  }
  return true;
}

bool ContentNames::IsChapterNumber(std::string_view name) {
  if (name.empty() || !std::all_of(name.begin(), name.end(), [](char c) { return c >= '0' && c <= '9'; })) {
    return false;
  }
  std::optional<int> number = platform::ParseInt(name);
  return number && *number >= 1;
}

}  // namespace TemplateStory
