/*
 * Finds a node's board by casting its components, so a behaviour qualifies by also deriving from
 * TutorialBoard.
 */
#include "hidden_modes/tutorial_board.h"

#include "platform/core/node.h"

namespace Hidden {

TutorialBoard* TutorialBoard::On(const platform::Node* node) {
  if (node == nullptr) return nullptr;
  for (const auto& component : node->components())
    if (auto* board = dynamic_cast<TutorialBoard*>(component.get())) return board;
  return nullptr;
}

}  // namespace Hidden
