/*
 * Drives the sound manager through its static calls and through messages by name, with a null
 * mixer that records what would be heard. A persistent manager node holds the effects as child
 * nodes, while music plays from the audio source on each screen's Canvas. The on/off choice is
 * kept in the preferences and applied to the music whenever a screen loads, apart from the one
 * named Level. A test therefore loads a screen that contains the manager first, and later screens
 * need only their Canvas.
 */
#include "locale_sound/sound_manager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/process_state.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/mixer.h"
#include "platform/core/log.h"
#include "platform/core/registry.h"
#include "platform/core/runtime.h"
#include "platform/io/prefs.h"
#include "platform/io/resources.h"
#include "platform/io/screen_loader.h"
#include "story/global_variables.h"

using namespace platform;
using TemplateStory::GlobalVariables;
using TemplateStory::SoundManager;

namespace {

// A manager with a few effects: Sounds/*.wav are 1 s clips, the music tracks
// under TemplateStory/Audio 2 s. "Kiss" has a source but no clip, "Samar" no
// source, and "Wind" is not there at all.
const std::string kManager = R"xml(
  <node name="SoundManager" persistent="true">
    <component type="TemplateStory.SoundManager"/>
    <node name="Clock"><component type="AudioSource"><field name="clip" value="Sounds/Clock"/>
      <field name="loop" value="true"/><field name="playOnAwake" value="false"/></component></node>
    <node name="Bell"><component type="AudioSource"><field name="clip" value="Sounds/Bell"/>
      <field name="loop" value="true"/><field name="playOnAwake" value="false"/></component></node>
    <node name="Phone"><component type="AudioSource"><field name="clip" value="Sounds/Phone"/>
      <field name="loop" value="true"/><field name="playOnAwake" value="false"/></component></node>
    <node name="Calling"><component type="AudioSource"><field name="clip" value="Sounds/Calling"/>
      <field name="loop" value="true"/><field name="playOnAwake" value="false"/></component></node>
    <node name="Alarm"><component type="AudioSource"><field name="clip" value="Sounds/Alarm"/>
      <field name="loop" value="true"/><field name="playOnAwake" value="false"/></component></node>
    <node name="Money"><component type="AudioSource"><field name="clip" value="Sounds/Money"/>
      <field name="loop" value="true"/><field name="playOnAwake" value="false"/></component></node>
    <node name="Click_Next"><component type="AudioSource"><field name="clip" value="Sounds/Click"/>
      <field name="playOnAwake" value="false"/></component></node>
    <node name="Kiss"><component type="AudioSource"><field name="playOnAwake" value="false"/></component></node>
    <node name="Samar"/>
  </node>)xml";

// A screen whose music source on "Canvas" starts enabled or not, with a
// second source on "Canvas/Panel" when asked.
std::string Screen(bool musicEnabled, const std::string& more = "", bool panelMusic = false) {
  // The same flag goes into both sources, so a test can see whether the manager reaches the one on
  // Panel as well as the one on Canvas.
  const std::string enabled = musicEnabled ? "true" : "false";
  std::string xml = R"(<screen><node name="Canvas"><component type="AudioSource" enabled=")" + enabled +
                    R"("><field name="clip" value="TemplateStory/Audio/MainTheme"/><field name="loop" value="true"/>
                    </component>)";
  if (panelMusic)
    xml += R"(<node name="Panel"><component type="AudioSource" enabled=")" + enabled +
           R"("><field name="clip" value="TemplateStory/Audio/Skolsko dvoriste"/></component></node>)";
  // What is passed in more becomes a further root next to Canvas; there the manager has to be to
  // outlive its screen.
  return xml + "</node>" + more + "</screen>";
}

