#pragma once
// The text of a coin pop-up ("+30", "-50").
#include <string>

#include "platform/core/component.h"
#include "platform/core/object.h"

namespace platform {
class Text;
}

namespace Hidden {

class PlusMinusHolderInterface : public platform::Component {
 public:
  platform::Ref<platform::Text> plusMinusTextHolder;

  // Writes the text (nothing without a text).
  void SetPlusMinusText(const std::string& text);
};

}  // namespace Hidden
