#pragma once
// The picture shown in place of one the content does not have (or that
// cannot be read): a grey and magenta checker in a dark frame with a cross,
// drawn in code, so a gap in a package is plain to see instead of an empty
// spot. One shared sprite, never freed.
#include "platform/render/texture.h"

namespace platform {

SpritePtr PlaceholderSprite();
// Makes pixels width x height of the placeholder's pattern, tiled (for a
// picture that turns out unreadable when it is first drawn).
void FillWithPlaceholder(PixelBuffer& pixels, int width, int height);
// True for the placeholder (tests and tools tell it from a real picture).
bool IsPlaceholder(const SpritePtr& sprite);

}  // namespace platform
