#pragma once
// One card of the memory game, on a card node of "CardGame": the node holds
// the click area (a BoxCollider2D) and this component; its first child is
// the animated card body, whose child 0 is the back and child 2 the face,
// with the face picture on the face's child 0. A press on the card turns it
// face up; the second card of a turn checks the pair half a second later:
// a pair stays face up, a mismatch turns back.
#include "platform/core/behaviour.h"
#include "platform/core/routine.h"
#include "platform/render/texture.h"
#include "platform/world/physics2d.h"

namespace platform {
class Animator;
class Node;
}  // namespace platform

namespace Hidden {

class CardScript : public platform::Behaviour, public platform::MouseHandler2D {
 public:
  // The face dealt to this card.
  platform::SpritePtr image;
  // Part of a found pair.
  bool done = false;
  // Face up in the current turn.
  bool turned = false;
  // The pair id; two cards share each.
  int index = -1;
  // The animator of the card body.
  platform::Ref<platform::Animator> anim;

  // Gives the card its face: the picture, fitted inside the card front.
  void SetFace(const platform::SpritePtr& face);
  // Shows the face side at once, without the turn.
  void ShowFaceNow();
  // Plays a state of the card body ("TurnFront", "CardIdle" ...).
  void PlayState(const char* state);
  // The card body's back (child 0) and face (child 2); null when the card lacks them.
  platform::Node* Back() const;
  platform::Node* Face() const;
  // The turn this card is: the press, as the click area hears it.
  void Clicked();

  void Awake() override;
  void OnMouseDown() override;

 private:
  platform::Routine CheckCards();
};

}  // namespace Hidden
