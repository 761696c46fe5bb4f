#pragma once
// One panel of the story side's screens (the main menu's title panel, the
// chapter list, the options ...). It opens and closes by its animator's
// "IsOpen"; while the animator is in its "Open" state the panel takes
// input, otherwise taps pass through it. A closing animation ends in
// ResetObject, which hides the panel's node unless it is open again.
//
// Every open and close of a panel is told to the play events: "menu" with
// the panel's name and "open" or "closed".
#include "platform/core/component.h"
#include "platform/core/object.h"

namespace platform {
class Animator;
class CanvasGroup;
class Node;
}  // namespace platform

class Menu : public platform::Component {
 public:
  platform::Ref<platform::Animator> _animtor;
  platform::Ref<platform::CanvasGroup> _cancvasGroup;

  // The animator's "IsOpen" (false without an animator).
  bool IsOpen() const;
  // Sets "IsOpen"; without an animator only the node is shown or hidden.
  void SetIsOpen(bool open);
  // Hides the panel's node (the end of its closing animation).
  void ResetObject();

  // Finds the animator and canvas group on the node and stretches the
  // panel over its parent (anchors at the corners, both offsets zero):
  // a panel is a full-screen layer and lays its content out inside.
  void Awake() override;
  void Update() override;
};

// Sets the animator's "IsOpen" and, when that opens or closes a panel (a
// node with a Menu), tells the play events.
void SetPanelOpen(platform::Animator& animator, bool open);
// Tells the play events that the panel on this node opened or closed;
// nothing for a node that is not a Menu.
void TellPanel(const platform::Node& panel, bool open);
