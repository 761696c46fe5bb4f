#pragma once
// The comic strip of a story screen ("Canvas/Panel/Talk/Strip"): its panels,
// the children of "Holder", open one by one, each growing to its height.
#include "platform/core/behaviour.h"
#include "platform/core/node.h"
#include "platform/core/object.h"
#include "platform/core/routine.h"

namespace TemplateStory {

class StripManager : public platform::Behaviour {
 public:
  static constexpr float kPanelHeight = 290;
  static constexpr double kGrowSeconds = 0.4;

  platform::Ref<platform::Node> root;  // the child "Holder"

  void Awake() override;
  // Shows the strip and the first panel not shown yet, which grows to its
  // height; with show false the strip is hidden again at once (and the new
  // panel keeps its height of 0). A strip whose panels are all shown reveals
  // nothing more.
  void ShowNextImage(bool show);
  void Disable();

 private:
  platform::Routine Grow(platform::Ref<platform::Node> panel);
};

}  // namespace TemplateStory
