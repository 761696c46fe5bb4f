#pragma once
// The hidden-object game's sound: effects played by methods named after
// them, gameplay and menu music that fade in and out, and the class-wide
// sound and music switches kept under "SoundOn" and "MusicOn" in the
// preference store. "SoundOn" is the story's sound switch too, so a switch
// here is heard in the story and the other way round.
//
// One manager, on a persistent node (Screens/Prefabs/HiddenSoundManager); a
// second copy removes itself. Each effect is an audio source of that node,
// set on the screen; an effect whose source is missing plays nothing.
#include <string>
#include <vector>

#include "platform/core/behaviour.h"
#include "platform/core/object.h"

namespace platform {
class AudioSource;
}

namespace Hidden {

class SoundManager : public platform::Behaviour {
 public:
  using Source = platform::Ref<platform::AudioSource>;

  // Class-wide switches, 1 on and 0 off; read from the store whenever a
  // manager wakes and whenever a screen loads.
  static int musicOn;
  static int soundOn;

  // Set on the screen.
  std::vector<Source> menuMusic;
  std::vector<Source> gameplayMusic;
  Source soundButtonClick;
  Source soundCorrect;
  Source soundWrong;
  Source soundHintClicked;
  Source soundHintInactive;
  Source soundWinStar;
  Source soundLevelFinished;
  Source soundLastFiveSeconds;
  Source soundReadyGoCountdown;
  Source soundEyeBlink;
  Source soundLoadingScreenArrive;
  Source soundLoadingScreenDepart;
  Source soundMosaicPartsSwap;
  Source soundMosaicPartSelected;
  Source soundMosaicPartCorrect;
  Source soundMosaicGameFinish;
  Source soundCardTurnedFront;
  Source soundCorrectCardsSelected;
  Source soundWrongCardsSelected;
  Source soundFinishMenuNextStar;
  Source soundFinishMenuPointsWon;
  Source soundFinishMenuStarsWon;
  Source soundFinishScreen;
  Source soundPeopleInFinishMenu;
  Source soundLevelUnlock;
  Source soundLockedWorldClick;
  Source soundLogo;
  Source soundMenuScroll;
  Source soundShowMenuAnimation;
  Source soundShowStartButton;
  Source soundLevelSelected;
  Source soundLoadingScreenTipsArrive;
  Source soundFinishMenuCoinsReward;  // has no method

  // The manager alive now, or null.
  static SoundManager* Instance();

  // Each effect plays its source from the start while soundOn is 1.
  void Play_ButtonClick();
  void Play_CorrectClick();
  void Play_Wrong();
  void Play_HintClicked();
  void Play_HintInactive();
  void Play_WinStar();
  void Play_LevelFinished();
  void Play_LastFiveSeconds();
  void Play_ReadyGoCountdown();
  void Play_ButtonEyeBlink();
  void Play_LoadingScreenArrive();
  void Play_LoadingScreenDepart();
  void Play_MosaicPartsSwap();
  void Play_MosaicPartSelected();
  void Play_MosaicPartCorrect();
  void Play_MosaicGameFinish();
  void Play_CardTurnedFront();
  void Play_CorrectCardsSelected();
  void Play_WrongCardsSelected();
  void Play_FinishMenuNextStar();
  void Play_FinishMenuPointsWon();
  void Play_FinishMenuStarsWon();
  void Play_FinishScreen();
  void Play_PeopleInFinishMenu();
  void Play_LevelUnlock();
  void Play_LockedWorldClick();
  void Play_Logo();
  void Play_MenuScroll();
  void Play_ShowMenuAnimation();
  void Play_ShowStartButton();
  void Play_LevelSelected();
  void Play_LoadingScreenTipsArrive();
  // Plays any source under the same rule.
  void Play_Sound(platform::AudioSource* sound);

  // Fades a random gameplay (menu) track in while musicOn is 1.
  void Play_GameplayMusic();
  void Play_MenuMusic();
  // Fades out the first gameplay (menu) track that is playing, while musicOn is 1.
  void Stop_GameplayMusic();
  void Stop_MenuMusic();

  // The switches of the screens' buttons; each writes its key and saves.
  // Sound on asks for the click while sound is still off, so neither way
  // clicks; music off stops the menu music, music on clicks and starts it.
  void SoundOnOff();
  void MusicOnOff();

  // Ramps: the source's volume v is remembered; each frame after the call
  // it moves by `time` (not scaled by frame time) towards v (FadeIn, which
  // starts the source at volume 0) or towards 0 (FadeOut, which then stops
  // it and puts v back). A new ramp of a source ends the one running on it,
  // its remembered volume put back first.
  void FadeIn(platform::AudioSource* sound, float time);
  void FadeOut(platform::AudioSource* sound, float time);

  // Class-wide state back to its start; the store is not touched.
  static void ResetToDefaults();

  void Awake() override;
  void OnDestroy() override;

 private:
  static void ReadSwitches();
  static void OnScreenLoaded(const std::string& screen);
  void PlayEffect(const Source& source);
  void StartMusic(const std::vector<Source>& tracks);
  void StopMusic(const std::vector<Source>& tracks);
  // Stops every track at once (a screen that is not the level's).
  void CutMusic();
  // The running ramps: their source and the volume to put back.
  struct Ramp {
    Source source;
    float volume;
    int id;
  };
  void StartRamp(platform::AudioSource* sound, float time, bool in);
  void EndRamp(platform::AudioSource* sound);
  std::vector<Ramp> ramps_;
  int nextRamp_ = 0;
  int loadedListener_ = 0;
};

}  // namespace Hidden
