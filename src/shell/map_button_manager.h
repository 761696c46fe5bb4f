#pragma once
// One location button of a chapter map, named by its location id (a scene id
// of the map's chapter: a number, optionally followed by a branch letter).
// Each time its map is shown it sets itself up by where the story stands:
// the current location continues the story when tapped, a passed one shows
// its stars and replays its hidden-object game, a location ahead is shown
// without action, and a location of a branch not taken is hidden.
//
// The pin is the button's first child; under it "CrimeLocationNew" and
// "CrimeLocOld" each hold a star counter "TextStarNumber" and a thumbnail
// "Маsk/Image"; "CrimeLocOld" also holds the five stars
// "5Stars/StarsHolder/<star>/Star1" and "HolderMiniGame" with the game mode
// icon "IcoMiniGame" and the story icon "IconStory".
#include <string>

#include "platform/core/behaviour.h"
#include "platform/core/object.h"

namespace platform {
class Animator;
class Button;
class Image;
class Node;
class Text;
}  // namespace platform

class MapButtonManager : public platform::Behaviour {
 public:
  // Where a location stands, as set up.
  enum class Position { Current, Passed, Ahead, Hidden };

  platform::Ref<platform::Button> currentBtn;
  platform::Ref<platform::Animator> btnAnimator;
  std::string sceneId;
  platform::Ref<platform::Text> numOfStars1, numOfStars2;
  platform::Ref<platform::Node> starsHolder;
  platform::Ref<platform::Node> underMapPointer;
  platform::Ref<platform::Image> image1, image2;
  platform::Ref<platform::Image> miniGame;
  platform::Ref<platform::Node> storyImage;
  // Branch mark of the branch taken in this chapter; ' ' when none.
  char decisionForChapter = ' ';
  // The location number (the id without its branch letter).
  int idOfBtnForHidden = 0;
  Position position = Position::Hidden;

  // A location id's number (trailing branch letter removed); -1 when it is
  // not a number.
  static int LocationNumber(const std::string& id);
  // Its branch mark: the second character, ' ' for a one-character id.
  static char BranchMark(const std::string& id);

  void OnEnable() override;
  void OnDisable() override;

  // Tap on the current location: input off, the pointer on the button, and
  // after a second the story goes on (the screen controller's ShowNextScene).
  void ContinueNextStoryScene();
  // Tap on a passed location: input off, the pointer on the button, and after
  // a second its hidden-object game is prepared and the cover closes for the level.
  void LoadLasHiddenScene();

 private:
  void SetUp();
  void FindParts();
  void FindDecisionForChapter();
  void ShowThumbnails();
  void SetStars();
  void ShowGameIcon(bool show);
  void Hide();
  void OnTap(void (MapButtonManager::*action)());
  void PointAtButton();
  platform::Routine ShowPin();
  platform::Routine After(double seconds, void (MapButtonManager::*action)());
  void GoOnWithStory();
  void ReplayHiddenGame();
};
