// The storyhunt program run the way players, authors and their scripts run
// it: each argument list gives an exit code and says why on stderr.
#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include <unistd.h>

#include "run_storyhunt.h"

namespace {

namespace fs = std::filesystem;

using apptest::ReadAll;
using apptest::Result;
using apptest::RunStoryhunt;
using apptest::WriteFile;

// One row of the tables below: the arguments to run with and what the run must give back. It is an
// aggregate filled by position, so a row without a stdout fragment can stop after err.
struct Case {
  const char* name;
  std::vector<std::string> args;  // {tiny}, {scratch}, {file} and {...} folders of the suite are filled in
  int code;
  const char* err;  // a fragment of stderr ("" when nothing in particular)
  // An empty fragment is found at position 0 of any text, so a row that leaves this out makes no
  // demand on stdout.
  const char* out = "";
};

// Test names and failures show the case's name, not its bytes.
void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

// Folders shared by every case: content packages made from the tiny fixture
// and a damaged store, under one temporary root per test process.
class CommandLineTest : public ::testing::TestWithParam<Case> {
 protected:
  // Runs before the first case of each instantiation. GoogleTest treats UsageErrors and Runs as
  // separate suites, so when both run in one process the folders are built, removed and built
  // again. Each package starts as a copy of a fixture or as an empty folder and gets its own
  // change, so the fixtures themselves are never written to.
  static void SetUpTestSuite() {
    root_ = fs::temp_directory_path() / ("storyhunt_cli_" + std::to_string(getpid()));
    // Clears what an interrupted earlier process with the same id may have left; without this the
    // copies below could meet files that already exist and throw.
    fs::remove_all(root_);
    fs::create_directories(root_);
    const fs::path tiny = fs::path(TEST_FIXTURES) / "fixtures" / "tiny";
    const fs::path scene = "TemplateStory/XML/1/_usa/scene_1.xml";
    // A start-up file with one fault: the package is refused before anything is read.
    fs::copy(tiny, root_ / "refused", fs::copy_options::recursive);
    // Only the first chapter state in the book is changed, which gives the single fault that
    // DumpARefusedPackage counts. The 14 is the length of state="Unlock" with its quotes: 6 for
    // state=, 6 for the word and 2 quotes. If the fixture no longer holds that text, find gives
    // npos and replace throws, so the suite fails at setup.
    std::string book = ReadAll(tiny / "TemplateStory/XML/StoryBook.xml");
    book.replace(book.find("state=\"Unlock\""), 14, "state=\"Opened\"");
    WriteFile(root_ / "refused/TemplateStory/XML/StoryBook.xml", book);
    // A scene file cut short: one fault, found when the walk reads it.
    fs::copy(tiny, root_ / "torn", fs::copy_options::recursive);
    // Neither element is closed, so the file is not well-formed XML. The package's other files
    // stay as they were, and WalkThroughATornScene expects exactly 1 fault.
    WriteFile(root_ / "torn" / scene, "<scene><storyItem type=\"StoryLine\">");
    // Screens, prefabs and controllers are checked too: a mistyped listener,
    // a bad node attribute, a parameter of no known type.
    fs::copy(tiny, root_ / "misbound", fs::copy_options::recursive);
    fs::create_directories(root_ / "misbound/Screens/Prefabs");
    fs::create_directories(root_ / "misbound/Animations");
    WriteFile(root_ / "misbound/Screens/Broken.xml",
              "<screen>\n<node name=\"Canvas\"><component type=\"Canvas\"/>\n"
              "<node name=\"B\"><component type=\"Button\">"
              "<field name=\"onClick\" value=\"Canvas:Canvas.SetSortingOder(2)\"/></component></node>\n"
              "</node>\n</screen>\n");
    WriteFile(root_ / "misbound/Screens/Prefabs/Card.xml", "<prefab>\n<node name=\"Card\" size=\"1,2,3\"/>\n</prefab>\n");
    WriteFile(root_ / "misbound/Animations/Bad.xml",
              "<controller>\n<parameter name=\"Open\" type=\"boolean\"/>\n<layer name=\"Base\"><state name=\"Idle\"/></layer>\n</controller>\n");
    // Only a story: the demo's story files, nothing else; and the tiny
    // story with a screen naming a picture no package has.
    fs::create_directories(root_ / "storyonly/TemplateStory");
    // A recursive copy creates the target folder but not the parents above it, so TemplateStory
    // has to be made first.
    fs::copy(fs::path(TEST_FIXTURES) / "../../content/TemplateStory/XML", root_ / "storyonly/TemplateStory/XML",
             fs::copy_options::recursive);
    fs::copy(tiny, root_ / "gappy", fs::copy_options::recursive);
    fs::create_directories(root_ / "gappy/Screens");
    WriteFile(root_ / "gappy/Screens/Gap.xml",
              "<screen>\n<node name=\"Canvas\"><component type=\"Canvas\"/>\n<node name=\"P\"><component type=\"Image\">"
              "<field name=\"sprite\" value=\"TemplateStory/UI/No_Such_Picture\"/></component></node>\n</node>\n</screen>\n");
    fs::create_directories(root_ / "damaged");
    // An SQLite file begins with a fixed header, which 4096 bytes of 'x' do not have. The file
    // therefore exists under the store's name but cannot be opened as a database, and the cases
    // that pass this folder as --data expect exit code 1.
    WriteFile(root_ / "damaged/progress.sqlite", std::string(4096, 'x'));
  }
  // The scratch folders of the cases lie under the same root, so this removes them too.
  static void TearDownTestSuite() { fs::remove_all(root_); }

