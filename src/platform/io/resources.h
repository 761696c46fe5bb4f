#pragma once
// Packaged content, addressed by slash paths without extension inside the
// content root ("TemplateStory/XML/StoryBook" -> <root>/TemplateStory/XML/StoryBook.xml).
// A path that is absolute, contains "..", a backslash, an empty segment or a
// NUL, or that resolves (through links) outside the root, is refused and logged.
//
// A second root may back the first: what the package root lacks is looked
// up there, except for the paths kept to the package (SetFallback). Roots
// are tried in order and a path is confined to each root it is tried in: a
// file found in one root never resolves outside that root, and a link out of
// the package is refused, not passed over for the fallback.
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "platform/core/resource_cache.h"

namespace pugi { class xml_document; }

namespace platform {

class XmlDocument;

class Resources {
 public:
  // The package root; the fallback set with SetFallback stays.
  static void SetRoot(const std::filesystem::path& root);
  static const std::filesystem::path& Root();
  // The root that backs the package root (empty: none), and the path
  // prefixes it never serves: a path equal to one or starting with it
  // ("Story/XML/" also covers "Story/XML"). A fallback that is the package
  // root itself is not tried twice.
  static void SetFallback(const std::filesystem::path& root, std::vector<std::string> packageOnly);
  static const std::filesystem::path& FallbackRoot();
  // True when the path may come from the fallback root.
  static bool MayFallBack(std::string_view path);
  // The roots the path is looked up in, in order.
  static std::vector<std::filesystem::path> RootsFor(std::string_view path);

  // True when the slash path is acceptable (see above); logs the refusal otherwise.
  static bool IsSafePath(std::string_view path);
  // The existing file for the path with one of the extensions (".xml" ...), tried in order;
  // an extension already in the path is tried as is first. Each root is
  // tried with every extension before the next root.
  static std::optional<std::filesystem::path> Find(std::string_view path,
                                                   const std::vector<std::string>& extensions);
  // The existing folder for the path, in the first root that has it (a
  // folder is taken whole from one root, never merged).
  static std::optional<std::filesystem::path> FindFolder(std::string_view path);

  // Text files: tried as .xml, .json, .txt. Nothing (and a log line) when missing.
  static std::optional<std::string> LoadText(std::string_view path);
  static std::shared_ptr<XmlDocument> LoadXml(std::string_view path);
  static std::optional<nlohmann::json> LoadJson(std::string_view path);
  // What ReadText read, or why it read nothing.
  enum class ReadFault { None, Refused, Missing, Unreadable };
  struct TextFile {
    std::string text;
    std::string file;   // the file read, or the one that could not be
    ReadFault fault = ReadFault::None;
    std::string error;  // for Unreadable
  };
  // Reads the file for the path with the first of extensions there (an
  // extension already in the path is tried as is first), root after root,
  // like Find; each file is opened in one step that keeps it inside its
  // root, links included. A leading byte order mark is dropped. False when
  // refused (logged), missing or unreadable (not logged): read.fault says.
  static bool ReadText(std::string_view path, const std::vector<std::string>& extensions, TextFile& read);
  // The text of a file found by Find (a leading byte order mark dropped);
  // nothing, with the reason in error, when it cannot be read.
  static std::optional<std::string> ReadFile(const std::filesystem::path& file, std::string& error);

  // Makes a resource from its file; null with the reason in error.
  template <class T>
  using FileParser = std::function<std::shared_ptr<T>(const std::filesystem::path& file, std::string& error)>;
  // A content file made into a resource once per content root and path,
  // through cache: the file is the path with the first of extensions that
  // exists, and parse makes the resource. A refused path, a missing file
  // ("No <what> at "<path>" (tried ...)") or a failed parse ("Cannot read
  // <what> "<path>": <error>") gives null, is logged, and is remembered.
  template <class T>
  static std::shared_ptr<T> Load(ResourceCache<T>& cache, std::string_view path,
                                 const std::vector<std::string>& extensions, std::string_view what,
                                 const std::type_identity_t<FileParser<T>>& parse) {
    return cache.Get(CacheKey(path), [&]() -> std::shared_ptr<T> {
      std::optional<std::filesystem::path> file = FindToLoad(path, extensions, what);
      if (!file) return nullptr;
      std::string error;
      std::shared_ptr<T> made = parse(*file, error);
      if (!made) ReportLoadFailure(path, what, error);
      return made;
    });
  }
  // The key of a content path in a cache: the content roots and the path,
  // so a test or tool that changes a root never gets another root's file.
  static std::string CacheKey(std::string_view path);

 private:
  // Find, logging a refusal or a missing file.
  static std::optional<std::filesystem::path> FindToLoad(std::string_view path,
                                                         const std::vector<std::string>& extensions,
                                                         std::string_view what);
  static void ReportLoadFailure(std::string_view path, std::string_view what, const std::string& error);
};

}  // namespace platform