// Gives each test the fixture clips, a null mixer, an empty in-memory preference store and reset
// globals. Everything static is reset again at the end, so that no manager or sound choice passes
// to the next test.
class SoundManagerTest : public ::testing::Test {
 protected:
  SoundManagerTest() {
    Resources::SetRoot(std::string(TEST_FIXTURES) + "/fixtures");
    platform::ResetProcessState();
    // With false the audio runs on the null mixer, which mixer() below dereferences without a
    // check.
    Audio::Init(false);
    auto backend = std::make_unique<MemoryPrefsBackend>();
    store = backend.get();
    PlayerPrefs::Use(std::move(backend));
    SoundManager::ResetToDefaults();
    GlobalVariables::ResetToDefaults();
  }
  ~SoundManagerTest() override {
    SoundManager::ResetToDefaults();
    GlobalVariables::ResetToDefaults();
    platform::ResetProcessState();
  }

  // The name matters as well as the XML: the manager treats a screen called "Level" differently
  // from the others.
  void Load(const std::string& xml, const std::string& name = "scene_1") {
    std::string error;
    ASSERT_TRUE(loader.LoadFromString(xml, error, name)) << error;
  }
  // The first screen of a run, with the manager on it.
  void Start(bool musicEnabled = true) { Load(Screen(musicEnabled, kManager)); }

  NullMixer& mixer() { return *Audio::nullMixer(); }
  bool Playing(const std::string& clip) {
    // Kept in a variable because begin and end must come from the same list, not from two separate
    // calls.
    const auto now = mixer().Playing();
    return std::find(now.begin(), now.end(), clip) != now.end();
  }
  // Looks the source up afresh on every call, since a load replaces the Canvas and with it the
  // source found before.
  AudioSource* Music() { return SceneManager::ActiveScene()->FindRoot("Canvas")->GetComponent<AudioSource>(); }
  AudioSource* PanelMusic() {
    return SceneManager::ActiveScene()->Find("Canvas/Panel")->GetComponent<AudioSource>();
  }
  std::optional<PrefValue> Saved(const std::string& key) {
    auto it = store->saved().find(key);
    return it == store->saved().end() ? std::nullopt : std::optional<PrefValue>(it->second);
  }

  Runtime runtime;
  ScreenLoader loader;
  MemoryPrefsBackend* store = nullptr;
};

TEST_F(SoundManagerTest, FirstStartSavesSoundOnAndEnablesTheScreenMusic) {
  // The file has the music disabled, so hearing it shows that the manager has enabled both
  // sources.
  Load(Screen(/*musicEnabled=*/false, kManager, /*panelMusic=*/true));
  EXPECT_TRUE(SoundManager::soundOn);
  EXPECT_EQ(Saved("SoundOn"), PrefValue(1));
  EXPECT_TRUE(Music()->enabled());
  EXPECT_TRUE(PanelMusic()->enabled());
  EXPECT_TRUE(Playing("MainTheme"));
  EXPECT_TRUE(Playing("Skolsko dvoriste"));
}

TEST_F(SoundManagerTest, AStoredChoiceIsAppliedWithoutBeingRewritten) {
  // The choice is stored before the load, because the manager reads it as its screen comes up.
  PlayerPrefs::SetInt("SoundOn", 0);
  PlayerPrefs::Save();
  Load(Screen(/*musicEnabled=*/true, kManager, /*panelMusic=*/true));
  EXPECT_FALSE(SoundManager::soundOn);
  EXPECT_FALSE(Music()->enabled());
  EXPECT_FALSE(PanelMusic()->enabled());
  EXPECT_TRUE(mixer().Playing().empty());
  SoundManager::SoundAction("Alarm");
  EXPECT_TRUE(mixer().Playing().empty()) << "effects are silent while sound is off";

  // Each switch flips the flag, saves it as 1 or 0 and carries it over to the screen's music at
  // once.
  SoundManager::SoundSwitch();
  EXPECT_EQ(Saved("SoundOn"), PrefValue(1));
  EXPECT_TRUE(Playing("MainTheme"));
  SoundManager::SoundSwitch();
  EXPECT_EQ(Saved("SoundOn"), PrefValue(0));
  EXPECT_FALSE(Playing("MainTheme"));
}

