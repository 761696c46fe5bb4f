#pragma once
// Reads one scene file: its story items with their lines, questions,
// answers and responses, plus the actions the reader adds on its own
// (analytics on the first item; video and chapter end on a final scene).
//
// The game tolerates a few slips the way it always has (an unknown item type
// ends the scene early, an unknown emotion is kept, an answer without a
// response is kept): they are logged. With reportTolerated, as the check tool
// reads, they are faults as well.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/io/xml.h"
#include "story/answer.h"
#include "story/choices.h"
#include "story/content_file.h"
#include "story/line.h"
#include "story/story_line.h"
#include "story/story_scene.h"

namespace TemplateStory {

using StoryItems = std::vector<std::unique_ptr<StoryItem>>;

class SceneReader {
 public:
  SceneReader(platform::XmlReader& reader, bool reportTolerated) : reader_(reader), reportTolerated_(reportTolerated) {}

  // The slash path of a scene's file in a language; nothing when the
  // language fails the language test or a name is not a plain name.
  static std::optional<std::string> ScenePath(const StoryScene& scene, const std::string& language);

  // Reads the scene file of `language` into items. False (items left empty)
  // when the file has faults, which are added to faults.
  static bool ReadFile(const StoryScene& scene, const std::string& language, bool reportTolerated, StoryItems& items,
                       ContentFaults& faults, int32_t* storyItemNum = nullptr);

  // Reads every storyItem under the root. False when an item of an unknown
  // type (or a Response) ended the reading; the items before it are kept
  // (with reportTolerated the rest is still read for its faults).
  bool ReadItems(const StoryScene& scene, StoryItems& items);

  Line GetLine(pugi::xml_node node);
  Answer GetAnswer(pugi::xml_node node, size_t responseCount);
  Response GetResponse(pugi::xml_node node);
  std::unique_ptr<Narator> GetNarator(pugi::xml_node node);
  std::unique_ptr<StoryLine> GetStoryLine(pugi::xml_node node);
  std::unique_ptr<Choices> GetChoices(pugi::xml_node node);

  std::string sceneName;     // the scene id of the scene being read
  int32_t storyItemNum = 0;  // items kept so far

 private:
  void ReadLines(pugi::xml_node node, std::vector<Line>& lines);
  void Tolerated(pugi::xml_node node, const char* attribute, const std::string& message);
  void AddFinalSceneActions(const StoryScene& scene, StoryItems& items);
  // The element of the scene's first item (TheEnd items are skipped).
  pugi::xml_node FirstItemNode() const;

  platform::XmlReader& reader_;
  bool reportTolerated_;
};

}  // namespace TemplateStory
