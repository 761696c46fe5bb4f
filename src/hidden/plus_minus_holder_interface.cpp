/*
 * Puts a coin pop-up's string into the text component it refers to, and registers the field and
 * the setter by name; an unset reference makes the call do nothing.
 */
#include "hidden/plus_minus_holder_interface.h"

#include "platform/core/registry.h"
#include "platform/ui/text.h"

namespace Hidden {

void PlusMinusHolderInterface::SetPlusMinusText(const std::string& text) {
  if (platform::Text* target = plusMinusTextHolder.get()) target->text = text;
}

namespace {
const bool registered = platform::RegisterType<PlusMinusHolderInterface>(
    "Hidden.PlusMinusHolderInterface", [](platform::TypeBuilder<PlusMinusHolderInterface>& t) {
      t.Field("plusMinusTextHolder", &PlusMinusHolderInterface::plusMinusTextHolder);
      t.Method("SetPlusMinusText", &PlusMinusHolderInterface::SetPlusMinusText);
    });
}  // namespace

}  // namespace Hidden