TEST_F(SoundManagerTest, SoundOffLeavesAPlayingClockUntilTheNextScreen) {
  Start();
  SoundManager::SoundAction("Clock");
  ASSERT_TRUE(Playing("Clock"));

  // Turning the sound off saves the choice and disables the music sources; an effect that is
  // already playing is left alone.
  SoundManager::SoundOff();
  EXPECT_EQ(Saved("SoundOn"), PrefValue(0));
  EXPECT_FALSE(Music()->enabled());
  EXPECT_FALSE(Playing("MainTheme"));
  EXPECT_TRUE(Playing("Clock"));
  SoundManager::SoundStopAction("Clock");  // does nothing while sound is off
  // The clock loops, so letting frames pass does not end it either.
  runtime.Run(150);
  EXPECT_TRUE(Playing("Clock"));

  // This screen brings no manager: the persistent one stops the clock and disables music that the
  // file has enabled.
  Load(Screen(true), "scene_2");
  EXPECT_FALSE(Playing("Clock"));
  EXPECT_FALSE(Music()->enabled()) << "the new screen's music follows the choice";

  SoundManager::SoundOn();
  SoundManager::SoundAction("Clock");
  SoundManager::SoundStopAction("Clock");
  EXPECT_FALSE(Playing("Clock")) << "with sound on again, a stop stops";
}

TEST_F(SoundManagerTest, NamesOutsideTheMapsAreLoggedAndPlayNothing) {
  Start();
  SoundManager::SoundAction("Money");
  struct Case {
    bool play;
    // Names are case-sensitive, and stopping has a list of its own: Money and the music can be
    // started by name but not stopped by name. A refused stop uses the same "SoundAction_" wording
    // in its warning as a refused start.
    std::string name;
  } cases[] = {{false, "Money"}, {false, "MainTheme"}, {false, "clock"}, {true, "Nothing"}, {true, ""}};
  for (const Case& c : cases) {
    // Empties only the list of events; sounds already playing go on, which the checks after the
    // loop rely on.
    mixer().ClearRecord();
    LogCapture log;
    if (c.play)
      SoundManager::SoundAction(c.name);
    else
      SoundManager::SoundStopAction(c.name);
    EXPECT_TRUE(log.Has(LogLevel::Warning, "Ne postoji akcija za SoundAction_" + c.name)) << c.name;
    EXPECT_TRUE(mixer().record().empty()) << c.name;
  }
  EXPECT_TRUE(Playing("Money")) << "Money has no stop name";
  EXPECT_TRUE(Playing("MainTheme"));
}

TEST_F(SoundManagerTest, MusicNamesLoadTheirTrackIntoTheCanvasSource) {
  Start();
  struct Case {
    const char* name;
    const char* track;
  } cases[] = {{"PartyMusic", "ZurkaMusic"}, {"SkolskoDvoriste", "Skolsko dvoriste"}, {"MainTheme", "MainTheme"}};
  // The name used in the story and the file name may differ, as with PartyMusic and ZurkaMusic.
  // The path is the project's name, then Audio, then the track.
  for (const Case& c : cases) {
    SoundManager::SoundAction(c.name);
    ASSERT_TRUE(Music()->clip) << c.name;
    EXPECT_EQ(Music()->clip->path(), std::string("TemplateStory/Audio/") + c.track);
    EXPECT_EQ(mixer().record().back().kind, AudioEvent::Kind::Play);
    EXPECT_EQ(mixer().record().back().clip, c.track);
    // Comparing the whole list shows that one track replaces the other in the single Canvas source
    // instead of joining it.
    EXPECT_EQ(mixer().Playing(), std::vector<std::string>{c.track}) << "the previous track stops";
  }

  // While sound is off the track is set and starts once sound is on.
  SoundManager::SoundOff();
  SoundManager::SoundAction("PartyMusic");
  EXPECT_EQ(Music()->clip->name(), "ZurkaMusic");
  EXPECT_TRUE(mixer().Playing().empty());
  SoundManager::SoundOn();
  EXPECT_EQ(mixer().Playing(), std::vector<std::string>{"ZurkaMusic"});

  // A track that does not exist leaves the source without a clip.
  GlobalVariables::projectName = "Elsewhere";
  LogCapture log;
  SoundManager::SoundAction("MainTheme");
  // ZurkaMusic must not stay behind: the failed load clears the clip instead of keeping the
  // previous one.
  EXPECT_FALSE(Music()->clip);
  EXPECT_TRUE(mixer().Playing().empty());
  EXPECT_TRUE(log.HasFragment(LogLevel::Error, "No audio clip at \"Elsewhere/Audio/MainTheme\""));
}

