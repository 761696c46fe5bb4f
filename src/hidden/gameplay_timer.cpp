/*
 * Keeps the level's clock as three linked counters: whole minutes, whole seconds and hundredths.
 * While play goes on, Update hands the frame time to CountDown or CountUp, which first borrows or
 * carries a second, then moves the hundredths, and Show turns the result into text. The count-down
 * also reddens the text near the end and ends the level once the minutes fall below zero.
 */
#include "hidden/gameplay_timer.h"

#include "hidden/gameplay_manager.h"
#include "hidden/gameplay_sounds.h"
#include "platform/anim/animator.h"
#include "platform/core/node.h"
#include "platform/core/registry.h"
#include "platform/core/time.h"
#include "platform/ui/text.h"

namespace Hidden {

platform::Ref<Timer> Timer::instance;

namespace {

// Hundredths of a second are summed from frame times: a second's last step
// may leave a rounding crumb, which must not cost a frame.
constexpr float kCrumb = 0.01f;

// The fraction is cut off, not rounded: 9.7 gives "09".
std::string TwoDigits(float value) {
  const int v = static_cast<int>(value);
  return (v < 10 ? "0" : "") + std::to_string(v);
}

}  // namespace

Timer* Timer::Instance() { return instance.get(); }

void Timer::Awake() {
  instance = this;
  // Read before any tint, because CountDown paints the text red and needs this colour to go back
  // to.
  if (platform::Text* text = timer.get()) normalColor_ = text->color;
}

void Timer::OnDestroy() {
  // A clock that woke later may already hold the place, and an older one going away must not clear
  // it.
  if (instance.get() == this) instance = {};
}

void Timer::SetCountDown(float totalSeconds) {
  const int whole = static_cast<int>(totalSeconds);
  minutes = static_cast<float>(whole / 60);
  seconds = static_cast<float>(whole % 60);
  miliseconds = 0;
  gameOver = gameoverCalled = countDownFiveSec = false;
}

void Timer::AddTime(float sec) {
  // Going through total seconds carries into the minutes: 0:50 plus 15 is 65, so 1:05. The
  // fraction of sec is dropped.
  const int total = static_cast<int>(minutes) * 60 + static_cast<int>(seconds) + static_cast<int>(sec);
  minutes = static_cast<float>(total / 60);
  seconds = static_cast<float>(total % 60);
}

void Timer::Update() {
  const GameplayManager* level = GameplayManager::gameplayManager.get();
  if (level == nullptr || level->gamePaused || gameOver) return;
  const float dt = platform::Time::deltaTime();
  if (level->gameMode == GameplayManager::kModeTimeAttack)
    CountDown(dt);
  else
    CountUp(dt);
}

void Timer::CountDown(float dt) {
  // The borrow comes before the subtraction. From 0:30 with no hundredths, the first frame gives
  // 29 seconds and 100 hundredths. From 0:00 it gives minutes -1, which the test below takes as
  // time run out.
  if (miliseconds <= kCrumb) {
    if (seconds <= 0) {
      seconds = 59;
      minutes -= 1;
    } else {
      seconds -= 1;
    }
    miliseconds = 100;
  }
  miliseconds -= dt * 100;
  platform::Text* text = timer.get();
  if (seconds < 5 && minutes < 1) {
    if (text) text->color = {1, 0, 0, text->color.a};
    if (!countDownFiveSec) {
      countDownFiveSec = true;
      if (auto* animator = node()->GetComponent<platform::Animator>()) animator->Play("TimerBump");
      LevelSounds::Play(LevelSounds::Effect::LastFiveSeconds);
    }
  } else if (text) {
    text->color = {normalColor_.r, normalColor_.g, normalColor_.b, text->color.a};
  }
  if (minutes < 0) {
    if (text) text->text = "00:00";
    if (!gameoverCalled) {
      // Set before the level is told, so this branch is already closed whatever GameOver does.
      gameoverCalled = gameOver = true;
      if (auto* animator = node()->GetComponent<platform::Animator>()) animator->SetEnabled(false);
      if (GameplayManager* level = GameplayManager::gameplayManager.get()) level->GameOver();
    }
    return;
  }
  Show();
}

void Timer::CountUp(float dt) {
  if (miliseconds >= 100 - kCrumb) {
    if (seconds >= 59) {
      minutes += 1;
      seconds = 0;
    } else {
      seconds += 1;
    }
    miliseconds = 0;
  }
  miliseconds += dt * 100;
  Show();
}

void Timer::Show() {
  secondsString = TwoDigits(seconds);
  milisecondsString = TwoDigits(miliseconds);
  if (platform::Text* text = timer.get()) text->text = TwoDigits(minutes) + ":" + secondsString;
}

namespace {
const bool registered = platform::RegisterType<Timer>("Hidden.Timer", [](platform::TypeBuilder<Timer>& t) {
  t.Field("timer", &Timer::timer);
  t.Field("minutes", &Timer::minutes);
  t.Field("seconds", &Timer::seconds);
  t.Field("gamePaused", &Timer::gamePaused);
  t.Method<void, float>("AddTime", &Timer::AddTime);
});
}  // namespace

}  // namespace Hidden
