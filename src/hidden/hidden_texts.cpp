/*
 * Answers for names and fonts from one replaceable source, with the live LanguageManager behind
 * it.
 */
#include "hidden/hidden_texts.h"

#include <utility>

#include "hidden_modes/hidden_language_manager.h"
#include "platform/core/process_state.h"

namespace Hidden {

namespace {
HiddenTextSource& Source() {
  static HiddenTextSource source;
  return source;
}
const bool reset = platform::AddProcessReset([] { Source() = {}; });
}  // namespace

// The whole source is replaced, so a function left empty in the new one falls back to the
// LanguageManager by itself.
void PublishHiddenTexts(HiddenTextSource source) { Source() = std::move(source); }

std::optional<std::string> HiddenObjectName(const std::string& objectName, int translationIndex) {
  // A published function has the last word: when it returns nothing, the LanguageManager is not
  // asked.
  if (Source().objectName) return Source().objectName(objectName, translationIndex);
  if (const LanguageManager* language = LanguageManager::Instance())
    return language->Translation(objectName, translationIndex);
  return std::nullopt;
}

void ApplyHiddenFont(platform::Text& text) {
  if (Source().setFont)
    Source().setFont(text);
  else if (const LanguageManager* language = LanguageManager::Instance())
    language->SetFont(text);
}

}  // namespace Hidden
