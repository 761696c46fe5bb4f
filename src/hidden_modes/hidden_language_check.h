#pragma once
// What the check tool finds wrong with the hidden game's language files
// (hidden_language_files.h). Checked: every language the story is played in
// and every language that has one of the files. Faults: a file missing for
// such a language, a file that does not read, a word of the interface file
// that is missing or empty, a tutorial sentence missing, and an object of a
// level template (Hidden/Levels/*/objects.json, "objects") with no name.
// Warnings: a second name for an object (the first counts) and a file whose
// name carries no language code.
#include <string>
#include <vector>

#include "platform/io/xml.h"

namespace Hidden {

struct HiddenLanguageReport {
  std::vector<platform::ContentError> faults;
  std::vector<platform::ContentError> warnings;
  std::vector<std::string> languages;  // the codes checked, sorted
};

class HiddenLanguageCheck {
 public:
  // The tutorial file holds this many sentences, mode after mode.
  static constexpr int kTutorialSentences = 21;

  // Checks the content under the current resource roots.
  static HiddenLanguageReport Run(const std::vector<std::string>& storyLanguages);
};

}  // namespace Hidden
