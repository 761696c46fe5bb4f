/*
 * Checks how the hidden game's sound manager obeys its two switches, fades music and lives on from
 * screen to screen. The tests load a small screen built from XML strings through the fixture's
 * Open, step the runtime frame by frame, and read the outcome from the null mixer, from the audio
 * sources themselves and from the in-memory preference store. The switches are static fields, and
 * the story's own sound manager has a flag that must agree with them, so process state is reset
 * around each test. Keys that the manager is meant to pick up have to be set before Open.
 */
#include "hidden_modes/hidden_sound_manager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>

#include "locale_sound/sound_manager.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/mixer.h"
#include "platform/core/process_state.h"
#include "platform/core/random.h"
#include "platform/core/registry.h"
#include "platform/core/runtime.h"
#include "platform/core/scene.h"
#include "platform/io/prefs.h"
#include "platform/io/resources.h"
#include "platform/io/screen_loader.h"

using namespace platform;
using Hidden::SoundManager;

namespace {

// Sounds/*.wav are 1 s clips. The wrong-tap effect has a source without a
// clip and the hint effect no source at all. Music: two gameplay tracks
// (the second one quieter) and one menu track.
const std::string kManager = R"xml(
  <node name="HiddenSoundManager" persistent="true">
    <component type="Hidden.SoundManager">
      <field name="soundButtonClick" ref="./Click"/>
      <field name="soundCorrect" ref="./Correct"/>
      <field name="soundWrong" ref="./Wrong"/>
      <field name="soundLoadingScreenArrive" ref="./Arrive"/>
      <field name="gameplayMusic"><item ref="./TrackA"/><item ref="./TrackB"/></field>
      <field name="menuMusic"><item ref="./Menu"/></field>
    </component>
    <node name="Click"><component type="AudioSource"><field name="clip" value="Sounds/Click"/><field name="playOnAwake" value="false"/></component></node>
    <node name="Correct"><component type="AudioSource"><field name="clip" value="Sounds/Correct"/><field name="playOnAwake" value="false"/></component></node>
    <node name="Wrong"><component type="AudioSource"><field name="playOnAwake" value="false"/></component></node>
    <node name="Arrive"><component type="AudioSource"><field name="clip" value="Sounds/Arrive"/><field name="playOnAwake" value="false"/></component></node>
    <node name="TrackA"><component type="AudioSource"><field name="clip" value="Sounds/TrackA"/><field name="loop" value="true"/><field name="playOnAwake" value="false"/></component></node>
    <node name="TrackB"><component type="AudioSource"><field name="clip" value="Sounds/TrackB"/><field name="loop" value="true"/><field name="volume" value="0.7"/><field name="playOnAwake" value="false"/></component></node>
    <node name="Menu"><component type="AudioSource"><field name="clip" value="Sounds/Menu"/><field name="loop" value="true"/><field name="playOnAwake" value="false"/></component></node>
  </node>)xml";

// The panel's source holds "Depart" while the manager's own child holds "Arrive", so the clip that
// plays tells which of the two sources an animation event reached.
const std::string kAnimated = R"xml(
  <node name="Panel"><node name="Animated">
    <component type="AudioSource"><field name="clip" value="Sounds/Depart"/><field name="playOnAwake" value="false"/></component>
    <component type="Hidden.AnimationEvents"/>
  </node></node>)xml";

// Puts a full copy of the manager into every screen, so opening a second screen also tests what
// happens to a duplicate manager.
std::string Screen(const std::string& more = "") { return "<screen>" + kManager + more + "</screen>"; }

class HiddenSoundManagerTest : public ::testing::Test {
 protected:
  // Process state is cleared before audio, random and preferences are set up, so nothing set here
  // is wiped again. The fixed seed makes the random choice of track repeatable from run to run.
  HiddenSoundManagerTest() {
    Resources::SetRoot(std::string(TEST_FIXTURES) + "/fixtures");
    ResetProcessState();
    Audio::Init(false);
    Random::InitState(7);
    auto backend = std::make_unique<MemoryPrefsBackend>();
    // The raw pointer is taken before the move, because the unique_ptr is empty afterwards.
    // PlayerPrefs owns the backend from then on and the fixture only looks into it.
    store = backend.get();
    PlayerPrefs::Use(std::move(backend));
    loader.Install();
  }
  // Runs before the members are destroyed, so the reset happens while the runtime and the loader
  // still exist.
  ~HiddenSoundManagerTest() override { ResetProcessState(); }

