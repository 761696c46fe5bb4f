// The hidden game's lasting settings: the coin balance, the level selection
// from the hidden scenes (use and exclude lists over the records of one
// story scene, replays after three stars, the right-to-left swap of the
// scrambled-words mode, the template by name) and the transition picture.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "hidden/hidden_object_manager.h"
#include "platform/core/log.h"
#include "platform/core/process_state.h"
#include "platform/core/runtime.h"
#include "platform/core/scene.h"
#include "platform/io/prefs.h"
#include "platform/io/resources.h"
#include "platform/io/screen_loader.h"
#include "platform/ui/image.h"
#include "story/general_global_variables.h"
#include "story/global_variables.h"

namespace {

using Hidden::HiddenObjectManager;
using platform::PlayerPrefs;
using platform::SceneManager;
using TemplateStory::GlobalVariables;
using TemplateStory::HiddenScene;
using Names = std::vector<std::string>;

// The manager on a persistent node, with three level templates (two named
// Museum, so the last one is found) and two transition pictures.
constexpr const char* kScreen = R"xml(<screen>
  <node name="Manager" persistent="true">
    <component type="Hidden.HiddenObjectManager">
      <field name="levelTemplates">
        <item ref="Templates/Museum"/><item ref="Templates/Harbour"/><item ref="Templates/Museum2"/>
      </field>
      <field name="transitionSprites">
        <item value="Hidden/UI/Hint_Marker"/><item value="Hidden/UI/Hit_Marker"/>
      </field>
    </component>
  </node>
  <node name="Templates" active="false">
    <node name="Museum"/><node name="Harbour"/><node name="Museum2"/>
  </node>
  <node name="Canvas">
    <node name="TransitionCover"><node name="Picture"><component type="Image"/></node></node>
  </node>
</screen>)xml";

// Fixture that gives each test a fresh process state, prefs held in memory and the small screen
// above. Tests fill the table of hidden scenes with Add, choose one through idOfHiddenScene, call
// SetGame for a story launch or SetGameForId for a replay, and then read the manager's fields.
class HiddenObjectManagerTest : public ::testing::Test {
 protected:
  HiddenObjectManagerTest() {
    // The reset comes first, so the memory prefs and the content folder are set up on a clean
    // state. The members declared below already exist when this body runs.
    platform::ResetProcessState();
    PlayerPrefs::UseMemory();
    platform::Resources::SetRoot(STORYHUNT_CONTENT_DIR);
  }
  // The body runs before the members are destroyed, so the state is reset while the runtime and
  // the loader still exist.
  ~HiddenObjectManagerTest() override { platform::ResetProcessState(); }

  HiddenObjectManager* Open() {
    std::string error;
    // A fatal gtest assertion needs a void function, so a failed load is only recorded here;
    // callers may still get a null manager.
    EXPECT_TRUE(loader.LoadFromString(kScreen, error)) << error;
    // The item refs find templates by path, so the two need different names while the screen
    // loads. The rename afterwards creates the duplicate name that the template test needs.
    SceneManager::Find("Templates/Museum2")->SetName("Museum");
    return HiddenObjectManager::Instance();
  }
  // Writes one record straight into the shared table, replacing any record with the same id.
  // Difficulty is fixed at 1, so a 3 seen later can only come from the stars.
  static void Add(int id, const std::string& storyScene, Names use, Names exclude, int mode = 0,
                  const std::string& level = "Museum") {
    HiddenScene s;
    s.id = id;
    s.storySceneId = storyScene;
    s.nameOfScene = level;
    s.gameMode = mode;
    s.difficulty = 1;
    s.mustHaveObject = std::move(use);
    s.objectToExclude = std::move(exclude);
    GlobalVariables::dicOfHiddenScenes[id] = s;
  }

  platform::Runtime runtime;
  platform::ScreenLoader loader;
};

TEST_F(HiddenObjectManagerTest, AFreshInstallStoresOneHundredCoinsAndABadStoreIsClamped) {
  HiddenObjectManager* m = Open();
  ASSERT_NE(m, nullptr);
  // With -1 as the default, the check proves that the 100 was written to the prefs and is not just
  // the field's starting value.
  EXPECT_EQ(PlayerPrefs::GetInt("Coins", -1), 100);
  EXPECT_EQ(m->coins, 100);

  // The reset ends the first manager, so m must not be used until Open assigns it again. The coins
  // are stored in between, because the new manager reads them when it starts.
  platform::ResetProcessState();
  PlayerPrefs::SetInt("Coins", -40);
  m = Open();
  EXPECT_EQ(m->coins, 0);
  // The corrected balance is written back, so the -40 is gone from the prefs too.
  EXPECT_EQ(PlayerPrefs::GetInt("Coins", -1), 0);

  platform::ResetProcessState();
  PlayerPrefs::SetInt("Coins", 740);
  EXPECT_EQ(Open()->coins, 740);
}

