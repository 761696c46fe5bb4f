#pragma once
// Sharing a picture shown on the screen through the host's share sheet,
// with the game's store link: the picture becomes the share file
// (<data folder>/ShareScreenShoot.png, 24-bit RGB), then the host's
// "ShareToAll" gets the file and the link. A picture whose node is named
// "Pic" keeps its orientation; any other is turned a quarter turn (the
// shape a phone's share sheet expects of a landscape picture).
#include <memory>
#include <string>

#include "platform/core/behaviour.h"
#include "platform/core/object.h"
#include "platform/core/routine.h"
#include "platform/render/texture.h"

namespace platform {
class Image;
class Node;
}  // namespace platform

class ShareManager : public platform::Behaviour {
 public:
  std::shared_ptr<platform::Texture> textureShare;  // built for the last share
  platform::Ref<platform::Image> uiImgShare;        // the picture shared last
  platform::SpritePtr sprite;
  bool grab = false;  // a screen field the sharing does not read

  // Shares the picture the image on `img` shows, over the next frames.
  // Without an image: the error "SetShareDesign get null for Image UI".
  void SetShareDesign(platform::Node* img);
  // Hands the share file and the store link to the host.
  static void ShareTo();
  // <data folder>/ShareScreenShoot.png.
  static std::string SharePath();
  // The share picture of a sprite: its pixels, opaque, and unless
  // keepOrientation turned so that the source pixel in column x, row y
  // (rows from the bottom) lands in column H - 1 - y, row x.
  static platform::PixelBuffer SharePixels(const platform::Sprite& sprite, bool keepOrientation);

 private:
  platform::Routine Share(platform::Ref<platform::Image> image);
};
