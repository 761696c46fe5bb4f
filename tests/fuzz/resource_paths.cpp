// Content paths on arbitrary text (screen fields, story files and levels turn
// their strings into them): whatever Resources finds, loads or opens as a
// folder lies inside the content root, even through the links of a content
// folder that point out of it.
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
fs::path g_root;  // canonical

void RemoveBase() {
  std::error_code ec;
  fs::remove_all(g_base, ec);
}

void Write(const fs::path& file, const std::string& text) {
  fs::create_directories(file.parent_path());
  std::ofstream(file, std::ios::binary) << text;
}

bool Inside(const fs::path& p) {
  std::error_code ec;
  const fs::path resolved = fs::weakly_canonical(p, ec);
  if (ec) return false;
  const fs::path relative = resolved.lexically_relative(g_root);
  return !relative.empty() && *relative.begin() != "..";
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
  g_root = fs::canonical(content);
  Resources::SetRoot(content);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string path(reinterpret_cast<const char*>(data), size);
  LogCapture log;
  const bool safe = Resources::IsSafePath(path);
  if (auto file = Resources::Find(path, {".xml", ".json", ".txt"})) {
    FUZZ_CHECK(safe, "a found file has a safe path");
    FUZZ_CHECK(Inside(*file), "a found file lies inside the content root");
  }
  if (auto folder = Resources::FindFolder(path)) {
    FUZZ_CHECK(safe, "a found folder has a safe path");
    FUZZ_CHECK(Inside(*folder), "a found folder lies inside the content root");
  }
  if (auto text = Resources::LoadText(path)) FUZZ_CHECK(text->find("SECRET") == std::string::npos, "nothing outside is read");
  if (auto doc = Resources::LoadXml(path)) FUZZ_CHECK(std::string(doc->root().name()) != "SECRET", "nothing outside is read");
  if (auto json = Resources::LoadJson(path)) FUZZ_CHECK(*json != "SECRET", "nothing outside is read");
  return 0;
}