  // Loads the screen and runs one frame before asking for the instance. The checks are EXPECTs
  // because ASSERT needs a function returning void, and this one returns a reference.
  SoundManager& Open(const std::string& name = "Level", const std::string& more = "") {
    std::string error;
    EXPECT_TRUE(loader.LoadFromString(Screen(more), error, name)) << error;
    runtime.Run(1);
    SoundManager* manager = SoundManager::Instance();
    EXPECT_NE(manager, nullptr);
    return *manager;
  }
  AudioSource& Source(const std::string& name) {
    return *SceneManager::Find("HiddenSoundManager/" + name)->GetComponent<AudioSource>();
  }
  // What an animation event does: the method by name on the node.
  void SendMessageTo(const std::string& path, const char* method) {
    // Exactly one receiver must answer, so a misspelt method or a missing component fails here and
    // not as a silent "nothing played". The ASSERT leaves only this helper; the calling test goes
    // on.
    ASSERT_EQ(SendMessage(*SceneManager::Find(path), method, {}, true), 1) << method;
  }
  NullMixer& mixer() { return *Audio::nullMixer(); }
  // Clips are matched by their short name, "Click" for "Sounds/Click". The list is kept in a local
  // so that begin and end belong to the same container.
  bool Playing(const std::string& clip) {
    const auto now = mixer().Playing();
    return std::find(now.begin(), now.end(), clip) != now.end();
  }
  // Looks into the backend and not through PlayerPrefs, so a check sees what really reached the
  // store. A key that was never written gives nullopt, which differs from a stored 0.
  std::optional<PrefValue> Saved(const std::string& key) {
    auto it = store->saved().find(key);
    return it == store->saved().end() ? std::nullopt : std::optional<PrefValue>(it->second);
  }

  Runtime runtime;
  ScreenLoader loader;
  MemoryPrefsBackend* store = nullptr;
};

TEST_F(HiddenSoundManagerTest, SwitchesComeFromTheStoreAndMissingKeysStartOn) {
  const struct {
    const char* name;
    std::optional<int> soundKey, musicKey;
    int soundOn, musicOn;
  } cases[] = {
      {"first run", std::nullopt, std::nullopt, 1, 1},
      // The story writes "SoundOn" on its own first start: the music is not off for that.
      {"story ran first", 0, std::nullopt, 0, 1},
      {"music off", 1, 0, 1, 0},
      {"both off", 0, 0, 0, 0},
  };
  // Each round imitates a fresh start of the program: statics reset, store emptied, keys written,
  // loader installed again, and only then the screen opened.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ResetProcessState();
    Audio::Init(false);
    PlayerPrefs::DeleteAll();
    if (c.soundKey) PlayerPrefs::SetInt("SoundOn", *c.soundKey);
    if (c.musicKey) PlayerPrefs::SetInt("MusicOn", *c.musicKey);
    PlayerPrefs::Save();
    loader.Install();
    Open();
    EXPECT_EQ(SoundManager::soundOn, c.soundOn);
    EXPECT_EQ(SoundManager::musicOn, c.musicOn);
    // A missing key is written back as 1 while a stored 0 stays 0. In "story ran first" the store
    // therefore ends with SoundOn 0 and MusicOn 1.
    EXPECT_EQ(Saved("SoundOn"), PrefValue(c.soundKey.value_or(1)));
    EXPECT_EQ(Saved("MusicOn"), PrefValue(c.musicKey.value_or(1)));
    EXPECT_EQ(TemplateStory::SoundManager::soundOn, c.soundOn == 1) << "the story follows the same switch";
  }
}

