#pragma once
// What the check tool looks for beyond the story files: the pictures and
// level templates they name, where the game will load them. A missing
// picture is a warning, as the game plays on without it; a missing or broken
// level template is a fault, as its hidden-object game cannot start.
#include <memory>
#include <set>
#include <string>

#include "platform/io/xml.h"
#include "story/content_file.h"

namespace TemplateStory {

class PackageFiles {
 public:
  // The story book's pictures: every scene's thumbnail, the card picture of
  // End and Promotion chapters, and the texture sheet of every actor drawn
  // with flat pictures that speaks a line (speakers: the actor names of
  // every line read). Names that are not plain names are the reader's faults
  // and are skipped here.
  static void CheckBook(const std::shared_ptr<const platform::XmlDocument>& book, const std::set<std::string>& speakers,
                        ContentFaults& warnings);

  // Every hidden scene's level template, Hidden/Levels/<name>/objects.json
  // (missing or not JSON: a fault at the hidden scene or in the template),
  // and the background picture the template names (missing: a warning).
  static void CheckHiddenScenes(const std::shared_ptr<const platform::XmlDocument>& hidden, ContentFaults& faults,
                                ContentFaults& warnings);
};

}  // namespace TemplateStory
