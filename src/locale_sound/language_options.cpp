/*
 * Copies the shared LanguageManager texts into the options screen's six labels, after SetFont has
 * registered the elements if needed and given them their fonts. The sound label also depends on
 * SoundManager's state, so this binder draws on two sources.
 */
#include "locale_sound/language_options.h"

#include "locale_sound/language_manager.h"
#include "locale_sound/sound_manager.h"
#include "platform/core/registry.h"

namespace TemplateStory {

void Language_Options::OnLanguageChange() {
  SetFont();
  const LanguageTexts& t = LanguageManager::texts;
  SetText(languages, t.languages);
  SetText(rate, t.rate);
  SetText(setName, t.setName);
  // The label shows the flag as it is at this moment; a later change of soundOn does not reach it
  // until something refreshes the text.
  SetText(sound, SoundManager::soundOn ? t.soundOn : t.soundOff);
  SetText(settings, t.settings);
  SetText(resetTutorial, t.resetTutorial);
}

void Language_Options::SetList() {
  Inicijalizacija();
  Register(languages, "languages");
  Register(rate, "rate");
  Register(setName, "setName");
  // One element serves both sound texts, so it is registered once and only its content switches.
  Register(sound, "sound");
  Register(settings, "settings");
  Register(resetTutorial, "resetTutorial");
}

namespace {
// The initialiser registers the type under its name during static initialisation; the constant
// itself is not read here.
const bool registered = platform::RegisterType<Language_Options>(
    "TemplateStory.Language_Options", [](platform::TypeBuilder<Language_Options>& t) {
      t.Field("languages", &Language_Options::languages);
      t.Field("rate", &Language_Options::rate);
      t.Field("setName", &Language_Options::setName);
      t.Field("sound", &Language_Options::sound);
      t.Field("settings", &Language_Options::settings);
      t.Field("resetTutorial", &Language_Options::resetTutorial);
      t.Method("OnLanguageChange", &Language_Options::OnLanguageChange);
    });
}  // namespace

}  // namespace TemplateStory
