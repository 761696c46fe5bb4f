/*
 * Runs one location button on a chapter's map. Each time the button is enabled it finds its parts,
 * compares its own place with the story cursor and the stored results, and becomes current,
 * passed, ahead or hidden. The node's name is the location id and its parent's name is the
 * chapter, so both are part of the data. A tap on the current location continues the story and a
 * tap on a passed one replays its hidden game; both switch input off, place the shared pointer and
 * act a second later.
 */
#include "shell/map_button_manager.h"

#include <algorithm>
#include <charconv>
#include <limits>

#include "platform/anim/animator.h"
#include "platform/core/log.h"
#include "platform/core/node.h"
#include "platform/core/play_events.h"
#include "platform/core/registry.h"
#include "platform/io/prefs.h"
#include "platform/render/sprite_library.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "player/screen_nodes.h"
#include "shell/map_hidden_game_requests.h"
#include "story/general_global_variables.h"
#include "story/global_variables.h"
#include "story/parser.h"

using platform::Log;
using platform::Node;
using platform::PlayerPrefs;
using TemplateStory::GlobalVariables;

namespace {

constexpr char kBlank = ' ';
// The first two letters are Cyrillic, written as escapes. They look like Latin ones, but a path
// typed with a Latin "Mask" would be a different name and find nothing.
constexpr const char* kMask = "\u041C\u0430sk";
constexpr const char* kPointer = "Canvas/Maps/MapBg/UnderMapPointer";
constexpr const char* kCover = "Canvas/Panel/TransitionCover";
constexpr const char* kHiddenLog = "c c c c c c ccc c c c c c c    ";
constexpr int kLoadLevel = 4;
constexpr int kMaxStars = 5;

int Stars(const std::string& id) { return PlayerPrefs::GetInt("FinishedHidden_" + id, 0); }

// Null when the pin, the path or the component is missing, so optional parts of a pin need only
// one test where they are used.
template <class T>
T* PartAt(Node* pin, const std::string& path) {
  Node* part = pin ? pin->Find(path) : nullptr;
  return part ? part->GetComponent<T>() : nullptr;
}

const char* PositionName(MapButtonManager::Position p) {
  switch (p) {
    case MapButtonManager::Position::Current: return "current";
    case MapButtonManager::Position::Passed: return "passed";
    case MapButtonManager::Position::Ahead: return "ahead";
    case MapButtonManager::Position::Hidden: break;
  }
  return "hidden";
}

// The book's chapter named like the map, and its index; null when none.
const TemplateStory::StoryChapter* MapChapter(const Node& map, int& index) {
  // Set before any return, so a caller may ignore the result and read -1 as "no chapter of this
  // name".
  index = -1;
  const auto& book = GlobalVariables::storyBook;
  if (!book) return nullptr;
  for (size_t i = 0; i < book->listChapter.size(); ++i)
    if (book->listChapter[i]->name == map.name()) {
      index = static_cast<int>(i);
      return book->listChapter[i].get();
    }
  return nullptr;
}

// Lowest and highest id of the hidden-object games of a location.
bool HiddenIdRange(const std::string& id, int& lowest, int& highest) {
  // The limits start out crossed. If no game belongs to the location they stay crossed, the
  // function returns false, and neither value may be used.
  lowest = std::numeric_limits<int>::max();
  highest = std::numeric_limits<int>::min();
  for (const auto& [key, scene] : GlobalVariables::dicOfHiddenScenes) {
    if (scene.storySceneId != id) continue;
    lowest = std::min(lowest, scene.id);
    highest = std::max(highest, scene.id);
  }
  return highest >= lowest;
}

}  // namespace

int MapButtonManager::LocationNumber(const std::string& id) {
  // What RemoveABCD leaves must be a number from end to end. from_chars would accept the "3" of
  // "3x", so the ptr test turns that down; an empty remainder and an overflow also give -1.
  const std::string digits = TemplateStory::Parser::RemoveABCD(id);
  int value = 0;
  const char* end = digits.data() + digits.size();
  auto [ptr, ec] = std::from_chars(digits.data(), end, value);
  return digits.empty() || ec != std::errc() || ptr != end ? -1 : value;
}

