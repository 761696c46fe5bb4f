#include "shell/reading_options.h"

#include "platform/core/registry.h"
#include "platform/ui/text.h"
#include "player/reading_settings.h"

using TemplateStory::ReadingSettings;

void ReadingOptions::CycleSpeed() {
  ReadingSettings::NextSpeed();
  Refresh();
}

void ReadingOptions::ToggleAutoAdvance() {
  ReadingSettings::SetAutoAdvance(!ReadingSettings::AutoAdvance());
  Refresh();
}

void ReadingOptions::Refresh() {
  if (speedLabel) speedLabel->text = ReadingSettings::SpeedLabel();
  if (autoAdvanceLabel) autoAdvanceLabel->text = ReadingSettings::AutoAdvanceLabel();
}

namespace {
const bool registered = platform::RegisterType<ReadingOptions>("ReadingOptions", [](platform::TypeBuilder<ReadingOptions>& t) {
  t.Field("speedLabel", &ReadingOptions::speedLabel);
  t.Field("autoAdvanceLabel", &ReadingOptions::autoAdvanceLabel);
  t.Method("CycleSpeed", &ReadingOptions::CycleSpeed);
  t.Method("ToggleAutoAdvance", &ReadingOptions::ToggleAutoAdvance);
  t.Method("Refresh", &ReadingOptions::Refresh);
});
}  // namespace
