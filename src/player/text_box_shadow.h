#pragma once
// A second text that shows what the speech bubble shows, as it types: the
// panel actors' own texts and the question of an answer panel mirror the
// bubble while the bubble itself is faded out.
#include "platform/core/component.h"
#include "platform/core/object.h"

namespace platform {
class Text;
}

namespace TemplateStory {

class StoryManager;

class TextBoxShadow : public platform::Component {
 public:
  platform::Ref<platform::Text> myText;  // the Text on this node
  platform::Ref<StoryManager> _storyManager;

  // Finds its text and the flow controller; right-aligns the text for the
  // right-to-left story languages, left-aligns it for the others.
  void Awake() override;
  // After every frame's updates: copies the bubble's text and how much of it
  // is typed so far.
  void LateUpdate() override;
};

}  // namespace TemplateStory
