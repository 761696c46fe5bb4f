/*
 * Plays clips through audio sources and checks what reaches the mixer. The fixture selects the
 * null mixer, which makes no sound but records play, pause, resume and stop with the time they
 * happened; time moves only when a test steps the runtime, so clip ends and loop positions can be
 * worked out in frames of 1/60 s. The last test opens SDL's mixer instead, where there is no
 * record and the sources themselves are asked whether they play.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include "platform/audio/audio_source.h"
#include "platform/audio/mixer.h"
#include "platform/core/log.h"
#include "platform/core/process_state.h"
#include "platform/core/registry.h"
#include "platform/core/runtime.h"
#include "platform/core/time.h"
#include "platform/io/resources.h"
#include "platform/io/screen_loader.h"

using namespace platform;

namespace {

// Sounds/Beep.wav: 0.5 s, 8 kHz mono; Sounds/Tone.ogg: 0.25 s, 22.05 kHz stereo.
class AudioTest : public ::testing::Test {
 protected:
  AudioTest() {
    Resources::SetRoot(std::string(TEST_FIXTURES) + "/fixtures");
    ResetProcessState();
    Audio::Init(false);
    canvas = SceneManager::ActiveScene()->AddRoot(std::make_unique<Node>("Canvas"));
  }
  ~AudioTest() override { ResetProcessState(); }
  AudioSource* MakeSource(const std::string& name, const std::string& clip, bool playOnAwake = false) {
    Node* n = canvas->CreateChild(name);
    // The node is off while the source is filled in, so the clip and playOnAwake are already set
    // when switching it on enables the source. A source with playOnAwake therefore starts inside
    // this call.
    n->SetActive(false);
    auto* s = n->AddComponent<AudioSource>();
    s->clip = AudioClip::Load(clip);
    s->playOnAwake = playOnAwake;
    n->SetActive(true);
    return s;
  }
  // Valid only while the null mixer is in use: after Audio::Init(true) opens a device, nullMixer()
  // is null.
  NullMixer& record() { return *Audio::nullMixer(); }
  Runtime runtime;
  Node* canvas = nullptr;
};

TEST_F(AudioTest, TheNullMixerRecordsPlayAndStopAndAClipEndsAfterItsLength) {
  AudioSource* sfx = MakeSource("Sfx", "Sounds/Beep");
  runtime.Run(10);
  sfx->Play();
  ASSERT_EQ(record().record().size(), 1u);
  const AudioEvent& played = record().record()[0];
  EXPECT_EQ(played.kind, AudioEvent::Kind::Play);
  EXPECT_EQ(played.clip, "Beep");
  EXPECT_EQ(played.source, "Canvas/Sfx");
  EXPECT_NEAR(played.time, 10.0 / 60, 1e-9);
  EXPECT_TRUE(sfx->isPlaying());

  runtime.Run(15);
  EXPECT_NEAR(sfx->time(), 0.25f, 1e-5);
  sfx->Pause();  // paused time does not count
  runtime.Run(30);
  EXPECT_FALSE(sfx->isPlaying());
  sfx->UnPause();
  // The 15 frames before the pause and these 14 make 29 / 60 = 0.483 s, just short of the end; the
  // next step reaches 0.5 s.
  runtime.Run(14);
  EXPECT_TRUE(sfx->isPlaying());
  runtime.Step();  // 0.5 s of sound
  EXPECT_FALSE(sfx->isPlaying());
  EXPECT_EQ(sfx->time(), 0);

  sfx->Play();
  runtime.Run(3);
  sfx->Stop();
  EXPECT_FALSE(sfx->isPlaying());
  std::vector<AudioEvent::Kind> kinds;
  for (const AudioEvent& e : record().record()) kinds.push_back(e.kind);
  using K = AudioEvent::Kind;
  // The first play ran out by itself and left no Stop here; the one Stop comes from the explicit
  // call.
  EXPECT_EQ(kinds, (std::vector<K>{K::Play, K::Pause, K::Resume, K::Play, K::Stop}));
  EXPECT_NEAR(record().record().back().time, (10.0 + 15 + 30 + 14 + 1 + 3) / 60, 1e-9);
  EXPECT_EQ(record().PlayCount("Beep"), 2);
}

TEST_F(AudioTest, SourcesPlayOnAwakeLoopAddOneShotsAndStopWhenSwitchedOff) {
  AudioSource* music = MakeSource("Music", "Sounds/Tone", /*playOnAwake=*/true);
  EXPECT_TRUE(music->isPlaying());
  music->loop = true;
  music->Play();  // again, now looping: the first voice stops
  runtime.Run(40);  // 0.67 s of a 0.25 s clip
  EXPECT_TRUE(music->isPlaying());
  // Two passes of about 0.25 s are over, which leaves 0.667 - 0.5 = 0.167 s. The clip is slightly
  // shorter than 0.25 s, so two passes shift the result by about 0.00005 s, within the tolerance.
  EXPECT_NEAR(music->time(), 40.0 / 60 - 0.5, 1e-4);

  music->mute = true;
  // A one-shot adds a voice beside the looping one instead of replacing it, so both are listed
  // after the next step.
  music->PlayOneShot(AudioClip::Load("Sounds/Beep"), 0.5f);
  EXPECT_EQ(record().record().back().volume, 0);  // muted
  music->mute = false;
  runtime.Step();
  EXPECT_EQ(record().Playing(), (std::vector<std::string>{"Tone", "Beep"}));

  music->node()->SetActive(false);  // hiding the node stops every sound
  EXPECT_FALSE(music->isPlaying());
  EXPECT_TRUE(record().Playing().empty());
  LogCapture log;
  music->Play();
  EXPECT_TRUE(log.HasFragment(LogLevel::Warning, "cannot play while it is disabled"));
  music->node()->SetActive(true);  // and showing it plays again
  // Tone returns because playOnAwake is set and acts each time the node is shown. The one-shot
  // does not return, and the refused Play above has left no second Tone.
  EXPECT_EQ(record().Playing(), (std::vector<std::string>{"Tone"}));
}

