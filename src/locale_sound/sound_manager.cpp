/*
 * Plays and stops story sounds by name, swaps the screen music and keeps the on/off switch. A name
 * goes through Run to one of two function tables, then through PlayEffect or StopEffect to
 * PlayOnObject or StopOnObject, which check soundOn before they touch an audio source. The effect
 * nodes, the switch, the current manager and the logged texts are class-wide or file-wide state,
 * so the static calls need no instance, but no effect has a node until the first manager's Awake.
 * Each screen load then stops four effects and, except on "Level", applies the switch to the new
 * screen's music.
 */
#include "locale_sound/sound_manager.h"

#include <map>
#include <set>
#include <utility>

#include "platform/audio/audio_source.h"
#include "platform/core/log.h"
#include "platform/core/play_events.h"
#include "platform/core/registry.h"
#include "platform/core/runtime.h"
#include "platform/core/scene.h"
#include "platform/io/prefs.h"
#include "story/global_variables.h"

namespace TemplateStory {

using platform::AudioClip;
using platform::AudioSource;
using platform::Log;
using platform::Node;
using platform::PlayerPrefs;
using platform::Ref;
using platform::SceneManager;

// Refs stay null until Awake fills them, and ResetToDefaults makes them null again.
SoundManager::Effects SoundManager::effects;
// Stays false until Awake reads the stored switch or SoundOn is called, so PlayOnObject starts
// nothing before that.
bool SoundManager::soundOn = false;

namespace {

// Renaming this key would lose the stored choice: Awake would find no entry and turn sound on.
const std::string kSoundOnKey = "SoundOn";
// Run puts this before the unknown name for both tables, so a bad stop name is logged with the
// same words as a bad play name.
const std::string kNoAction = "Ne postoji akcija za SoundAction_";

using Field = Ref<Node> SoundManager::Effects::*;
using E = SoundManager::Effects;

// Child node names of the manager, and the field each one fills.
const std::pair<const char*, Field> kEffectNodes[] = {
    {"Earthquake", &E::earthquake},
    {"Alarm", &E::alarm},
    {"Clock", &E::clock},
    {"Phone", &E::phone},
    {"Bell", &E::bell},
    {"Money", &E::money},
    {"Calling", &E::calling},
    {"DoorNock", &E::doorNock},
    {"DoorBell", &E::doorBell},
    {"DoorOpen", &E::doorOpen},
    {"PhoneSMS", &E::phoneSMS},
    {"WriteOnPaper", &E::writeOnPaper},
    {"Kiss", &E::kiss},
    {"Samar", &E::samar},
    {"PhotoCamera", &E::photoCamera},
    {"PhoneEndCall", &E::phoneEndCall},
    {"DoorBoom", &E::doorBoom},
    {"BoxOpen", &E::boxOpen},
    {"GlassBroken", &E::glassBroken},
    {"ThunderLight", &E::thunderLight},
    {"Wind", &E::wind},
    {"AiWarning", &E::aiWarning},
    {"DoorLock", &E::doorLock},
    {"Sword", &E::sword},
    {"SwordHit", &E::swordHit},
    {"SwordMiss", &E::swordMiss},
    {"CrunchingTwigs", &E::crunchingTwigs},
    {"CastSpell", &E::castSpell},
    {"FireArrow", &E::fireArrow},
    {"FireBall", &E::fireBall},
    {"ReadyArrow", &E::readyArrow},
    {"Teleportation", &E::teleportation},
    {"Bear", &E::bear},
    {"BoxFalling", &E::boxFalling},
    {"FallingPot", &E::fallingPot},
    {"Click_Interface", &E::clickInterface},
    {"Click_Choiceser", &E::clickChoiceser},
    {"Click_Next", &E::clickNext},
};

// Kept inside a function so that it is built at the first call and does not depend on the order in
// which global objects of different files are initialised.
Ref<SoundManager>& Current() {
  static Ref<SoundManager> current;
  return current;
}

// Texts already logged: missing content is reported once, not at every play.
std::set<std::string>& Reported() {
  static std::set<std::string> reported;
  return reported;
}

// The whole text is the key, since insert reports true only for a text not yet in the set. The
// same track missing its source on two screens therefore gives two lines, one for each screen
// name.
void WarnOnce(const std::string& text) {
  if (Reported().insert(text).second) Log::Warning(text);
}

// Plays an effect found at creation; a missing node is reported once.
void PlayEffect(const Ref<Node>& node, const char* name) {
  // The node decides first; only when it is null does the manager's presence choose between the
  // two warnings. Both are logged even while sound is off, because soundOn is looked at later, in
  // PlayOnObject.
  if (Node* n = node.get()) {
    SoundManager::PlayOnObject(n);
  } else if (!SoundManager::Instance()) {
    WarnOnce("There is no TemplateStory.SoundManager: story sounds are silent");
  } else {
    WarnOnce(std::string("TemplateStory.SoundManager has no effect node '") + name + "': the sound is skipped");
  }
}

// A missing node is passed on as null and ends quietly in StopOnObject; unlike playing, stopping
// logs nothing.
void StopEffect(const Ref<Node>& node) { SoundManager::StopOnObject(node.get()); }

// Null in gives null out, so the result of a failed Find can be passed straight in.
AudioSource* SourceOf(Node* node) { return node ? node->GetComponent<AudioSource>() : nullptr; }

// Looked up anew at each call, because the active scene changes with every screen. The runtime
// test comes first so that no scene is asked for when no runtime exists.
Node* ScreenCanvas() {
  if (!platform::Runtime::Current()) return nullptr;
  return SceneManager::ActiveScene()->FindRoot("Canvas");
}

// Makes the track the clip of the screen music and starts it while sound is on.
void PlayMusic(const std::string& track) {
  AudioSource* music = SourceOf(ScreenCanvas());
  if (!music) {
    // This is reached without a runtime too, as ScreenCanvas then gives null, so the scene name is
    // asked for only when there is one.
    const std::string screen = platform::Runtime::Current() ? SceneManager::ActiveSceneName() : "";
    WarnOnce("Music '" + track + "' is not played: screen '" + screen + "' has no audio source on 'Canvas'");
    return;
  }
  // A missing track is logged by the loader and leaves the source silent.
  music->clip = AudioClip::Load(GlobalVariables::projectName + "/Audio/" + track);
  // The old clip has already been replaced by now; Stop ends the playback that was started with
  // it.
  if (!music->clip) {
    music->Stop();
    return;
  }
  // The clip stays assigned when this test fails, so with sound off the source already holds the
  // new track when CheckBackgroundMusic enables it later. The event is sent only for music that
  // was really started.
  if (SoundManager::soundOn && music->isActiveAndEnabled()) {
    music->Play();
    platform::PlayEvents::Emit("music", {{"clip", music->clip->name()}});
  }
}

using Action = void (*)();

// Built at the first call and shared after that. Earthquake has no method of its own and goes
// through a lambda. The music names need not equal the file names: "PartyMusic" loads
// "ZurkaMusic". The three interface clicks have no entry, so SoundAction("Click_Next") ends as an
// unknown name.
const std::map<std::string, Action>& PlayActions() {
  static const std::map<std::string, Action> actions = {
      {"Alarm", &SoundManager::PlayAlarm},
      {"Earthquake", [] { PlayEffect(SoundManager::effects.earthquake, "Earthquake"); }},
      {"Clock", &SoundManager::PlayClock},
      {"Phone", &SoundManager::PlayPhone},
      {"Bell", &SoundManager::PlayBell},
      {"Money", &SoundManager::PlayMoney},
      {"Calling", &SoundManager::PlayCalling},
      {"DoorNock", &SoundManager::PlayDoorNock},
      {"DoorBell", &SoundManager::PlayDoorBell},
      {"DoorOpen", &SoundManager::PlayDoorOpen},
      {"WriteOnPaper", &SoundManager::PlayWriteOnPaper},
      {"PhoneSMS", &SoundManager::PlayPhoneSMS},
      {"Kiss", &SoundManager::PlayKiss},
      {"Samar", &SoundManager::PlaySamar},
      {"PhotoCamera", &SoundManager::PlayPhotoCamera},
      {"PhoneEndCall", &SoundManager::PlayPhoneEndCall},
      {"DoorBoom", &SoundManager::PlayDoorBoom},
      {"GlassBroken", &SoundManager::PlayGlassBroken},
      {"ThunderLight", &SoundManager::PlayThunderLight},
      {"Wind", &SoundManager::PlayWind},
      {"AiWarning", &SoundManager::Play_AiWarning},
      {"DoorLock", &SoundManager::Play_DoorLock},
      {"Sword", &SoundManager::Play_Sword},
      {"SwordHit", &SoundManager::Play_SwordHit},
      {"SwordMiss", &SoundManager::Play_SwordMiss},
      {"CrunchingTwigs", &SoundManager::Play_CrunchingTwigs},
      {"CastSpell", &SoundManager::Play_CastSpell},
      {"FireArrow", &SoundManager::Play_FireArrow},
      {"FireBall", &SoundManager::Play_FireBall},
      {"ReadyArrow", &SoundManager::Play_ReadyArrow},
      {"Teleportation", &SoundManager::Play_Teleportation},
      {"Bear", &SoundManager::Play_Bear},
      {"BoxFalling", &SoundManager::Play_BooxFalling},
      {"FallingPot", &SoundManager::Play_FallingPot},
      {"BoxOpen", &SoundManager::PlayBoxOpen},
      {"MainTheme", [] { PlayMusic("MainTheme"); }},
      {"PartyMusic", [] { PlayMusic("ZurkaMusic"); }},
      {"SkolskoDvoriste", [] { PlayMusic("Skolsko dvoriste"); }},
  };
  return actions;
}

// Every effect but "Money"; music has no stop name.
const std::map<std::string, Action>& StopActions() {
  // Keys must be spelled as in PlayActions if a story is to stop what it started; a name that is
  // not found here is only logged by Run, and the sound goes on.
  static const std::map<std::string, Action> actions = {
      {"Alarm", &SoundManager::StopAlarm},
      {"Earthquake", [] { StopEffect(SoundManager::effects.earthquake); }},
      {"Clock", &SoundManager::StopClock},
      {"Phone", &SoundManager::StopPhone},
      {"Bell", &SoundManager::StopBell},
      {"Calling", &SoundManager::StopCalling},
      {"DoorNock", &SoundManager::StopDoorNock},
      {"DoorBell", &SoundManager::StopDoorBell},
      {"DoorOpen", &SoundManager::StopDoorOpen},
      {"WriteOnPaper", &SoundManager::StopWriteOnPaper},
      {"PhoneSMS", &SoundManager::StopPhoneSMS},
      {"Kiss", &SoundManager::StopKiss},
      {"Samar", &SoundManager::StopSamar},
      {"PhotoCamera", &SoundManager::StopPhotoCamera},
      {"PhoneEndCall", &SoundManager::StopPhoneEndCall},
      {"DoorBoom", &SoundManager::StopDoorBoom},
      {"GlassBroken", &SoundManager::StopGlassBroken},
      {"ThunderLight", &SoundManager::StopThunderLight},
      {"Wind", &SoundManager::StopWind},
      {"AiWarning", &SoundManager::Stop_AiWarning},
      {"DoorLock", &SoundManager::Stop_DoorLock},
      {"Sword", &SoundManager::Stop_Sword},
      {"SwordHit", &SoundManager::Stop_SwordHit},
      {"SwordMiss", &SoundManager::Stop_SwordMiss},
      {"CrunchingTwigs", &SoundManager::Stop_CrunchingTwigs},
      {"CastSpell", &SoundManager::Stop_CastSpell},
      {"FireArrow", &SoundManager::Stop_FireArrow},
      {"FireBall", &SoundManager::Stop_FireBall},
      {"ReadyArrow", &SoundManager::Stop_ReadyArrow},
      {"Teleportation", &SoundManager::Stop_Teleportation},
      {"Bear", &SoundManager::Stop_Bear},
      {"BoxFalling", &SoundManager::Stop_BoxFalling},
      {"FallingPot", &SoundManager::Stop_FallingPot},
      {"BoxOpen", &SoundManager::StopBoxOpen},
  };
  return actions;
}

void Run(const std::map<std::string, Action>& actions, const std::string& sound) {
  // Matching is exact and case-sensitive: "alarm" does not find "Alarm". The warning does not go
  // through WarnOnce, so a wrong name is logged at every call.
  if (auto it = actions.find(sound); it != actions.end()) {
    it->second();
  } else {
    Log::Warning(kNoAction + sound);
  }
}

void StoreSoundOn(bool on) {
  // The flag must be set before CheckBackgroundMusic, which enables or disables the music sources
  // from it.
  SoundManager::soundOn = on;
  PlayerPrefs::SetInt(kSoundOnKey, on ? 1 : 0);
  PlayerPrefs::Save();
  SoundManager::CheckBackgroundMusic();
}

}  // namespace

// ---- Class-wide operations ----

void SoundManager::SoundAction(const std::string& sound) { Run(PlayActions(), sound); }

void SoundManager::SoundStopAction(const std::string& sound) { Run(StopActions(), sound); }

void SoundManager::SoundOn() { StoreSoundOn(true); }

void SoundManager::SoundOff() { StoreSoundOn(false); }

void SoundManager::SoundSwitch() {
  // Flips the value in memory, not the stored one; before a manager has loaded the preference that
  // value is false, so the first flip turns sound on.
  if (soundOn)
    SoundOff();
  else
    SoundOn();
}

void SoundManager::CheckBackgroundMusic() {
  // With no canvas there is nothing to switch, and the screen-load listener repeats this for the
  // next screen. The second source is optional: a missing "Panel" passes through SourceOf as null.
  // Only the enabled flag changes, so each source keeps its clip.
  Node* canvas = ScreenCanvas();
  if (!canvas) return;
  if (AudioSource* music = SourceOf(canvas)) music->SetEnabled(soundOn);
  if (AudioSource* second = SourceOf(canvas->Find("Panel"))) second->SetEnabled(soundOn);
}

void SoundManager::StopAllEffect() {
  // Stops the sources directly, not through StopOnObject, which would do nothing while sound is
  // off.
  for (const Ref<Node>* effect : {&effects.bell, &effects.clock, &effects.phone, &effects.calling})
    if (AudioSource* source = SourceOf(effect->get())) source->Stop();
}

void SoundManager::PlayOnObject(Node* childSource) {
  AudioSource* source = SourceOf(childSource);
  // The switch is tested before the clip, so an effect without a clip is not reported while sound
  // is off.
  if (!source || !soundOn) return;
  if (!source->clip) {
    // childSource cannot be null here, since a source was found on it.
    WarnOnce("Sound '" + childSource->name() + "' has no clip: it is skipped");
    return;
  }
  source->Play();
  platform::PlayEvents::Emit("sound", {{"clip", source->clip->name()}});
}

void SoundManager::StopOnObject(Node* childSource) {
  AudioSource* source = SourceOf(childSource);
  // StopAllEffect does not pass through this test; StopEffect and all the named stop methods do.
  if (source && soundOn) source->Stop();
}

// The second argument is used only in the warning text; the node played comes from effects. Keep
// it equal to the node name in kEffectNodes, or the log will point to the wrong child.
void SoundManager::PlayClickInterface() { PlayEffect(effects.clickInterface, "Click_Interface"); }
void SoundManager::PlayClickChoiceser() { PlayEffect(effects.clickChoiceser, "Click_Choiceser"); }
void SoundManager::PlayClickNext() { PlayEffect(effects.clickNext, "Click_Next"); }
void SoundManager::StopClickInterface() { StopEffect(effects.clickInterface); }
void SoundManager::StopClickChoiceser() { StopEffect(effects.clickChoiceser); }
void SoundManager::StopClickNext() { StopEffect(effects.clickNext); }

// A new effect needs a field in Effects, a row in kEffectNodes and a play and stop pair here, plus
// a row in PlayActions and in StopActions if stories are to reach it by name.
void SoundManager::PlayAlarm() { PlayEffect(effects.alarm, "Alarm"); }
void SoundManager::StopAlarm() { StopEffect(effects.alarm); }
void SoundManager::PlayClock() { PlayEffect(effects.clock, "Clock"); }
void SoundManager::StopClock() { StopEffect(effects.clock); }
void SoundManager::PlayPhone() { PlayEffect(effects.phone, "Phone"); }
void SoundManager::StopPhone() { StopEffect(effects.phone); }
void SoundManager::PlayBell() { PlayEffect(effects.bell, "Bell"); }
void SoundManager::StopBell() { StopEffect(effects.bell); }
void SoundManager::PlayMoney() { PlayEffect(effects.money, "Money"); }
// Works only when called directly, as "Money" is no key of StopActions.
void SoundManager::StopMoney() { StopEffect(effects.money); }
void SoundManager::PlayCalling() { PlayEffect(effects.calling, "Calling"); }
void SoundManager::StopCalling() { StopEffect(effects.calling); }
void SoundManager::PlayDoorNock() { PlayEffect(effects.doorNock, "DoorNock"); }
void SoundManager::StopDoorNock() { StopEffect(effects.doorNock); }
void SoundManager::PlayDoorBell() { PlayEffect(effects.doorBell, "DoorBell"); }
void SoundManager::StopDoorBell() { StopEffect(effects.doorBell); }
void SoundManager::PlayDoorOpen() { PlayEffect(effects.doorOpen, "DoorOpen"); }
void SoundManager::StopDoorOpen() { StopEffect(effects.doorOpen); }
void SoundManager::PlayWriteOnPaper() { PlayEffect(effects.writeOnPaper, "WriteOnPaper"); }
void SoundManager::StopWriteOnPaper() { StopEffect(effects.writeOnPaper); }
void SoundManager::PlayPhoneSMS() { PlayEffect(effects.phoneSMS, "PhoneSMS"); }
void SoundManager::StopPhoneSMS() { StopEffect(effects.phoneSMS); }
void SoundManager::PlayKiss() { PlayEffect(effects.kiss, "Kiss"); }
void SoundManager::StopKiss() { StopEffect(effects.kiss); }
void SoundManager::PlaySamar() { PlayEffect(effects.samar, "Samar"); }
void SoundManager::StopSamar() { StopEffect(effects.samar); }
void SoundManager::PlayPhotoCamera() { PlayEffect(effects.photoCamera, "PhotoCamera"); }
void SoundManager::StopPhotoCamera() { StopEffect(effects.photoCamera); }
void SoundManager::PlayPhoneEndCall() { PlayEffect(effects.phoneEndCall, "PhoneEndCall"); }
void SoundManager::StopPhoneEndCall() { StopEffect(effects.phoneEndCall); }
void SoundManager::PlayDoorBoom() { PlayEffect(effects.doorBoom, "DoorBoom"); }
void SoundManager::StopDoorBoom() { StopEffect(effects.doorBoom); }
void SoundManager::PlayGlassBroken() { PlayEffect(effects.glassBroken, "GlassBroken"); }
void SoundManager::StopGlassBroken() { StopEffect(effects.glassBroken); }
void SoundManager::PlayThunderLight() { PlayEffect(effects.thunderLight, "ThunderLight"); }
void SoundManager::StopThunderLight() { StopEffect(effects.thunderLight); }
void SoundManager::PlayWind() { PlayEffect(effects.wind, "Wind"); }
void SoundManager::StopWind() { StopEffect(effects.wind); }
void SoundManager::PlayBoxOpen() { PlayEffect(effects.boxOpen, "BoxOpen"); }
void SoundManager::StopBoxOpen() { StopEffect(effects.boxOpen); }
void SoundManager::Play_AiWarning() { PlayEffect(effects.aiWarning, "AiWarning"); }
void SoundManager::Stop_AiWarning() { StopEffect(effects.aiWarning); }
void SoundManager::Play_DoorLock() { PlayEffect(effects.doorLock, "DoorLock"); }
void SoundManager::Stop_DoorLock() { StopEffect(effects.doorLock); }
void SoundManager::Play_Sword() { PlayEffect(effects.sword, "Sword"); }
void SoundManager::Stop_Sword() { StopEffect(effects.sword); }
void SoundManager::Play_SwordHit() { PlayEffect(effects.swordHit, "SwordHit"); }
void SoundManager::Stop_SwordHit() { StopEffect(effects.swordHit); }
void SoundManager::Play_SwordMiss() { PlayEffect(effects.swordMiss, "SwordMiss"); }
void SoundManager::Stop_SwordMiss() { StopEffect(effects.swordMiss); }
void SoundManager::Play_CrunchingTwigs() { PlayEffect(effects.crunchingTwigs, "CrunchingTwigs"); }
void SoundManager::Stop_CrunchingTwigs() { StopEffect(effects.crunchingTwigs); }
void SoundManager::Play_CastSpell() { PlayEffect(effects.castSpell, "CastSpell"); }
void SoundManager::Stop_CastSpell() { StopEffect(effects.castSpell); }
void SoundManager::Play_FireArrow() { PlayEffect(effects.fireArrow, "FireArrow"); }
void SoundManager::Stop_FireArrow() { StopEffect(effects.fireArrow); }
void SoundManager::Play_FireBall() { PlayEffect(effects.fireBall, "FireBall"); }
void SoundManager::Stop_FireBall() { StopEffect(effects.fireBall); }
void SoundManager::Play_ReadyArrow() { PlayEffect(effects.readyArrow, "ReadyArrow"); }
void SoundManager::Stop_ReadyArrow() { StopEffect(effects.readyArrow); }
void SoundManager::Play_Teleportation() { PlayEffect(effects.teleportation, "Teleportation"); }
void SoundManager::Stop_Teleportation() { StopEffect(effects.teleportation); }
void SoundManager::Play_Bear() { PlayEffect(effects.bear, "Bear"); }
void SoundManager::Stop_Bear() { StopEffect(effects.bear); }
// The spelling differs from Stop_BoxFalling, but both tables use the key "BoxFalling", so story
// names are not affected.
void SoundManager::Play_BooxFalling() { PlayEffect(effects.boxFalling, "BoxFalling"); }
void SoundManager::Stop_BoxFalling() { StopEffect(effects.boxFalling); }
void SoundManager::Play_FallingPot() { PlayEffect(effects.fallingPot, "FallingPot"); }
void SoundManager::Stop_FallingPot() { StopEffect(effects.fallingPot); }

// Null before the first Awake and again after that manager's OnDestroy.
SoundManager* SoundManager::Instance() { return Current().get(); }

void SoundManager::ResetToDefaults() {
  // Dropping the Refs and the manager brings back the silent starting state; clearing the logged
  // texts lets each warning appear once more.
  effects = {};
  soundOn = false;
  Current() = nullptr;
  Reported().clear();
}

// ---- The manager's node ----

SoundManager::SoundManager(const SoundManager& other) : Component(other) {}

void SoundManager::Awake() {
  // The first manager keeps its place. Returning before anything is assigned leaves effects
  // pointing at the first manager's children and adds no second screen-load listener.
  if (SoundManager* first = Instance(); first && first != this) {
    // Marked for destruction now, so its effect sources never wake.
    platform::Destroy(node());
    return;
  }
  Current() = this;
  // Only a top-level node is kept across screens. A nested manager still works on its screen, and
  // OnDestroy then empties the slot so that a later manager can take over.
  if (node()->parent())
    Log::Warning("TemplateStory.SoundManager on '" + node()->Path() +
                 "' is not a top-level node: it goes away with its screen");
  else
    SceneManager::DontDestroyOnLoad(node());
  // Each row joins a child name to a member pointer: {"Bell", &E::bell} sets effects.bell. A child
  // that is not found leaves null, which PlayEffect reports when the sound is first asked for.
  for (const auto& [name, field] : kEffectNodes) effects.*field = node()->Find(name);
  // The returned number is kept because OnDestroy needs it to remove the listener.
  loadedListener_ = SceneManager::AddLoadedListener(&SoundManager::OnScreenLoaded);

  // With nothing stored yet, sound starts on and 1 is written at once. Otherwise the stored value
  // is only read, with anything but 0 meaning on, and applied to the current screen.
  if (!PlayerPrefs::HasKey(kSoundOnKey)) {
    SoundOn();
  } else {
    soundOn = PlayerPrefs::GetInt(kSoundOnKey) != 0;
    CheckBackgroundMusic();
  }
}

void SoundManager::OnDestroy() {
  // A duplicate destroyed by Awake also comes here and must not empty the slot that belongs to the
  // first manager.
  if (Instance() != this) return;
  SceneManager::RemoveLoadedListener(loadedListener_);
  Current() = nullptr;
}

void SoundManager::OnScreenLoaded(const std::string& screen) {
  // Runs before the screen test, so looping effects from the previous screen end on "Level" too.
  StopAllEffect();
  // The hidden-object screen has its own sound manager and music.
  if (screen != "Level") CheckBackgroundMusic();
}

namespace {
// Listeners look up the strings on the left, so renaming one breaks the buttons that use it. They
// are bound to the ByName members, which forward to the static functions.
const bool registered =
    platform::RegisterType<SoundManager>("TemplateStory.SoundManager", [](platform::TypeBuilder<SoundManager>& t) {
      t.Method("SoundOn", &SoundManager::SoundOnByName);
      t.Method("SoundOff", &SoundManager::SoundOffByName);
      t.Method("SoundSwitch", &SoundManager::SoundSwitchByName);
      t.Method("SoundAction", &SoundManager::SoundActionByName);
      t.Method("SoundStopAction", &SoundManager::SoundStopActionByName);
      t.Method("StopAllEffect", &SoundManager::StopAllEffectByName);
      t.Method("PlayClickInterface", &SoundManager::PlayClickInterfaceByName);
      t.Method("PlayClickChoiceser", &SoundManager::PlayClickChoiceserByName);
      t.Method("PlayClickNext", &SoundManager::PlayClickNextByName);
    });
}  // namespace

}  // namespace TemplateStory
