#pragma once
// The story's sound: effects played by name, the three music tracks that
// replace the screen music, the interface clicks, and the sound on/off switch
// remembered under "SoundOn" in the preference store.
//
// One manager lives per app run, on a persistent node whose children carry
// the effects' audio sources; every operation is class-wide so callers need
// no reference. The screen music is the audio source on the screen's top-level
// "Canvas" (and on "Canvas/Panel" when it has one).
//
// Missing content never stops the story: an effect without its node or clip
// is logged once per name and plays nothing.
#include <string>

#include "platform/core/component.h"
#include "platform/core/node.h"
#include "platform/core/object.h"

namespace TemplateStory {

class SoundManager : public platform::Component {
 public:
  // The effect nodes, found by name among the manager's children when it is
  // created; each field is its node's name in camel case.
  struct Effects {
    platform::Ref<platform::Node> earthquake, alarm, clock, phone, bell, money, calling, doorNock, doorBell, doorOpen,
        phoneSMS, writeOnPaper, kiss, samar, photoCamera, phoneEndCall, doorBoom, boxOpen, glassBroken, thunderLight,
        wind, aiWarning, doorLock, sword, swordHit, swordMiss, crunchingTwigs, castSpell, fireArrow, fireBall,
        readyArrow, teleportation, bear, boxFalling, fallingPot, clickInterface, clickChoiceser, clickNext;
  };
  static Effects effects;
  // Story sound is enabled; mirrors "SoundOn" once a manager exists.
  static bool soundOn;

  // Plays the effect or music track of that exact name. An unknown name logs
  // "Ne postoji akcija za SoundAction_" + name.
  static void SoundAction(const std::string& sound);
  // Stops the effect of that name; music names and "Money" are not stop
  // names and log like an unknown one.
  static void SoundStopAction(const std::string& sound);

  // Enable, disable or flip story sound: stored under "SoundOn" (1 / 0),
  // saved, and applied to the screen music. Effects already sounding go on.
  static void SoundOn();
  static void SoundOff();
  static void SoundSwitch();
  // Enables the screen's music sources exactly while sound is on.
  static void CheckBackgroundMusic();
  // Stops the bell, clock, phone and calling effects, even while sound is
  // off, so an effect left looping ends with its screen.
  static void StopAllEffect();

  // Starts the node's audio source while sound is on; a node without one is
  // skipped. A source without a clip is logged once per node name.
  static void PlayOnObject(platform::Node* childSource);
  // Stops it, under the same conditions: a stop while sound is off does nothing.
  static void StopOnObject(platform::Node* childSource);

  static void PlayClickInterface();
  static void PlayClickChoiceser();
  static void PlayClickNext();
  static void StopClickInterface();
  static void StopClickChoiceser();
  static void StopClickNext();

  static void PlayAlarm();
  static void StopAlarm();
  static void PlayClock();
  static void StopClock();
  static void PlayPhone();
  static void StopPhone();
  static void PlayBell();
  static void StopBell();
  static void PlayMoney();
  static void StopMoney();
  static void PlayCalling();
  static void StopCalling();
  static void PlayDoorNock();
  static void StopDoorNock();
  static void PlayDoorBell();
  static void StopDoorBell();
  static void PlayDoorOpen();
  static void StopDoorOpen();
  static void PlayWriteOnPaper();
  static void StopWriteOnPaper();
  static void PlayPhoneSMS();
  static void StopPhoneSMS();
  static void PlayKiss();
  static void StopKiss();
  static void PlaySamar();
  static void StopSamar();
  static void PlayPhotoCamera();
  static void StopPhotoCamera();
  static void PlayPhoneEndCall();
  static void StopPhoneEndCall();
  static void PlayDoorBoom();
  static void StopDoorBoom();
  static void PlayGlassBroken();
  static void StopGlassBroken();
  static void PlayThunderLight();
  static void StopThunderLight();
  static void PlayWind();
  static void StopWind();
  static void PlayBoxOpen();
  static void StopBoxOpen();
  static void Play_AiWarning();
  static void Stop_AiWarning();
  static void Play_DoorLock();
  static void Stop_DoorLock();
  static void Play_Sword();
  static void Stop_Sword();
  static void Play_SwordHit();
  static void Stop_SwordHit();
  static void Play_SwordMiss();
  static void Stop_SwordMiss();
  static void Play_CrunchingTwigs();
  static void Stop_CrunchingTwigs();
  static void Play_CastSpell();
  static void Stop_CastSpell();
  static void Play_FireArrow();
  static void Stop_FireArrow();
  static void Play_FireBall();
  static void Stop_FireBall();
  static void Play_ReadyArrow();
  static void Stop_ReadyArrow();
  static void Play_Teleportation();
  static void Stop_Teleportation();
  static void Play_Bear();
  static void Stop_Bear();
  static void Play_BooxFalling();
  static void Stop_BoxFalling();
  static void Play_FallingPot();
  static void Stop_FallingPot();

  // The manager alive now, or null.
  static SoundManager* Instance();
  // Puts the class-wide state back to its start (tests, tools); the stored
  // "SoundOn" is not touched.
  static void ResetToDefaults();

  SoundManager() = default;
  // A copy starts without the screen-load listener of the one it copies.
  SoundManager(const SoundManager& other);

  // The first manager finds its effects, keeps its node across screens and
  // listens for screen loads; a later one destroys itself.
  void Awake() override;
  void OnDestroy() override;

  // Entry points for button listeners, which call members by name.
  void SoundOnByName() { SoundOn(); }
  void SoundOffByName() { SoundOff(); }
  void SoundSwitchByName() { SoundSwitch(); }
  void SoundActionByName(const std::string& sound) { SoundAction(sound); }
  void SoundStopActionByName(const std::string& sound) { SoundStopAction(sound); }
  void StopAllEffectByName() { StopAllEffect(); }
  void PlayClickInterfaceByName() { PlayClickInterface(); }
  void PlayClickChoiceserByName() { PlayClickChoiceser(); }
  void PlayClickNextByName() { PlayClickNext(); }

 private:
  static void OnScreenLoaded(const std::string& screen);
  int loadedListener_ = 0;
};

}  // namespace TemplateStory
