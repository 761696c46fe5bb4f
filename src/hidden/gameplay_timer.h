#pragma once
// The level's clock, on the level screen: in time attack (mode 1) it counts
// the level's time down and ends the level when it has run out; in the other
// modes it counts the time played up. It reads the open level's pause and
// mode every frame and does nothing while the level is paused.
#include <string>

#include "platform/core/behaviour.h"
#include "platform/core/math.h"
#include "platform/core/object.h"

namespace platform {
class Text;
}

namespace Hidden {

class Timer : public platform::Behaviour {
 public:
  // Screen field: the clock's text ("00:29").
  platform::Ref<platform::Text> timer;
  // Whole numbers; time attack's set-up writes them.
  float minutes = 0;
  float seconds = 0;
  // Hundredths of the current second.
  float miliseconds = 0;
  bool gameOver = false;
  bool gameoverCalled = false;
  // The last-five-seconds warning has been given.
  bool countDownFiveSec = false;
  std::string secondsString;
  std::string milisecondsString;
  bool gamePaused = false;  // kept for the screen; the level's own pause is what counts

  // The clock of the open screens, or null.
  static Timer* Instance();
  // Sets the count-down to a number of seconds (minutes = whole seconds / 60).
  void SetCountDown(float totalSeconds);
  // Adds seconds to the clock (nothing in the game calls it).
  void AddTime(float sec);

  void Awake() override;
  void OnDestroy() override;
  void Update() override;

 private:
  void CountDown(float dt);
  void CountUp(float dt);
  void Show();
  // The clock's own colour, which it shows but in the last five seconds.
  platform::Color normalColor_{1, 1, 1, 1};
  static platform::Ref<Timer> instance;
};

}  // namespace Hidden
