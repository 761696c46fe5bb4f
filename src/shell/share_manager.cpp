/*
 * Turns the picture an image shows into a PNG and passes it to the host. SetShareDesign finds the
 * image on a node and starts the Share routine, which builds the pixels with SharePixels, keeps
 * them in textureShare, writes them to SharePath and finally calls ShareTo. The work is spread
 * over several frames, and the host gets a path rather than pixels, so the file has to be written
 * before ShareTo runs.
 */
#include "shell/share_manager.h"

#include <filesystem>

#include "bridge/android_extension.h"
#include "platform/core/log.h"
#include "platform/core/node.h"
#include "platform/core/registry.h"
#include "platform/render/backend.h"
#include "platform/ui/image.h"
#include "shell/aplikacija.h"
#include "shell/moments.h"
#include "story/general_global_variables.h"

using platform::Log;
using platform::PixelBuffer;

std::string ShareManager::SharePath() {
  return (std::filesystem::path(GeneralGlobalVariables::GetDataPath()) / "ShareScreenShoot.png").string();
}

PixelBuffer ShareManager::SharePixels(const platform::Sprite& source, bool keepOrientation) {
  const PixelBuffer block = Moments::SpritePixels(source);
  PixelBuffer out;
  // A sprite without pixels gives an empty buffer; Share tests for a texture of width 0 before it
  // writes.
  if (block.width == 0) return out;
  if (keepOrientation) {
    out = block;
  } else {
    // Rows here run top to bottom: a source pixel (x, top row t) has the
    // bottom row H - 1 - t, so it lands in column t and, from the top, row W - 1 - x.
    out.Resize(block.height, block.width);
    // A block 4 wide and 2 high becomes 2 wide and 4 high: the top right pixel (3, 0) goes to (0,
    // 0) and the top left (0, 0) to (0, 3), a quarter turn counterclockwise.
    for (int t = 0; t < block.height; ++t)
      for (int x = 0; x < block.width; ++x)
        std::copy_n(block.At(x, t), 4, out.At(t, block.width - 1 - x));
  }
  for (size_t i = 3; i < out.rgba.size(); i += 4) out.rgba[i] = 255;  // RGB: no alpha
  return out;
}

void ShareManager::SetShareDesign(platform::Node* img) {
  auto* image = img ? img->GetComponent<platform::Image>() : nullptr;
  if (image == nullptr) {
    Log::Error("SetShareDesign get null for Image UI");
    return;
  }
  StartRoutine("Share", Share(image));
}

platform::Routine ShareManager::Share(platform::Ref<platform::Image> image) {
  textureShare.reset();
  co_await platform::EndOfFrame();
  // SetShareDesign passed a real image, so this catches one that went away during the wait.
  if (!image) co_return;
  uiImgShare = image;
  sprite = image->sprite;
  if (sprite) {
    const bool keep = image->node()->name() == "Pic";
    textureShare = std::make_shared<platform::Texture>(SharePixels(*sprite, keep), "ShareScreenShoot");
  }
  co_await platform::EndOfFrame();
  co_await platform::NextFrame();
  if (!textureShare || textureShare->width() == 0) {
    Log::Error("Textura screen shoot shared je prazna - null");
  } else {
    std::string error;
    if (!platform::WriteRgbPng(textureShare->pixels(), SharePath(), error)) Log::Error("SetShareDesign: " + error);
  }
  co_await platform::NextFrame();
  ShareTo();
}

void ShareManager::ShareTo() {
  Aplikacija* app = Aplikacija::Instance();
  const std::string link = app ? app->rateUrlGooglePlay : "";
  // A host that cannot be reached ends the share quietly.
  AndroidExtension::CallMethod("ShareToAll", std::vector<std::string>{SharePath(), link});
}

namespace {
const bool registered = platform::RegisterType<ShareManager>("ShareManager", [](platform::TypeBuilder<ShareManager>& t) {
  t.Field("grab", &ShareManager::grab);
  t.Method<void, platform::Node*>("SetShareDesign", &ShareManager::SetShareDesign);
});
}  // namespace