// The branch is the second character of the id: "3A" gives 'A', and "3" gives the blank that
// stands for no branch.
char MapButtonManager::BranchMark(const std::string& id) { return id.size() >= 2 ? id[1] : kBlank; }

void MapButtonManager::OnEnable() { SetUp(); }

void MapButtonManager::OnDisable() {
  // SetUp attaches a listener again on the next enable, and only for locations that can be tapped.
  if (platform::Button* b = currentBtn.get()) b->onClick.RemoveAllListeners();
}

void MapButtonManager::FindParts() {
  // The button sits on this node, while the animator and the pictures belong to its first child,
  // the pin. Missing parts stay null and are tested at each use; only a missing button or animator
  // is logged.
  Node* pin = node()->childCount() > 0 ? node()->child(0) : nullptr;
  currentBtn = GetComponent<platform::Button>();
  btnAnimator = pin ? pin->GetComponent<platform::Animator>() : nullptr;
  sceneId = node()->name();
  numOfStars1 = PartAt<platform::Text>(pin, "CrimeLocationNew/TextStarNumber");
  numOfStars2 = PartAt<platform::Text>(pin, "CrimeLocOld/TextStarNumber");
  starsHolder = pin ? pin->Find("CrimeLocOld/5Stars/StarsHolder") : nullptr;
  underMapPointer = TemplateStory::ScreenNode(*this, kPointer);
  image1 = PartAt<platform::Image>(pin, std::string("CrimeLocationNew/") + kMask + "/Image");
  image2 = PartAt<platform::Image>(pin, std::string("CrimeLocOld/") + kMask + "/Image");
  miniGame = PartAt<platform::Image>(pin, "CrimeLocOld/HolderMiniGame/IcoMiniGame");
  storyImage = pin ? pin->Find("CrimeLocOld/HolderMiniGame/IconStory") : nullptr;
  idOfBtnForHidden = LocationNumber(sceneId);
  if (!currentBtn || !btnAnimator) Log::Error("MapButtonManager: location " + sceneId + " has no button or pin animator");
}

void MapButtonManager::FindDecisionForChapter() {
  decisionForChapter = kBlank;
  int index = -1;
  const Node* map = node()->parent();
  const TemplateStory::StoryChapter* chapter = map ? MapChapter(*map, index) : nullptr;
  if (chapter == nullptr) return;
  for (const TemplateStory::StoryScene& scene : chapter->listStoryScene) {
    const std::string id = scene.SceneId();
    // The mere presence of a result counts, whatever its value, and the last match in scene order
    // wins. With results for "3A" and later "4B", the decision is 'B'.
    if (id.size() >= 2 && PlayerPrefs::HasKey("FinishedHidden_" + id)) decisionForChapter = id[1];
  }
}

