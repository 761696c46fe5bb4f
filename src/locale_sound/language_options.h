#pragma once
// Text binder: the options panel; the sound label follows the story sound switch.
// Fields name the Text components it translates.
#include "locale_sound/language_base.h"
#include "platform/core/object.h"
#include "platform/ui/text.h"

namespace TemplateStory {

class Language_Options : public LanguageBase {
 public:
  platform::Ref<platform::Text> languages, rate, setName, sound, settings, resetTutorial;

  void OnLanguageChange() override;
  void SetList() override;
};

}  // namespace TemplateStory
