#pragma once
// The hidden game's texts as the level's small components read them: the
// shown names of the objects and the font for the player's language. The
// hidden game's LanguageManager answers unless a source is published in its
// place (tests, tools).
#include <functional>
#include <optional>
#include <string>

namespace platform {
class Text;
}

namespace Hidden {

struct HiddenTextSource {
  // The name shown for an object; nothing when there is none.
  std::function<std::optional<std::string>(const std::string& objectName, int translationIndex)> objectName;
  // Gives a text the font for the language (may leave it as it is).
  std::function<void(platform::Text&)> setFont;
};

// Installs a source in place of the LanguageManager; an empty one removes it.
void PublishHiddenTexts(HiddenTextSource source);

// The name shown for the object: from the published source, else from the
// LanguageManager alive now; nothing when neither has one.
std::optional<std::string> HiddenObjectName(const std::string& objectName, int translationIndex);

// Gives the text the language's font, by the same sources.
void ApplyHiddenFont(platform::Text& text);

}  // namespace Hidden
