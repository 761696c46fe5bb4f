/*
 * Hides the pop-up's two text nodes at start and keeps the setters as registered calls without
 * effect.
 */
#include "hidden/object_hit_holder_interface.h"

#include "platform/core/node.h"
#include "platform/core/registry.h"
#include "platform/ui/text.h"

namespace Hidden {

// The parameter is left unnamed because it is not used; the signature still has to match the
// registered method.
void ObjectHitHolderInterface::SetPointsNumberText(const std::string& /*text*/) {}

void ObjectHitHolderInterface::SetXText(const std::string& /*text*/) {}

void ObjectHitHolderInterface::Start() {
  // Either reference may be null, in which case that text is skipped.
  for (platform::Text* text : {pointsNumberTextHolder.get(), XTextHolder.get()})
    if (text) text->node()->SetActive(false);
}

namespace {
const bool registered = platform::RegisterType<ObjectHitHolderInterface>(
    "Hidden.ObjectHitHolderInterface", [](platform::TypeBuilder<ObjectHitHolderInterface>& t) {
      t.Field("pointsNumberTextHolder", &ObjectHitHolderInterface::pointsNumberTextHolder);
      t.Field("XTextHolder", &ObjectHitHolderInterface::XTextHolder);
      t.Method("SetPointsNumberText", &ObjectHitHolderInterface::SetPointsNumberText);
      t.Method("SetXText", &ObjectHitHolderInterface::SetXText);
    });
}  // namespace

}  // namespace Hidden
