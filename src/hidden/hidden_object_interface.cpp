/*
 * Fills one slot of the offered-objects bar through references that the screen may leave empty, so
 * the setters for picture and text check their target first. The text also passes through the
 * hidden game's font choice.
 */
#include "hidden/hidden_object_interface.h"

#include "hidden/hidden_texts.h"
#include "platform/core/node.h"
#include "platform/core/registry.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace Hidden {

void HiddenObjectInterface::SetImage(platform::SpritePtr image) {
  if (platform::Image* target = hiddenObjectImage.get()) target->sprite = std::move(image);
}

void HiddenObjectInterface::SetText(const std::string& text) {
  platform::Text* target = hiddenObjectText.get();
  // Must come before the font call, which takes the text by reference and so needs a real one.
  if (!target) return;
  ApplyHiddenFont(*target);
  target->text = text;
}

// Only the reference changes here; the picture itself is not touched.
void HiddenObjectInterface::SetRawImage(platform::RawImage* ri) { hiddenObjectRawImage = ri; }

namespace {
const bool registered = platform::RegisterType<HiddenObjectInterface>(
    "Hidden.HiddenObjectInterface", [](platform::TypeBuilder<HiddenObjectInterface>& t) {
      using H = HiddenObjectInterface;
      t.Field("hiddenObjectImage", &H::hiddenObjectImage);
      t.Field("hiddenObjectRawImage", &H::hiddenObjectRawImage);
      t.Field("hiddenObjectText", &H::hiddenObjectText);
      t.Field("imagesGameplayHolder", &H::imagesGameplayHolder);
      t.Field("textsGameplayHolder", &H::textsGameplayHolder);
      t.Method("SetText", &H::SetText);
    });
}  // namespace

}  // namespace Hidden
