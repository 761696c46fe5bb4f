// The author's tools as an author runs them: coverage, the story graph,
// and check and dump printing only their own findings.
#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>
#include <unistd.h>

#include "run_storyhunt.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// Both answers of scene_1 branch to scene_3: scene_2 and its level 7 are
// never reached; scene_3's choice has a fifth answer its panel never shows.
const fs::path kFork = fs::path(TEST_FIXTURES) / "fixtures/coverage";

// Runs the storyhunt program with a scratch folder for each test. The process id and test name in
// the folder's name keep tests that run at the same time apart.
class AuthoringTools : public ::testing::Test {
 protected:
  void SetUp() override {
    scratch_ = fs::temp_directory_path() /
               ("storyhunt_authoring_" + std::to_string(getpid()) + "_" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // A run that was cut short may have left a folder of the same name, and the recursive copy in
    // ForkWithScene3 fails on files that already exist.
    fs::remove_all(scratch_);
    fs::create_directories(scratch_);
  }
  void TearDown() override { fs::remove_all(scratch_); }

  apptest::Result Run(const std::vector<std::string>& args) { return apptest::RunStoryhunt(args, scratch_); }

  // Wraps the caller's options, so --exhaustive becomes autoplay --coverage --exhaustive --json
  // <scratch>/coverage.json. The report is read from that file whatever the exit code, which lets
  // a test inspect the problems of a run that exits 1. If no report was written, the parse throws
  // and the test fails.
  json Coverage(std::vector<std::string> args, int expectedCode) {
    args.insert(args.begin(), {"autoplay", "--coverage"});
    args.insert(args.end(), {"--json", (scratch_ / "coverage.json").string()});
    const auto run = Run(args);
    EXPECT_EQ(run.code, expectedCode) << run.err;
    return json::parse(apptest::ReadAll(scratch_ / "coverage.json"));
  }

  // A copy of the fork package whose scene_3 is replaced.
  fs::path ForkWithScene3(const std::string& scene) {
    // The copy doesn't overwrite, so a test can call this once; to change more scenes, write into
    // the package folder afterwards.
    const fs::path copy = scratch_ / "package";
    fs::copy(kFork, copy, fs::copy_options::recursive);
    apptest::WriteFile(copy / "TemplateStory/XML/1/_usa/scene_3.xml", scene);
    return copy;
  }

  fs::path scratch_;
};

// Returns a reference into the report, which therefore has to outlive the result. An unknown name
// gives a null value, static so that the reference stays valid, and reading a key from it throws,
// which fails the test.
const json& SceneNamed(const json& report, const std::string& name) {
  for (const auto& chapter : report["chapters"])
    for (const auto& scene : chapter["scenes"])
      if (scene["name"] == name) return scene;
  static const json none;
  return none;
}

// Has the same shape as the report's own counters, so one comparison covers both numbers and a
// failure prints both.
json Count(int reached, int total) { return {{"reached", reached}, {"total", total}}; }

TEST_F(AuthoringTools, ExhaustiveCoverageCountsEveryPathAndSaysWhatIsNeverReached) {
  const json report = Coverage({"--exhaustive", "--content", kFork.string()}, 0);
  // One path, one more for scene_1's second answer (it joins the first at
  // scene_3), three more for scene_3's other offered answers.
  EXPECT_EQ(report["paths"], 5);
  EXPECT_EQ(report["joined"], 1);
  // The two missing lines are those of scene_2, leaving 4 from scene_1 and 4 from scene_3. The
  // missing answer is Cherry (2 and 4 reached of 2 and 5), and the missing level is scene_2's
  // level 7.
  EXPECT_EQ(report["total"]["lines"], Count(8, 10));
  EXPECT_EQ(report["total"]["answers"], Count(6, 7));
  EXPECT_EQ(report["total"]["scenes"], Count(2, 3));
  EXPECT_EQ(report["total"]["hidden_levels"], Count(1, 2));

  const json& unreached = SceneNamed(report, "scene_2");
  EXPECT_EQ(unreached["reached"], false);
  EXPECT_EQ(unreached["why"], "no scene branches to it");
  EXPECT_EQ(unreached["levels"][0]["id"], 7);
  EXPECT_EQ(unreached["levels"][0]["reached"], false);

  const json& last = SceneNamed(report, "scene_3");
  EXPECT_EQ(last["lines"], Count(4, 4));
  ASSERT_EQ(last["missed"].size(), 1u);
  EXPECT_EQ(last["missed"][0]["text"], "Cherry");
  EXPECT_EQ(last["missed"][0]["why"], "the panel offers only the first 4 answers");
  EXPECT_EQ(SceneNamed(report, "scene_1")["answers"], Count(2, 2));
}

TEST_F(AuthoringTools, TheCapBoundsThePathsAndTheTextReportSaysSo) {
  const json report = Coverage({"--exhaustive", "--cap", "1", "--content", kFork.string()}, 0);
  EXPECT_EQ(report["paths"], 1);
  // scene_1's second answer and scene_3's three others: the first path plays to the end.
  EXPECT_EQ(report["unplayed_branches"], 4);
  // The one path takes one answer in scene_1 and one in scene_3, so 2 of the 7 are counted.
  EXPECT_EQ(report["total"]["answers"], Count(2, 7));

  // Without --json the same run prints its report as text on standard output.
  const auto run = Run({"autoplay", "--coverage", "--exhaustive", "--cap", "1", "--content", kFork.string()});
  EXPECT_NE(run.out.find("cut at --cap 1 with 4 branches not played"), std::string::npos) << run.out;
  EXPECT_NE(run.out.find("  scene_2: lines 0/2, answers 0/0, hidden levels 0/1\n    never reached"), std::string::npos)
      << run.out;
}

TEST_F(AuthoringTools, ALoopWithoutAChoiceIsAStallAndExitsOne) {
  // The line's action leads from scene_3 back to scene_3 and offers no answer, so playing on would
  // never end; the tool has to notice the repeat and stop.
  const fs::path loop = ForkWithScene3(
      "<scene><storyItem type=\"Narator\">"
      "<line actor=\"Narator\" emotion=\"Neutral\" action=\"NextScene_3\">Round again.</line>"
      "</storyItem></scene>");
  const json report = Coverage({"--content", loop.string()}, 1);
  ASSERT_FALSE(report["problems"].empty());
  EXPECT_EQ(report["problems"][0]["kind"], "stall");
  // Lists the answers that lead to the stall. There is one entry because scene_1 holds the one
  // choice on the way; the replaced scene_3 has none.
  EXPECT_EQ(report["problems"][0]["answers"], json::array({0}));
  EXPECT_NE(report["problems"][0]["message"].get<std::string>().find("scene_3 without a choice"), std::string::npos);
}

// Unlike the exhaustive walk, a single run sees one side of each choice: scene_1 stops at 3 of its
// 4 lines, where the walk above reached all 4. scene_2 stays unreached either way, since no answer
// leads there.
TEST_F(AuthoringTools, SeededRunsOfTheRealScreensCountWhatThePlayerSaw) {
  const json report = Coverage({"--runs", "1", "--content", kFork.string()}, 0);
  EXPECT_EQ(report["paths"], 1);
  // One answer at each choice: scene_1's question, one response and its
  // opening line; all of scene_3 but answers not taken.
  EXPECT_EQ(SceneNamed(report, "scene_1")["lines"], Count(3, 4));
  EXPECT_EQ(SceneNamed(report, "scene_3")["lines"], Count(4, 4));
  EXPECT_EQ(SceneNamed(report, "scene_2")["reached"], false);
  EXPECT_EQ(report["total"]["hidden_levels"], Count(1, 2));
}

TEST_F(AuthoringTools, TheGraphShowsBranchesLevelsAndTheSceneNoPathReaches) {
  const auto dot = Run({"graph", "--content", kFork.string()});
  ASSERT_EQ(dot.code, 0) << dot.err;
  // Node names count chapters and scenes from zero, so c0s2 is scene_3 of the first chapter. Both
  // answers of scene_1 lead there, and each keeps an edge with its own label; they aren't merged
  // into one.
  for (const char* part : {"c0s0 -> c0s2 [color=\"#2a6fb0\", fontcolor=\"#2a6fb0\", label=\"Left\"]",
                           "c0s0 -> c0s2 [color=\"#2a6fb0\", fontcolor=\"#2a6fb0\", label=\"Right\"]",
                           "c0s1 -> c0s2 [color=\"#7a7a7a\"]", "label=\"Finished_1\"",
                           "level 7 Museum: mode 3, difficulty 1</font><br/><font color=\"#b00020\"><b>never reached",
                           "chapter 2\\n(End, cannot be played)"})
    EXPECT_NE(dot.out.find(part), std::string::npos) << part << "\n" << dot.out;
  // scene_1 never goes on to scene_2 in order: both its answers branch.
  EXPECT_EQ(dot.out.find("c0s0 -> c0s1"), std::string::npos);

  const auto run = Run({"graph", "--content", kFork.string(), "--format", "json"});
  ASSERT_EQ(run.code, 0) << run.err;
  const json graph = json::parse(run.out);
  const json& scenes = graph["chapters"][0]["scenes"];
  EXPECT_EQ(scenes[1]["name"], "scene_2");
  EXPECT_EQ(scenes[1]["reached"], false);
  // Compares the whole object, so a field added to the level's output or dropped from it fails
  // here too.
  EXPECT_EQ(scenes[2]["levels"][0], (json{{"id", 1}, {"name", "Harbour"}, {"mode", 0}, {"difficulty", 0},
                                          {"finish_scene", false}, {"reached", true}}));
  // Flattens each branch to "from kind to", which makes the comparison cover order and duplicates
  // as well. A finished chapter has a null target, which is tested before the conversion to a
  // string because that conversion would throw.
  std::vector<std::string> branches;
  for (const auto& b : graph["branches"])
    branches.push_back(b["from"].get<std::string>() + " " + b["kind"].get<std::string>() + " " +
                       (b["to"].is_null() ? "out" : b["to"].get<std::string>()));
  EXPECT_EQ(branches, (std::vector<std::string>{"scene_1 answer scene_3", "scene_1 answer scene_3",
                                                "scene_2 next scene_3", "scene_3 finished out"}));
}

// Runs each command twice. The loud run shows that the message really arises from the content in
// use; without it, the quiet run's empty error output would prove nothing.
TEST_F(AuthoringTools, CheckAndDumpKeepTheDeveloperLogToVerbose) {
  for (const std::vector<std::string>& args : {std::vector<std::string>{"check"}, {"dump", "--scene", "1/scene_1"}, {"graph"}}) {
    const auto quiet = Run(args);
    EXPECT_EQ(quiet.code, 0) << quiet.err;
    EXPECT_EQ(quiet.err, "") << args[0];
    // The message must not move to standard output either, where it would mix with the command's
    // own results.
    EXPECT_EQ(quiet.out.find("Action bez parametara"), std::string::npos) << args[0];
    std::vector<std::string> loud = args;
    loud.push_back("--verbose");
    EXPECT_NE(Run(loud).err.find("[error] Action bez parametara: "), std::string::npos) << args[0];
  }
}

TEST_F(AuthoringTools, CheckCountsItsFaultsInPlainEnglish) {
  // Two elements are opened and neither is closed, so the scene can't be parsed and counts as one
  // fault.
  const std::string torn = "<scene><storyItem type=\"StoryLine\">";
  const auto one = Run({"check", "--content", ForkWithScene3(torn).string()});
  EXPECT_EQ(one.code, 1);
  // The comma or line end after the word is what tells singular from plural: "1 faults" would not
  // match.
  EXPECT_TRUE(std::regex_search(one.err, std::regex("storyhunt check: 1 fault(,|\n)"))) << one.err;
  // With a second torn scene, two.
  apptest::WriteFile(scratch_ / "package/TemplateStory/XML/1/_usa/scene_2.xml", torn);
  // Uses the package copied above, where scene_3 is still torn, so scene_2 brings the count to 2.
  const auto two = Run({"check", "--content", (scratch_ / "package").string()});
  EXPECT_TRUE(std::regex_search(two.err, std::regex("storyhunt check: 2 faults(,|\n)"))) << two.err;
}

// With no command word the options go to play. A headless run of 2 frames ends by itself, and
// --data keeps its files in the scratch folder that TearDown removes.
TEST_F(AuthoringTools, OptionsWithoutACommandPlay) {
  const auto run = Run({"--data", (scratch_ / "data").string(), "--headless", "--frames", "2", "--content",
                        kFork.string()});
  EXPECT_EQ(run.code, 0) << run.err;
  EXPECT_NE(run.out.find("ran 2 frames headless"), std::string::npos) << run.out;
  // A word that is no command is still reported as one.
  EXPECT_EQ(Run({"--headless", "plya"}).code, 2);
}

}  // namespace
