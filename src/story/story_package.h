#pragma once
// Everything the story reads from a content package at start-up, read as a
// whole: it is kept only when it has no fault at all.
#include <memory>
#include <string>
#include <vector>

#include "story/content_file.h"
#include "story/story_book.h"
#include "story/story_tables.h"

namespace TemplateStory {

enum class PackageScope {
  StartUp,     // the five files read when the main menu opens
  EveryScene,  // also every scene file of every language present, and the files they name (the check tool)
};

struct StoryPackage {
  bool ok() const { return faults.empty(); }

  std::shared_ptr<StoryBook> storyBook;
  ActorNamesTable actorNamesByLang;
  LocationNamesTable hiddenLocationsByLang;
  HiddenScenesTable dicOfHiddenScenes;
  ContentFaults faults;
  // Found by an EveryScene read: what the game plays on without (a missing
  // picture). They do not make the package unsound.
  ContentFaults warnings;

  // What an EveryScene read looked at.
  int32_t sceneFilesChecked = 0;
  std::vector<std::string> languagesChecked;
};

}  // namespace TemplateStory
