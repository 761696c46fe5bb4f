#pragma once
// Which of a level's objects the player has to find, and in which order they
// are offered: the rules of the level's set-up, apart from the screen so
// they can be checked on their own.
#include <string>
#include <vector>

namespace Hidden {

// One object of the level as the choice sees it.
struct ObjectCandidate {
  std::string name;
  bool hasPicture = false;
  bool isSilhouette = false;
  // World x of the object (find the difference keeps to the visible view).
  float x = 0;
};

struct ObjectChoiceRules {
  int gameMode = 0;
  // Objects to find.
  int count = 0;
  std::vector<std::string> mustHave;
  std::vector<std::string> excluded;
  // Find the difference: objects within this distance of viewX are visible.
  float viewX = 0;
  float viewHalfWidth = 0;
  // The list keeps its order (hidden scenes 12 and 15): the must-have
  // objects come first instead of last.
  bool keepOrder = false;
};

struct ObjectChoice {
  // Indexes into the candidates, in offering order.
  std::vector<int> chosen;
  // Why no choice can be made (too few candidates); empty when it can.
  std::string fault;
};

// Time attack offers every object that is not excluded, in the level's
// order. The other modes take the must-have objects the level has, then
// draw the rest at random (platform::Random) among the candidates of the
// mode - those with a picture (picture search), silhouettes, or the ones in
// the visible view (find the difference) - never an excluded one; the list
// is then reversed unless rules.keepOrder, so the must-have objects are
// offered last. Too few candidates give a fault and no choice.
ObjectChoice ChooseObjects(const ObjectChoiceRules& rules, const std::vector<ObjectCandidate>& objects);

// The count of slots the bar starts with in modes 0 to 6: the offered
// number, but never more than the objects to find (time attack always
// makes the offered number).
int SlotsAtStart(int gameMode, int offered, int toFind);

// The range the first fill draws an object from: the remaining list but
// the must-have objects at its end (all of it when they are as many as the
// list or more).
int FirstFillDrawRange(int remaining, int mustHaveNames);

}  // namespace Hidden