  // Turns a table argument into a real one. The tables are built before any folder exists, so they
  // can only hold placeholders. For the case ShotZeroFrames, "{scratch}/a.png" becomes the a.png
  // in the folder ShotZeroFrames under the root. The argument is taken by value, so the table
  // keeps its placeholders.
  static std::string Fill(std::string arg, const fs::path& scratch) {
    auto replace = [&](const std::string& name, const std::string& value) {
      // Each search starts again from the front until the name is gone, so a value must not
      // contain the placeholder it replaces, or the loop would not end.
      for (size_t at; (at = arg.find(name)) != std::string::npos;) arg.replace(at, name.size(), value);
    };
    replace("{tiny}", (fs::path(TEST_FIXTURES) / "fixtures" / "tiny").string());
    // An existing regular file, for the cases that give a file where the program wants a content
    // folder.
    replace("{file}", (fs::path(TEST_FIXTURES) / "fixtures" / "tiny/TemplateStory/XML/StoryBook.xml").string());
    replace("{scratch}", scratch.string());
    // A new shared package needs its folder name here as well as in the setup; a placeholder that
    // is not listed reaches the program unchanged, braces included.
    for (const char* folder : {"refused", "torn", "damaged", "misbound", "storyonly", "gappy"})
      replace(std::string("{") + folder + "}", (root_ / folder).string());
    return arg;
  }

