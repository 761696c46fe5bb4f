#pragma once
// The hidden game's texts as the level's small components read them: the
// object names of the player's language and the font that draws it. The
// hidden game's LanguageManager publishes its own; tests publish a table.
// Nothing here loads files.
#include <functional>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/render/font.h"

namespace platform {
class Text;
}

namespace Hidden {

struct HiddenTexts {
  // Take object names by position from `words` instead of `wordsReduced`.
  bool useOriginal = false;
  std::vector<std::string> words;
  // Object name with spaces written as "_" -> translated name.
  std::unordered_map<std::string, std::string> wordsReduced;
  // The font for the language; null keeps a text's own font.
  platform::FontPtr font;
};

// Installs where the texts come from (null: none). The source is asked at
// each use, so a language change shows at the next lookup.
void PublishHiddenTexts(std::function<const HiddenTexts*()> source);
// The published texts, or null when nothing is published.
const HiddenTexts* CurrentHiddenTexts();

// The shown name of an object: words[translationIndex] with useOriginal,
// else wordsReduced[objectName with every space as "_"]. Nothing when the
// entry is missing.
std::optional<std::string> ObjectTranslation(const HiddenTexts& texts, const std::string& objectName,
                                             int translationIndex);

// Gives the text the language's font, when the texts have one.
void ApplyHiddenFont(platform::Text& text);

}  // namespace Hidden
