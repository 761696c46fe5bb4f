#pragma once
// Text binder: the end menu's two buttons.
// Fields name the Text components it translates.
#include "locale_sound/language_base.h"
#include "platform/core/object.h"
#include "platform/ui/text.h"

namespace TemplateStory {

class Language_EndMenu : public LanguageBase {
 public:
  platform::Ref<platform::Text> moreGames, watchVideo;

  void OnLanguageChange() override;
  void SetList() override;
};

}  // namespace TemplateStory
