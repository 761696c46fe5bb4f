/*
 * Reveals a text by computing from the clock, once a frame, how many characters are due.
 */
#include "player/typing.h"

#include <cmath>

#include "platform/core/time.h"
#include "platform/ui/text.h"

namespace TemplateStory {

platform::Routine TypeText(platform::Ref<platform::Text> text, std::string formatted, bool rightToLeft,
                           double secondsPerCharacter) {
  if (!text) co_return;
  text->text = std::move(formatted);
  text->revealFromLineEnd = rightToLeft;
  text->visibleCharacters = 0;
  // Measured only after the new text is assigned, since the length belongs to it.
  const int total = text->RevealLength();
  const double start = platform::Time::time();
  // A frame longer than a step shows several characters, so typing keeps its pace.
  while (secondsPerCharacter > 0) {
    // The first character shows at once: with 0.03 s a step, 0.1 s gives 1 + 3 = 4. The small
    // addend keeps rounding from losing a step at an exact multiple.
    const int due = 1 + static_cast<int>(std::floor((platform::Time::time() - start) / secondsPerCharacter + 1e-6));
    if (due > total) break;
    text->visibleCharacters = due;
    co_await platform::NextFrame();
    if (!text) co_return;
  }
  text->visibleCharacters = -1;
}

}  // namespace TemplateStory
