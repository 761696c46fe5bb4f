// Findable objects: the scramble of the scrambled-words mode, the shown name
// from the hidden game's texts, and the idle-sound loop.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "hidden/hidden_texts.h"
#include "hidden/letter_case.h"
#include "hidden/object_properties.h"
#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/mixer.h"
#include "platform/core/log.h"
#include "platform/core/process_state.h"
#include "platform/core/random.h"
#include "platform/core/runtime.h"
#include "platform/core/scene.h"
#include "platform/io/prefs.h"
#include "platform/io/resources.h"
#include "platform/io/screen_loader.h"
#include "story/general_global_variables.h"

namespace {

using Hidden::ObjectProperties;
using platform::PlayerPrefs;

// Letters are compared as code points, not bytes, so "нож" gives three entries rather than six.
// Two words sort to equal vectors only if they hold the same letters equally often, with case
// counted.
std::vector<std::string> Sorted(const std::string& word) {
  std::vector<std::string> letters = Hidden::SplitCodePoints(word);
  std::sort(letters.begin(), letters.end());
  return letters;
}

// Starts with one empty word and opens another at each space, so n spaces give n + 1 words and two
// spaces in a row leave an empty word between them.
std::vector<std::string> SplitWords(const std::string& s) {
  std::vector<std::string> words(1);
  for (char c : s) {
    if (c == ' ')
      words.emplace_back();
    else
      words.back() += c;
  }
  return words;
}

class ObjectTest : public ::testing::Test {
 protected:
  ObjectTest() {
    platform::ResetProcessState();
    PlayerPrefs::UseMemory();
    // A fixed seed makes the shuffles repeat from run to run.
    platform::Random::InitState(11);
    platform::Resources::SetRoot(STORYHUNT_CONTENT_DIR);
    platform::Audio::Init(false);
    // Set again for each test, since the Turkish test changes this global.
    GeneralGlobalVariables::strMyLanguage = "_usa";
  }
  ~ObjectTest() override { platform::ResetProcessState(); }

  // One object on a live screen, its start not yet run (no Awake until shown).
  ObjectProperties* Place(const std::string& name, float delay = 0) {
    std::string error;
    // The name goes into the XML unescaped, so it must hold no quotes, ampersands or angle
    // brackets.
    const std::string xml = R"(<screen><node name="Holder" active="false"><node name="obj">
        <component type="Hidden.ObjectProperties">
          <field name="objectName" value=")" + name + R"("/>
          <field name="idleSoundPlayTimeDelay" value=")" + std::to_string(delay) + R"("/>
        </component>
        <node name="AnimationHolder"><node name="AudioHolder">
          <component type="AudioSource"><field name="playOnAwake" value="false"/></component>
        </node></node>
      </node></node></screen>)";
    EXPECT_TRUE(loader.LoadFromString(xml, error)) << error;
    return platform::SceneManager::Find("Holder/obj")->GetComponent<ObjectProperties>();
  }

  // Members are built before the constructor's body and destroyed after the destructor's body, so
  // both exist during each ResetProcessState call.
  platform::Runtime runtime;
  platform::ScreenLoader loader;
};

// The capital belongs to the first letter of the source word and travels with it: "knife" may
// become "nKife" but not "Nkife", whose sorted letters differ from those of "Knife".
TEST_F(ObjectTest, EachWordKeepsItsLettersAndGetsOneCapital) {
  const struct {
    const char* name;
    std::vector<std::string> words;  // the letters each word must hold
  } cases[] = {
      {"Kitchen knife", {"Kitchen", "Knife"}},
      {"red car", {"Red", "Car"}},
      {"a", {"A"}},
      {"old  lamp", {"Old", "", "Lamp"}},  // two spaces: an empty word between them
      {"нож для хлеба", {"Нож", "Для", "Хлеба"}},
      {"ђак", {"Ђак"}},
      {"école", {"École"}},
  };
  for (const auto& c : cases) {
    // One shuffle could pass by luck, so each name is scrambled twenty times.
    for (int round = 0; round < 20; ++round) {
      const std::string scrambled = ObjectProperties::MakeAnagram(c.name);
      const std::vector<std::string> words = SplitWords(scrambled);
      // Stops the test on a wrong word count, as the loop below indexes c.words with the same w.
      ASSERT_EQ(words.size(), c.words.size()) << c.name << " -> " << scrambled;
      for (size_t w = 0; w < words.size(); ++w) EXPECT_EQ(Sorted(words[w]), Sorted(c.words[w])) << scrambled;
    }
  }
}

// A single letter leaves the shuffle nothing to move, so the result shows the capital rule alone.
TEST_F(ObjectTest, TurkishCapitalisesTheDottedI) {
  GeneralGlobalVariables::strMyLanguage = "_tr";
  EXPECT_EQ(ObjectProperties::MakeAnagram("i"), "\u0130");
  GeneralGlobalVariables::strMyLanguage = "_usa";
  EXPECT_EQ(ObjectProperties::MakeAnagram("i"), "I");
}

