/*
 * Remembers a text's first font and alignment and works out each language's look from those saved
 * values, not from the current ones, so repeated language changes do not build on each other.
 */
#include "locale_sound/text_sturuktua.h"

#include "locale_sound/language_manager.h"

namespace TemplateStory {

TextSturuktua::TextSturuktua(platform::Text* text)
    : textGUI(text),
      fontStart(text ? text->font : nullptr),
      alignmentStart(text ? text->alignment : platform::TextAnchor::UpperLeft) {}

void TextSturuktua::SetFont() {
  platform::Text* text = textGUI.get();
  if (!text) return;
  const LanguageManager* manager = LanguageManager::Instance();
  text->font = manager ? manager->GetFont(fontStart) : fontStart;
  text->alignment = LanguageManager::GetAlignment(alignmentStart);
}

}  // namespace TemplateStory
