#pragma once
// A story author's package may hold only its story: whatever else it lacks
// (screens, prefabs, animations, fonts, interface pictures, sounds, level
// templates, the hidden game's words) comes from the built-in package the
// program ships with. Two kinds of files are never taken from it, so one
// story is never mixed with another's: the story itself (every file under
// TemplateStory/XML/: the book, its name tables, the hidden scenes, the
// avatar options, the scenes and the story's interface texts) and the
// screens of the story's scenes (Screens/scene_<id>: a scene without one
// plays on the generic story-scene screen, see SceneScreen).
#include <filesystem>
#include <string>
#include <vector>

namespace TemplateStory {

class BuiltInPackage {
 public:
  // The path prefixes a package keeps to itself (see above).
  static std::vector<std::string> PackageOnlyPaths();
  // Backs the content package of Resources with the built-in package at
  // root, from now on; when the package is the built-in one, nothing changes.
  static void Use(const std::filesystem::path& root);
};

}  // namespace TemplateStory