void MapButtonManager::SetUp() {
  position = Position::Hidden;
  FindParts();
  if (Node* pin = node()->childCount() > 0 ? node()->child(0) : nullptr)
    if (auto* group = pin->GetComponent<platform::CanvasGroup>()) {
      // The pin stays transparent until ShowPin runs a frame later, so it is not seen in its old
      // state while the animator flags and pictures are being set.
      group->SetAlpha(0);
      StartRoutine("ShowPin", ShowPin());
    }
  // The pointer is found by a fixed path and shared by the map's buttons; it stays hidden until
  // one of them is tapped.
  if (Node* pointer = underMapPointer.get()) pointer->SetActive(false);
  if (platform::Animator* pin = btnAnimator.get()) {
    pin->SetBool("Open", false);
    pin->SetBool("Current", false);
  }
  FindDecisionForChapter();

  // Where the story stands. The cursor's own chapter compares location
  // numbers; on the map of an earlier chapter every location is passed, on a
  // later one every location is ahead.
  const char myMark = BranchMark(sceneId);
  std::string currentId;
  // One above the own number makes the location count as passed by default, which is what a map of
  // an earlier chapter needs. Location 5 compares as 5 < 6.
  int currentNumber = idOfBtnForHidden + 1;
  char currentMark = kBlank;
  int mapIndex = -1;
  if (node()->parent()) MapChapter(*node()->parent(), mapIndex);
  auto& book = GlobalVariables::storyBook;
  const int chapterIndex = book ? book->currentChapter : -1;
  // The cursor is checked against the book before use, since it may point outside the chapters or
  // scenes.
  const bool hasCurrent = book && chapterIndex >= 0 && chapterIndex < static_cast<int>(book->listChapter.size()) &&
                          book->currentScene >= 0 &&
                          book->currentScene < static_cast<int>(book->listChapter[chapterIndex]->listStoryScene.size());
  // A map whose name matches no chapter is treated like the cursor's own.
  if (hasCurrent && (mapIndex < 0 || mapIndex == chapterIndex)) {
    if (const TemplateStory::StoryScene* scene = book->GetCurrentScene()) {
      currentId = scene->SceneId();
      currentNumber = LocationNumber(currentId);
      currentMark = BranchMark(currentId);
    }
  } else if (hasCurrent && mapIndex > chapterIndex) {
    // Equal numbers fail the "passed" test below, and with a blank current mark the location ends
    // up ahead.
    currentNumber = idOfBtnForHidden;
  }

  // The player has taken another branch in this chapter, so this location is left off the map.
  // Unbranched locations, and all of them before any decision, go on to the comparison.
  if (myMark != kBlank && decisionForChapter != kBlank && myMark != decisionForChapter) {
    Log::Info(kHiddenLog + sceneId);
    Hide();
    return;
  }
  ShowThumbnails();
  ShowGameIcon(false);

  if (currentId == sceneId) {
    // The game badge replaces the story badge when the scene's mini game is flagged to show or
    // when it already has at least 3 stars.
    if (PlayerPrefs::GetInt("ShowMiniGame_" + sceneId, 0) == 1 || Stars(sceneId) > 2) ShowGameIcon(true);
    GeneralGlobalVariables::idOfStorryScene = sceneId;
    SetStars();
    OnTap(&MapButtonManager::ContinueNextStoryScene);
    if (platform::Animator* pin = btnAnimator.get()) pin->SetBool("Current", true);
    position = Position::Current;
  } else if (idOfBtnForHidden < currentNumber) {
    // A lower number is not enough, the branch must fit too. With the story at "5A", locations "3"
    // and "3A" are passed and "3B" is hidden.
    if (currentMark == kBlank || currentMark == myMark || myMark == kBlank) {
      SetStars();
      OnTap(&MapButtonManager::LoadLasHiddenScene);
      position = Position::Passed;
      if (PlayerPrefs::HasKey("FinishedHidden_" + sceneId) && Stars(sceneId) >= 3) ShowGameIcon(true);
    } else {
      Hide();
      return;
    }
  } else if (myMark == currentMark || myMark == kBlank || currentMark == kBlank) {
    // An ahead location keeps its thumbnail but gets no tap action. With the story at "3A", "4"
    // and "4A" are ahead, while "3B" and "4B" are hidden.
    position = Position::Ahead;
  } else {
    Log::Info(kHiddenLog + sceneId);
    Hide();
    return;
  }
  platform::PlayEvents::Emit("map", {{"location", sceneId}, {"state", PositionName(position)}});
}

void MapButtonManager::Hide() {
  position = Position::Hidden;
  // Reported here because SetUp returns right after hiding and never reaches its own event.
  // Deactivating the node comes last, since that takes the component out of use.
  platform::PlayEvents::Emit("map", {{"location", sceneId}, {"state", PositionName(position)}});
  node()->SetActive(false);
}

platform::Routine MapButtonManager::ShowPin() {
  co_await platform::NextFrame();
  // The pin is looked up again after the wait instead of keeping a pointer across frames.
  if (Node* pin = node()->childCount() > 0 ? node()->child(0) : nullptr)
    if (auto* group = pin->GetComponent<platform::CanvasGroup>()) group->SetAlpha(1);
}

