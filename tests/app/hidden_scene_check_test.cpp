// `storyhunt check` holds every hidden scene against the level templates the
// level screen plays: a template, mode, difficulty or object the package
// lacks is a fault at the scene's line, and a template with too few objects
// for its mode after three stars is a warning.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include <unistd.h>

#include "run_storyhunt.h"

namespace {

namespace fs = std::filesystem;

class HiddenSceneCheckTest : public ::testing::Test {
 protected:
  // GoogleTest builds a fixture object for each test, so each one edits a fresh copy of the demo's
  // story files and sees no edit of another test. The process id keeps test processes running side
  // by side apart.
  HiddenSceneCheckTest() {
    root_ = fs::temp_directory_path() / ("storyhunt_levels_" + std::to_string(getpid()));
    fs::remove_all(root_);
    fs::create_directories(root_ / "package/TemplateStory");
    fs::copy(fs::path(TEST_FIXTURES) / "../../content/TemplateStory/XML", root_ / "package/TemplateStory/XML",
             fs::copy_options::recursive);
  }
  ~HiddenSceneCheckTest() override { fs::remove_all(root_); }

  // Replaces one scene's attributes in the package's hidden scenes file and
  // returns the line the scene is on.
  int Edit(const std::string& id, const std::string& from, const std::string& to) {
    const fs::path file = root_ / "package/TemplateStory/XML/HiddenScenes.xml";
    std::string text = apptest::ReadAll(file);
    const size_t scene = text.find("id=\"" + id + "\" ");
    EXPECT_NE(scene, std::string::npos) << id;
    const size_t at = text.find(from, scene);
    // The attribute must come before the end of this scene's element, or the edit would land in a
    // later scene. A missing attribute fails as well, since npos is the largest size_t.
    EXPECT_LT(at, text.find("/>", scene)) << id << ": " << from;
    text.replace(at, from.size(), to);
    apptest::WriteFile(file, text);
    return 1 + static_cast<int>(std::count(text.begin(), text.begin() + static_cast<long>(scene), '\n'));
  }

  apptest::Result Check() { return apptest::RunStoryhunt({"check", "--content", (root_ / "package").string()}, root_); }

  // The "file:line: " start of a message, so an expected text ties the fault to its place.
  std::string At(int line) const {
    return (root_ / "package/TemplateStory/XML/HiddenScenes.xml").string() + ":" + std::to_string(line) + ": ";
  }

  fs::path root_;
};

// Five edits in five different scenes, each meant to cause one fault.
TEST_F(HiddenSceneCheckTest, WhatThePackageLacksIsAFaultAtTheScenesLine) {
  const int mode = Edit("1", "gameType=\"0\"", "gameType=\"12\"");
  const int difficulty = Edit("4", "difficulty=\"1\"", "difficulty=\"4\"");
  // The list is split at '|'. The first object stays valid, so only the second is reported.
  const int use = Edit("2", "useObjects=\"tide_lantern\"", "useObjects=\"tide_lantern|unicorn\"");
  const int exclude = Edit("3", "excludeObjects=\"tide_lantern\"", "excludeObjects=\"tide_lanter\"");
  const int level = Edit("6", "name=\"Bakery\"", "name=\"Atlantis\"");
  // Atlantis gets an objects file of its own, so the fault expected is that the level screen does
  // not play it, not that its data is absent.
  fs::create_directories(root_ / "package/Hidden/Levels/Atlantis");
  apptest::WriteFile(root_ / "package/Hidden/Levels/Atlantis/objects.json",
                     R"({"template": "Atlantis", "background": {"picture": "Hidden/Levels/Harbour/Background"},
                         "objects": []})");
  const auto run = Check();
  EXPECT_EQ(run.code, 1) << run.out << run.err;
  for (const std::string& expected : {
           At(mode) + "game mode 12 is not one of the modes 0 to 9",
           At(difficulty) + "difficulty 4 is not one of 0 to 3",
           At(use) + "level template \"Museum\" has no object \"unicorn\"",
           At(exclude) + "no level template has an object \"tide_lanter\"",
           At(level) + "level template \"Atlantis\" is not one the level screen plays",
       })
    EXPECT_NE(run.out.find(expected), std::string::npos) << expected << "\n" << run.out;
  // The total shows that no edit caused a second fault and that the rest of the package adds none.
  EXPECT_NE(run.err.find("storyhunt check: 5 faults"), std::string::npos) << run.err;
}

TEST_F(HiddenSceneCheckTest, TooFewObjectsForTheModeAfterThreeStarsIsAWarning) {
  // Clock tower has 16 objects for the silhouette mode; hiding three leaves 13 of the 14 it asks for.
  const int line = Edit("20", "excludeObjects=\"\"", "excludeObjects=\"cogwheel|pendulum|bell_hammer\"");
  const auto run = Check();
  // A warning alone leaves the exit code at 0.
  EXPECT_EQ(run.code, 0) << run.out << run.err;
  EXPECT_NE(run.out.find(At(line) + "warning: level template \"ClockTower\" has 13 objects game mode 3 can offer "
                                    "here, and 14 are asked for after three stars"),
            std::string::npos)
      << run.out;
}

TEST_F(HiddenSceneCheckTest, ATemplateThatCannotBeBuiltIsAFaultOfTheManagerAndOfItsFile) {
  fs::create_directories(root_ / "package/Screens/Prefabs/Levels");
  apptest::WriteFile(root_ / "package/Screens/Prefabs/Levels/Bakery.xml",
                     R"(<prefab><node name="Bakery"><component type="Nope"/></node></prefab>)");
  const auto run = Check();
  EXPECT_EQ(run.code, 1) << run.out << run.err;
  // The same broken prefab must show up twice, through the manager that refers to it and at its
  // own file. The manager's name is looked for separately, which leaves its line number open.
  for (const std::string& expected : {
           std::string("HiddenObjectManager.xml"),
           std::string("level template Screens/Prefabs/Levels/Bakery cannot be built: Screens/Prefabs/Levels/"
                       "Bakery.xml:1: unknown component type 'Nope'"),
           (root_ / "package/Screens/Prefabs/Levels/Bakery.xml").string() + ":1: unknown component type 'Nope'",
       })
    EXPECT_NE(run.out.find(expected), std::string::npos) << expected << "\n" << run.out;
}

}  // namespace
