// Going home: the main menu opens on the map of the chapter the story is in.
#include <gtest/gtest.h>

#include "platform/io/prefs.h"
#include "shell/escape_button.h"
#include "shell/scena_controler.h"
#include "shell_fixture.h"
#include "story/general_global_variables.h"
#include "story/global_variables.h"

namespace {

using platform::PlayerPrefs;
using TemplateStory::GlobalVariables;
using ChapterStatus = TemplateStory::GlobalEnum::ChapterStatus;

class GoToHome : public shell_testing::ShellTest {};

TEST_F(GoToHome, TheMapIsTheCurrentChaptersUnlessItIsLockedWithTooFewStarsBefore) {
  struct Case {
    int chapter;
    ChapterStatus state;
    int starsBefore;  // in the chapter before
    int map;
  };
  const Case cases[] = {
      {2, ChapterStatus::Lock, 15, 2},   {2, ChapterStatus::Lock, 19, 2},   {2, ChapterStatus::Lock, 20, 3},
      {2, ChapterStatus::Unlock, 0, 3},  {1, ChapterStatus::Unlock, 0, 2},  {0, ChapterStatus::Unlock, 0, 1},
  };
  for (const Case& c : cases) {
    PutCursor(c.chapter, 0);
    GlobalVariables::storyBook->listChapter[static_cast<size_t>(c.chapter)]->state = c.state;
    // The stars are counted over the scenes of the chapter before the cursor's.
    const int before = c.chapter > 0 ? c.chapter - 1 : 0;
    const auto& scenes = GlobalVariables::storyBook->listChapter[static_cast<size_t>(before)]->listStoryScene;
    PlayerPrefs::DeleteAll();
    PlayerPrefs::SetInt("FinishedHidden_" + scenes.front().SceneId(), c.starsBefore);
    EXPECT_EQ(ScenaControler::HomeMap(), c.map) << "chapter " << c.chapter << ", " << c.starsBefore << " stars";
  }
  // With the story over there is no current scene: the last chapter's map.
  PutCursor(3, 0);
  EXPECT_EQ(ScenaControler::HomeMap(), 2);
}

TEST_F(GoToHome, HomeSavesTheProgressAndOpensTheMainMenuOnThatMap) {
  GlobalVariables::isFirstSceneLoaded = true;
  PutCursor(1, 1);
  Open("scene_4");
  Run(15);
  GlobalVariables::storyBook->currentLine = 3;
  PlayerPrefs::SetInt("Transition", 2);
  Scena()->GoToHome();
  EXPECT_EQ(PlayerPrefs::GetInt("Transition"), 0);
  EXPECT_EQ(GlobalVariables::mapToShow, "2");
  EXPECT_EQ(GeneralGlobalVariables::idOfStorryScene, "0");
  EXPECT_EQ(PlayerPrefs::GetInt("currentLine"), 3);
  EXPECT_EQ(GlobalVariables::isNextScene, ScenaControler::kMainMenuOnMap);
  Run(15);
  EXPECT_EQ(Screen(), "MainMenu");
  EXPECT_TRUE(IsOpen("Canvas/Maps"));
  EXPECT_EQ(Get<EscapeButton>("AplikacijaMenu")->StateToEscape(), "map");
  ASSERT_TRUE(GlobalVariables::selectedChapter);
  EXPECT_EQ(GlobalVariables::selectedChapter->name, "2");
  // The main menu read the book again and restored the cursor.
  EXPECT_EQ(GlobalVariables::storyBook->currentLine, 3);
}

}  // namespace
