#pragma once
// The chapters' moment pictures of the main menu ("Canvas/Moments"): a
// chapter's picture can be saved once the chapter is behind the player.
// Saving writes the picture as a PNG into the data folder and hands the file
// to the host's gallery ("SaveToSD"; the desktop host copies it into the
// data folder's Moments/). Aplikacija carries the commands the buttons call.
#include <string>

#include "platform/render/texture.h"

namespace platform {
class Image;
class Node;
}  // namespace platform

class Moments {
 public:
  // The host's gallery folder for the pictures.
  static constexpr const char* kGallery = "StarfallMoments";

  // The children of the list are named by chapter number n: with the
  // current chapter's number c, each shows "DownloadBtn" (and "ShareBtn")
  // when n < c and "Locked" when n >= c. A child named otherwise is left
  // as it is.
  static void Refresh(platform::Node& list, int currentChapterNumber);
  // Writes the picture the image shows to folder/<sprite name>.png
  // (replacing it), tells a "moment" play event and calls the host's
  // "SaveToSD". Returns the file written; empty, logged, when the image has
  // no picture, its name does not make a plain file name of the folder, or
  // the file cannot be written. A host that cannot be reached logs "Error
  // Contacting Android!" (the file stays written).
  static std::string Download(const platform::Image& image, const std::string& folder);
  // The pixels under the sprite's rectangle of its texture (RGBA, rows top
  // to bottom); empty without a texture.
  static platform::PixelBuffer SpritePixels(const platform::Sprite& sprite);
};
