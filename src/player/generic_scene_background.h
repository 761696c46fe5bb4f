#pragma once
// The background of the generic story-scene screen (Screens/GenericStoryScene):
// on waking, its node's Image shows the picture SceneScreen picks for the
// scene the screen is named after, or, when there is none, a plain neutral
// colour. On a screen without a story book it shows the neutral colour too.
#include "platform/core/behaviour.h"
#include "platform/core/math.h"

namespace TemplateStory {

class GenericSceneBackground : public platform::Behaviour {
 public:
  platform::Color neutral{0.16f, 0.18f, 0.24f, 1};  // the backdrop without a picture

  void Awake() override;
};

}  // namespace TemplateStory
