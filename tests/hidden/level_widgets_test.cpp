// The level's small components: a repeating ambient sound and the music
// switch's stop and restart, and the bar slot's text with the language font.
#include <gtest/gtest.h>

#include <string>

#include "hidden/hidden_object_interface.h"
#include "hidden/hidden_texts.h"
#include "hidden/object_hit_holder_interface.h"
#include "hidden/object_sound.h"
#include "platform/audio/mixer.h"
#include "platform/core/process_state.h"
#include "platform/core/runtime.h"
#include "platform/core/scene.h"
#include "platform/io/prefs.h"
#include "platform/io/resources.h"
#include "platform/io/screen_loader.h"
#include "platform/render/font.h"
#include "platform/ui/text.h"

namespace {

using platform::SceneManager;

// The source does not play on awake, so any play that the mixer counts comes from the repeating
// component. Its delay of 2 is 120 frames at 60 a second, which the frame counts in the sound test
// are built around. The hit pop-up starts inactive, so its test decides when it wakes.
constexpr const char* kScreen = R"xml(<screen>
  <node name="AmbientSoundsHolder">
    <node name="Gulls">
      <component type="AudioSource">
        <field name="clip" value="Hidden/Audio/Correct"/><field name="playOnAwake" value="false"/>
      </component>
      <component type="Hidden.ObjectSound"><field name="timeDelay" value="2"/></component>
    </node>
  </node>
  <node name="Canvas"><component type="Canvas"/>
    <node name="Slot">
      <component type="Hidden.HiddenObjectInterface">
        <field name="hiddenObjectText" ref="Canvas/Slot/Texts/Text"/>
        <field name="textsGameplayHolder" ref="Canvas/Slot/Texts"/>
      </component>
      <node name="Texts"><node name="Text"><component type="Text"/></node></node>
    </node>
    <node name="Hit" active="false">
      <component type="Hidden.ObjectHitHolderInterface">
        <field name="pointsNumberTextHolder" ref="Canvas/Hit/Points"/>
        <field name="XTextHolder" ref="Canvas/Hit/X"/>
      </component>
      <node name="Points"><component type="Text"/></node>
      <node name="X"><component type="Text"/></node>
    </node>
  </node>
</screen>)xml";

// Preferences, content root and audio are set up before the screen is loaded, because the screen
// names a clip from the content and its components may look at these services as they start.
class LevelWidgetsTest : public ::testing::Test {
 protected:
  LevelWidgetsTest() {
    platform::ResetProcessState();
    platform::PlayerPrefs::UseMemory();
    platform::Resources::SetRoot(STORYHUNT_CONTENT_DIR);
    platform::Audio::Init(false);
    std::string error;
    EXPECT_TRUE(loader.LoadFromString(kScreen, error, "Level")) << error;
  }
  ~LevelWidgetsTest() override { platform::ResetProcessState(); }

  platform::Runtime runtime;
  platform::ScreenLoader loader;
};

TEST_F(LevelWidgetsTest, AnAmbientSoundRepeatsWhileSoundIsOnAndStopsWithTheMusicSwitch) {
  platform::NullMixer& mixer = *platform::Audio::nullMixer();
  // 110 frames are about 1.83 s, just short of the 2 s delay; the 20 that follow bring the total
  // to about 2.17 s, just past it.
  runtime.Run(110);
  EXPECT_EQ(mixer.PlayCount("Correct"), 0);  // the first play waits the delay
  runtime.Run(20);
  EXPECT_EQ(mixer.PlayCount("Correct"), 1);
  platform::PlayerPrefs::SetInt("SoundOn", 0);
  // The clock reaches 250 frames, about 4.17 s, so the repeat due at about 4 s falls in the time
  // when sound is off and must not be counted.
  runtime.Run(120);
  EXPECT_EQ(mixer.PlayCount("Correct"), 1);
  platform::PlayerPrefs::SetInt("SoundOn", 1);
  auto* sound = SceneManager::Find("AmbientSoundsHolder/Gulls")->GetComponent<Hidden::ObjectSound>();
  sound->StopInvokingPlayAudioSound();
  // Five seconds hold more than two delays. Sound is switched on again by now, so the silence
  // comes from the stop and not from the setting.
  runtime.Run(300);
  EXPECT_EQ(mixer.PlayCount("Correct"), 1);
  sound->StartInvokingPlayAudioSound();
  // 125 frames are just over one delay: a restart waits the full delay again and then plays once.
  runtime.Run(125);
  EXPECT_EQ(mixer.PlayCount("Correct"), 2);
}

TEST_F(LevelWidgetsTest, TheSlotTextTakesTheLanguageFontAndTheHitPopUpShowsNoNumber) {
  const platform::FontPtr font = platform::Font::Load("DejaVu Sans");
  // The callback holds the font by reference, so the font must outlive any text that is set
  // through it.
  Hidden::PublishHiddenTexts({{}, [&font](platform::Text& text) { text.font = font; }});
  auto* slot = SceneManager::Find("Canvas/Slot")->GetComponent<Hidden::HiddenObjectInterface>();
  slot->SetText("Globe");
  EXPECT_EQ(slot->hiddenObjectText->text, "Globe");
  EXPECT_EQ(slot->hiddenObjectText->font, font);

  platform::Node* hit = SceneManager::Find("Canvas/Hit");
  hit->SetActive(true);
  // The pop-up has just been activated, and a frame runs so that it can start up before it is
  // used.
  runtime.Step();
  auto* holder = hit->GetComponent<Hidden::ObjectHitHolderInterface>();
  holder->SetPointsNumberText("10000");
  // The number passed in is dropped: both text nodes end up inactive and the text stays empty.
  EXPECT_FALSE(SceneManager::Find("Canvas/Hit/Points")->activeSelf());
  EXPECT_FALSE(SceneManager::Find("Canvas/Hit/X")->activeSelf());
  EXPECT_EQ(holder->pointsNumberTextHolder->text, "");
}

}  // namespace
