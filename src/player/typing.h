#pragma once
// Types a text out letter by letter: the text is laid out once, whole, and
// one more of its characters shows every `secondsPerCharacter`, counted from
// the start (0 or less: the whole text at once).
// Right to left, each line appears from its end, one line after the other,
// and each line break takes a step of its own. Ends with the whole text
// shown; a text element that goes away ends it early.
#include <string>

#include "platform/core/object.h"
#include "platform/core/routine.h"

namespace platform {
class Text;
}

namespace TemplateStory {

inline constexpr double kSecondsPerCharacter = 0.03;

platform::Routine TypeText(platform::Ref<platform::Text> text, std::string formatted, bool rightToLeft,
                           double secondsPerCharacter = kSecondsPerCharacter);

}  // namespace TemplateStory
