/*
 * Copies the shared LanguageManager prompt into the name entry's text, after SetFont has
 * registered the element if needed and given it its font.
 */
#include "locale_sound/language_insert_name.h"

#include "locale_sound/language_manager.h"
#include "platform/core/registry.h"

namespace TemplateStory {

void Language_InsertName::OnLanguageChange() {
  SetFont();
  const LanguageTexts& t = LanguageManager::texts;
  SetText(insertName, t.insertName);
}

void Language_InsertName::SetList() {
  // Register would create the list too; calling this first keeps the list's existence independent
  // of the registrations below.
  Inicijalizacija();
  Register(insertName, "insertName");
}

namespace {
const bool registered = platform::RegisterType<Language_InsertName>(
    "TemplateStory.Language_InsertName", [](platform::TypeBuilder<Language_InsertName>& t) {
      t.Field("insertName", &Language_InsertName::insertName);
      t.Method("OnLanguageChange", &Language_InsertName::OnLanguageChange);
    });
}  // namespace

}  // namespace TemplateStory