void MapButtonManager::ShowThumbnails() {
  int index = -1;
  const TemplateStory::StoryChapter* chapter = node()->parent() ? MapChapter(*node()->parent(), index) : nullptr;
  if (chapter == nullptr) return;
  for (const TemplateStory::StoryScene& scene : chapter->listStoryScene) {
    if (scene.SceneId() != sceneId) continue;
    const std::optional<std::string> path = GeneralGlobalVariables::GetSprite(scene.thumbName);
    if (!path) {
      Log::Warning("MapButtonManager: no thumbnail \"" + scene.thumbName + "\" for location " + sceneId);
      return;
    }
    platform::SpritePtr sprite = platform::SpriteLibrary::LoadSprite(*path);
    // The pin has one picture for a new location and one for an old one; both get the same
    // thumbnail, so either can show.
    if (platform::Image* image = image1.get()) image->SetSprite(sprite);
    if (platform::Image* image = image2.get()) image->SetSprite(sprite);
    return;
  }
}

// The game's badge or the story's: one of the two shows.
void MapButtonManager::ShowGameIcon(bool show) {
  if (platform::Image* icon = miniGame.get()) icon->node()->SetActive(show);
  if (Node* story = storyImage.get()) story->SetActive(!show);
}

void MapButtonManager::SetStars() {
  const int stars = Stars(sceneId);
  if (platform::Animator* pin = btnAnimator.get()) pin->SetBool("Open", true);
  const std::string counter = std::to_string(stars) + "/5";
  if (platform::Text* text = numOfStars1.get()) text->text = counter;
  if (platform::Text* text = numOfStars2.get()) text->text = counter;
  if (Node* holder = starsHolder.get()) {
    // Limited by the stars earned, the star nodes present and the maximum, so child(i) stays in
    // range even if the stored count is larger.
    const int filled = std::min({stars, holder->childCount(), kMaxStars});
    for (int i = 0; i < filled; ++i)
      if (Node* star = holder->child(i)->Find("Star1"))
        if (auto* image = star->GetComponent<platform::Image>()) image->SetFillAmount(1);
  }

  // The icon shows the game the location offers next: its first, second,
  // then third game as the stars grow, never past the location's last one.
  int lowest = 0, highest = 0;
  if (!HiddenIdRange(sceneId, lowest, highest)) return;
  // With games 4 to 6, 0 stars give 4, 1 star gives 5 and 2 or more give 6; if the last game is 5,
  // it stays at 5. An id missing inside the range is caught by the lookup below, and the icon is
  // left as it is.
  const int chosen = std::min(lowest + std::min(stars, 2), highest);
  Log::Info("ID " + std::to_string(chosen));
  auto it = GlobalVariables::dicOfHiddenScenes.find(chosen);
  if (it == GlobalVariables::dicOfHiddenScenes.end()) return;
  const std::string name = "MiniGame_" + std::to_string(it->second.gameMode);
  const std::optional<std::string> path = GeneralGlobalVariables::GetSprite(name);
  if (!path) {
    Log::Warning("MapButtonManager: no game mode icon \"" + name + "\"");
    return;
  }
  if (platform::Image* icon = miniGame.get()) icon->SetSprite(platform::SpriteLibrary::LoadSprite(*path));
}

void MapButtonManager::OnTap(void (MapButtonManager::*action)()) {
  platform::Button* b = currentBtn.get();
  if (b == nullptr) return;
  // Clearing first keeps one action per button however often SetUp runs; a second listener would
  // start the tap twice.
  b->onClick.RemoveAllListeners();
  // The listener holds a reference that can be tested instead of a bare this, so a click after the
  // component is gone does nothing.
  platform::Ref<MapButtonManager> self(this);
  b->onClick.AddListener([self, action] {
    if (MapButtonManager* button = self.get()) (button->*action)();
  });
}