TEST_F(SoundManagerTest, ScreenLoadsStopTheRingingEffectsAndOnlyLevelKeepsItsMusicAsItIs) {
  // On Level, musicAfter equals musicInFile whatever the sound choice; on scene_3 it equals
  // soundOn whatever the file says. The file always says the opposite of the choice, so the two
  // rules cannot be mixed up.
  struct Case {
    bool soundOn;
    const char* screen;
    bool musicInFile;
    bool musicAfter;
  } cases[] = {
      {true, "Level", false, false},     {false, "Level", true, true},
      {true, "scene_3", false, true},    {false, "scene_3", true, false},
  };
  Start();
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.screen) + (c.soundOn ? ", sound on" : ", sound off"));
    // Effects start only while sound is on, so it is turned on first even for the cases that are
    // to load with it off. Turning it off afterwards leaves them ringing until the load.
    SoundManager::SoundOn();
    for (const char* effect : {"Bell", "Clock", "Phone", "Calling", "Alarm"}) SoundManager::SoundAction(effect);
    if (!c.soundOn) SoundManager::SoundOff();
    Load(Screen(c.musicInFile), c.screen);
    for (const char* effect : {"Bell", "Clock", "Phone", "Calling"}) EXPECT_FALSE(Playing(effect)) << effect;
    // Alarm also loops but is not among the effects that a load stops.
    EXPECT_TRUE(Playing("Alarm"));
    EXPECT_EQ(Music()->enabled(), c.musicAfter);
    EXPECT_EQ(Playing("MainTheme"), c.musicAfter);
  }
}

TEST_F(SoundManagerTest, MissingContentIsLoggedOnceAndTheRestPlays) {
  Start();
  LogCapture log;
  // Three rounds show that each missing piece is reported once and not on every call. Kiss is
  // asked for in two ways and still gives one warning.
  for (int i = 0; i < 3; ++i) {
    SoundManager::SoundAction("Kiss");
    SoundManager::PlayKiss();
    SoundManager::SoundAction("Wind");
    SoundManager::SoundAction("Samar");
    SoundManager::SoundStopAction("Wind");
    SoundManager::PlayClickInterface();
  }
  std::vector<std::string> warnings;
  for (const LogEntry& e : log.entries()) warnings.push_back(e.text);
  // The order is that of the first round. Samar, a node without a source, is passed over without a
  // message.
  EXPECT_EQ(warnings, (std::vector<std::string>{
                          "Sound 'Kiss' has no clip: it is skipped",
                          "TemplateStory.SoundManager has no effect node 'Wind': the sound is skipped",
                          "TemplateStory.SoundManager has no effect node 'Click_Interface': the sound is skipped",
                      }));
  SoundManager::SoundAction("Clock");
  SoundManager::PlayClickNext();
  EXPECT_TRUE(Playing("Clock"));
  // The mixer knows sounds by clip, and the Click_Next node plays a clip named Click; the node
  // shows up in the event's source instead.
  EXPECT_TRUE(Playing("Click"));
  EXPECT_EQ(mixer().record().back().source, "SoundManager/Click_Next");

  // This Canvas has no audio source, so music has nowhere to play; two calls give one warning,
  // which names the screen.
  Load(R"(<screen><node name="Canvas"/></screen>)", "scene_9");
  log.Clear();
  SoundManager::SoundAction("MainTheme");
  SoundManager::SoundAction("MainTheme");
  ASSERT_EQ(log.entries().size(), 1u);
  EXPECT_EQ(log.entries()[0].text, "Music 'MainTheme' is not played: screen 'scene_9' has no audio source on 'Canvas'");
}