TEST_F(HiddenSoundManagerTest, EffectsPlayOnlyWhileSoundIsOnAndMusicFollowsItsOwnSwitch) {
  SoundManager& sounds = Open("Level", kAnimated);
  sounds.Play_CorrectClick();
  EXPECT_TRUE(Playing("Correct"));
  sounds.Play_Wrong();        // a source without a clip
  sounds.Play_HintClicked();  // no source
  EXPECT_EQ(mixer().PlayCount("Wrong"), 0);

  // 90 frames outlast the 1 s clip; otherwise "Correct" could still be sounding when the playing
  // clips are counted below.
  runtime.Run(90);  // the effect has ended
  SoundManager::soundOn = 0;
  mixer().ClearRecord();
  sounds.Play_CorrectClick();
  sounds.Play_Sound(&Source("Click"));
  SendMessageTo("Panel/Animated", "PlaySound");
  SendMessageTo("Panel/Animated", "PlayLoadingArriveSound");
  sounds.Play_GameplayMusic();
  runtime.Run(3);
  // Four effects were requested with sound off and one music track with music on, so exactly one
  // clip may be playing.
  EXPECT_EQ(mixer().Playing().size(), 1u);
  EXPECT_TRUE(Playing("TrackA") || Playing("TrackB")) << "only the music";

  SoundManager::soundOn = 1;
  SendMessageTo("Panel/Animated", "PlaySound");
  SendMessageTo("Panel/Animated", "PlayLoadingArriveSound");
  EXPECT_TRUE(Playing("Depart"));
  EXPECT_TRUE(Playing("Arrive"));
}

TEST_F(HiddenSoundManagerTest, FadesStepByTimeEachFrameAndPutTheVolumeBack) {
  SoundManager& sounds = Open();
  AudioSource& quiet = Source("TrackB");  // volume 0.7
  // The second argument is the volume added each frame. With 0.5 the volume goes 0, 0.5, and then
  // 1.0 capped to the source's own 0.7.
  sounds.FadeIn(&quiet, 0.5f);
  EXPECT_TRUE(quiet.isPlaying());
  EXPECT_FLOAT_EQ(quiet.volume, 0);
  runtime.Run(1);
  EXPECT_FLOAT_EQ(quiet.volume, 0.5f);
  runtime.Run(1);
  EXPECT_FLOAT_EQ(quiet.volume, 0.7f) << "never past the volume it had";
  runtime.Run(5);
  EXPECT_FLOAT_EQ(quiet.volume, 0.7f);

  AudioSource& loud = Source("TrackA");
  sounds.FadeIn(&loud, 0.5f);
  runtime.Run(2);
  // Falls by the same kind of step: 1, 0.5, 0. On reaching 0 the source stops and its volume
  // returns to 1, so a stopped source never stays silent for its next start.
  sounds.FadeOut(&loud, 0.5f);
  EXPECT_FLOAT_EQ(loud.volume, 1);
  runtime.Run(1);
  EXPECT_FLOAT_EQ(loud.volume, 0.5f);
  EXPECT_TRUE(loud.isPlaying());
  runtime.Run(1);
  EXPECT_FALSE(loud.isPlaying()) << "stopped two frames after the call";
  EXPECT_FLOAT_EQ(loud.volume, 1) << "its volume back for the next start";

  // A fade-out cut short by a fade-in starts from the full volume again.
  sounds.FadeOut(&quiet, 0.1f);
  // Three steps of 0.1 bring the volume from 0.7 to about 0.4. A fade-in that took this as its
  // goal would end at 0.4, so the original volume has to survive the interrupted fade. The 20
  // frames below are more than the seven steps needed from 0.
  runtime.Run(3);
  sounds.FadeIn(&quiet, 0.1f);
  runtime.Run(20);
  EXPECT_FLOAT_EQ(quiet.volume, 0.7f);
  EXPECT_TRUE(quiet.isPlaying());
}

