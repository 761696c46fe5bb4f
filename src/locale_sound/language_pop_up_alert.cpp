/*
 * Gives the alert pop-up the new language's font when the language changes; SetList only runs the
 * base setup and registers no text of its own.
 */
#include "locale_sound/language_pop_up_alert.h"

#include "platform/core/registry.h"

namespace TemplateStory {

void Language_PopUpAlert::OnLanguageChange() { SetFont(); }

void Language_PopUpAlert::SetList() { Inicijalizacija(); }

namespace {
const bool registered = platform::RegisterType<Language_PopUpAlert>(
    "TemplateStory.Language_PopUpAlert", [](platform::TypeBuilder<Language_PopUpAlert>& t) {
      t.Method("OnLanguageChange", &Language_PopUpAlert::OnLanguageChange);
    });
}  // namespace

}  // namespace TemplateStory
