#pragma once
// A panel or pop-up of the level screen. Its animator's "IsOpen" opens and
// closes it; the closing animation may end in ResetObject, which hides the
// panel's node. The menu manager decides when a panel shows.
#include <string>

#include "platform/core/component.h"
#include "platform/core/object.h"

namespace platform {
class Animator;
}

namespace Hidden {

class Menu : public platform::Component {
 public:
  platform::Ref<platform::Animator> _animtor;

  // The animator's "IsOpen"; without an animator, the last value set.
  bool IsOpen() const;
  void SetIsOpen(bool open);
  // Hides the panel's node, unless it is open (again).
  void ResetObject();
  // Hides the node of that path (or, failing that, the first shown node of
  // that name on the live screens) when it is shown.
  void DisableObject(const std::string& gameObjectName);

  // Finds the animator on the node and stretches the panel over its parent.
  void Awake() override;

 private:
  bool open_ = false;
};

}  // namespace Hidden
