/*
 * Walks the XML files below Screens and then those below Animations, passes each to the loader for
 * its kind and turns the error text that comes back into ContentError entries. One ScreenLoader
 * serves all screens and prefabs, and its notices become warnings. AddFaultLines splits the text
 * into entries, after which PlaceFiles corrects the file names of the screen and prefab entries.
 */
#include "app/screen_check.h"

#include <algorithm>
#include <charconv>
#include <filesystem>
#include <string>
#include <system_error>

#include "platform/anim/controller.h"
#include "platform/io/resources.h"
#include "platform/io/screen_loader.h"

namespace {

namespace fs = std::filesystem;
using platform::ContentError;

// The content paths (slash separated, without ".xml") of the XML files below
// a folder of the package, in a stable order; the built-in package that backs
// it is checked on its own.
std::vector<std::string> XmlFilesBelow(const std::string& folder) {
  std::vector<std::string> paths;
  const fs::path root = platform::Resources::Root() / folder;
  std::error_code ec;
  if (!platform::Resources::IsSafePath(folder) || !fs::is_directory(root, ec)) return paths;
  // The error_code forms are used throughout, so a folder that cannot be read ends the walk
  // instead of throwing. The paths found up to then are still returned.
  for (auto it = fs::recursive_directory_iterator(root, ec); !ec && it != fs::recursive_directory_iterator();
       it.increment(ec)) {
    if (!it->is_regular_file(ec) || it->path().extension() != ".xml") continue;
    // Relative to the package root and not to `folder`, so a result reads "Screens/MainMenu" and
    // can go straight to the loaders.
    fs::path relative = fs::relative(it->path(), platform::Resources::Root(), ec);
    if (ec) continue;
    relative.replace_extension();
    paths.push_back(relative.generic_string());
  }
  std::sort(paths.begin(), paths.end());
  return paths;
}

// The loaders report one "file:line: message" per line; a line that does
// not start so is kept whole as the message of `file`.
void AddFaultLines(const std::string& text, const std::string& file, std::vector<ContentError>& out) {
  size_t start = 0;
  // Without a final newline, `end` is the text's size and `start` then passes it, which ends the
  // loop. Empty text gives one empty line, which is skipped.
  while (start <= text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    const std::string line = text.substr(start, end - start);
    start = end + 1;
    if (line.empty()) continue;
    ContentError fault;
    fault.file = file;
    fault.message = line;
    const size_t xml = line.find(".xml:");
    if (xml != std::string::npos) {
      const size_t digits = xml + 5;
      const size_t colon = line.find(':', digits);
      int number = 0;
      // With no second colon `colon` is npos, so min keeps the end pointer inside the line.
      const auto [ptr, ec] = std::from_chars(line.data() + digits, line.data() + std::min(colon, line.size()), number);
      // The number must reach right up to the colon: "12:" passes, while "12a:" leaves the whole
      // line as the message.
      if (colon != std::string::npos && ec == std::errc{} && ptr == line.data() + colon) {
        fault.file = line.substr(0, digits - 1);
        fault.line = number;
        fault.message = line.substr(std::min(colon + 2, line.size()));
      }
    }
    out.push_back(std::move(fault));
  }
}

// A file of the built-in package is named by its own path, not the package's.
void PlaceFiles(std::vector<ContentError>& found) {
  for (ContentError& e : found) {
    std::error_code ec;
    // A name that exists below the package root is already right. Others are looked up through
    // Resources and keep their name if nothing is found.
    if (e.file.empty() || fs::exists(platform::Resources::Root() / e.file, ec)) continue;
    fs::path base = e.file;
    base.replace_extension();
    if (auto file = platform::Resources::Find(base.generic_string(), {".xml"})) e.file = file->string();
  }
}

}  // namespace

ScreenCheck CheckScreensAndAnimations() {
  ScreenCheck check;
  platform::ScreenLoader loader;
  loader.KeepNotices();
  for (const std::string& path : XmlFilesBelow("Screens")) {
    std::string error;
    // One slash means a screen: in "Screens/MainMenu" the first and last slash are the same.
    // "Screens/Prefabs/Key" has two, so it is a prefab.
    const bool isScreen = path.find('/') == path.rfind('/');  // "Screens/<name>"
    if (isScreen) {
      ++check.screens;
      std::vector<std::unique_ptr<platform::Node>> roots;
      // Build takes the name without "Screens/", whereas Prefab below takes the whole path.
      if (!loader.Build(path.substr(path.find('/') + 1), roots, error)) AddFaultLines(error, path + ".xml", check.faults);
    } else {
      ++check.prefabs;
      if (!loader.Prefab(path, error)) AddFaultLines(error, path + ".xml", check.faults);
    }
    // Taken after each file, so that a notice without a location of its own is put down to the
    // file just loaded.
    for (const std::string& notice : loader.TakeNotices()) AddFaultLines(notice, path + ".xml", check.warnings);
  }
  PlaceFiles(check.faults);
  PlaceFiles(check.warnings);
  for (const std::string& path : XmlFilesBelow("Animations")) {
    ++check.controllers;
    std::string error;
    auto text = platform::Resources::LoadText(path);
    if (!text) {
      check.faults.push_back(ContentError{path + ".xml", 0, "", "", "cannot be read"});
      continue;
    }
    if (!platform::AnimatorController::Parse(*text, path + ".xml", error)) AddFaultLines(error, path + ".xml", check.faults);
  }
  return check;
}