TEST_F(HiddenObjectManagerTest, ASecondManagerRemovesItselfAndTheFirstSurvivesScreenChanges) {
  HiddenObjectManager* first = Open();
  // A value that differs from the stored balance of 100, so a replacement manager could not pass
  // for the first one.
  first->coins = 77;
  std::string error;
  // The second screen brings a manager node of its own, which meets the persistent one.
  ASSERT_TRUE(loader.LoadFromString(kScreen, error, "Other")) << error;
  // One frame runs before the count, so the check sees the scene after the second manager has
  // gone.
  runtime.Step();
  EXPECT_EQ(HiddenObjectManager::Instance(), first);
  std::vector<HiddenObjectManager*> all;
  for (platform::Node* root : SceneManager::Roots()) root->GetComponentsInChildren(all, true);
  EXPECT_EQ(all.size(), 1u);
  EXPECT_EQ(all[0]->coins, 77);
}

TEST_F(HiddenObjectManagerTest, ExclusionsGatherEarlierLevelsOfTheSameStorySceneOnly) {
  HiddenObjectManager* m = Open();
  Add(10, "6", {"globe"}, {"fossil", "compass"});
  Add(11, "6", {"compass"}, {"hourglass", "fossil"});
  Add(12, "6", {}, {"brass_key"});
  Add(9, "5", {}, {"music_box"});
  // With 11 chosen, the records of story scene 6 up to that id count. Scene 10 gives fossil, its
  // compass being dropped as a must-have of 11, and scene 11 adds hourglass and fossil again.
  GlobalVariables::idOfHiddenScene = 11;
  m->SetGame();
  EXPECT_EQ(m->namesOfObjectThatMustHave, (Names{"compass"}));
  // A name may come twice; the must-have compass is never hidden; 12 and scene 5 are not asked.
  EXPECT_EQ(m->namesOfObjectToExlude, (Names{"fossil", "hourglass", "fossil"}));
  EXPECT_EQ(GeneralGlobalVariables::idOfStorryScene, "6");
  EXPECT_EQ(m->levelDifficulty, 1);

  // Id 0 stands for the scene already chosen, so this replays 11.
  m->SetGameForId(0);  // a replay below three stars lists each name once
  EXPECT_EQ(m->namesOfObjectToExlude, (Names{"fossil", "hourglass"}));
  EXPECT_EQ(m->namesOfObjectThatMustHave, (Names{"compass"}));
}

TEST_F(HiddenObjectManagerTest, AfterThreeStarsTheStoryKeepsItsObjectsAndTheMapReplayHidesThem) {
  HiddenObjectManager* m = Open();
  Add(10, "6", {"globe"}, {"fossil"});
  Add(11, "6", {"compass"}, {"hourglass"});
  GlobalVariables::idOfHiddenScene = 11;
  // Three stars are enough for difficulty 3, and five change nothing more but the count.
  for (int stars : {3, 5}) {
    PlayerPrefs::SetInt("FinishedHidden_6", stars);
    // A story launch still asks for the compass, even at the raised difficulty.
    m->SetGame();
    EXPECT_EQ(m->levelDifficulty, 3);
    EXPECT_EQ(m->starsAlreadyCollectedForThisLevel, stars);
    EXPECT_EQ(m->namesOfObjectThatMustHave, (Names{"compass"}));
  }
  // A replay has no object to ask for on the story's behalf, so the must-have names join the
  // exclusions. They are listed record by record: fossil and globe from 10, then hourglass and
  // compass from 11.
  m->SetGameForId(0);
  EXPECT_EQ(m->levelDifficulty, 3);
  EXPECT_TRUE(m->namesOfObjectThatMustHave.empty());
  EXPECT_EQ(m->namesOfObjectToExlude, (Names{"fossil", "globe", "hourglass", "compass"}));
  // The record itself lost its must-have names for the rest of the run.
  EXPECT_TRUE(GlobalVariables::dicOfHiddenScenes[11].mustHaveObject.empty());
  // A story launch reads the same record, so the compass it kept in the loop above is now missing
  // here too.
  m->SetGame();
  EXPECT_TRUE(m->namesOfObjectThatMustHave.empty());

  // Below three stars the record's own difficulty of 1 applies again, so the raised one was never
  // written into the record.
  PlayerPrefs::SetInt("FinishedHidden_6", 2);
  m->SetGame();
  EXPECT_EQ(m->levelDifficulty, 1);
  EXPECT_EQ(m->starsAlreadyCollectedForThisLevel, 2);
}

