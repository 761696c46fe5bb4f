#pragma once
// The reading controls of the options panel: the text speed button cycles
// the typing pace, the auto-advance button turns it on and off; both labels
// show the stored setting whenever the panel is shown. A text binder too:
// its labels and the skip hint follow the interface language (list its
// node in the screen's language manager).
#include "locale_sound/language_base.h"
#include "platform/core/object.h"

namespace platform {
class Text;
}

class ReadingOptions : public TemplateStory::LanguageBase {
 public:
  platform::Ref<platform::Text> speedLabel;
  platform::Ref<platform::Text> autoAdvanceLabel;
  platform::Ref<platform::Text> skipHint;

  void OnEnable() override { Refresh(); }
  // The next pace: slowest, slow, normal, fast, instant, then slowest again.
  void CycleSpeed();
  void ToggleAutoAdvance();
  void Refresh();

  void OnLanguageChange() override;
  void SetList() override;
};