  // Static because GoogleTest makes a new fixture object for each case, while the folders are
  // shared and set up in a static function.
  static fs::path root_;
};

// Empty until SetUpTestSuite fills it, so nothing in the tables may use it.
fs::path CommandLineTest::root_;

// The one body behind both tables. The checks are EXPECT, not ASSERT, so a failing case reports a
// wrong exit code and wrong texts together.
TEST_P(CommandLineTest, ExitsWithItsCodeAndSaysWhy) {
  const Case& c = GetParam();
  // The case's name is its folder, which keeps stores and pictures of different cases apart. The
  // folder exists before the run: ScriptIsAFolder passes it as the script, and ContentIsMissing
  // names a child of it that was never made.
  const fs::path scratch = root_ / c.name;
  fs::create_directories(scratch);
  std::vector<std::string> args;
  for (const auto& arg : c.args) args.push_back(Fill(arg, scratch));

  Result run = RunStoryhunt(args, scratch);
  EXPECT_EQ(run.code, c.code) << "stderr:\n" << run.err;
  // As with stdout, an empty fragment matches anything; it does not demand that stderr is empty.
  EXPECT_NE(run.err.find(c.err), std::string::npos) << "stderr:\n" << run.err;
  EXPECT_NE(run.out.find(c.out), std::string::npos) << "stdout:\n" << run.out;
  // Bounds are said in words, never as CLI11's floating-point range.
  EXPECT_EQ(run.err.find("not in range"), std::string::npos) << run.err;
}

// Command lines that must be turned down with exit code 2. The lower bound of --frames depends on
// the command: play refuses -1 and names 0 as its least, while shot and autoplay --monkey refuse 0
// and name 1.
const Case kUsageErrors[] = {
    {"UnknownOption", {"--bogus"}, 2, "not expected: --bogus"},
    {"MissingValue", {"--data"}, 2, "--data"},
    {"NegativeFrames", {"play", "--frames", "-1"}, 2, "--frames: must be a whole number, 0 or more (not -1)"},
    {"FramesNotANumber", {"play", "--frames", "ten"}, 2, "--frames: must be a whole number, 0 or more (not ten)"},
    {"FramesTooLarge", {"play", "--frames", "99999999999"}, 2, "--frames: must be at most 2147483647"},
    {"ShotZeroFrames",
     {"shot", "Demo", "--out", "{scratch}/a.png", "--frames", "0"},
     2,
     "--frames: must be a whole number, 1 or more (not 0)"},
    {"ZeroSteps", {"dump", "--walk", "--max-steps", "0"}, 2, "--max-steps: must be a whole number, 1 or more"},
    {"NegativeSeed", {"--seed", "-1"}, 2, "--seed: must be a whole number, 0 or more (not -1)"},
    {"ExtraArgument", {"play", "extra"}, 2, "not expected: extra"},
    {"UnknownCommand", {"fly", "away"}, 2, "unknown command \"fly\" (commands: play, dump, check, shot, autoplay, graph)"},
    {"RequiredOption", {"shot", "Demo"}, 2, "--out is required"},
    {"ScriptIsAFolder",
     {"--data", "{scratch}/data", "play", "--headless", "--script", "{scratch}"},
     2,
     "is a folder, not a script file"},
    {"CheckContentIsAFile", {"check", "--content", "{file}"}, 2, "StoryBook.xml\" is not a folder"},
    {"DumpContentIsAFile", {"dump", "--content", "{file}"}, 2, "is not a folder"},
    {"ShotContentIsAFile", {"shot", "Demo", "--out", "{scratch}/a.png", "--content", "{file}"}, 2, "is not a folder"},
    {"PlayContentIsAFile", {"--data", "{scratch}/data", "play", "--content", "{file}"}, 2, "is not a folder"},
    {"ContentIsMissing", {"check", "--content", "{scratch}/none"}, 2, "none\" does not exist"},
    {"CheckUnknownLanguage", {"check", "--content", "{tiny}", "--lang", "xx"}, 2, "unknown language code xx"},
    {"ShotUnknownLanguage", {"shot", "Demo", "--out", "{scratch}/a.png", "--lang", "xx"}, 2, "unknown language code xx"},
    {"DumpUnknownLanguage", {"dump", "--content", "{tiny}", "--lang", "xx"}, 2, "unknown language code xx"},
    {"PlayAMissingScreen",
     {"--data", "{scratch}/data", "play", "--headless", "--screen", "Nowhere"},
     2,
     "there is no screen Nowhere (Screens/Nowhere.xml in the content)"},
    {"PlayASceneTheBookHasNot",
     {"--data", "{scratch}/data", "play", "--headless", "--screen", "scene_77"},
     2,
     "there is no screen scene_77 (Screens/scene_77.xml in the content, nor a scene of the story book)"},
    {"PlayAScreenOutsideTheContent", {"--data", "{scratch}/data", "play", "--screen", "../x"}, 2, "is not a screen name"},
    {"PlayUnknownLanguage", {"--data", "{scratch}/data", "play", "--lang", "xx"}, 2, "unknown language code xx"},
    {"AutoplayUnknownLanguage", {"autoplay", "--lang", "xx"}, 2, "unknown language code xx"},
    {"AutoplayContentIsAFile", {"autoplay", "--content", "{file}"}, 2, "is not a folder"},
    {"AutoplayNegativeAnswer", {"autoplay", "--answers", "1,-1"}, 2, "--answers: must be a whole number, 0 or more (not -1)"},
    {"AutoplayNoTime", {"autoplay", "--max-seconds", "0"}, 2, "--max-seconds: must be a number of seconds above 0 (not 0)"},
    {"AutoplayEmptyName", {"autoplay", "--name", ""}, 2, "--name: must not be empty"},
    {"AutoplayTimeNotANumber", {"autoplay", "--max-seconds", "soon"}, 2, "must be a number of seconds above 0 (not soon)"},
    {"MonkeyNoFrames", {"autoplay", "--monkey", "--frames", "0"}, 2, "--frames: must be a whole number, 1 or more (not 0)"},
    {"FramesWithoutMonkey", {"autoplay", "--frames", "10"}, 2, "--frames requires --monkey"},
    {"MonkeyWithAGoal", {"autoplay", "--monkey", "--until", "end"}, 2, "--until excludes --monkey"},
};
// The case's name becomes part of the test's name, so it may hold only letters, digits and
// underscores and must be unique within its table.
INSTANTIATE_TEST_SUITE_P(UsageErrors, CommandLineTest, ::testing::ValuesIn(kUsageErrors),
                         [](const auto& info) { return std::string(info.param.name); });

// Runs whose command line is accepted: 0 for success, 1 for a failure met on the way. The same
// missing screen gives 2 with play above but 1 with autoplay here. Answers count from 0, so where
// 2 are offered, 1 is the last valid one and 2 stops the walk. A row holds one stdout fragment, so
// the misbound package is checked three times, once for each fault.
const Case kRuns[] = {
    {"Help", {"--help"}, 0, "", "Subcommands:"},
    {"WalkToTheEnd", {"dump", "--content", "{tiny}", "--walk", "--answers", "1"}, 0, "", "stop: end of story"},
    {"WalkAtTheStepLimit",
     {"dump", "--content", "{tiny}", "--walk", "--max-steps", "3"},
     1,
     "the walk stopped before the end of the story: step limit of 3 reached"},
    {"WalkWithAnAnswerNotOffered",
     {"dump", "--content", "{tiny}", "--walk", "--answers", "2"},
     1,
     "the walk stopped before the end of the story: answer 2 is not offered (2 answers)"},
    {"WalkThroughATornScene", {"dump", "--content", "{torn}", "--walk"}, 1, "dump: 1 fault in the scenes walked"},
    {"CheckScreensPrefabsAndControllers",
     {"check", "--content", "{misbound}"},
     1,
     "storyhunt check: 3 faults",
     "misbound/Screens/Broken.xml:3: field 'onClick': listener names the unknown method 'Canvas.SetSortingOder'"},
    {"CheckAPrefabFault", {"check", "--content", "{misbound}"}, 1, "", "misbound/Screens/Prefabs/Card.xml:2: size"},
    {"CheckAControllerFault",
     {"check", "--content", "{misbound}"},
     1,
     "",
     "misbound/Animations/Bad.xml:2: unknown parameter type \"boolean\""},
    {"DumpARefusedPackage", {"dump", "--content", "{refused}"}, 1, "the content package was refused (1 fault)\n"},
    {"PlayARefusedPackage",
     {"--data", "{scratch}/data", "play", "--headless", "--frames", "1", "--content", "{refused}"},
     1,
     "the content package was refused"},
    {"PlayOneFrame",
     {"--data", "{scratch}/data", "play", "--headless", "--frames", "1", "--content", "{tiny}"},
     0,
     "",
     "ran 1 frame headless"},
    // It opens on the built-in package's main menu, whose banner the bridge shows.
    {"PlayAPackageOfOnlyItsStory",
     {"--data", "{scratch}/data", "play", "--headless", "--frames", "120", "--content", "{storyonly}"},
     0,
     "Banner ready!",
     "ran 120 frames headless"},
    {"PlayAStorySceneWithoutAScreenFile",
     {"--data", "{scratch}/data", "play", "--headless", "--frames", "2", "--content", "{storyonly}", "--screen", "scene_2"},
     0,
     "",
     "ran 2 frames headless"},
    {"CheckAPackageOfOnlyItsStory", {"check", "--content", "{storyonly}"}, 0, "", "content sound: 4 chapters"},
    {"CheckAPictureNoPackageHas",
     {"check", "--content", "{gappy}"},
     0,
     "",
     "gappy/Screens/Gap.xml:3: warning: missing picture \"TemplateStory/UI/No_Such_Picture\": a placeholder is shown"},
    {"PlayAStoryScene",
     {"--data", "{scratch}/data", "play", "--headless", "--frames", "30", "--screen", "scene_2"},
     0,
     "",
     "ran 30 frames headless"},
    {"PlayOnADamagedStore",
     {"--data", "{damaged}", "play", "--headless", "--frames", "1", "--content", "{tiny}"},
     1,
     "not an SQLite database; move the file away to start afresh"},
    {"AutoplayARefusedPackage", {"autoplay", "--content", "{refused}"}, 1, "the content package was refused"},
    {"AutoplayOnADamagedStore", {"--data", "{damaged}", "autoplay", "--content", "{tiny}"}, 1, "not an SQLite database"},
    {"AutoplayAScreenThatIsMissing",
     {"autoplay", "--content", "{tiny}", "--from", "Nowhere"},
     1,
     "autoplay: screen Nowhere cannot be built; stopped after 0.0 s (0 frames) on the way to the end of the story"},
    {"AutoplayTranscriptIntoAFolder",
     {"autoplay", "--content", "{tiny}", "--transcript", "{scratch}"},
     1,
     "autoplay: cannot write the transcript"},
    {"AutoplayStallsOnAScreenWithNothingToPlay",
     {"autoplay", "--from", "Demo", "--until", "MainMenu"},
     1,
     "autoplay: stalled: nothing new for 30 s on screen Demo"},
};
// Shares the test body with the first table but forms its own suite, so a name has to be unique
// only among these rows.
INSTANTIATE_TEST_SUITE_P(Runs, CommandLineTest, ::testing::ValuesIn(kRuns),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
