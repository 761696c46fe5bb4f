/*
 * Prepares one hidden object for the current game mode and runs its repeating idle sound. Awake
 * takes the mode from the HiddenObjectManager and passes it to SetUpForLevel, which fills in the
 * shown name, the anagram if the mode needs one, and the position. The idle loop is a named
 * routine; if the behaviour is not yet active during set-up, a pending flag leaves its start to
 * OnEnable. CanScramble must approve a name before MakeAnagram is called in a loop.
 */
#include "hidden/object_properties.h"

#include <set>

#include "hidden/hidden_object_manager.h"
#include "hidden/hidden_texts.h"
#include "hidden/letter_case.h"
#include "hidden/sound_switches.h"
#include "platform/anim/animator.h"
#include "platform/audio/audio_source.h"
#include "platform/core/log.h"
#include "platform/core/node.h"
#include "platform/core/random.h"
#include "platform/core/registry.h"
#include "platform/render/sprite_library.h"
#include "platform/world/particle_system.h"
#include "story/general_global_variables.h"

namespace Hidden {

using platform::Log;

namespace {

constexpr const char* kIdleRoutine = "IdleSound";
constexpr const char* kAudioHolder = "AnimationHolder/AudioHolder";
constexpr int kScrambledWordsMode = 4;
constexpr int kPicturePartsMode = 6;

// Words at every single space: consecutive spaces give empty words.
std::vector<std::string> Words(const std::string& s) {
  // Starting with one empty word means that even empty text gives one word, not an empty list.
  std::vector<std::string> words(1);
  for (char c : s) {
    if (c == ' ')
      words.emplace_back();
    else
      words.back() += c;
  }
  return words;
}

// The letters a word is scrambled from: its first one in upper case.
std::vector<std::string> Pool(const std::string& word) {
  std::vector<std::string> pool = SplitCodePoints(word);
  if (!pool.empty()) pool[0] = UpperCaseLetter(pool[0], GeneralGlobalVariables::strMyLanguage);
  return pool;
}

}  // namespace

// Draws letters at random from each word's pool until it is empty, keeping word order and spaces.
// The result can equal the input, so the caller has to compare and retry.
std::string ObjectProperties::MakeAnagram(const std::string& s) {
  const std::vector<std::string> words = Words(s);
  std::string result;
  for (size_t w = 0; w < words.size(); ++w) {
    std::vector<std::string> pool = Pool(words[w]);
    while (!pool.empty()) {
      // The pick is used as an index, so the upper bound must be exclusive.
      const int pick = platform::Random::Range(0, static_cast<int>(pool.size()));
      result += pool[pick];
      pool.erase(pool.begin() + pick);
    }
    if (w + 1 < words.size()) result += ' ';
  }
  return result;
}

// "AA" gives the pool A, A, which can only spell "AA" again, so the answer is false. "aa" gives A,
// a and is accepted for its two distinct letters. "a" is accepted too, because its only scramble,
// "A", differs from it.
bool ObjectProperties::CanScramble(const std::string& s) {
  // Every scramble equals s only when each word's pool is one letter
  // repeated and the word already reads as that letter repeated.
  for (const std::string& word : Words(s)) {
    const std::vector<std::string> pool = Pool(word);
    const std::set<std::string> distinct(pool.begin(), pool.end());
    if (distinct.size() > 1) return true;
    std::string same;
    for (const std::string& letter : pool) same += letter;
    if (same != word) return true;
  }
  return false;
}

void ObjectProperties::SetUpForLevel(int gameMode) {
  // Picture-parts mode skips the name lookup, so translation keeps the value it had.
  if (gameMode != kPicturePartsMode) {
    std::optional<std::string> shown = HiddenObjectName(objectName, translationIndex);
    if (!shown) {
      Log::Error("Hidden.ObjectProperties: no translation for '" + objectName + "' (index " +
                 std::to_string(translationIndex) + "); its name is shown");
      // Falls back on the internal name with underscores turned into spaces: "old_lamp" is shown
      // as "old lamp".
      shown = objectName;
      for (char& c : *shown)
        if (c == '_') c = ' ';
    }
    translation = *shown;
  }
  if (gameMode == kScrambledWordsMode) {
    if (CanScramble(translation)) {
      // Ends only because CanScramble has shown that a different result exists; with "AA" it would
      // repeat forever.
      do anagram = MakeAnagram(translation);
      while (anagram == translation);
    } else {
      Log::Error("Hidden.ObjectProperties: '" + translation + "' cannot be scrambled; it is shown as it is");
      anagram = translation;
    }
  }
  objectPosition = node()->position();
  // A routine needs a live behaviour: at wake-up the loop starts with OnEnable.
  idleLoopPending_ = false;
  if (soundIdle) {
    if (isActiveAndEnabled())
      PlayIdleSound();
    else
      idleLoopPending_ = true;
  }
  // The node takes the object's name; an empty objectName leaves the node's name as it was.
  if (!objectName.empty()) node()->SetName(objectName);
}

void ObjectProperties::PlayIdleSound() {
  if (idleSoundPlayTimeDelay <= 0) {
    Log::Warning("Hidden.ObjectProperties: '" + objectName + "' has no idle-sound delay; its idle sound is not looped");
    return;
  }
  // Stopping first makes a repeated call restart the wait instead of adding a second loop.
  StopRoutine(kIdleRoutine);
  StartRoutine(kIdleRoutine, IdleLoop());
}

void ObjectProperties::StopIdleSound() { StopRoutine(kIdleRoutine); }

bool ObjectProperties::IsIdleSoundLooping() const { return IsRoutineRunning(kIdleRoutine); }

// Looks the source up on each call and gives null if either the child node or its AudioSource is
// missing.
platform::AudioSource* ObjectProperties::AudioHolder() const {
  platform::Node* holder = node()->Find(kAudioHolder);
  return holder ? holder->GetComponent<platform::AudioSource>() : nullptr;
}

platform::Routine ObjectProperties::IdleLoop() {
  for (;;) {
    // The wait comes first, so with a delay of 5 the first sound plays after 5 seconds, not at
    // once.
    co_await platform::Seconds(idleSoundPlayTimeDelay);
    // The switch is read on every round; the loop keeps running while sound is off and is heard
    // again once it is back on.
    if (!HiddenSoundOn()) continue;
    if (platform::AudioSource* source = AudioHolder()) {
      // A clip already set on the source takes precedence; soundIdle only fills an empty one.
      if (!source->clip) source->clip = soundIdle;
      source->Play();
    }
  }
}

void ObjectProperties::Awake() {
  const HiddenObjectManager* manager = HiddenObjectManager::Instance();
  // Without a manager the mode is 0, which looks up the name and makes no anagram.
  SetUpForLevel(manager ? manager->gameMode : 0);
}

void ObjectProperties::OnEnable() {
  if (!idleLoopPending_) return;
  // Cleared before starting, so later enabling does not start the loop again from here.
  idleLoopPending_ = false;
  PlayIdleSound();
}

namespace {
// translation, anagram and objectPosition are not registered, since SetUpForLevel works them out.
const bool registered = platform::RegisterType<ObjectProperties>(
    "Hidden.ObjectProperties", [](platform::TypeBuilder<ObjectProperties>& t) {
      using O = ObjectProperties;
      t.Field("objectName", &O::objectName);
      t.Field("translationIndex", &O::translationIndex);
      t.Field("animator", &O::animator);
      t.Field("soundIdle", &O::soundIdle);
      t.Field("soundClick", &O::soundClick);
      t.Field("particleIdle", &O::particleIdle);
      t.Field("particleClick", &O::particleClick);
      t.Field("objectSprite", &O::objectSprite);
      t.Field("isSilhouette", &O::isSilhouette);
      t.Field("idleSoundPlayTimeDelay", &O::idleSoundPlayTimeDelay);
      t.Method("PlayIdleSound", &O::PlayIdleSound);
      t.Method("StopIdleSound", &O::StopIdleSound);
    });
}  // namespace

}  // namespace Hidden
