/*
 * Plays the effects and music of the hidden-object game under two saved switches, soundOn and
 * musicOn. Effects all pass through Play_Sound, which tests soundOn; music passes through
 * StartMusic and StopMusic, which test musicOn and hand the source to a ramp that changes its
 * volume frame by frame. ramps_ remembers each source's proper volume while its ramp runs, so a
 * ramp cut short can be undone. Awake makes one manager the current one and starts listening for
 * screen loads; each load reads the switches again and, outside the level screen, cuts the music.
 * OnDestroy takes back what Awake set up.
 */
#include "hidden_modes/hidden_sound_manager.h"

#include <algorithm>

#include "locale_sound/sound_manager.h"
#include "platform/audio/audio_source.h"
#include "platform/core/log.h"
#include "platform/core/process_state.h"
#include "platform/core/random.h"
#include "platform/core/registry.h"
#include "platform/core/runtime.h"
#include "platform/core/scene.h"
#include "platform/io/prefs.h"

namespace Hidden {

using platform::AudioSource;
using platform::Log;
using platform::PlayerPrefs;
using platform::Ref;
using platform::SceneManager;

// Class-wide, so the switches outlast any one manager. The value held here is also what
// ReadSwitches stores for a key that is missing.
int SoundManager::musicOn = 1;
int SoundManager::soundOn = 1;

namespace {

const char* const kSoundOnKey = "SoundOn";
const char* const kMusicOnKey = "MusicOn";
// The screens whose music this manager plays; any other screen ends it.
const char* const kLevelScreen = "Level";

Ref<SoundManager>& Current() {
  static Ref<SoundManager> current;
  return current;
}

// The rest of the class compares with exactly 1, so a stored 2 has to become 1 here or it would
// count as off.
int Switch(int value) { return value != 0 ? 1 : 0; }

// The story's sound manager follows "SoundOn" as well.
void TellStory() { TemplateStory::SoundManager::soundOn = SoundManager::soundOn == 1; }

}  // namespace

// Makes no search: the result is null until a manager has gone through Awake, and again once that
// one is marked for destruction.
SoundManager* SoundManager::Instance() {
  SoundManager* current = Current().get();
  return current && !current->destroyPending() ? current : nullptr;
}

// ---- Switches ----

void SoundManager::ReadSwitches() {
  // The story writes "SoundOn" on its first start, so each key is read on
  // its own and one that is missing starts on.
  bool wrote = false;
  // Each key is paired with the address of its switch, so one loop body serves both. If only
  // "SoundOn" is stored, as 0, soundOn becomes 0 while "MusicOn" is written with the value musicOn
  // holds.
  for (const auto& [key, value] : {std::pair{kSoundOnKey, &soundOn}, std::pair{kMusicOnKey, &musicOn}}) {
    if (PlayerPrefs::HasKey(key)) {
      *value = Switch(PlayerPrefs::GetInt(key, 1));
    } else {
      PlayerPrefs::SetInt(key, *value);
      wrote = true;
    }
  }
  if (wrote) PlayerPrefs::Save();
}

// The new value is stored at once because OnScreenLoaded reads the switches back from the prefs;
// an unsaved change would be undone at the next screen.
void SoundManager::SoundOnOff() {
  if (soundOn == 1) {
    soundOn = 0;
  } else {
    Play_ButtonClick();  // still off: not heard
    soundOn = 1;
  }
  PlayerPrefs::SetInt(kSoundOnKey, soundOn);
  PlayerPrefs::Save();
  TellStory();
}

void SoundManager::MusicOnOff() {
  if (musicOn == 1) {
    // Must come before musicOn is cleared: StopMusic does nothing once the switch is off, and the
    // music would play on.
    Stop_MenuMusic();
    musicOn = 0;
  } else {
    // Set first for the same reason, since StartMusic tests it. The click depends on soundOn
    // alone.
    musicOn = 1;
    Play_ButtonClick();
    Play_MenuMusic();
  }
  PlayerPrefs::SetInt(kMusicOnKey, musicOn);
  PlayerPrefs::Save();
}

// ---- Effects ----

void SoundManager::PlayEffect(const Source& source) { Play_Sound(source.get()); }

void SoundManager::Play_Sound(AudioSource* sound) {
  // The one gate for effects. A slot left unset on the screen arrives as null and is simply
  // silent.
  if (!sound || soundOn != 1) return;
  sound->Play();
}

// One method per effect, without parameters, so that each can be registered by name at the end of
// the file. A new effect needs its field, its method here and a line for each in the registration.
void SoundManager::Play_ButtonClick() { PlayEffect(soundButtonClick); }
void SoundManager::Play_CorrectClick() { PlayEffect(soundCorrect); }
void SoundManager::Play_Wrong() { PlayEffect(soundWrong); }
void SoundManager::Play_HintClicked() { PlayEffect(soundHintClicked); }
void SoundManager::Play_HintInactive() { PlayEffect(soundHintInactive); }
void SoundManager::Play_WinStar() { PlayEffect(soundWinStar); }
void SoundManager::Play_LevelFinished() { PlayEffect(soundLevelFinished); }
void SoundManager::Play_LastFiveSeconds() { PlayEffect(soundLastFiveSeconds); }
void SoundManager::Play_ReadyGoCountdown() { PlayEffect(soundReadyGoCountdown); }
// The names of method and field differ here, as they do for Play_CorrectClick and soundCorrect.
void SoundManager::Play_ButtonEyeBlink() { PlayEffect(soundEyeBlink); }
void SoundManager::Play_LoadingScreenArrive() { PlayEffect(soundLoadingScreenArrive); }
void SoundManager::Play_LoadingScreenDepart() { PlayEffect(soundLoadingScreenDepart); }
void SoundManager::Play_MosaicPartsSwap() { PlayEffect(soundMosaicPartsSwap); }
void SoundManager::Play_MosaicPartSelected() { PlayEffect(soundMosaicPartSelected); }
void SoundManager::Play_MosaicPartCorrect() { PlayEffect(soundMosaicPartCorrect); }
void SoundManager::Play_MosaicGameFinish() { PlayEffect(soundMosaicGameFinish); }
void SoundManager::Play_CardTurnedFront() { PlayEffect(soundCardTurnedFront); }
void SoundManager::Play_CorrectCardsSelected() { PlayEffect(soundCorrectCardsSelected); }
void SoundManager::Play_WrongCardsSelected() { PlayEffect(soundWrongCardsSelected); }
void SoundManager::Play_FinishMenuNextStar() { PlayEffect(soundFinishMenuNextStar); }
void SoundManager::Play_FinishMenuPointsWon() { PlayEffect(soundFinishMenuPointsWon); }
void SoundManager::Play_FinishMenuStarsWon() { PlayEffect(soundFinishMenuStarsWon); }
void SoundManager::Play_FinishScreen() { PlayEffect(soundFinishScreen); }
void SoundManager::Play_PeopleInFinishMenu() { PlayEffect(soundPeopleInFinishMenu); }
void SoundManager::Play_LevelUnlock() { PlayEffect(soundLevelUnlock); }
void SoundManager::Play_LockedWorldClick() { PlayEffect(soundLockedWorldClick); }
void SoundManager::Play_Logo() { PlayEffect(soundLogo); }
void SoundManager::Play_MenuScroll() { PlayEffect(soundMenuScroll); }
void SoundManager::Play_ShowMenuAnimation() { PlayEffect(soundShowMenuAnimation); }
void SoundManager::Play_ShowStartButton() { PlayEffect(soundShowStartButton); }
void SoundManager::Play_LevelSelected() { PlayEffect(soundLevelSelected); }
void SoundManager::Play_LoadingScreenTipsArrive() { PlayEffect(soundLoadingScreenTipsArrive); }

// ---- Music ----

void SoundManager::StartMusic(const std::vector<Source>& tracks) {
  // An empty list has to be caught here, as there would be no valid index to draw below.
  if (tracks.empty() || musicOn != 1) return;
  // Three tracks give Range(0, 3) and valid indexes 0 to 2, so this relies on Range leaving out
  // its upper bound.
  const Source& track = tracks[static_cast<size_t>(platform::Random::Range(0, static_cast<int>(tracks.size())))];
  // If the slot drawn is unset, no music starts this time; no other track is tried.
  if (AudioSource* source = track.get()) FadeIn(source, 0.5f);
}

void SoundManager::StopMusic(const std::vector<Source>& tracks) {
  if (tracks.empty() || musicOn != 1) return;
  for (const Source& track : tracks)
    if (AudioSource* source = track.get(); source && source->isPlaying()) {
      // Only the first track found playing is faded, which takes it that no more than one track of
      // a list plays at a time.
      FadeOut(source, 0.5f);
      return;
    }
}

// Menu and gameplay tracks are separate lists: stopping one leaves the other as it is.
void SoundManager::Play_GameplayMusic() { StartMusic(gameplayMusic); }
void SoundManager::Stop_GameplayMusic() { StopMusic(gameplayMusic); }
void SoundManager::Play_MenuMusic() { StartMusic(menuMusic); }
void SoundManager::Stop_MenuMusic() { StopMusic(menuMusic); }

// Unlike StopMusic it neither fades nor looks at musicOn, so it silences every track of both lists
// whatever the switch says.
void SoundManager::CutMusic() {
  for (const std::vector<Source>* tracks : {&menuMusic, &gameplayMusic})
    for (const Source& track : *tracks)
      if (AudioSource* source = track.get()) {
        // Ends the ramp first, so that no routine goes on changing the volume of a stopped source
        // and the source has its proper volume for the next Play.
        EndRamp(source);
        source->Stop();
      }
}

// ---- Ramps ----

void SoundManager::FadeIn(AudioSource* sound, float time) { StartRamp(sound, time, true); }
// In both fades the value called time is used as the change of volume per frame, not as a
// duration: 0.5 takes a source from 1 to silence in two frames, whatever the frame rate.
void SoundManager::FadeOut(AudioSource* sound, float time) { StartRamp(sound, time, false); }

void SoundManager::EndRamp(AudioSource* sound) {
  for (auto it = ramps_.begin(); it != ramps_.end();) {
    // Entries whose source no longer exists are cleared out along the way, whichever sound was
    // asked for.
    if (it->source.get() == sound || !it->source.get()) {
      // The name must be built just as in StartRamp, or the routine would go on running after its
      // entry is gone.
      StopRoutine("Ramp" + std::to_string(it->id));
      // A ramp cut short leaves the volume somewhere between. Without this, a source of volume 1
      // stopped at 0.5 would have 0.5 taken as its full volume by the next ramp.
      if (AudioSource* source = it->source.get()) source->volume = it->volume;
      // erase returns the entry after the removed one, so the iterator moves on only in the other
      // branch.
      it = ramps_.erase(it);
    } else {
      ++it;
    }
  }
}

void SoundManager::StartRamp(AudioSource* sound, float time, bool in) {
  if (!sound) return;
  // Has to run before the volume is read below, so that what is read is the proper volume and not
  // that of a ramp under way. It also keeps two ramps from pulling at one source.
  EndRamp(sound);
  // A fresh number for each ramp, so the clean-up at a routine's end removes its own entry and not
  // that of a later ramp on the same source.
  const int id = ++nextRamp_;
  ramps_.push_back({sound, sound->volume, id});
  const float volume = sound->volume;
  if (in) {
    // Silenced before Play, so the track is not heard at full volume until the first step a frame
    // later.
    sound->volume = 0;
    sound->Play();
  }
  // Everything is passed as a parameter and nothing captured. A coroutine copies its parameters
  // into its own frame, while captures live in the lambda object, which is gone once StartRamp
  // returns and before the routine has finished.
  auto ramp = [](SoundManager* self, Source source, float target, float step, bool in, int id) -> platform::Routine {
    for (;;) {
      co_await platform::NextFrame();
      // Fetched anew each frame, because the source may have been destroyed during the wait.
      AudioSource* s = source.get();
      if (!s) break;
      if (in) {
        // Capped at the target: a volume of 0.8 with step 0.5 goes 0, 0.5, 0.8 and the ramp ends
        // there.
        s->volume = std::min(target, s->volume + step);
        if (s->volume >= target) break;
      } else {
        // The way down is held at 0 in the same manner: 0.8, 0.3, 0.
        s->volume = std::max(0.0f, s->volume - step);
        if (s->volume <= 0) {
          s->Stop();
          // The volume comes back only after Stop, so it is not heard, and the next Play starts at
          // the proper level.
          s->volume = target;
          break;
        }
      }
    }
    // Reached from each break above. A ramp ended from outside does not get here; EndRamp has
    // erased its entry.
    std::erase_if(self->ramps_, [id](const Ramp& r) { return r.id == id; });
  };
  // The routine gets a Source, not the bare pointer, so that it can notice when the audio source
  // is gone.
  StartRoutine("Ramp" + std::to_string(id), ramp(this, Source(sound), volume, time, in, id));
}

// ---- The manager's node ----

void SoundManager::Awake() {
  if (SoundManager* first = Instance(); first && first != this) {
    // Marked for destruction now, so its sources never wake.
    platform::Destroy(node());
    // Leaves before the listener is added, so a second copy has nothing to take back in OnDestroy.
    return;
  }
  Current() = this;
  if (node()->parent())
    Log::Warning("Hidden.SoundManager on '" + node()->Path() +
                 "' is not a top-level node: it goes away with its screen");
  else
    SceneManager::DontDestroyOnLoad(node());
  // The result is kept because OnDestroy needs it to remove this same listener.
  loadedListener_ = SceneManager::AddLoadedListener(&SoundManager::OnScreenLoaded);
  // The switches have to be read before TellStory, which passes soundOn on to the story's manager.
  ReadSwitches();
  TellStory();
}

void SoundManager::OnDestroy() {
  // Only the current manager added a listener and holds the slot; a second copy going away must
  // disturb neither.
  if (Current().get() != this) return;
  SceneManager::RemoveLoadedListener(loadedListener_);
  Current() = nullptr;
}

void SoundManager::OnScreenLoaded(const std::string& screen) {
  // The story may have switched sound on or off meanwhile.
  ReadSwitches();
  SoundManager* manager = Instance();
  // Loading "Level" leaves the music alone; any other screen stops it at once, even in the middle
  // of a fade.
  if (manager && screen != kLevelScreen) manager->CutMusic();
}

// Puts back only the values in memory. The saved keys are not touched, so the next ReadSwitches
// takes its values from them where they exist.
void SoundManager::ResetToDefaults() {
  musicOn = 1;
  soundOn = 1;
  Current() = nullptr;
}

namespace {
// As with the registration below, the work is done by the initialiser; nothing reads the variable.
const bool reset = platform::AddProcessReset(&SoundManager::ResetToDefaults);

const bool registered =
    platform::RegisterType<SoundManager>("Hidden.SoundManager", [](platform::TypeBuilder<SoundManager>& t) {
      // Name and member pointer are given separately and the compiler does not compare them, so a
      // line copied for a new sound must be changed in both places.
      t.Field("menuMusic", &SoundManager::menuMusic);
      t.Field("gameplayMusic", &SoundManager::gameplayMusic);
      t.Field("soundButtonClick", &SoundManager::soundButtonClick);
      t.Field("soundCorrect", &SoundManager::soundCorrect);
      t.Field("soundWrong", &SoundManager::soundWrong);
      t.Field("soundHintClicked", &SoundManager::soundHintClicked);
      t.Field("soundHintInactive", &SoundManager::soundHintInactive);
      t.Field("soundWinStar", &SoundManager::soundWinStar);
      t.Field("soundLevelFinished", &SoundManager::soundLevelFinished);
      t.Field("soundLastFiveSeconds", &SoundManager::soundLastFiveSeconds);
      t.Field("soundReadyGoCountdown", &SoundManager::soundReadyGoCountdown);
      t.Field("soundEyeBlink", &SoundManager::soundEyeBlink);
      t.Field("soundLoadingScreenArrive", &SoundManager::soundLoadingScreenArrive);
      t.Field("soundLoadingScreenDepart", &SoundManager::soundLoadingScreenDepart);
      t.Field("soundMosaicPartsSwap", &SoundManager::soundMosaicPartsSwap);
      t.Field("soundMosaicPartSelected", &SoundManager::soundMosaicPartSelected);
      t.Field("soundMosaicPartCorrect", &SoundManager::soundMosaicPartCorrect);
      t.Field("soundMosaicGameFinish", &SoundManager::soundMosaicGameFinish);
      t.Field("soundCardTurnedFront", &SoundManager::soundCardTurnedFront);
      t.Field("soundCorrectCardsSelected", &SoundManager::soundCorrectCardsSelected);
      t.Field("soundWrongCardsSelected", &SoundManager::soundWrongCardsSelected);
      t.Field("soundFinishMenuNextStar", &SoundManager::soundFinishMenuNextStar);
      t.Field("soundFinishMenuPointsWon", &SoundManager::soundFinishMenuPointsWon);
      t.Field("soundFinishMenuStarsWon", &SoundManager::soundFinishMenuStarsWon);
      t.Field("soundFinishScreen", &SoundManager::soundFinishScreen);
      t.Field("soundPeopleInFinishMenu", &SoundManager::soundPeopleInFinishMenu);
      t.Field("soundLevelUnlock", &SoundManager::soundLevelUnlock);
      t.Field("soundLockedWorldClick", &SoundManager::soundLockedWorldClick);
      t.Field("soundLogo", &SoundManager::soundLogo);
      t.Field("soundMenuScroll", &SoundManager::soundMenuScroll);
      t.Field("soundShowMenuAnimation", &SoundManager::soundShowMenuAnimation);
      t.Field("soundShowStartButton", &SoundManager::soundShowStartButton);
      t.Field("soundLevelSelected", &SoundManager::soundLevelSelected);
      t.Field("soundLoadingScreenTipsArrive", &SoundManager::soundLoadingScreenTipsArrive);
      t.Field("soundFinishMenuCoinsReward", &SoundManager::soundFinishMenuCoinsReward);
      t.Method("Play_ButtonClick", &SoundManager::Play_ButtonClick);
      t.Method("Play_CorrectClick", &SoundManager::Play_CorrectClick);
      t.Method("Play_Wrong", &SoundManager::Play_Wrong);
      t.Method("Play_HintClicked", &SoundManager::Play_HintClicked);
      t.Method("Play_HintInactive", &SoundManager::Play_HintInactive);
      t.Method("Play_WinStar", &SoundManager::Play_WinStar);
      t.Method("Play_LevelFinished", &SoundManager::Play_LevelFinished);
      t.Method("Play_LastFiveSeconds", &SoundManager::Play_LastFiveSeconds);
      t.Method("Play_ReadyGoCountdown", &SoundManager::Play_ReadyGoCountdown);
      t.Method("Play_ButtonEyeBlink", &SoundManager::Play_ButtonEyeBlink);
      t.Method("Play_LoadingScreenArrive", &SoundManager::Play_LoadingScreenArrive);
      t.Method("Play_LoadingScreenDepart", &SoundManager::Play_LoadingScreenDepart);
      t.Method("Play_MosaicPartsSwap", &SoundManager::Play_MosaicPartsSwap);
      t.Method("Play_MosaicPartSelected", &SoundManager::Play_MosaicPartSelected);
      t.Method("Play_MosaicPartCorrect", &SoundManager::Play_MosaicPartCorrect);
      t.Method("Play_MosaicGameFinish", &SoundManager::Play_MosaicGameFinish);
      t.Method("Play_CardTurnedFront", &SoundManager::Play_CardTurnedFront);
      t.Method("Play_CorrectCardsSelected", &SoundManager::Play_CorrectCardsSelected);
      t.Method("Play_WrongCardsSelected", &SoundManager::Play_WrongCardsSelected);
      t.Method("Play_FinishMenuNextStar", &SoundManager::Play_FinishMenuNextStar);
      t.Method("Play_FinishMenuPointsWon", &SoundManager::Play_FinishMenuPointsWon);
      t.Method("Play_FinishMenuStarsWon", &SoundManager::Play_FinishMenuStarsWon);
      t.Method("Play_FinishScreen", &SoundManager::Play_FinishScreen);
      t.Method("Play_PeopleInFinishMenu", &SoundManager::Play_PeopleInFinishMenu);
      t.Method("Play_LevelUnlock", &SoundManager::Play_LevelUnlock);
      t.Method("Play_LockedWorldClick", &SoundManager::Play_LockedWorldClick);
      t.Method("Play_Logo", &SoundManager::Play_Logo);
      t.Method("Play_MenuScroll", &SoundManager::Play_MenuScroll);
      t.Method("Play_ShowMenuAnimation", &SoundManager::Play_ShowMenuAnimation);
      t.Method("Play_ShowStartButton", &SoundManager::Play_ShowStartButton);
      t.Method("Play_LevelSelected", &SoundManager::Play_LevelSelected);
      t.Method("Play_LoadingScreenTipsArrive", &SoundManager::Play_LoadingScreenTipsArrive);
      // The one registered method that takes an argument: it plays whatever source it is given,
      // still subject to soundOn.
      t.Method("Play_Sound", &SoundManager::Play_Sound);
      t.Method("Play_GameplayMusic", &SoundManager::Play_GameplayMusic);
      t.Method("Stop_GameplayMusic", &SoundManager::Stop_GameplayMusic);
      t.Method("Play_MenuMusic", &SoundManager::Play_MenuMusic);
      t.Method("Stop_MenuMusic", &SoundManager::Stop_MenuMusic);
      t.Method("SoundOnOff", &SoundManager::SoundOnOff);
      t.Method("MusicOnOff", &SoundManager::MusicOnOff);
    });
}  // namespace

}  // namespace Hidden
