#pragma once
// Text binder: the name entry's prompt.
// Fields name the Text components it translates.
#include "locale_sound/language_base.h"
#include "platform/core/object.h"
#include "platform/ui/text.h"

namespace TemplateStory {

class Language_InsertName : public LanguageBase {
 public:
  platform::Ref<platform::Text> insertName;

  void OnLanguageChange() override;
  void SetList() override;
};

}  // namespace TemplateStory
