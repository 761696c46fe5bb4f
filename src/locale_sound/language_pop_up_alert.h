#pragma once
// Text binder: the alert pop-up, which has no texts of its own.
#include "locale_sound/language_base.h"

namespace TemplateStory {

class Language_PopUpAlert : public LanguageBase {
 public:
  void OnLanguageChange() override;
  void SetList() override;
};

}  // namespace TemplateStory
