#pragma once
// One findable object of a level template: its name (which becomes its
// node's name), the name shown to the player, the scrambled name of the
// scrambled-words mode, its picture for the picture modes, its sounds and
// the idle-sound loop.
//
// The node's layout: "AnimationHolder/ObjectSprite" (picture and touch area),
// "AnimationHolder/Pivot", "AnimationHolder/AudioHolder" (sound source),
// "AnimationHolder/ParticlesHolder".
#include <string>
#include <string_view>

#include "platform/audio/audio_clip.h"
#include "platform/core/behaviour.h"
#include "platform/core/math.h"
#include "platform/core/object.h"
#include "platform/render/texture.h"

namespace platform {
class Animator;
class AudioSource;
class ParticleSystem;
}  // namespace platform

namespace Hidden {

class ObjectProperties : public platform::Behaviour {
 public:
  std::string objectName;
  int translationIndex = 0;
  // Derived when the level starts.
  std::string translation;
  std::string anagram;
  platform::Vec3 objectPosition;
  platform::Ref<platform::Animator> animator;
  platform::AudioClipPtr soundIdle;
  platform::AudioClipPtr soundClick;
  platform::Ref<platform::ParticleSystem> particleIdle;
  platform::Ref<platform::ParticleSystem> particleClick;
  // Shown in the bar in the picture modes; objects without one are not chosen there.
  platform::SpritePtr objectSprite;
  bool isSilhouette = false;
  float idleSoundPlayTimeDelay = 0;

  // Scrambles each space-separated word of `s` on its own: its letters in
  // random order, its first letter in upper case (language rules of the
  // story's current language) wherever it lands; the word order, the
  // spaces and each word's length stay.
  static std::string MakeAnagram(const std::string& s);
  // Whether some scramble of `s` can differ from `s` (false for an empty
  // name or one made only of words like "A" and "Aa" that no shuffle changes).
  static bool CanScramble(const std::string& s);

  // The start of the object when its template is placed, for the level's
  // mode: the shown name (outside mode 6), the scramble in mode 4, the
  // position, the idle loop, and the node's name. A name missing from the
  // texts is logged and shown as the object name with spaces for "_".
  void SetUpForLevel(int gameMode);

  // Starts the idle loop: every idleSoundPlayTimeDelay seconds, while sound
  // is on, the source at "AnimationHolder/AudioHolder" plays. A delay of 0 or
  // less does not loop (logged).
  void PlayIdleSound();
  // Ends the loop; a sound that plays goes on to its end.
  void StopIdleSound();
  bool IsIdleSoundLooping() const;
  // The source at "AnimationHolder/AudioHolder", or null.
  platform::AudioSource* AudioHolder() const;

  // Runs SetUpForLevel with the mode of the hidden-object manager.
  void Awake() override;
  void OnEnable() override;

 private:
  bool idleLoopPending_ = false;
  platform::Routine IdleLoop();
};

}  // namespace Hidden
