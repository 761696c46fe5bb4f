// Points and coins of a find, the bonus window and its bar, misses and the
// click penalty, pausing, and the pause panel's sound and music switches.
#include <string>

#include "hidden/gameplay_manager.h"
#include "hidden/gameplay_sounds.h"
#include "hidden/hidden_object_manager.h"
#include "hidden/level_controler.h"
#include "hidden/menu_manager.h"
#include "hidden/object_properties.h"
#include "platform/anim/animator.h"
#include "platform/core/node.h"
#include "platform/core/play_events.h"
#include "platform/core/time.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace Hidden {

using platform::Node;
using platform::Time;

namespace {

constexpr const char* kBonusBar = "BonusBar";
constexpr const char* kForcedPause = "ForcedPause";

// Tests the whole parent chain: a holder that is switched on inside a hidden panel counts as not
// shown.
bool Shown(const platform::Ref<Node>& node) { return node && node->activeInHierarchy(); }

void SetShown(const platform::Ref<Node>& node, bool on) {
  if (Node* n = node.get()) n->SetActive(on);
}

platform::Text* TextOf(const platform::Ref<Node>& node) { return node ? node->GetComponent<platform::Text>() : nullptr; }

}  // namespace

// ---- Points.

void GameplayManager::ScoreTheFind(ObjectProperties& found) {
  const double now = Time::time();
  const platform::Vec3 anchor = AnchorOf(found);
  int points = basicPointsValue;
  // With the default values, quick finds pay 10000, 20000, 30000 and so on up to 60000, each
  // within 4 seconds of the one before. A later find pays 10000 and one coin instead of two.
  if (now < bonusTimerStartTime + bonusTime) {
    points = basicPointsValue * currentBonusPointsMultiplier;
    score += points;
    coinsCollected += 2;
    ObjectHitAnimationPlay(anchor, points, found.node()->name());
    if (currentBonusPointsMultiplier < maxBonusPointsMultiplier) ++currentBonusPointsMultiplier;
  } else {
    currentBonusPointsMultiplier = 1;
    score += basicPointsValue;
    coinsCollected += 1;
    ObjectHitAnimationPlay(anchor, points, found.node()->name());
    // This find opens a new window, so the next quick one already counts double.
    currentBonusPointsMultiplier = 2;
  }
  // Moved only after the comparison above, which needs the time of the previous find.
  bonusTimerStartTime = now;
  // A find opens a window of its own: what a pause had left of an older one is gone.
  bonusTimeLeftWhenPaused = 0;
}

// Puts the start far enough back that the window has been over for 2 seconds: at time 100 with a
// bonusTime of 4 it becomes 94, and the window ended at 98. The next find is then scored as a late
// one.
void GameplayManager::CloseBonusWindow() {
  bonusTimeLeftWhenPaused = 0;
  bonusTimerStartTime = Time::time() - bonusTime - 2;
}

void GameplayManager::SetBonusFill(float fill) const {
  Node* bar = bonusBar_ ? bonusBar_.get() : (level_ ? level_->bonusPointsTimeBar.get() : nullptr);
  if (auto* image = bar ? bar->GetComponent<platform::Image>() : nullptr) image->SetFillAmount(fill);
}

// BonusBar and ResumedBonusBar both run under this name, so stopping it ends whichever is active
// and two routines never write the fill in turn.
void GameplayManager::RestartBonusBar() {
  StopRoutine(kBonusBar);
  StartRoutine(kBonusBar, BonusBar());
}

platform::Routine GameplayManager::BonusBar() {
  while (Time::time() < bonusTimerStartTime + bonusTime && !gamePaused) {
    // The fill falls from 1 to 0: one second into a window of 4 it is 0.75.
    SetBonusFill(static_cast<float>((bonusTimerStartTime + bonusTime - Time::time()) / bonusTime));
    co_await platform::NextFrame();
  }
  co_await platform::NextFrame();
  // During a pause the bar keeps its last fill, so that it can go on from there.
  if (!gamePaused) SetBonusFill(0);
}