TEST_F(SoundManagerTest, WithoutAManagerEffectsAreSilentAndSaySoOnce) {
  Load(Screen(true));
  LogCapture log;
  SoundManager::SoundAction("Clock");
  SoundManager::SoundAction("Bell");
  SoundManager::StopAllEffect();
  // One warning covers all three calls, whichever effect they ask for.
  EXPECT_EQ(log.Count(LogLevel::Warning), 1);
  EXPECT_TRUE(log.Has(LogLevel::Warning, "There is no TemplateStory.SoundManager: story sounds are silent"));
}

TEST_F(SoundManagerTest, TheFirstManagerStaysAcrossScreensAndASecondOneRemovesItself) {
  // Not flagged persistent on its first screen: it keeps its own node.
  std::string first = kManager;
  // 18 is the length of the attribute with its leading space: 1 + 10 for the name, 1 for the
  // equals sign and 6 for the quoted value.
  first.replace(first.find(R"( persistent="true")"), 18, "");
  LogCapture log;
  Load(Screen(true, first));
  SoundManager* manager = SoundManager::Instance();
  ASSERT_TRUE(manager);
  SoundManager::SoundAction("Alarm");

  Load(Screen(true, kManager), "scene_2");
  // Until this step both managers may still be among the roots, so they are counted only
  // afterwards.
  runtime.Step();  // the copy goes at the end of the frame
  EXPECT_EQ(SoundManager::Instance(), manager);
  int managers = 0;
  for (Node* root : SceneManager::Roots()) managers += root->name() == "SoundManager";
  EXPECT_EQ(managers, 1);
  // The second manager's arrival must not touch what the first is playing; Alarm is the right
  // probe, as a load does not stop it.
  EXPECT_TRUE(Playing("Alarm"));
  mixer().ClearRecord();
  SoundManager::SoundAction("Clock");
  // One play, not two, shows that the copy does not answer the call as well.
  EXPECT_EQ(mixer().PlayCount("Clock"), 1);
  EXPECT_EQ(mixer().record().back().source, "SoundManager/Clock");

  // The screen-load notice is the first manager's alone.
  SoundManager::SoundOff();
  Load(Screen(true), "scene_3");
  EXPECT_FALSE(Music()->enabled());
  EXPECT_FALSE(Playing("Clock"));
  // The text after << is evaluated only when the check fails, so front() is not called on an empty
  // list.
  EXPECT_TRUE(log.entries().empty()) << log.entries().front().text;
}

TEST_F(SoundManagerTest, ButtonsAndMessagesReachTheOperationsByName) {
  Start();
  Node* node = SceneManager::Find("SoundManager");
  ASSERT_TRUE(node);
  // SendMessage returns how many receivers took the message; 1 means that the method is registered
  // under this name.
  EXPECT_EQ(SendMessage(*node, "SoundSwitch"), 1);
  EXPECT_FALSE(SoundManager::soundOn);
  EXPECT_EQ(SendMessage(*node, "SoundOn"), 1);
  EXPECT_TRUE(SoundManager::soundOn);
  EXPECT_EQ(SendMessage(*node, "SoundAction", Value{std::string("PartyMusic")}), 1);
  EXPECT_EQ(Music()->clip->name(), "ZurkaMusic");
  EXPECT_EQ(SendMessage(*node, "PlayClickNext"), 1);
  EXPECT_TRUE(Playing("Click"));
  // Phone is started and stopped while sound is on, since a stop does nothing when it is off.
  EXPECT_EQ(SendMessage(*node, "SoundAction", Value{std::string("Phone")}), 1);
  EXPECT_EQ(SendMessage(*node, "SoundStopAction", Value{std::string("Phone")}), 1);
  EXPECT_FALSE(Playing("Phone"));
  EXPECT_EQ(SendMessage(*node, "SoundOff"), 1);
  EXPECT_EQ(Saved("SoundOn"), PrefValue(0));
  LogCapture log;  // this manager has no interface clicks: each says so once
  for (const char* method : {"StopAllEffect", "PlayClickInterface", "PlayClickChoiceser"})
    EXPECT_EQ(SendMessage(*node, method), 1) << method;
}