TEST_F(HiddenObjectManagerTest, StoredStarsOutOfRangeAreClamped) {
  HiddenObjectManager* m = Open();
  Add(3, "3a", {}, {});
  GlobalVariables::idOfHiddenScene = 3;
  // 999 counts as 5 and -7 as 0, and with no stars the difficulty stays at the record's 1.
  PlayerPrefs::SetInt("FinishedHidden_3a", 999);
  m->SetGame();
  EXPECT_EQ(m->starsAlreadyCollectedForThisLevel, 5);
  PlayerPrefs::SetInt("FinishedHidden_3a", -7);
  m->SetGameForId(0);
  EXPECT_EQ(m->starsAlreadyCollectedForThisLevel, 0);
  EXPECT_EQ(m->levelDifficulty, 1);
}

TEST_F(HiddenObjectManagerTest, ScrambledWordsBecomeClassicOnlyForRightToLeftStoryLaunches) {
  HiddenObjectManager* m = Open();
  Add(4, "4", {}, {}, 4);
  GlobalVariables::idOfHiddenScene = 4;
  const struct {
    const char* language;
    // The mode expected on a story launch; a replay from the map keeps mode 4 in each language.
    int story;
  } cases[] = {{"_ar", 0}, {"_ir", 0}, {"_usa", 4}, {"_ru", 4}};
  for (const auto& c : cases) {
    PlayerPrefs::SetString("choosenLanguage", c.language);
    m->SetGame();
    EXPECT_EQ(m->gameMode, c.story) << c.language;
    // Getting 4 back right after the swap shows that the swap touched only the manager's field,
    // not the record.
    m->SetGameForId(0);
    EXPECT_EQ(m->gameMode, 4) << c.language;
  }
}

TEST_F(HiddenObjectManagerTest, TheTemplateIsTheLastOfThatNameAndAnUnknownOneKeepsTheChoice) {
  HiddenObjectManager* m = Open();
  Add(1, "1", {}, {}, 0, "Harbour");
  Add(2, "2", {}, {}, 0, "Museum");
  Add(3, "3", {}, {}, 0, "Atlantis");
  // The templates stand as Museum, Harbour, Museum. Harbour is therefore index 1, while Museum
  // matches at 0 and 2 and the later one is taken.
  GlobalVariables::idOfHiddenScene = 1;
  m->SetGame();
  EXPECT_EQ(m->selectedLevelIndex, 1);
  GlobalVariables::idOfHiddenScene = 2;
  m->SetGameForId(0);
  EXPECT_EQ(m->selectedLevelIndex, 2);
  EXPECT_EQ(m->SelectedTemplate()->name(), "Museum");
  platform::LogCapture log;
  // Template 2 is still selected from the step before, and an unknown name leaves it there and
  // logs an error instead of resetting to the first.
  GlobalVariables::idOfHiddenScene = 3;
  m->SetGame();
  EXPECT_EQ(m->selectedLevelIndex, 2);
  EXPECT_TRUE(log.Has(platform::LogLevel::Error,
                      "Hidden.HiddenObjectManager: no level template is named 'Atlantis'; template 2 stays selected"));
}

TEST_F(HiddenObjectManagerTest, AnUnknownHiddenSceneIsLoggedAndChangesNothing) {
  HiddenObjectManager* m = Open();
  // Values unlike the usual start, so a partial update by a failed call would show.
  m->gameMode = 7;
  m->levelDifficulty = 2;
  GlobalVariables::idOfHiddenScene = 404;
  platform::LogCapture log;
  m->SetGame();
  m->SetGameForId(404);
  EXPECT_EQ(m->gameMode, 7);
  EXPECT_EQ(m->levelDifficulty, 2);
  // One error for each of the two calls.
  EXPECT_EQ(log.Count(platform::LogLevel::Error), 2);
}