// Runs the rest of a window that a pause interrupted. A find meanwhile clears the remainder and
// ends the loop, so RestartBonusBar has to stop this routine before its last lines run; they would
// close the window the find has just opened.
platform::Routine GameplayManager::ResumedBonusBar() {
  bonusTimerStartTime = Time::time();
  while (Time::time() < bonusTimeLeftWhenPaused + bonusTimerStartTime && !gamePaused) {
    // Divided by the full bonusTime, not by the remainder, so the bar goes on where it stopped:
    // 2.5 seconds left of 4 show as 0.625.
    SetBonusFill(static_cast<float>((bonusTimeLeftWhenPaused + bonusTimerStartTime - Time::time()) / bonusTime));
    co_await platform::NextFrame();
  }
  co_await platform::NextFrame();
  if (gamePaused) co_return;
  SetBonusFill(0);
  bonusTimeLeftWhenPaused = 0;
  // ScoreTheFind measures a full bonusTime from the start value. Moving the start back ends the
  // window together with the bar instead of granting the full time again after each pause.
  bonusTimerStartTime = -bonusTime;
}

// ---- Misses and the click penalty.

void GameplayManager::ElementMissFunction() {
  // Both values go below zero: the window counts as over at once, and a pause right after the miss
  // finds no remainder to resume.
  bonusTimerStartTime = -bonusTime;
  bonusTimeLeftWhenPaused = -bonusTime;
  SetBonusFill(0);
  ObjectMissAnimationPlay();
  const bool penalty = CountQuickMiss();
  LevelSounds::Play(LevelSounds::Effect::Wrong);
  platform::PlayEvents::Emit("miss", {{"x", std::to_string(static_cast<int>(touchPosition_.x))},
                                      {"y", std::to_string(static_cast<int>(touchPosition_.y))},
                                      {"penalty", penalty ? "1" : "0"}});
}

// A miss counts when it follows the previous one within clicksTimeoutTime. With the defaults,
// after a quiet spell, a miss at 10.0 is not counted, those at 10.4, 10.8, 11.2 and 11.6 are, and
// the last one starts the forced pause.
bool GameplayManager::CountQuickMiss() {
  const double now = Time::time();
  const double last = clicksTimeoutStartTime;
  clicksTimeoutStartTime = now;
  if (now >= last + clicksTimeoutTime) return false;
  if (++clicksTimeoutCounter < clicksTimeoutMaxClicks) return false;
  clicksTimeoutCounter = 0;
  if (!gameStarted || gamePaused) return false;
  StartRoutine(kForcedPause, ForcedPause());
  return true;
}

void GameplayManager::ResetQuickMisses() {
  clicksTimeoutCounter = 0;
  clicksTimeoutStartTime = Time::time();
}

// Locks the player out for the countdown: with both holders hidden, UnpauseGame refuses until the
// continue holder appears at the end. No bonus remainder is stored, as the miss that led here has
// already closed the window.
platform::Routine GameplayManager::ForcedPause() {
  if (!gameStarted || gamePaused) co_return;
  gamePaused = true;
  ResetQuickMisses();
  SetShown(level_->continueButtonHolder, false);
  SetShown(level_->pauseButtonsHolder, false);
  OpenPopUp(level_->pausePanel);
  // Fractions are cut: 3.0 and 3.7 both show 3, 2, 1, a second each.
  const int count = static_cast<int>(pauseCounterTime);
  for (int i = 0; i < count; ++i) {
    if (platform::Text* text = TextOf(level_->pauseCounterText)) text->text = std::to_string(count - i);
    if (Node* counter = level_->pauseCounterText.get())
      if (auto* animator = counter->GetComponent<platform::Animator>()) animator->Play("CounterNumber");
    co_await platform::Seconds(1);
  }
  if (platform::Text* text = TextOf(level_->pauseCounterText)) text->text.clear();
  SetShown(level_->continueButtonHolder, true);
}

// ---- Pausing.

