#pragma once
// Packaged content, addressed by slash paths without extension inside the
// content root ("TemplateStory/XML/StoryBook" -> <root>/TemplateStory/XML/StoryBook.xml).
// A path that is absolute, contains "..", a backslash, an empty segment or a
// NUL, or that resolves (through links) outside the root, is refused and logged.
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace pugi { class xml_document; }

namespace platform {

class XmlDocument;

class Resources {
 public:
  static void SetRoot(const std::filesystem::path& root);
  static const std::filesystem::path& Root();

  // True when the slash path is acceptable (see above); logs the refusal otherwise.
  static bool IsSafePath(std::string_view path);
  // The existing file for the path with one of the extensions (".xml" ...), tried in order;
  // an extension already in the path is tried as is first.
  static std::optional<std::filesystem::path> Find(std::string_view path,
                                                   const std::vector<std::string>& extensions);
  // The existing folder for the path.
  static std::optional<std::filesystem::path> FindFolder(std::string_view path);

  // Text files: tried as .xml, .json, .txt. Nothing (and a log line) when missing.
  static std::optional<std::string> LoadText(std::string_view path);
  static std::shared_ptr<XmlDocument> LoadXml(std::string_view path);
  static std::optional<nlohmann::json> LoadJson(std::string_view path);
};

}  // namespace platform