TEST_F(HiddenObjectManagerTest, ObjectCountsByModeAndDifficulty) {
  HiddenObjectManager* m = Open();
  // The modes below 7 in the table share one scale, 6, 8, 12 and 14, and answer -1 for a
  // difficulty outside 0 to 3. Mode 7 has its own scale, 4 to 10, and falls back to 4 for an
  // unknown difficulty.
  const struct {
    int mode, difficulty, count;
  } cases[] = {{0, 0, 6}, {2, 1, 8}, {4, 2, 12}, {1, 3, 14}, {0, 4, -1}, {3, -1, -1},
               {7, 0, 4}, {7, 1, 6}, {7, 2, 8}, {7, 3, 10}, {7, 9, 4}};
  for (const auto& c : cases)
    EXPECT_EQ(m->NumberOfHiddenObjects(c.mode, c.difficulty), c.count) << c.mode << "/" << c.difficulty;
}

TEST_F(HiddenObjectManagerTest, TutorialFlagsFollowTheirKeys) {
  PlayerPrefs::SetInt("TutorialCompletedAnagram", 1);
  HiddenObjectManager* m = Open();
  // The reset clears the flags in memory but leaves the keys, so the update that follows can
  // restore the anagram flag from its key.
  m->ResetTutorials();
  // Dereferencing is allowed for modes below kModeCount; outside that range the pointer can be
  // null, as for 10 below.
  for (int mode = 0; mode < HiddenObjectManager::kModeCount; ++mode) EXPECT_FALSE(*m->TutorialFlag(mode));
  m->UpdateTutorials();
  EXPECT_TRUE(m->tutorialCompletedAnagram);
  EXPECT_FALSE(m->tutorialCompletedRegular);
  EXPECT_EQ(m->TutorialFlag(10), nullptr);
}

TEST_F(HiddenObjectManagerTest, TheTransitionPictureFollowsTheStoredChoiceOrTheStoryScene) {
  HiddenObjectManager* m = Open();
  auto* picture = SceneManager::Find("Canvas/TransitionCover/Picture")->GetComponent<platform::Image>();
  // Scene "1" takes picture 1 even over a stored 0, while scene "2" follows the stored choice.
  // With no key, or a stored index past the two pictures, the picture may stay as it was: scene
  // "3b" shows the first and 9 the second.
  const struct {
    int stored;  // -1: no key
    const char* scene;
    int picture;  // -1: unchanged
  } cases[] = {{-1, "1", 1}, {0, "2", 0}, {0, "1", 1}, {1, "2", 1}, {-1, "3b", -1}, {9, "1", -1}};
  for (const auto& c : cases) {
    // Cleared for each case, so an unchanged picture reads as null and the result of the case
    // before cannot be mistaken for this one.
    picture->sprite = nullptr;
    PlayerPrefs::DeleteKey("Transition");
    if (c.stored >= 0) PlayerPrefs::SetInt("Transition", c.stored);
    GeneralGlobalVariables::idOfStorryScene = c.scene;
    m->SetUpTransitionScreen();
    const platform::SpritePtr expected = c.picture < 0 ? nullptr : m->transitionSprites[c.picture];
    EXPECT_EQ(picture->sprite, expected) << c.stored << " " << c.scene;
  }
}

// The package's manager builds no level with itself; each template's name,
// read from its file, is the name of the template built from it.
TEST_F(HiddenObjectManagerTest, ThePackagesTemplatesAreNamedByTheirFilesAndBuiltOnlyWhenAskedFor) {
  std::string error;
  platform::Node* prefab = loader.Prefab("Screens/Prefabs/Hidden/HiddenObjectManager", error);
  ASSERT_NE(prefab, nullptr) << error;
  // A reference into the prefab's own component, so the calls below act on the templates
  // themselves and not on copies.
  const auto& templates = prefab->GetComponent<HiddenObjectManager>()->levelTemplates;
  ASSERT_EQ(templates.size(), 12u);
  std::vector<std::string> told;
  for (const auto& level : templates) {
    // Names are collected before anything is built; the check after it shows that asking for a
    // name does not trigger building.
    told.push_back(level.name());
    EXPECT_FALSE(level.built()) << level.prefabPath();
  }
  for (size_t i = 0; i < templates.size(); ++i) {
    // Asking for the node builds the template, and a failure gives null with the reason in
    // fault().
    const platform::Node* built = templates[i].get();
    ASSERT_NE(built, nullptr) << templates[i].prefabPath() << ": " << templates[i].fault();
    EXPECT_EQ(built->name(), told[i]);
    // The file's name must equal the template's name, because hidden scenes choose their template
    // by that name.
    EXPECT_EQ(templates[i].prefabPath(), "Screens/Prefabs/Levels/" + told[i]);
  }
}

}  // namespace