void GameplayManager::PauseGame() {
  if (!gameStarted || gamePaused || (menuManager && menuManager->popupOpened)) return;
  HiddenObjectManager* manager = HiddenObjectManager::Instance();
  const bool fill = manager && manager->fillHint;
  gamePaused = true;
  ResetQuickMisses();
  OpenPopUp(level_->pausePanel);
  if (platform::Text* text = TextOf(level_->pauseCounterText)) text->text.clear();
  SetShown(level_->continueButtonHolder, false);
  SetShown(level_->pauseButtonsHolder, true);
  StopRoutine(kBonusBar);
  if (fill) StopRecharge();
  const double now = Time::time();
  const bool windowOpen = now < bonusTimerStartTime + bonusTime;
  // A window opened at 100 and paused at 101.5 leaves 4 + 100 - 101.5 = 2.5 seconds. Resumed at
  // 110 and paused again at 111, it starts from the stored 2.5 and leaves 1.5. A closed window
  // gives a negative value, and UnpauseGame then starts no bar.
  const double left = windowOpen && bonusTimeLeftWhenPaused <= 0 ? bonusTime : bonusTimeLeftWhenPaused;
  bonusTimeLeftWhenPaused = left + bonusTimerStartTime - now;
  if (fill) {
    const double length = RechargeLength();
    // The recharge is kept the same way: begun at 50 with a length of 10 and paused at 56, it has
    // 4 seconds left.
    const bool recharging = now < hintFillStartTime + length && hintTimeLeftWhenPaused <= 0;
    hintTimeLeftWhenPaused = (recharging ? hintFillStartTime + length : hintTimeLeftWhenPaused + hintFillStartTime) - now;
  }
  StopReminderBlink();
  LevelSounds::Play(LevelSounds::Effect::ButtonClick);
}

void GameplayManager::UnpauseGame() {
  if (!gameStarted || !gamePaused) return;
  // The forced pause counts down with neither holder shown.
  if (!Shown(level_->pauseButtonsHolder) && !Shown(level_->continueButtonHolder)) return;
  HiddenObjectManager* manager = HiddenObjectManager::Instance();
  const bool fill = manager && manager->fillHint;
  // Cleared before the bar starts, because the loop in ResumedBonusBar ends as soon as it sees
  // gamePaused set.
  gamePaused = false;
  if (bonusTimeLeftWhenPaused > 0) {
    StopRoutine(kBonusBar);
    StartRoutine(kBonusBar, ResumedBonusBar());
  }
  if (fill && hintTimeLeftWhenPaused > 0) ResumeRecharge();
  ClosePopUp(level_->pausePanel);
  if (!fill) RestartReminderBlink();
  LevelSounds::Play(LevelSounds::Effect::ButtonClick);
}

void GameplayManager::UnpauseGameAfterWatchedVideo() { gamePaused = false; }

// ---- Switches.

void GameplayManager::SoundOnOff() {
  if (LevelSounds::SoundOn()) {
    LevelSounds::SetSoundOn(false);
    SetShown(level_->soundOffIcon, true);
  } else {
    LevelSounds::Play(LevelSounds::Effect::ButtonClick);
    LevelSounds::SetSoundOn(true);
    SetShown(level_->soundOffIcon, false);
  }
}

// The ambient and idle sounds stop and start with the music; SoundOnOff leaves them alone.
void GameplayManager::MusicOnOff() {
  if (LevelSounds::MusicOn()) {
    LevelSounds::StopGameplayMusic();
    LevelSounds::SetMusicOn(false);
    SetShown(level_->musicOffIcon, true);
    StopAllAmbientAndIdleSounds();
  } else {
    LevelSounds::SetMusicOn(true);
    LevelSounds::Play(LevelSounds::Effect::ButtonClick);
    LevelSounds::PlayGameplayMusic();
    SetShown(level_->musicOffIcon, false);
    PlayAllAmbientAndIdleSounds();
  }
}

// ---- The level screen's pop-ups, one at a time.

void GameplayManager::OpenPopUp(const platform::Ref<Node>& panel) {
  // Without a panel or a menu manager nothing opens, yet the caller carries on, so the game can be
  // paused with no panel shown.
  if (panel && menuManager) menuManager->ShowPopUpMenu(panel.get());
}

void GameplayManager::ClosePopUp(const platform::Ref<Node>& panel) {
  if (panel && menuManager) menuManager->ClosePopUpMenu(panel.get());
}

}  // namespace Hidden
