/*
 * SetList registers the title text under its field name; a language change then refreshes the font
 * and fills in the wording from the shared LanguageManager::texts.
 */
#include "locale_sound/language_start_language.h"

#include "locale_sound/language_manager.h"
#include "platform/core/registry.h"

namespace TemplateStory {

void Language_StartLanguage::OnLanguageChange() {
  SetFont();
  const LanguageTexts& t = LanguageManager::texts;
  SetText(chooseLanguage, t.chooseLanguage);
}

void Language_StartLanguage::SetList() {
  // The base setup comes first and the text is added after it, in the order the share binder also
  // keeps.
  Inicijalizacija();
  Register(chooseLanguage, "chooseLanguage");
}

namespace {
const bool registered = platform::RegisterType<Language_StartLanguage>(
    "TemplateStory.Language_StartLanguage", [](platform::TypeBuilder<Language_StartLanguage>& t) {
      t.Field("chooseLanguage", &Language_StartLanguage::chooseLanguage);
      t.Method("OnLanguageChange", &Language_StartLanguage::OnLanguageChange);
    });
}  // namespace

}  // namespace TemplateStory
