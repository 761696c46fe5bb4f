// Content paths on arbitrary text (screen fields, story files and levels turn
// their strings into them): whatever Resources finds, loads or opens as a
// folder lies inside the content root it was found in (the package, or the
// built-in package behind it), even through the links of a content folder
// that point out of it; and a path kept to the package never comes from
// the built-in one.
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

#include <nlohmann/json.hpp>

#include "fuzz_check.h"
#include "platform/core/log.h"
#include "platform/io/resources.h"
#include "platform/io/xml.h"

using namespace platform;
namespace fs = std::filesystem;

namespace {

fs::path g_base;
fs::path g_content, g_builtIn;  // as given to Resources
fs::path g_root, g_fallback;    // canonical

void RemoveBase() {
  std::error_code ec;
  fs::remove_all(g_base, ec);
}

void Write(const fs::path& file, const std::string& text) {
  fs::create_directories(file.parent_path());
  std::ofstream(file, std::ios::binary) << text;
}

bool Under(const fs::path& p, const fs::path& root) {
  const fs::path relative = p.lexically_relative(root);
  return !relative.empty() && *relative.begin() != "..";
}

// Inside the root it was found in: named below one root and resolving into
// that same root; below the built-in root only for a path that may come from it.
bool Inside(const fs::path& p, std::string_view path) {
  std::error_code ec;
  const fs::path resolved = fs::weakly_canonical(p, ec);
  if (ec) return false;
  if (Under(p, g_content)) return Under(resolved, g_root);
  return Under(p, g_builtIn) && Resources::MayFallBack(path) && Under(resolved, g_fallback);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  g_base = fs::temp_directory_path() / ("storyhunt_fuzz_paths_" + std::to_string(::getpid()));
  fs::remove_all(g_base);
  std::atexit(RemoveBase);
  const fs::path content = g_base / "content";
  Write(content / "A/b.xml", "<b/>");
  Write(content / "A/c.json", "{\"c\":1}");
  Write(content / "A/d.txt", "d");
  Write(content / "A/Deep/e.xml", "<e/>");
  Write(content / "content2/f.xml", "<f/>");
  // Outside the root, with a name that starts like it.
  Write(g_base / "outside/secret.xml", "<SECRET/>");
  Write(g_base / "content_sibling/secret.json", "\"SECRET\"");
  fs::create_symlink(g_base / "outside/secret.xml", content / "A/link_out.xml");
  fs::create_directory_symlink(g_base / "outside", content / "Out");
  fs::create_directory_symlink("../content_sibling", content / "Sibling");
  fs::create_directory_symlink("A", content / "In");
  fs::create_symlink("A/b.xml", content / "inner_link.xml");
  fs::create_symlink("loop", content / "loop");
  // The built-in package: files the package lacks, one it keeps to itself
  // ("Own/"), and links out of it.
  const fs::path builtIn = g_base / "builtin";
  Write(builtIn / "A/b.xml", "<shadowed/>");
  Write(builtIn / "A/only_builtin.xml", "<g/>");
  Write(builtIn / "B/h.json", "{\"h\":1}");
  Write(builtIn / "Own/kept.xml", "<SECRET/>");
  fs::create_symlink(g_base / "outside/secret.xml", builtIn / "B/link_out.xml");
  fs::create_directory_symlink(g_base / "outside", builtIn / "BOut");
  fs::create_directory_symlink("../content", builtIn / "Package");
  g_content = content;
  g_builtIn = builtIn;
  g_root = fs::canonical(content);
  g_fallback = fs::canonical(builtIn);
  Resources::SetRoot(content);
  Resources::SetFallback(builtIn, {"Own/"});
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string path(reinterpret_cast<const char*>(data), size);
  LogCapture log;
  const bool safe = Resources::IsSafePath(path);
  if (auto file = Resources::Find(path, {".xml", ".json", ".txt"})) {
    FUZZ_CHECK(safe, "a found file has a safe path");
    FUZZ_CHECK(Inside(*file, path), "a found file lies inside the content root it was found in");
  }
  if (auto folder = Resources::FindFolder(path)) {
    FUZZ_CHECK(safe, "a found folder has a safe path");
    FUZZ_CHECK(Inside(*folder, path), "a found folder lies inside the content root it was found in");
  }
  if (auto text = Resources::LoadText(path)) FUZZ_CHECK(text->find("SECRET") == std::string::npos, "nothing outside is read");
  if (auto doc = Resources::LoadXml(path)) {
    FUZZ_CHECK(std::string(doc->root().name()) != "SECRET", "nothing outside is read");
    FUZZ_CHECK(std::string(doc->root().name()) != "shadowed", "the package's file comes before the built-in one");
  }
  if (auto json = Resources::LoadJson(path)) FUZZ_CHECK(*json != "SECRET", "nothing outside is read");
  return 0;
}