TEST_F(AudioTest, ClipsReadTheirLengthFromTheFileAndScreensNameThemByPath) {
  struct Case {
    const char* path;
    double length;
    int frequency, channels;
  } cases[] = {{"Sounds/Beep", 0.5, 8000, 1}, {"Sounds/Tone", 5512.0 / 22050, 22050, 2}};
  for (const Case& c : cases) {
    AudioClipPtr clip = AudioClip::Load(c.path);
    ASSERT_TRUE(clip) << c.path;
    EXPECT_DOUBLE_EQ(clip->length(), c.length) << c.path;
    EXPECT_EQ(clip->frequency(), c.frequency);
    EXPECT_EQ(clip->channels(), c.channels);
    // The same pointer comes back, not just an equal clip.
    EXPECT_EQ(AudioClip::Load(c.path), clip) << "loaded once";
  }
  LogCapture log;
  EXPECT_FALSE(AudioClip::Load("Sounds/Missing"));
  EXPECT_FALSE(AudioClip::Load("Sounds/Broken"));
  EXPECT_TRUE(log.HasFragment(LogLevel::Error, "No audio clip at \"Sounds/Missing\""));
  EXPECT_TRUE(log.HasFragment(LogLevel::Error, "Broken.wav: not a RIFF/WAVE file"));

  ScreenLoader loader;
  std::string error;
  ASSERT_TRUE(loader.LoadFromString(R"xml(<screen><node name="Canvas"><node name="Bell">
      <component type="AudioSource"><field name="clip" value="Sounds/Beep"/><field name="playOnAwake" value="false"/>
        <field name="volume" value="0.5"/></component>
    </node></node></screen>)xml", error)) << error;
  Node* bell = SceneManager::Find("Canvas/Bell");
  // Because playOnAwake is false, loading the screen starts nothing, and the two events below come
  // from the messages alone.
  EXPECT_TRUE(record().record().empty());
  // The one-shot is named by a path in a string, which must be turned into a clip on the way. The
  // result is the number of receivers.
  EXPECT_EQ(SendMessage(*bell, "PlayOneShot", Value{std::string("Sounds/Tone")}), 1);
  EXPECT_EQ(SendMessage(*bell, "Play"), 1);
  ASSERT_EQ(record().record().size(), 2u);
  EXPECT_EQ(record().record()[0].clip, "Tone");
  EXPECT_EQ(record().record()[1].clip, "Beep");
  EXPECT_FLOAT_EQ(record().record()[1].volume, 0.5f);
}

// SDL's dummy driver stands in for a sound card.
TEST_F(AudioTest, TheSdlMixerPlaysAndStopsOnARealDevice) {
  // SDL reads this variable when it opens the audio device, so it must be set before Init.
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  Audio::Init(true);
  if (!Audio::mixer().real()) GTEST_SKIP() << "SDL_mixer could not open the dummy driver";
  EXPECT_EQ(Audio::nullMixer(), nullptr);
  AudioSource* sfx = MakeSource("Sfx", "Sounds/Tone");
  // Looping keeps the short clip from ending by itself, so each isPlaying() below reflects the
  // call before it.
  sfx->loop = true;
  sfx->Play();
  EXPECT_TRUE(sfx->isPlaying());
  sfx->Pause();
  EXPECT_FALSE(sfx->isPlaying());
  sfx->UnPause();
  EXPECT_TRUE(sfx->isPlaying());
  sfx->Stop();
  EXPECT_FALSE(sfx->isPlaying());

  // Channels run out at 256 sounds at once; a destroyed source gives its back.
  std::vector<AudioSource*> loops;
  // The source above was stopped first, so its channel is free again and the 256 loops take up the
  // whole supply.
  for (int i = 0; i < 256; ++i) {
    loops.push_back(MakeSource("Loop" + std::to_string(i), "Sounds/Tone"));
    loops.back()->loop = true;
    loops.back()->Play();
  }
  EXPECT_TRUE(std::all_of(loops.begin(), loops.end(), [](AudioSource* s) { return s->isPlaying(); }));
  {
    LogCapture log;
    sfx->Play();
    EXPECT_FALSE(sfx->isPlaying());
    EXPECT_TRUE(log.HasFragment(LogLevel::Warning, "channels are busy"));
  }
  Destroy(loops[7]->node());
  // The step completes the destruction and frees the channel; loops[7] must not be used after
  // this.
  runtime.Step();
  sfx->Play();
  EXPECT_TRUE(sfx->isPlaying());
  // A clip nobody holds any more keeps playing where it plays.
  loops[0]->clip = nullptr;
  ResetProcessState();
  EXPECT_TRUE(loops[0]->isPlaying());
  loops[0]->Stop();
  EXPECT_FALSE(loops[0]->isPlaying());
  Audio::Init(false);
  // Asks loops[1], since loops[0] was stopped by hand just before and would prove nothing.
  EXPECT_FALSE(loops[1]->isPlaying());  // closing the device stops every sound
  unsetenv("SDL_AUDIODRIVER");
}

}  // namespace
