/*
 * Copies the speech bubble's text and reveal state into this node's Text in every LateUpdate,
 * without running any typing of its own. Awake must have found both the Text and the StoryManager,
 * otherwise LateUpdate does nothing.
 */
#include "player/text_box_shadow.h"

#include "platform/core/log.h"
#include "platform/core/registry.h"
#include "platform/ui/text.h"
#include "player/screen_nodes.h"
#include "player/story_manager.h"
#include "player/text_box.h"
#include "story/general_global_variables.h"

namespace TemplateStory {

void TextBoxShadow::Awake() {
  myText = node()->GetComponent<platform::Text>();
  if (!myText) {
    platform::Log::Error("TextBoxShadow: no Text on " + node()->Path());
    return;
  }
  _storyManager = ScreenComponent<StoryManager>(*this, "Aplikacija");
  // Anchors are numbered three to a row, so the division keeps the row and only the column is
  // replaced: 4 gives row 1, then 3 at the left or 5 at the right.
  const int row = static_cast<int>(myText->alignment) / 3;
  const bool right = TextBox::IsRightToLeft(GeneralGlobalVariables::strMyLanguage);
  myText->alignment = static_cast<platform::TextAnchor>(row * 3 + (right ? 2 : 0));
}

void TextBoxShadow::LateUpdate() {
  if (!myText || !_storyManager || !_storyManager->_textBox) return;
  const platform::Text* bubble = _storyManager->_textBox->GetText();
  if (bubble == nullptr) return;
  myText->text = bubble->text;
  myText->visibleCharacters = bubble->visibleCharacters;
  myText->revealFromLineEnd = bubble->revealFromLineEnd;
}

namespace {
const bool registered = platform::RegisterType<TextBoxShadow>("TemplateStory.TextBoxShadow");
}  // namespace

}  // namespace TemplateStory
