// The level's end: the level-finished panel, one more star and the star
// fill, the level's coins joining the balance, and the ways on: continue the
// story, home to the map, replay through the loading screen, or quit from
// the pause panel without results.
#include <algorithm>
#include <string>

#include "hidden/gameplay_hand_back.h"
#include "hidden/gameplay_manager.h"
#include "hidden/gameplay_sounds.h"
#include "hidden/hidden_object_manager.h"
#include "hidden/level_controler.h"
#include "hidden/menu_manager.h"
#include "hidden/object_properties.h"
#include "platform/anim/animator.h"
#include "platform/core/log.h"
#include "platform/core/node.h"
#include "platform/core/play_events.h"
#include "platform/core/scene.h"
#include "platform/io/prefs.h"
#include "platform/io/resources.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "player/text_box_chapter_name.h"
#include "shell/scena_controler.h"
#include "story/general_global_variables.h"
#include "story/global_variables.h"

namespace Hidden {

using platform::Log;
using platform::Node;
using platform::Ref;
using TemplateStory::GlobalVariables;

namespace {

constexpr const char* kEndSequence = "EndSequence";
constexpr const char* kCover = "CanvasTransition/Panel/TransitionCover";
// Star indexes run from 0 to 4, and a count of old stars is also the index of the star now being
// won.
constexpr int kMostStars = 5;

void SetText(const Ref<Node>& node, const std::string& text) {
  if (auto* t = node ? node->GetComponent<platform::Text>() : nullptr) t->text = text;
}

void SetShown(const Ref<Node>& node, bool on) {
  if (Node* n = node.get()) n->SetActive(on);
}

// Returns null for an index past the list, so callers can ask for any star without checking how
// many the screen has.
platform::Image* StarImage(const LevelControler& level, int index) {
  if (index < 0 || index >= static_cast<int>(level.levelFinishedStars.size())) return nullptr;
  Node* n = level.levelFinishedStars[static_cast<size_t>(index)].get();
  return n ? n->GetComponent<platform::Image>() : nullptr;
}

// The card's figure comes first; without a card the stored balance is used, a negative one read as
// 0.
int CardCoins() {
  const auto* card = TemplateStory::TextBoxChapterName::Instance();
  return card ? card->currentCoins : std::max(0, platform::PlayerPrefs::GetInt("Coins", 0));
}

int CardStars() {
  const auto* card = TemplateStory::TextBoxChapterName::Instance();
  return card ? card->currentNumberOfStars : 0;
}

}  // namespace

void GameplayManager::GameOver() {
  // The first call wins. ending_ stays set and is what Settle and the finish buttons require.
  if (ending_) return;
  ending_ = true;
  // Stops the taps, and also ends a running Recharge at its next frame.
  gamePaused = true;
  gameStarted = false;
  StopReminderBlink();
  SetText(level_->gameOverScoreText, std::to_string(score));
  StartRoutine(kEndSequence, EndSequence());
}

// Shows the panel, fills the stars, then calls Settle. The buttons can call Settle earlier, which
// stops this routine wherever it stands, so nothing that must be saved may live here alone.
platform::Routine GameplayManager::EndSequence() {
  co_await platform::Seconds(1);
  HiddenObjectManager* manager = HiddenObjectManager::Instance();
  if (manager == nullptr) co_return;
  const int old = std::clamp(manager->starsAlreadyCollectedForThisLevel, 0, kMostStars);
  newNumberOfStars = old < kMostStars ? old + 1 : old;
  SetText(level_->collectedCoinsText, std::to_string(CardCoins()));
  for (int i = 0; i < kMostStars; ++i)
    if (platform::Image* star = StarImage(*level_, i)) {
      // With 2 old stars, stars 0 and 1 are full and 2 to 4 start empty.
      star->SetFillAmount(i < old ? 1.0f : 0.0f);
      if (i < old) star->color = {1, 1, 1, 1};
    }
  // Zeroed so that the addition in Settle leaves this round's score.
  manager->levelPoints = 0;
  // With 3 old stars the new total is 4 and there is still one to aim for. With 4 the new one
  // completes the set, so the all-collected text takes over.
  if (old <= 3) {
    SetText(level_->pointsLeftForNextStar, std::to_string(CardStars() + 1));
    SetText(level_->gameOverStarsCollectedText, std::to_string(newNumberOfStars) + "/5");
  } else {
    SetShown(level_->pointsToNextStarHolder, false);
    SetShown(level_->allStarsCollectedHolder, true);
    SetText(level_->gameOverStarsCollectedText, "5/5");
  }
  if (menuManager && level_->gameOverPanel) menuManager->ShowMenu(level_->gameOverPanel.get());
  if (Node* panel = menuManager ? menuManager->node()->Find("GameplayPanel") : nullptr) panel->SetActive(false);
  if (Node* scene = sceneHolder_.get()) scene->SetActive(false);
  if (Node* holder = hiddenObjectsHolder.get()) {
    // The idle sounds are stopped object by object, or they could play on under the results.
    for (int i = 0; i < holder->childCount(); ++i)
      if (auto* object = holder->child(i)->GetComponent<ObjectProperties>()) object->StopIdleSound();
    if (gameMode == kModeSceneParts) holder->SetActive(false);
  }
  if (gameMode == kModeMosaic && level_->mosaicGamePanelHolder) SetShown(level_->mosaicGamePanelHolder, false);
  if (gameMode == kModeMemory) {
    SetShown(cardGamePanelHolder ? cardGamePanelHolder : level_->cardGamePanelHolder, false);
    SetShown(level_->memoryGameInterfaceHolder, false);
  }
  LevelSounds::Play(LevelSounds::Effect::LevelFinished);
  co_await platform::Seconds(gameMode == kModeNone ? 0.3 : 2.2);
  // T holds the score at which each star is earned. Requiring five entries keeps the index of the
  // next star, at most 4, inside it.
  const std::vector<int>& T = manager->StarValues();
  if (old <= 4 && static_cast<int>(T.size()) >= kMostStars) {
    const float threshold = static_cast<float>(T[static_cast<size_t>(old)]);
    // A star spans the points between its threshold and the one before. With T starting 100, 250,
    // 450 and one old star, the threshold is 250 and the span 150, so the star is full at 150 and
    // holds until the count reaches 250.
    const float span = old == 0 ? threshold : threshold - static_cast<float>(T[static_cast<size_t>(old - 1)]);
    co_await FillStar(old, threshold, span, threshold / 60 * stepSpeed);
    if (platform::Image* star = StarImage(*level_, old)) {
      star->SetFillAmount(1);
      star->color = {1, 1, 1, 1};
    }
    if (old < static_cast<int>(level_->levelStarFinishParticles.size()))
      SetShown(level_->levelStarFinishParticles[static_cast<size_t>(old)], true);
    LevelSounds::Play(LevelSounds::Effect::WinStar);
    if (newNumberOfStars < kMostStars) {
      const int n = newNumberOfStars;
      // Points beyond the threshold start the next star. In the same example a score of 300 leaves
      // 50 of the next 200, a quarter of a star.
      const float target = static_cast<float>(score) - threshold;
      const float next = static_cast<float>(T[static_cast<size_t>(n)] - T[static_cast<size_t>(n - 1)]);
      if (target > 0) co_await FillStar(n, target, next, target / 60 * stepSpeed);
    }
  }
  Settle();
}

// A step of zero would never end the loop and a span of zero would divide by zero, so either
// leaves the star as it is. The last step can stop short of the target, which is why EndSequence
// sets the won star to 1 itself.
platform::Routine GameplayManager::FillStar(int index, float target, float span, float step) {
  // The fill moves by `step` points a frame up to `target`, a star being `span` points.
  if (step <= 0 || span <= 0) co_return;
  for (float p = 0; p <= target; p += step) {
    if (platform::Image* star = StarImage(*level_, index)) star->SetFillAmount(std::min(1.0f, p / span));
    co_await platform::NextFrame();
  }
}

void GameplayManager::Settle() {
  // Both the end sequence and each finish button call this; settled_ makes sure stars, points and
  // coins are credited once.
  if (settled_ || !ending_) return;
  settled_ = true;
  // A button pressed while a star is still filling cuts the animation off here.
  StopRoutine(kEndSequence);
  HiddenObjectManager* manager = HiddenObjectManager::Instance();
  if (manager == nullptr) return;
  const int old = std::clamp(manager->starsAlreadyCollectedForThisLevel, 0, kMostStars);
  // Worked out again because a button can bring us here before EndSequence has done it.
  newNumberOfStars = old < kMostStars ? old + 1 : old;
  manager->levelPoints += score;
  manager->starsAlreadyCollectedForThisLevel = newNumberOfStars;
  // The level's coins join the balance here. BackToMainMenu never calls Settle, so a level quit
  // from the pause panel does not add them.
  manager->SetCoins(manager->coins + coinsCollected);
  SetText(level_->collectedCoinsText, std::to_string(manager->coins));
  StopReminderBlink();
  TellLevel("end");
}

// A fault marks a level that was not played: its stars, coins and points are sent as 0 whatever
// the fields hold.
void GameplayManager::TellLevel(const char* phase, const std::string& fault) {
  const HiddenObjectManager* manager = HiddenObjectManager::Instance();
  const std::string id = std::to_string(idOfHiddenScene_);
  const std::string mode = std::to_string(gameMode);
  const std::string difficulty = std::to_string(manager ? manager->levelDifficulty : 0);
  if (std::string(phase) == "start") {
    platform::PlayEvents::Emit("level", {{"id", id}, {"template", templateName_}, {"mode", mode},
                                         {"difficulty", difficulty}, {"phase", "start"}});
    return;
  }
  platform::PlayEvents::Emit("level", {{"id", id}, {"template", templateName_}, {"mode", mode},
                                       {"difficulty", difficulty}, {"phase", "end"},
                                       {"stars", std::to_string(fault.empty() ? newNumberOfStars : 0)},
                                       {"coins", std::to_string(fault.empty() ? coinsCollected : 0)},
                                       {"points", std::to_string(fault.empty() ? score : 0)},
                                       {"balance", std::to_string(manager ? manager->coins : 0)},
                                       {"fault", fault}});
}

// ---- Leaving the level.

void GameplayManager::SetFinishButtonsInteractable(bool on) const {
  for (const Ref<Node>& node : {level_->finishContinueButton, level_->finishReplayButton, level_->finishHomeButton})
    if (auto* button = node ? node->GetComponent<platform::Button>() : nullptr) button->interactable = on;
}

void GameplayManager::LeaveWith(int code) {
  // Stops Update and makes the other exits return, so the level is left once.
  leaving_ = true;
  gameStarted = false;
  // The code is set before the cover starts to close, so it is in place when the scene changes.
  GlobalVariables::isNextScene = code;
  if (HiddenObjectManager* manager = HiddenObjectManager::Instance()) manager->SetUpTransitionScreen();
  Node* canvas = platform::SceneManager::Find("Canvas");
  if (auto* scena = canvas ? canvas->GetComponent<ScenaControler>() : nullptr) {
    scena->CloseCover(code);
    return;
  }
  // Without a ScenaControler the cover's own animator is told to close.
  Node* cover = platform::SceneManager::Find(kCover);
  if (auto* animator = cover ? cover->GetComponent<platform::Animator>() : nullptr) {
    animator->SetBool("IsOpen", false);
    return;
  }
  Log::Error("Hidden.GameplayManager: the level screen has neither a ScenaControler on Canvas nor " +
             std::string(kCover) + "; it cannot be left");
}

void GameplayManager::ContinueToNextLevel() {
  if (leaving_ || !ending_) return;
  Settle();
  // In hidden-only play the way on is the map. The second Settle made there does nothing.
  if (GeneralGlobalVariables::playOnlyHidden) {
    BackToMainMenuFromEndGame();
    return;
  }
  SetFinishButtonsInteractable(false);
  LevelSounds::StopGameplayMusic();
  LeaveWith(HandBack::ContinueTheStory(newNumberOfStars));
}

void GameplayManager::BackToMainMenuFromEndGame() {
  if (leaving_ || !ending_) return;
  Settle();
  int code = ScenaControler::kMainMenuOnMap;
  if (GeneralGlobalVariables::playOnlyHidden) {
    code = HandBack::BackToTheMap(newNumberOfStars);
  } else {
    const auto found = GlobalVariables::dicOfHiddenScenes.find(idOfHiddenScene_);
    // A scene missing from the dictionary shows map 0.
    GlobalVariables::mapToShow = std::to_string(found == GlobalVariables::dicOfHiddenScenes.end() ? 0 : found->second.idOfChapter);
  }
  PlayButtonClickSound();
  LevelSounds::StopGameplayMusic();
  LeaveWith(code);
}

void GameplayManager::BackToMainMenu() {
  // Unlike the finish buttons this works in mid-level, so it does not ask for ending_.
  if (leaving_) return;
  const auto found = GlobalVariables::dicOfHiddenScenes.find(idOfHiddenScene_);
  GlobalVariables::mapToShow = std::to_string(found == GlobalVariables::dicOfHiddenScenes.end() ? 0 : found->second.idOfChapter);
  PlayButtonClickSound();
  LevelSounds::StopGameplayMusic();
  LeaveWith(ScenaControler::kMainMenuOnMap);
}

void GameplayManager::ReplayLevel() {
  if (leaving_ || !ending_) return;
  Settle();
  // Replay does not pass through LeaveWith, so it closes the other exits itself.
  leaving_ = true;
  PlayButtonClickSound();
  LevelSounds::StopGameplayMusic();
  StartRoutine("Replay", ToLoadingScreen());
}

platform::Routine GameplayManager::ToLoadingScreen() {
  if (Node* holder = level_->loadingHolder.get()) {
    holder->SetActive(true);
    if (Node* first = holder->childCount() > 0 ? holder->child(0) : nullptr)
      if (auto* animator = first->GetComponent<platform::Animator>()) animator->Play("LoadingTransitionArriving");
  }
  co_await platform::Seconds(1.1);
  // A package without the loading screen goes straight to the level.
  const bool loading = platform::Resources::Find("Screens/LoadingScene", {".xml"}).has_value();
  platform::SceneManager::LoadScene(loading ? "LoadingScene" : "Level");
}

void GameplayManager::PlayButtonClickSound() { LevelSounds::Play(LevelSounds::Effect::ButtonClick); }

// ---- A level that cannot be played.

platform::Routine GameplayManager::HandBackInstead(std::string fault) {
  Log::Error("Hidden scene " + std::to_string(GlobalVariables::idOfHiddenScene) + " cannot be played: " + fault +
             "; back to the story");
  // Both phases are sent, so a level that fails still has a start matched by an end.
  TellLevel("start");
  TellLevel("end", fault);
  // The frame's wait keeps the scene change out of the call that started this routine, such as
  // Start.
  co_await platform::NextFrame();
  LeaveWith(HandBack::WithoutPlaying());
}

}  // namespace Hidden
