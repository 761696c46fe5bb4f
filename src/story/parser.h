#pragma once
// Turns the story's XML files into records. The five start-up files are read
// at once by ReadPackage (the story globals and the check tool both use it);
// the single-file readers below replace one table of the story globals and
// leave it untouched when their file has a fault. Every fault is logged.
#include <cstdint>
#include <set>
#include <string>

#include "story/content_file.h"
#include "story/story_package.h"
#include "story/story_scene.h"

namespace TemplateStory {

// The parser's own statics with their values at program start.
struct ParserValues {
  std::string sceneName;
  int32_t storyItemNum = 0;
};

class Parser {
 public:
  // Reads the story book, actor names, location names, hidden scenes and
  // avatar options, in that order, into a new package; EveryScene also reads
  // every scene of every chapter that can be played, in every language that
  // has a scene folder (and the default "_usa"), looks for the pictures and
  // level templates the files name (PackageFiles) and checks that every
  // screen file is UTF-8. Collects all faults, and warnings apart.
  static StoryPackage ReadPackage(PackageScope scope = PackageScope::StartUp);

  // Single files into the story globals. Each returns its faults.
  static ContentFaults ReadXMLBook();
  static ContentFaults ReadActorNames();
  static ContentFaults ReadHiddenLocationsNames();
  static ContentFaults ParseHiddenScenes();
  static ContentFaults ReadEditorCharacter();

  // Fills scene.listStoryItems from the current language's file unless it is
  // already filled. A file with faults leaves the scene empty, logs them and
  // adds to GlobalVariables::contentFaults those not listed there yet.
  static void ReadXMLScene(StoryScene& scene);

  // Drops the letters "a", "b", "c", "d" (tried in that order) from the end.
  static std::string RemoveABCD(std::string sceneId);

  // The id of the scene read last and the number of its items kept; they
  // live in `values`.
  static ParserValues values;
  static std::string& sceneName;
  static int32_t& storyItemNum;
  static void ResetToDefaults() { values = ParserValues{}; }

  // Slash paths of the start-up files.
  static std::string BookPath();
  static std::string ActorNamesPath();
  static std::string LocationNamesPath();
  static std::string HiddenScenesPath();
  static std::string EditorCharacterPath();

 private:
  // Reads every scene file; returns the actors that speak in them.
  static std::set<std::string> CheckEveryScene(StoryPackage& package);
};

}  // namespace TemplateStory