TEST_F(HiddenSoundManagerTest, GameplayMusicStartsARandomTrackAndStopsTheFirstPlaying) {
  SoundManager& sounds = Open();
  int started[2] = {0, 0};
  for (int i = 0; i < 40; ++i) {
    sounds.Play_GameplayMusic();
    // Read straight after the call, since the chosen track must be playing before any frame has
    // run.
    started[Source("TrackA").isPlaying() ? 0 : 1]++;
    sounds.Stop_GameplayMusic();
    // Lets the fade-out finish, so the next round starts from silence and a leftover track is not
    // counted as the new choice.
    runtime.Run(3);
    ASSERT_TRUE(mixer().Playing().empty());
  }
  EXPECT_GT(started[0], 5);
  EXPECT_GT(started[1], 5);

  // Both tracks are started by hand, because Play_GameplayMusic starts a single one. TrackA comes
  // first in the gameplayMusic list, so it is the one the stop finds.
  sounds.FadeIn(&Source("TrackA"), 0.5f);
  sounds.FadeIn(&Source("TrackB"), 0.5f);
  runtime.Run(3);
  sounds.Stop_GameplayMusic();
  runtime.Run(3);
  EXPECT_FALSE(Playing("TrackA"));
  EXPECT_TRUE(Playing("TrackB")) << "only the first track found playing fades out";

  // With music off neither start nor stop does anything.
  SoundManager::musicOn = 0;
  sounds.Stop_GameplayMusic();
  sounds.Play_GameplayMusic();
  runtime.Run(3);
  // TrackB alone shows both halves: the stop did not fade it and the start did not add TrackA.
  EXPECT_EQ(mixer().Playing(), std::vector<std::string>{"TrackB"});
}

TEST_F(HiddenSoundManagerTest, ButtonSwitchesWriteTheirKeysAndClickAsDescribed) {
  SoundManager& sounds = Open();
  // Sound off and on again: no click either way.
  sounds.SoundOnOff();
  EXPECT_EQ(SoundManager::soundOn, 0);
  EXPECT_EQ(Saved("SoundOn"), PrefValue(0));
  EXPECT_FALSE(TemplateStory::SoundManager::soundOn);
  sounds.SoundOnOff();
  EXPECT_EQ(SoundManager::soundOn, 1);
  EXPECT_EQ(Saved("SoundOn"), PrefValue(1));
  EXPECT_TRUE(TemplateStory::SoundManager::soundOn);
  EXPECT_EQ(mixer().PlayCount("Click"), 0);

  // Music on clicks and starts the menu music; off fades it out.
  sounds.MusicOnOff();
  EXPECT_EQ(Saved("MusicOn"), PrefValue(0));
  sounds.MusicOnOff();
  EXPECT_EQ(Saved("MusicOn"), PrefValue(1));
  // Two presses of the music button have been made, off and then on, and only the second clicked.
  EXPECT_EQ(mixer().PlayCount("Click"), 1);
  EXPECT_TRUE(Playing("Menu"));
  sounds.MusicOnOff();
  runtime.Run(2);
  EXPECT_FALSE(Playing("Menu"));
  EXPECT_EQ(SoundManager::musicOn, 0);
}

TEST_F(HiddenSoundManagerTest, TheManagerOutlivesItsScreenAndItsMusicEndsOutsideTheLevel) {
  SoundManager& sounds = Open();
  sounds.FadeIn(&Source("TrackA"), 0.5f);
  runtime.Run(2);

  // The new screen brings its own manager, which must give way to the persistent one. The
  // reference taken at the start stays usable for that reason.
  Open("Level");  // a replay: its own copy goes, the music goes on
  EXPECT_EQ(SoundManager::Instance(), &sounds);
  EXPECT_TRUE(Playing("TrackA"));

  // Meanwhile the story switched sound off.
  PlayerPrefs::SetInt("SoundOn", 0);
  Open("scene_4");
  EXPECT_EQ(SoundManager::Instance(), &sounds);
  EXPECT_FALSE(Playing("TrackA")) << "a story screen ends the level's music";
  // The surviving manager has read the key again on the screen change; its earlier value was 1.
  EXPECT_EQ(SoundManager::soundOn, 0);
}

}  // namespace
