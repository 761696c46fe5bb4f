#pragma once
// Text binder: the first-start language choice's title.
// Fields name the Text components it translates.
#include "locale_sound/language_base.h"
#include "platform/core/object.h"
#include "platform/ui/text.h"

namespace TemplateStory {

class Language_StartLanguage : public LanguageBase {
 public:
  platform::Ref<platform::Text> chooseLanguage;

  void OnLanguageChange() override;
  void SetList() override;
};

}  // namespace TemplateStory