// Raising a capital counts as a change, so "a" passes while "A" does not. One changeable word is
// enough: "Aa B" can become "aA B", but both words of "A B" are fixed.
TEST_F(ObjectTest, OnlyNamesNoShuffleCanChangeAreUnscramblable) {
  const struct {
    const char* name;
    bool can;
  } cases[] = {{"", false}, {"A", false}, {"A B", false}, {"AA", false}, {"a", true},
               {"Aa", true}, {"ab", true}, {"A  B", false}, {"Aa B", true}};
  for (const auto& c : cases) EXPECT_EQ(ObjectProperties::CanScramble(c.name), c.can) << '"' << c.name << '"';
}

TEST_F(ObjectTest, TheStartTakesTheShownNameAndScramblesItInModeFour) {
  // The lookup takes the object's name and a text index; nullopt means there is no text for that
  // name.
  Hidden::PublishHiddenTexts({[](const std::string& name, int index) -> std::optional<std::string> {
                                if (name == "old lamp") return index == 1 ? "Glob" : "Old lamp";
                                return std::nullopt;
                              },
                              {}});
  ObjectProperties* lamp = Place("old lamp");
  lamp->SetUpForLevel(4);
  EXPECT_EQ(lamp->translation, "Old lamp");
  EXPECT_NE(lamp->anagram, lamp->translation);
  // The XML called the node "obj", so the setup renamed it, to objectName and not to the shown
  // name.
  EXPECT_EQ(lamp->node()->name(), "old lamp");

  // Index 1 makes the lookup answer "Glob", so a second setup must replace the name kept from the
  // first.
  lamp->translationIndex = 1;
  lamp->SetUpForLevel(0);
  EXPECT_EQ(lamp->translation, "Glob");

  // Picture parts keep no shown name.
  lamp->translation.clear();
  // The name was emptied first, so anything mode 6 wrote into it would show here.
  lamp->SetUpForLevel(6);
  EXPECT_EQ(lamp->translation, "");
}

TEST_F(ObjectTest, AMissingOrUnscramblableNameIsLoggedAndPlayGoesOn) {
  Hidden::PublishHiddenTexts({[](const std::string& name, int) -> std::optional<std::string> {
                                if (name == "x") return "X";
                                return std::nullopt;
                              },
                              {}});
  ObjectProperties* brass = Place("brass_key");
  platform::LogCapture log;
  brass->SetUpForLevel(4);
  // With no text found, the shown name falls back to objectName with its underscore turned into a
  // space.
  EXPECT_EQ(brass->translation, "brass key");
  EXPECT_TRUE(log.HasFragment(platform::LogLevel::Error, "no translation for 'brass_key'"));

  ObjectProperties* x = Place("x");
  x->SetUpForLevel(4);  // "X" has no other scramble: no endless retry
  EXPECT_EQ(x->anagram, "X");
  EXPECT_TRUE(log.HasFragment(platform::LogLevel::Error, "'X' cannot be scrambled"));
}

TEST_F(ObjectTest, TheIdleSoundPlaysEveryDelayWhileSoundIsOnUntilStopped) {
  ObjectProperties* obj = Place("globe", 1.0f);
  // Assigned while the holder is still inactive, so the clip is in place when the start begins the
  // loop.
  obj->soundIdle = platform::AudioClip::Load("Hidden/Audio/Correct");
  ASSERT_TRUE(obj->soundIdle);
  platform::Node* holder = platform::SceneManager::Find("Holder");
  holder->SetActive(true);  // the start runs and begins the loop
  EXPECT_TRUE(obj->IsIdleSoundLooping());
  platform::NullMixer& mixer = *platform::Audio::nullMixer();
  runtime.Run(50);
  // With a delay of 1 the first play is due after 50 frames and by frame 65, which fits one second
  // at 60 frames a second.
  EXPECT_EQ(mixer.PlayCount("Correct"), 0);
  runtime.Run(15);
  EXPECT_EQ(mixer.PlayCount("Correct"), 1);
  PlayerPrefs::SetInt("SoundOn", 0);
  runtime.Run(60);
  // Frame 125 is past the second delay, yet the muted turn adds no play.
  EXPECT_EQ(mixer.PlayCount("Correct"), 1);
  PlayerPrefs::SetInt("SoundOn", 1);
  runtime.Run(60);
  // The count rises again without a restart, so muting skips plays but leaves the loop running.
  EXPECT_EQ(mixer.PlayCount("Correct"), 2);
  obj->StopIdleSound();
  // Three more delays' worth of frames, enough for a loop that was still alive to play again.
  runtime.Run(180);
  EXPECT_EQ(mixer.PlayCount("Correct"), 2);
  EXPECT_FALSE(obj->IsIdleSoundLooping());
}

}  // namespace
