/*
 * A language change runs SetFont and nothing else, as this binder registers no text itself;
 * OnLanguageChange is also entered in the type registry under its name.
 */
#include "locale_sound/language_pop_up_template.h"

#include "platform/core/registry.h"

namespace TemplateStory {

void Language_PopUpTemplate::OnLanguageChange() { SetFont(); }

void Language_PopUpTemplate::SetList() { Inicijalizacija(); }

namespace {
const bool registered = platform::RegisterType<Language_PopUpTemplate>(
    "TemplateStory.Language_PopUpTemplate", [](platform::TypeBuilder<Language_PopUpTemplate>& t) {
      t.Method("OnLanguageChange", &Language_PopUpTemplate::OnLanguageChange);
    });
}  // namespace

}  // namespace TemplateStory
