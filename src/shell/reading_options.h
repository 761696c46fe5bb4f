#pragma once
// The reading controls of the options panel: the text speed button cycles
// the typing pace, the auto-advance button turns it on and off; both labels
// show the stored setting whenever the panel is shown.
#include "platform/core/component.h"
#include "platform/core/object.h"

namespace platform {
class Text;
}

class ReadingOptions : public platform::Component {
 public:
  platform::Ref<platform::Text> speedLabel;
  platform::Ref<platform::Text> autoAdvanceLabel;

  void OnEnable() override { Refresh(); }
  // The next pace: slowest, slow, normal, fast, instant, then slowest again.
  void CycleSpeed();
  void ToggleAutoAdvance();
  void Refresh();
};
