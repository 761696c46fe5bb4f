#pragma once
// The texts of the found pop-up. The pop-up never shows a number: its texts
// are hidden when it is first shown and the setters change nothing.
#include <string>

#include "platform/core/component.h"
#include "platform/core/object.h"

namespace platform {
class Text;
}

namespace Hidden {

class ObjectHitHolderInterface : public platform::Component {
 public:
  platform::Ref<platform::Text> pointsNumberTextHolder;
  platform::Ref<platform::Text> XTextHolder;

  void SetPointsNumberText(const std::string& text);
  void SetXText(const std::string& text);

  // Hides both texts' nodes the first time the pop-up shows.
  void Start() override;
};

}  // namespace Hidden
