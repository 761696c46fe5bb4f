#pragma once
// Text binder: the avatar editor's picker labels.
// Fields name the Text components it translates.
#include "locale_sound/language_base.h"
#include "platform/core/object.h"
#include "platform/ui/text.h"

namespace TemplateStory {

class Language_EditorCharacter : public LanguageBase {
 public:
  platform::Ref<platform::Text> hairStyle, hairColor, hairAccessories, eyeColor, outfits, skinTone;

  void OnLanguageChange() override;
  void SetList() override;
};

}  // namespace TemplateStory
