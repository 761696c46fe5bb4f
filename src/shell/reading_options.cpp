/*
 * Connects the reading buttons and labels of a panel to ReadingSettings. The settings live there
 * and no copy is kept here: each button method changes the setting, then Refresh reads all the
 * labels back.
 */
#include "shell/reading_options.h"

#include "locale_sound/language_manager.h"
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
  // Each label is optional; an unset one is skipped and the others are still filled.
  if (speedLabel) speedLabel->text = ReadingSettings::SpeedLabel();
  if (autoAdvanceLabel) autoAdvanceLabel->text = ReadingSettings::AutoAdvanceLabel();
  if (skipHint) skipHint->text = TemplateStory::LanguageManager::texts.skipHint;
}

void ReadingOptions::OnLanguageChange() {
  // The font is set before the texts are written in the new language.
  SetFont();
  Refresh();
}

void ReadingOptions::SetList() {
  Inicijalizacija();
  // The keys repeat the field names; a new label needs a line here, in Refresh and in the type
  // registration.
  Register(speedLabel, "speedLabel");
  Register(autoAdvanceLabel, "autoAdvanceLabel");
  Register(skipHint, "skipHint");
}

namespace {
const bool registered = platform::RegisterType<ReadingOptions>("ReadingOptions", [](platform::TypeBuilder<ReadingOptions>& t) {
  t.Field("speedLabel", &ReadingOptions::speedLabel);
  t.Field("autoAdvanceLabel", &ReadingOptions::autoAdvanceLabel);
  t.Field("skipHint", &ReadingOptions::skipHint);
  t.Method("CycleSpeed", &ReadingOptions::CycleSpeed);
  t.Method("ToggleAutoAdvance", &ReadingOptions::ToggleAutoAdvance);
  t.Method("Refresh", &ReadingOptions::Refresh);
  t.Method("OnLanguageChange", &ReadingOptions::OnLanguageChange);
});
}  // namespace
