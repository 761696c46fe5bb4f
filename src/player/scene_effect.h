#pragma once
// Switching the story screen's effect nodes (the flying paper, the found
// things, the moments, the strip, the ball, the mini game ...) on and off as
// the player sees them, and telling it to whoever listens: one "effect"
// play event (node, on/off) for each change.
#include <string>

namespace platform {
class Node;
}

namespace TemplateStory {

class SceneEffect {
 public:
  // Shows or hides the node. A node that goes from hidden to shown plays its
  // animations from the start again (its own animator's and those below
  // it), so an effect that played out earlier on the screen plays again.
  // Nothing happens, and nothing is told, when the node is already so.
  static void Set(platform::Node& node, bool on);
  // Tells a change made another way (an animation's flag, the end of a
  // one-shot effect, a particle system's emission).
  static void Tell(const platform::Node& node, bool on);
  // The name the transcript gives the node: its path under
  // "Canvas/Panel/Talk" when it is there ("Strip/Holder/Panel2"), else its name.
  static std::string Name(const platform::Node& node);
};

}  // namespace TemplateStory
