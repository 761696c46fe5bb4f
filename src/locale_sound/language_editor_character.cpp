/*
 * Puts the avatar editor's labels into the chosen language. A refresh goes through SetFont, which
 * calls SetList the first time, and then copies the shared LanguageManager texts into the six
 * elements. The manager has to load those texts before it calls OnLanguageChange, since nothing is
 * read from disk here.
 */
#include "locale_sound/language_editor_character.h"

#include "locale_sound/language_manager.h"
#include "platform/core/registry.h"

namespace TemplateStory {

void Language_EditorCharacter::OnLanguageChange() {
  // Runs before the texts are set, so on the first refresh an unset field is logged by Register;
  // SetText then skips it silently.
  SetFont();
  const LanguageTexts& t = LanguageManager::texts;
  SetText(hairStyle, t.hairStyles);
  SetText(hairColor, t.hairColours);
  SetText(hairAccessories, t.hairAccessories);
  SetText(eyeColor, t.eyeColours);
  SetText(outfits, t.outfits);
  SetText(skinTone, t.skinTones);
}

void Language_EditorCharacter::SetList() {
  Inicijalizacija();
  // The string is used only in the warning about an unset field, so it should match the name
  // registered below.
  Register(hairStyle, "hairStyle");
  Register(hairColor, "hairColor");
  Register(hairAccessories, "hairAccessories");
  Register(eyeColor, "eyeColor");
  Register(outfits, "outfits");
  Register(skinTone, "skinTone");
}

namespace {
const bool registered = platform::RegisterType<Language_EditorCharacter>(
    "TemplateStory.Language_EditorCharacter", [](platform::TypeBuilder<Language_EditorCharacter>& t) {
      t.Field("hairStyle", &Language_EditorCharacter::hairStyle);
      t.Field("hairColor", &Language_EditorCharacter::hairColor);
      t.Field("hairAccessories", &Language_EditorCharacter::hairAccessories);
      t.Field("eyeColor", &Language_EditorCharacter::eyeColor);
      t.Field("outfits", &Language_EditorCharacter::outfits);
      t.Field("skinTone", &Language_EditorCharacter::skinTone);
      t.Method("OnLanguageChange", &Language_EditorCharacter::OnLanguageChange);
    });
}  // namespace

}  // namespace TemplateStory
