#pragma once
// Names from the content that become parts of resource paths. Only plain
// names pass, so nothing written in a package can reach outside its folder.
#include <string_view>

namespace TemplateStory {

class ContentNames {
 public:
  // One path segment of letters, digits, "_", "-" and "." (not "." or "..").
  static bool IsSafeName(std::string_view name);
  // Safe names joined by "/".
  static bool IsSafeRelativePath(std::string_view path);
  // "scene_" followed by a non-empty scene id of letters and digits.
  static bool IsSceneName(std::string_view name);
  // Decimal digits only, for a number from 1 up that fits an int32.
  static bool IsChapterNumber(std::string_view name);
};

}  // namespace TemplateStory
