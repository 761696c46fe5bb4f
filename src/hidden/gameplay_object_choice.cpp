/*
 * Picks by index which candidates of a level the player must find, from plain data alone.
 * Must-have names claim their candidates first, then random draws from a filtered pool fill up to
 * the count, and the taken flags keep an index from entering twice. A choice that cannot be filled
 * comes back with a fault and an empty list.
 */
#include "hidden/gameplay_object_choice.h"

#include <algorithm>
#include <cmath>

#include "platform/core/random.h"

namespace Hidden {

namespace {

bool Contains(const std::vector<std::string>& names, const std::string& name) {
  return std::find(names.begin(), names.end(), name) != names.end();
}

bool IsCandidate(const ObjectChoiceRules& rules, const ObjectCandidate& object) {
  if (Contains(rules.excluded, object.name)) return false;
  switch (rules.gameMode) {
    case 2: return object.hasPicture;
    case 3: return object.hasPicture && object.isSilhouette;
    case 7: return std::fabs(object.x - rules.viewX) <= rules.viewHalfWidth;
    default: return true;
  }
}

}  // namespace

ObjectChoice ChooseObjects(const ObjectChoiceRules& rules, const std::vector<ObjectCandidate>& objects) {
  ObjectChoice out;
  const int n = static_cast<int>(objects.size());
  // Time attack ignores count and mustHave.
  if (rules.gameMode == 1) {
    // Hidden (excluded) objects cannot be tapped, so they are not offered.
    for (int i = 0; i < n; ++i)
      if (!Contains(rules.excluded, objects[i].name)) out.chosen.push_back(i);
    if (out.chosen.empty()) out.fault = "no object of the level can be offered";
    return out;
  }
  std::vector<bool> taken(static_cast<size_t>(n), false);
  // A name listed twice takes two objects of that name if there are two; a name the level lacks is
  // passed over.
  for (const std::string& name : rules.mustHave)
    for (int i = 0; i < n; ++i)
      if (objects[i].name == name && !taken[i]) {
        taken[i] = true;
        out.chosen.push_back(i);
        break;
      }
  std::vector<int> pool;
  for (int i = 0; i < n; ++i)
    if (!taken[i] && IsCandidate(rules, objects[i])) pool.push_back(i);
  const int missing = rules.count - static_cast<int>(out.chosen.size());
  // With count 5, two must-haves and a pool of two, 3 > 2 gives the fault "needs 5 ... has 4".
  if (missing > static_cast<int>(pool.size())) {
    out.fault = "the level needs " + std::to_string(rules.count) + " objects and has " +
                std::to_string(out.chosen.size() + pool.size()) + " it can offer in mode " +
                std::to_string(rules.gameMode);
    out.chosen.clear();
    return out;
  }
  // Draws among the candidates until enough are chosen, skipping repeats.
  while (static_cast<int>(out.chosen.size()) < rules.count) {
    // The pool never shrinks; the check above guarantees an untaken entry, so the loop ends.
    const int drawn = pool[static_cast<size_t>(platform::Random::Range(0, static_cast<int>(pool.size())))];
    if (taken[drawn]) continue;
    taken[drawn] = true;
    out.chosen.push_back(drawn);
  }
  if (!rules.keepOrder) std::reverse(out.chosen.begin(), out.chosen.end());
  return out;
}

int SlotsAtStart(int gameMode, int offered, int toFind) {
  if (gameMode == 1) return offered;
  return std::max(0, std::min(offered, toFind));
}

// With 10 remaining and 3 must-haves the draw covers the first 7; with 3 of 3 it covers all, since
// a range of 0 would leave nothing to draw.
int FirstFillDrawRange(int remaining, int mustHaveNames) {
  return mustHaveNames < remaining ? remaining - mustHaveNames : remaining;
}

}  // namespace Hidden
