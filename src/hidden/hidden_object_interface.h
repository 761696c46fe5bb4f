#pragma once
// One slot of the offered-objects bar: the picture (picture and silhouette
// modes), the raw picture (picture parts), the text (names and scrambles),
// and the two groups of which the mode hides one.
#include <string>

#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/render/texture.h"

namespace platform {
class Image;
class Node;
class RawImage;
class Text;
}  // namespace platform

namespace Hidden {

class HiddenObjectInterface : public platform::Component {
 public:
  platform::Ref<platform::Image> hiddenObjectImage;
  platform::Ref<platform::RawImage> hiddenObjectRawImage;
  platform::Ref<platform::Text> hiddenObjectText;
  platform::Ref<platform::Node> imagesGameplayHolder;
  platform::Ref<platform::Node> textsGameplayHolder;

  // Shows the picture in the slot's image (nothing without one).
  void SetImage(platform::SpritePtr image);
  // Gives the text the hidden game's font, then the text.
  void SetText(const std::string& text);
  // Records the raw picture the slot now shows.
  void SetRawImage(platform::RawImage* ri);
};

}  // namespace Hidden
