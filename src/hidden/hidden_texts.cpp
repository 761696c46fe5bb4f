#include "hidden/hidden_texts.h"

#include <utility>

#include "platform/core/process_state.h"
#include "platform/ui/text.h"

namespace Hidden {

namespace {
std::function<const HiddenTexts*()>& Source() {
  static std::function<const HiddenTexts*()> source;
  return source;
}
const bool reset = platform::AddProcessReset([] { Source() = nullptr; });
}  // namespace

void PublishHiddenTexts(std::function<const HiddenTexts*()> source) { Source() = std::move(source); }

const HiddenTexts* CurrentHiddenTexts() { return Source() ? Source()() : nullptr; }

std::optional<std::string> ObjectTranslation(const HiddenTexts& texts, const std::string& objectName,
                                             int translationIndex) {
  if (texts.useOriginal) {
    if (translationIndex < 0 || translationIndex >= static_cast<int>(texts.words.size())) return std::nullopt;
    return texts.words[translationIndex];
  }
  std::string key = objectName;
  for (char& c : key)
    if (c == ' ') c = '_';
  auto found = texts.wordsReduced.find(key);
  if (found == texts.wordsReduced.end()) return std::nullopt;
  return found->second;
}

void ApplyHiddenFont(platform::Text& text) {
  if (const HiddenTexts* texts = CurrentHiddenTexts(); texts && texts->font) text.font = texts->font;
}

}  // namespace Hidden
