/*
 * Copies the shared LanguageManager texts into the end menu's two labels, after SetFont has
 * registered the elements if needed and given them their fonts.
 */
#include "locale_sound/language_end_menu.h"

#include "locale_sound/language_manager.h"
#include "platform/core/registry.h"

namespace TemplateStory {

void Language_EndMenu::OnLanguageChange() {
  SetFont();
  const LanguageTexts& t = LanguageManager::texts;
  SetText(moreGames, t.moreGames);
  SetText(watchVideo, t.watchVideo);
}

void Language_EndMenu::SetList() {
  // Creates the list even if both fields are unset, so SetFont finds one next time and does not
  // register again.
  Inicijalizacija();
  Register(moreGames, "moreGames");
  Register(watchVideo, "watchVideo");
}

namespace {
const bool registered = platform::RegisterType<Language_EndMenu>(
    "TemplateStory.Language_EndMenu", [](platform::TypeBuilder<Language_EndMenu>& t) {
      t.Field("moreGames", &Language_EndMenu::moreGames);
      t.Field("watchVideo", &Language_EndMenu::watchVideo);
      t.Method("OnLanguageChange", &Language_EndMenu::OnLanguageChange);
    });
}  // namespace

}  // namespace TemplateStory
