/*
 * Hands the share button's text to the base class under its field name and refreshes the font on a
 * language change; no SetText call is made, so the wording stays as it is.
 */
#include "locale_sound/language_pop_up_share.h"

#include "platform/core/registry.h"

namespace TemplateStory {

void Language_PopUpShare::OnLanguageChange() { SetFont(); }

void Language_PopUpShare::SetList() {
  Inicijalizacija();
  Register(btnShare, "btnShare");
}

namespace {
const bool registered = platform::RegisterType<Language_PopUpShare>(
    "TemplateStory.Language_PopUpShare", [](platform::TypeBuilder<Language_PopUpShare>& t) {
      t.Field("btnShare", &Language_PopUpShare::btnShare);
      t.Method("OnLanguageChange", &Language_PopUpShare::OnLanguageChange);
    });
}  // namespace

}  // namespace TemplateStory
