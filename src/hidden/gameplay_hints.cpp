// Hints: the button, pointing at an offered object in every mode, the price
// in coins or the recharge, the reminder blink, the coin pop-ups, and the
// rewarded video the bridge offers when the coins run short.
#include <string>

#include "bridge/parvane_cms.h"
#include "hidden/gameplay_manager.h"
#include "hidden/gameplay_sounds.h"
#include "hidden/hidden_object_interface.h"
#include "hidden/hidden_object_manager.h"
#include "hidden/level_controler.h"
#include "hidden/object_properties.h"
#include "hidden/plus_minus_holder_interface.h"
#include "hidden_modes/camera_zoom.h"
#include "hidden_modes/flash_light_controler.h"
#include "hidden_modes/card_script.h"
#include "hidden_modes/memory_game_manager.h"
#include "hidden_modes/mosaic_game_manager.h"
#include "platform/anim/animator.h"
#include "platform/core/log.h"
#include "platform/core/node.h"
#include "platform/core/play_events.h"
#include "platform/core/random.h"
#include "platform/core/time.h"
#include "platform/io/prefs.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "platform/world/camera.h"
#include "player/text_box_chapter_name.h"
#include "story/global_variables.h"

namespace Hidden {

using platform::Camera;
using platform::Log;
using platform::Node;
using platform::Ref;
using platform::Time;

namespace {

// StartRoutine and StopRoutine meet on these two names, so the reminder and the recharge can be
// stopped from methods other than the one that started them.
constexpr const char* kReminder = "HintReminder";
constexpr const char* kRecharge = "HintRecharge";
constexpr const char* kAnagramSolve = "HiddenObjectAnagramSolve";
// EndHint parks the pointer holders at this x and leaves them active, so their animators can still
// be sent to the idle state.
constexpr float kOffScreen = -2200;
// While a pop-up is up its holder is active. ShowHint reads the minus holder's state in the memory
// mode, so this time is also the least gap between two paid memory hints.
constexpr double kCoinsPopUpSeconds = 1.6;
constexpr double kAnagramSeconds = 0.25;

platform::Animator* AnimatorOf(Node* node) { return node ? node->GetComponent<platform::Animator>() : nullptr; }

// ShowHint moves the pointer picture it picked to the front of its holder, so child 0 is the
// picture in use.
Node* FirstChild(const Ref<Node>& node) { return node && node->childCount() > 0 ? node->child(0) : nullptr; }

bool Playing(Node* node, const char* state) {
  const platform::Animator* animator = AnimatorOf(node);
  return animator && animator->GetCurrentAnimatorStateInfo(0).IsName(state);
}

}  // namespace

// The division is between integers: a cost of 50 becomes 25 in the anagram mode, and 25 would
// become 12. The balance check, the pop-up and the payment all ask here, so they agree on the
// amount.
int GameplayManager::HintPrice() const {
  const HiddenObjectManager* manager = HiddenObjectManager::Instance();
  const int cost = manager ? manager->hintCost : 50;
  return gameMode == kModeAnagram ? cost / 2 : cost;
}

// The waits grow 6, 10, 15 seconds as Recharge raises hintValue, and stay at 15 from then on.
double GameplayManager::RechargeLength() const { return hintValue == 0 ? 6.0 : hintValue == 1 ? 10.0 : 15.0; }

// No flag is kept: the pointer counts as showing while child 0 of the holder is in the HintActive
// state. EndHint sends it to HintIdle, which opens the way for the next hint.
bool GameplayManager::PointerShowing() const { return Playing(FirstChild(level_->hintHolder), "HintActive"); }

// ---- The button.

void GameplayManager::HintButtonPressed() {
  HiddenObjectManager* manager = HiddenObjectManager::Instance();
  // In the other modes, while paused or without a manager the press buys nothing and just
  // refreshes the coins on the card.
  if (!gamePaused && manager != nullptr &&
      (gameMode <= kModeFindTheDifference || gameMode == kModeMosaic || gameMode == kModeMemory)) {
    // With 30 coins and a cost of 50 the video is offered, while in the anagram mode the price is
    // 25 and the hint goes ahead. No offer is made while the pointer is still out.
    if (manager->coins < HintPrice()) {
      if (!PointerShowing()) {
        // Set before the bridge is asked for the video. RemoveBridgeHooks clears it when the level
        // goes.
        TemplateStory::GlobalVariables::getCoins = true;
        if (ParvaneCMS* cms = ParvaneCMS::Instance())
          cms->IsActionLoaded("Reward");
        else
          Log::Warning("Hidden.GameplayManager: no ParvaneCMS to offer a video for coins");
      }
    } else if (gameMode == kModeMosaic) {
      MosaicHint();
    } else if (gameMode == kModeAnagram) {
      const int offered = static_cast<int>(currentHiddenObjects.size());
      // The object must be settled before the bar is searched, because what its slot shows decides
      // which hint is given. A kept index is dropped when the list has shrunk past it: with 2
      // offered, index 2 draws again.
      if (hintedObjectIndex == -1 || (offered <= 2 && hintedObjectIndex >= offered)) ChooseHintedObject();
      if (ObjectProperties* hinted = hintedObject.get()) {
        Node* bar = level_->hiddenObjectsHolderInterface.get();
        for (int i = 0; bar && i < bar->childCount(); ++i) {
          auto* slot = bar->child(i)->GetComponent<HiddenObjectInterface>();
          const platform::Text* text = slot ? slot->hiddenObjectText.get() : nullptr;
          if (text == nullptr) continue;
          // The slot still shows the scrambled word, so this hint unscrambles it. The word changes
          // a moment after payment, and the animation check keeps a second press in that gap from
          // paying again.
          if (text->text == hinted->anagram) {
            if (!Playing(slot->node(), kAnagramSolve)) ShowHint();
            break;
          }
          // The word is already solved, so the next hint for the same object points at it in the
          // scene.
          if (text->text == hinted->translation) {
            if (!PointerShowing()) ShowHintZoomedOut();
            break;
          }
        }
      }
    } else if (!PointerShowing()) {
      // The memory mode comes this way too; ShowHint sorts it out from the modes with a pointer.
      ShowHintZoomedOut();
    }
  }
  RefreshCardCoins();
}

// The pointer is placed for the full view, so a zoomed-in camera is sent out first and the hint,
// with its payment, waits for the end of that move. Without a working zoom the hint is given at
// once.
void GameplayManager::ShowHintZoomedOut() {
  CameraZoom* zoom = Camera::main() ? Camera::main()->node()->GetComponent<CameraZoom>() : nullptr;
  if (!isZoomedIn || zoom == nullptr || !zoom->isActiveAndEnabled()) {
    ShowHint();
    return;
  }
  // The callback holds a Ref, so a level destroyed during the zoom gets no hint.
  zoom->StartZoomingOut([self = platform::Ref<GameplayManager>(this)] {
    if (GameplayManager* gm = self.get()) gm->ShowHint();
  });
}

// HintButtonPressed has already checked the manager and the balance, and this method relies on
// both. A board that has not started or is complete costs nothing.
void GameplayManager::MosaicHint() {
  MosaicGameManager* mosaic = MosaicGameManager::mosaicGameManager.get();
  if (!MosaicGameManager::gameStarted || mosaic == nullptr || mosaic->CheckIfAllElementsAreSet()) return;
  HiddenObjectManager* manager = HiddenObjectManager::Instance();
  // With 120 coins and a price of 50 the pop-up says -50, SetCoins gets 70, and the event reports
  // the cost and the balance after payment.
  const int paid = HintPrice();
  ShowMinusCoinsAnimation();
  manager->SetCoins(manager->coins - paid);
  RestartReminderBlink();
  mosaic->ShowHint();
  LevelSounds::Play(LevelSounds::Effect::HintClicked);
  platform::PlayEvents::Emit("hint", {{"object", "mosaic tile"},
                                      {"cost", std::to_string(paid)},
                                      {"balance", std::to_string(manager->coins)}});
}

// The index and the reference are set as a pair; ElementHitFunction mends the index when an
// earlier object leaves the list. An empty list keeps the former pick.
void GameplayManager::ChooseHintedObject() {
  if (currentHiddenObjects.empty()) return;
  hintedObjectIndex = platform::Random::Range(0, static_cast<int>(currentHiddenObjects.size()));
  hintedObject = currentHiddenObjects[static_cast<size_t>(hintedObjectIndex)];
}

// ---- Giving the hint.

void GameplayManager::ShowHint() {
  // Two ways to pay run through this method: with fillHint the hint is free and starts a recharge,
  // otherwise it costs HintPrice and restarts the reminder count.
  HiddenObjectManager* manager = HiddenObjectManager::Instance();
  const bool fill = manager && manager->fillHint;
  if (gameMode == kModeMemory) {
    MemoryGameManager* memory = MemoryGameManager::memoryGameManager.get();
    const bool paying = level_->minusCoinsHolder && level_->minusCoinsHolder->activeSelf();
    // Nothing is charged while the last payment is still on screen, once all pairs are found, or
    // with two cards already turned.
    if (memory == nullptr || manager == nullptr || paying || MemoryGameManager::hits >= memory->numberOfPairs ||
        MemoryGameManager::clickedCards.size() > 1)
      return;
    const int paid = fill ? 0 : HintPrice();
    if (fill) {
      StartRecharge();
    } else {
      ShowMinusCoinsAnimation();
      manager->SetCoins(manager->coins - paid);
      RestartReminderBlink();
    }
    // Must come before hintCards is read, since the event names the card at the back of that list.
    memory->ShowHint();
    LevelSounds::Play(LevelSounds::Effect::HintClicked);
    const CardScript* hinted = memory->hintCards.empty() ? nullptr : memory->hintCards.back().get();
    platform::PlayEvents::Emit("hint", {{"object", hinted && hinted->image ? hinted->image->name : ""},
                                        {"cost", std::to_string(paid)},
                                        {"balance", std::to_string(manager->coins)}});
    return;
  }
  if (gameMode > kModeFindTheDifference) return;
  if (!fill) {
    // One of the pointer pictures, the same in both views.
    Node* holder = level_->hintHolder.get();
    if (holder && holder->childCount() > 0) {
      const int pick = platform::Random::Range(0, holder->childCount());
      Node* chosen = holder->child(pick);
      // The twin is looked up by the same index before either holder is reordered. Picking 2 of A,
      // B, C gives C, A, B in both, so both views show the same picture.
      Node* twin = level_->findTheDifferenceHintHolder && pick < level_->findTheDifferenceHintHolder->childCount()
                       ? level_->findTheDifferenceHintHolder->child(pick)
                       : nullptr;
      chosen->SetAsFirstSibling();
      if (twin && gameMode == kModeFindTheDifference) twin->SetAsFirstSibling();
      for (const Ref<Node>& h : {level_->hintHolder, level_->findTheDifferenceHintHolder})
        for (int i = 0; h && i < h->childCount(); ++i) h->child(i)->SetActive(i == 0 && (h == level_->hintHolder || gameMode == kModeFindTheDifference));
    }
  }
  // An object already hinted stays the hinted one until EndHint, so repeated hints do not jump
  // about.
  if (hintedObjectIndex == -1) ChooseHintedObject();
  ObjectProperties* hinted = hintedObject.get();
  // Left before the payment, so a hint with no object to show costs nothing.
  if (hinted == nullptr) return;
  int paid = 0;
  if (!fill) {
    paid = HintPrice();
    ShowMinusCoinsAnimation();
    manager->SetCoins(manager->coins - paid);
  }
  if (gameMode == kModeFlashlight)
    if (FlashLightControler* light = FlashLight()) {
      // Tapped counts an unlit object as a miss, so the light has to travel to the object as well.
      light->hintObjectPosition = hinted->node()->position();
      light->GoToHintObject();
    }
  if (gameMode != kModeAnagram) {
    PointAtHintedObject(gameMode == kModeFindTheDifference);
  } else {
    bool unscrambling = false;
    Node* bar = level_->hiddenObjectsHolderInterface.get();
    for (int i = 0; bar && i < bar->childCount() && !unscrambling; ++i) {
      auto* slot = bar->child(i)->GetComponent<HiddenObjectInterface>();
      platform::Text* text = slot ? slot->hiddenObjectText.get() : nullptr;
      if (text == nullptr || text->text != hinted->anagram) continue;
      ChangeAnagramIntoTranslation(*text, hinted->translation);
      if (auto* animator = AnimatorOf(slot->node())) animator->Play(kAnagramSolve);
      unscrambling = true;
    }
    // No slot had the anagram, so the word was solved earlier. The pointer comes out just when
    // some slot still offers the object.
    if (!unscrambling && SlotShowing(*hinted)) PointAtHintedObject(false);
  }
  if (fill) {
    StartRecharge();
  } else {
    RestartReminderBlink();
  }
  LevelSounds::Play(LevelSounds::Effect::HintClicked);
  platform::PlayEvents::Emit("hint", {{"object", hinted->objectName},
                                      {"cost", std::to_string(paid)},
                                      {"balance", std::to_string(manager ? manager->coins : 0)}});
}

void GameplayManager::PointAtHintedObject(bool bothViews) {
  ObjectProperties* hinted = hintedObject.get();
  Node* holder = level_->hintHolder.get();
  if (hinted == nullptr || holder == nullptr) return;
  const platform::Vec3 anchor = AnchorOf(*hinted);
  holder->SetActive(true);
  SetObjectPositionToCanvasPosition(*holder, anchor);
  if (Node* twin = level_->findTheDifferenceHintHolder.get(); twin && bothViews) {
    twin->SetActive(true);
    // The right view lies half a screen over: an anchor at x -2 with a half width of 9.6 puts the
    // twin at 7.6.
    SetObjectPositionToCanvasPosition(*twin, {anchor.x + halfScreenWidth, anchor.y, anchor.z});
    if (auto* animator = AnimatorOf(FirstChild(level_->findTheDifferenceHintHolder))) animator->Play("HintActive");
  }
  if (auto* animator = AnimatorOf(FirstChild(level_->hintHolder))) animator->Play("HintActive");
}

// The index and the reference are dropped together, so the next hint draws a new object.
void GameplayManager::EndHint() {
  hintedObjectIndex = -1;
  hintedObject = {};
  for (const Ref<Node>& holder : {level_->hintHolder, level_->findTheDifferenceHintHolder}) {
    if (!holder) continue;
    holder->rect.anchoredPosition = {kOffScreen, 0};
    if (auto* animator = AnimatorOf(FirstChild(holder))) animator->Play("HintIdle");
  }
}

void GameplayManager::ChangeAnagramIntoTranslation(platform::Text& textComponent, const std::string& translationText) {
  StartRoutine("AnagramIntoTranslation", AnagramIntoTranslation(Ref<platform::Text>(&textComponent), translationText));
}

// Both arguments are taken by value because the routine outlives the call that starts it. The text
// may be destroyed during the wait and is looked up again after it.
platform::Routine GameplayManager::AnagramIntoTranslation(Ref<platform::Text> text, std::string translation) {
  co_await platform::Seconds(kAnagramSeconds);
  if (platform::Text* t = text.get()) t->text = translation;
}

// ---- Recharging hints.

void GameplayManager::SetHintButtonEnabled(bool enabled) const {
  Node* button = level_->hintButtonAnimator ? level_->hintButtonAnimator->node()->Find("HintButton") : nullptr;
  if (button == nullptr) button = level_->hintButton.get();
  if (auto* b = button ? button->GetComponent<platform::Button>() : nullptr) b->interactable = enabled;
}

void GameplayManager::StartRecharge() {
  // Stamped before the routine starts, since a fresh Recharge measures from this time and does not
  // set it itself.
  hintFillStartTime = Time::time();
  hintTimeLeftWhenPaused = 0;
  StopRoutine(kRecharge);
  StartRoutine(kRecharge, Recharge(RechargeLength(), false));
  SetHintButtonEnabled(false);
  StopReminderBlink();
  if (auto* icon = level_->hintButtonIcon ? level_->hintButtonIcon->GetComponent<platform::Image>() : nullptr)
    icon->color = {1, 1, 1, 0.33f};
}

void GameplayManager::StopRecharge() { StopRoutine(kRecharge); }

// hintTimeLeftWhenPaused must hold the seconds still to go before this is called.
void GameplayManager::ResumeRecharge() {
  StopRoutine(kRecharge);
  StartRoutine(kRecharge, Recharge(RechargeLength(), true));
}

platform::Routine GameplayManager::Recharge(double length, bool resumed) {
  auto* ring = level_->hintProgressImage ? level_->hintProgressImage->GetComponent<platform::Image>() : nullptr;
  // A fresh recharge runs to its start + length; a resumed one for the time a pause left it.
  const double span = resumed ? hintTimeLeftWhenPaused : length;
  // A resumed run counts from now, over the remaining time alone.
  if (resumed) hintFillStartTime = Time::time();
  while (Time::time() < hintFillStartTime + span && !gamePaused) {
    // The ring is measured against the full length even when resumed. With 4 of 10 seconds left it
    // starts at 1 - 4/10 = 0.6, and a second later stands at 0.7.
    if (ring) ring->SetFillAmount(static_cast<float>(1 - (hintFillStartTime + span - Time::time()) / length));
    co_await platform::NextFrame();
  }
  co_await platform::NextFrame();
  // A pause also ends the loop above. The routine then stops without readying the button, and
  // ResumeRecharge has to start a new one.
  if (gamePaused) co_return;
  if (resumed) {
    hintTimeLeftWhenPaused = 0;
    // Start plus length now comes to 0, a time already past, so the recharge reads as over.
    hintFillStartTime = -length;
  }
  // The exact comparison holds because RechargeLength returns these same literals. At 15 the step
  // no longer rises.
  if (length == 6.0 || length == 10.0) ++hintValue;
  if (ring) ring->SetFillAmount(1);
  HintButtonReady();
}

// Undoes what StartRecharge did: the dimmed icon, the stopped reminder and the disabled button.
void GameplayManager::HintButtonReady() {
  if (auto* icon = level_->hintButtonIcon ? level_->hintButtonIcon->GetComponent<platform::Image>() : nullptr)
    icon->color = {1, 1, 1, 1};
  if (platform::Animator* animator = level_->hintButtonAnimator.get()) animator->Play("HintButtonActive");
  RestartReminderBlink();
  SetHintButtonEnabled(true);
}

// ---- The reminder blink.

void GameplayManager::RestartReminderBlink() {
  StopRoutine(kReminder);
  StartRoutine(kReminder, ReminderBlink());
}

void GameplayManager::StopReminderBlink() { StopRoutine(kReminder); }

// Blinks once and ends; another blink needs another RestartReminderBlink.
platform::Routine GameplayManager::ReminderBlink() {
  co_await platform::Seconds(hintCountDownTime);
  if (platform::Animator* animator = level_->hintButtonAnimator.get()) animator->Play("HintButtonActive");
  LevelSounds::Play(LevelSounds::Effect::HintInactive);
}

// ---- Coins.

void GameplayManager::ShowMinusCoinsAnimation() {
  if (auto* text = level_->minusCoinsHolder ? level_->minusCoinsHolder->GetComponent<PlusMinusHolderInterface>() : nullptr)
    text->SetPlusMinusText("-" + std::to_string(HintPrice()));
  StartRoutine("MinusCoins", CoinsPopUp(level_->minusCoinsHolder, "-Coins"));
}

void GameplayManager::ShowPlusCoinsAnimation() {
  const HiddenObjectManager* manager = HiddenObjectManager::Instance();
  if (auto* text = level_->plusCoinsHolder ? level_->plusCoinsHolder->GetComponent<PlusMinusHolderInterface>() : nullptr)
    text->SetPlusMinusText("+" + std::to_string(manager ? manager->coinsForWatchedVideo : 30));
  StartRoutine("PlusCoins", CoinsPopUp(level_->plusCoinsHolder, "+Coins"));
}

platform::Routine GameplayManager::CoinsPopUp(Ref<Node> holder, const char* state) {
  if (!holder) co_return;
  holder->SetActive(true);
  if (auto* animator = AnimatorOf(FirstChild(holder))) animator->Play(state);
  co_await platform::Seconds(kCoinsPopUpSeconds);
  // The holder may have gone with the level during the wait, hence the second check.
  if (holder) holder->SetActive(false);
}

void GameplayManager::RefreshCardCoins() const {
  if (auto* card = TemplateStory::TextBoxChapterName::Instance()) card->UpdateCoins();
}

// ---- The rewarded video, through the bridge.

void GameplayManager::WatchVideoForFreeHint() {
  // The game was paused when this panel opened and stays so here; the reward hook below unpauses
  // it.
  ClosePopUp(level_->watchVideoPanel);
  if (ParvaneCMS* cms = ParvaneCMS::Instance())
    cms->ShowAd("Reward");
  else
    Log::Warning("Hidden.GameplayManager: no ParvaneCMS to show the video");
  LevelSounds::Play(LevelSounds::Effect::ButtonClick);
}

void GameplayManager::InstallBridgeHooks() {
  // The hooks are static and can outlast the level, so they hold a Ref and do nothing once it is
  // empty.
  const Ref<GameplayManager> self(this);
  ParvaneCMS::showWatchVideoPopUp = [self] {
    GameplayManager* gm = self.get();
    if (gm == nullptr) return;
    gm->gamePaused = true;
    gm->OpenPopUp(gm->level_->watchVideoPanel);
  };
  ParvaneCMS::showVideoNotAvailablePopUp = [self] {
    if (GameplayManager* gm = self.get()) gm->OpenPopUp(gm->level_->videoNotAvailablePanel);
  };
  ParvaneCMS::onRewardCoinsStored = [self] {
    GameplayManager* gm = self.get();
    if (gm == nullptr) return;
    HiddenObjectManager* manager = HiddenObjectManager::Instance();
    // The reward is already in the store, so the balance is read back and not added to; adding it
    // here would count it twice.
    if (manager) manager->coins = std::max(0, platform::PlayerPrefs::GetInt("Coins", manager->coins));
    gm->RefreshCardCoins();
    platform::PlayEvents::Emit("reward", {{"balance", std::to_string(manager ? manager->coins : 0)}});
    gm->UnpauseGameAfterWatchedVideo();
  };
}

// The counterpart of InstallBridgeHooks, called from OnDestroy.
void GameplayManager::RemoveBridgeHooks() {
  ParvaneCMS::showWatchVideoPopUp = nullptr;
  ParvaneCMS::showVideoNotAvailablePopUp = nullptr;
  ParvaneCMS::onRewardCoinsStored = nullptr;
  TemplateStory::GlobalVariables::getCoins = false;
}

}  // namespace Hidden
