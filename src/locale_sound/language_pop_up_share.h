#pragma once
// Text binder: the share pop-up's button, whose font alone changes.
// Fields name the Text components it translates.
#include "locale_sound/language_base.h"
#include "platform/core/object.h"
#include "platform/ui/text.h"

namespace TemplateStory {

class Language_PopUpShare : public LanguageBase {
 public:
  platform::Ref<platform::Text> btnShare;

  void OnLanguageChange() override;
  void SetList() override;
};

}  // namespace TemplateStory