// The demo's manager prefab: one node per sound name with the matching clip.
TEST_F(SoundManagerTest, TheDemoPrefabHasAClipForEveryEffectAndTrack) {
  // Replaces the fixture root set by the constructor, so that the prefab and its clips come from
  // the demo's content.
  Resources::SetRoot(STORYHUNT_CONTENT_DIR);
  LogCapture log;
  Load(R"(<screen><node name="Canvas"><component type="AudioSource"/></node>
          <instance prefab="Screens/Prefabs/SoundManager" persistent="true"/></screen>)");
  const char* effects[] = {"Alarm",        "Earthquake",   "Clock",       "Phone",        "Bell",
                           "Money",        "Calling",      "DoorNock",    "DoorBell",     "DoorOpen",
                           "WriteOnPaper", "PhoneSMS",     "Kiss",        "Samar",        "PhotoCamera",
                           "PhoneEndCall", "DoorBoom",     "GlassBroken", "ThunderLight", "Wind",
                           "AiWarning",    "DoorLock",     "Sword",       "SwordHit",     "SwordMiss",
                           "CrunchingTwigs", "CastSpell",  "FireArrow",   "FireBall",     "ReadyArrow",
                           "Teleportation", "Bear",        "BoxFalling",  "FallingPot",   "BoxOpen"};
  const std::vector<std::string> looping = {"Alarm", "Clock", "Phone", "Bell", "Calling"};
  for (const char* effect : effects) {
    // Cleared for each effect, so that a size of 1 means exactly one play, caused by this call.
    mixer().ClearRecord();
    SoundManager::SoundAction(effect);
    ASSERT_EQ(mixer().record().size(), 1u) << effect;
    const AudioEvent& played = mixer().record()[0];
    EXPECT_EQ(played.clip, effect);
    EXPECT_EQ(played.source, std::string("SoundManager/") + effect);
    // The loop flag must be true for the five names in the list and false for the others; Money
    // loops in kManager above but not in the demo.
    EXPECT_EQ(played.loop, std::count(looping.begin(), looping.end(), effect) == 1) << effect;
  }
  for (auto click : {&SoundManager::PlayClickInterface, &SoundManager::PlayClickChoiceser,
                     &SoundManager::PlayClickNext}) {
    mixer().ClearRecord();
    click();
    ASSERT_EQ(mixer().record().size(), 1u);
    // Compares clip and source with each other: each click's clip is named after the node that
    // plays it.
    EXPECT_EQ("SoundManager/" + mixer().record()[0].clip, mixer().record()[0].source);
  }
  for (const char* music : {"MainTheme", "PartyMusic", "SkolskoDvoriste"}) {
    SoundManager::SoundAction(music);
    EXPECT_TRUE(Music()->clip) << music;
  }
  EXPECT_EQ(mixer().record().back().clip, "Skolsko dvoriste");
  // Covers the whole test, the load included, so a missing node, clip or track fails here even if
  // nothing above noticed it.
  EXPECT_EQ(log.Count(LogLevel::Warning) + log.Count(LogLevel::Error), 0);
}

}  // namespace
