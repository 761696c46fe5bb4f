#pragma once
// One text element registered by a text binder, with the font and alignment
// it had when it was registered, so a language with the regular font and
// direction gets them back.
#include "platform/core/object.h"
#include "platform/render/font.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_types.h"

namespace TemplateStory {

class TextSturuktua {
 public:
  // Records the text's current font and alignment.
  explicit TextSturuktua(platform::Text* text);

  platform::Ref<platform::Text> textGUI;
  platform::FontPtr fontStart;
  platform::TextAnchor alignmentStart;

  // Gives the text the current language's font for fontStart
  // (LanguageManager::GetFont; fontStart when there is no manager) and its
  // alignment for alignmentStart. A text that is gone is skipped.
  void SetFont();
};

}  // namespace TemplateStory
