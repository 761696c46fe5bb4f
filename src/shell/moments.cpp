/*
 * Decides which chapter pictures can be saved, cuts a picture out of its texture and writes it as
 * a PNG. Refresh only sets buttons; Download does the save in a fixed order: sprite check, file
 * path, pixels from SpritePixels, file, play event, host call. No state is kept between calls.
 */
#include "shell/moments.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "bridge/android_extension.h"
#include "platform/core/log.h"
#include "platform/core/node.h"
#include "platform/core/play_events.h"
#include "platform/io/confined_path.h"
#include "platform/io/xml.h"
#include "platform/render/backend.h"
#include "platform/ui/image.h"

using platform::Log;
using platform::Node;

void Moments::Refresh(Node& list, int currentChapterNumber) {
  for (int i = 0; i < list.childCount(); ++i) {
    Node* moment = list.child(i);
    const std::optional<int> number = platform::ParseInt(moment->name());
    if (!number) continue;
    // With current chapter 3, the children "1" and "2" are behind; "3" itself still shows
    // "Locked".
    const bool behind = *number < currentChapterNumber;
    for (const char* button : {"DownloadBtn", "ShareBtn"})
      if (Node* n = moment->Find(button)) n->SetActive(behind);
    if (Node* locked = moment->Find("Locked")) locked->SetActive(!behind);
  }
}

platform::PixelBuffer Moments::SpritePixels(const platform::Sprite& sprite) {
  platform::PixelBuffer out;
  if (!sprite.texture) return out;
  const platform::PixelBuffer& source = sprite.texture->pixels();
  const int x0 = static_cast<int>(std::lround(sprite.rect.x)), y0 = static_cast<int>(std::lround(sprite.rect.y));
  // The size is cut to what the texture holds: at x0 = 90 in a texture 100 wide, a width of 20
  // becomes 10.
  const int w = std::clamp(static_cast<int>(std::lround(sprite.rect.width)), 0, source.width - std::max(x0, 0));
  const int h = std::clamp(static_cast<int>(std::lround(sprite.rect.height)), 0, source.height - std::max(y0, 0));
  if (x0 < 0 || y0 < 0 || w <= 0 || h <= 0) return out;
  out.Resize(w, h);
  // Copied row by row because a source row is as wide as the texture, not the sprite; a pixel
  // takes 4 bytes.
  for (int y = 0; y < h; ++y) std::memcpy(out.At(0, y), source.At(x0, y0 + y), static_cast<size_t>(w) * 4);
  return out;
}

std::string Moments::Download(const platform::Image& image, const std::string& folder) {
  if (!image.sprite) {
    Log::Error("DownloadMoment: " + image.node()->Path() + " shows no picture");
    return "";
  }
  const std::optional<std::string> file = platform::ConfinedPath(folder, image.sprite->name + ".png");
  if (!file) {
    Log::Error("DownloadMoment: the picture name \"" + image.sprite->name + "\" is not a plain file name");
    return "";
  }
  std::string error;
  if (!platform::WritePng(SpritePixels(*image.sprite), *file, error)) {
    Log::Error("DownloadMoment: " + error);
    return "";
  }
  // Reached only after the PNG was written, so the event and the host get the path of a finished
  // file.
  platform::PlayEvents::Emit("moment", {{"file", *file}});
  if (!AndroidExtension::CallMethod("SaveToSD", std::vector<std::string>{*file, kGallery}))
    Log::Error("Error Contacting Android!");
  return *file;
}