void MapButtonManager::PointAtButton() {
  Node* pointer = underMapPointer.get();
  if (pointer == nullptr) return;
  pointer->SetActive(true);
  Node* parent = pointer->parent();
  if (parent == nullptr) return;
  // The pointer's pivot goes to the top centre of the button.
  platform::Vec2 corners[4];
  platform::RectTransformUtil::GetScreenCorners(*node(), corners);
  const platform::Vec2 top = (corners[0] + corners[1]) * 0.5f;
  platform::Vec2 local;
  if (!platform::RectTransformUtil::ScreenPointToLocalPointInRectangle(*parent, top, local)) return;
  const platform::Rect area = platform::RectTransformUtil::GetRect(*parent);
  // anchoredPosition is measured from the pointer's anchor, not from the parent's origin, so the
  // anchor is subtracted. In an area starting at x = -400 and 800 wide, an anchor of 0 lies at
  // -400, and a local x of 120 becomes 520.
  const platform::Vec2 anchor = {area.x + pointer->rect.anchorMin.x * area.width,
                                 area.y + pointer->rect.anchorMin.y * area.height};
  pointer->rect.anchoredPosition = local - anchor;
}

void MapButtonManager::ContinueNextStoryScene() {
  // Switching the EventSystem off blocks further taps during the one-second wait. It is switched
  // on again here only if continuing fails.
  if (Node* events = TemplateStory::ScreenNode(*this, "EventSystem")) events->SetActive(false);
  GeneralGlobalVariables::playOnlyHidden = false;
  PointAtButton();
  StartRoutine("Tap", After(1, &MapButtonManager::GoOnWithStory));
}

void MapButtonManager::LoadLasHiddenScene() {
  if (Node* events = TemplateStory::ScreenNode(*this, "EventSystem")) events->SetActive(false);
  // This flag later sends the level's end back to the map instead of moving the story cursor.
  GeneralGlobalVariables::playOnlyHidden = true;
  PointAtButton();
  StartRoutine("Tap", After(1, &MapButtonManager::ReplayHiddenGame));
}

platform::Routine MapButtonManager::After(double seconds, void (MapButtonManager::*action)()) {
  co_await platform::Seconds(seconds);
  (this->*action)();
}

namespace {
// Gives input back when the tap could not lead anywhere, so the map stays usable.
void RestoreInput(const platform::Component& from) {
  if (Node* events = TemplateStory::ScreenNode(from, "EventSystem")) events->SetActive(true);
}
}  // namespace

void MapButtonManager::GoOnWithStory() {
  Node* canvas = TemplateStory::ScreenNode(*this, "Canvas");
  // A count of 0 means that no component took the message, so the screen would stay as it is with
  // input off; hence the log and RestoreInput.
  if (canvas == nullptr || platform::SendMessage(*canvas, "ShowNextScene", {}, true) == 0) {
    Log::Error("MapButtonManager: nothing on \"Canvas\" continues the story");
    RestoreInput(*this);
  }
}

void MapButtonManager::ReplayHiddenGame() {
  int lowest = 0, highest = 0;
  // The highest id is the location's last game; 0 is stored when it has none.
  GlobalVariables::idOfHiddenScene = HiddenIdRange(sceneId, lowest, highest) ? highest : 0;
  HiddenGameRequests::SetGameForId(idOfBtnForHidden);
  GlobalVariables::isNextScene = kLoadLevel;
  HiddenGameRequests::SetUpTransitionScreen();
  auto* cover = TemplateStory::ScreenComponent<platform::Animator>(*this, kCover);
  if (cover == nullptr) {
    Log::Error("MapButtonManager: no transition cover at " + std::string(kCover));
    RestoreInput(*this);
    return;
  }
  // The cover is moved last, after the level and the transition code have been set, so they are in
  // place before the screen changes.
  cover->SetBool("IsOpen", false);
}

namespace {
// Only the two tap actions are reachable by name. No fields are registered, because FindParts
// looks the parts up by path.
const bool registered =
    platform::RegisterType<MapButtonManager>("MapButtonManager", [](platform::TypeBuilder<MapButtonManager>& t) {
      t.Method("ContinueNextStoryScene", &MapButtonManager::ContinueNextStoryScene);
      t.Method("LoadLasHiddenScene", &MapButtonManager::LoadLasHiddenScene);
    });
}  // namespace
