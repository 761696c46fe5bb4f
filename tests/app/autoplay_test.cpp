// `storyhunt autoplay` run as an author runs it.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <ostream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>
#include <unistd.h>

#include "run_storyhunt.h"

namespace {

namespace fs = std::filesystem;

// The lines a walk of the story book (`dump --walk`) shows in one chapter,
// as the player reads them: "actor: text" with the names of a fresh store
// filled in and a thought's marks taken off.
std::vector<std::string> WalkLines(const std::string& walk, const std::string& chapter) {
  std::vector<std::string> out;
  std::istringstream in(walk);
  for (std::string line; std::getline(in, line);) {
    // "1 scene_1 item 0 line 2 StoryLine Hazel: "text" [actions]"
    std::istringstream words(line);
    std::string chap, scene, itemWord, item, kind, index, type, actor;
    words >> chap >> scene >> itemWord >> item >> kind >> index >> type >> actor;
    const size_t open = line.find(": \"");
    if (chap != chapter || kind != "line" || actor.size() < 2 || open == std::string::npos) continue;
    actor.pop_back();  // its ':'
    std::string text;
    for (size_t i = open + 3; i < line.size() && line[i] != '"'; ++i) {
      if (line[i] == '\\' && i + 1 < line.size()) {
        const char c = line[++i];
        text += c == 'n' ? '\n' : c == 'r' ? '\r' : c;
      } else {
        text += line[i];
      }
    }
    for (const auto& [mark, name] : {std::pair<std::string, std::string>{"****", "Player"}, {"++++", "Avatar"}})
      for (size_t at; (at = text.find(mark)) != std::string::npos;) text.replace(at, mark.size(), name);
    if (text.size() >= 2 && text.front() == '#') text = text.substr(1, text.size() - 2);
    out.push_back(actor + ": " + text);
  }
  return out;
}

// A transcript's events, one JSON object each.
std::vector<nlohmann::json> Events(const fs::path& transcript) {
  std::vector<nlohmann::json> out;
  std::istringstream in(apptest::ReadAll(transcript));
  for (std::string line; std::getline(in, line);) out.push_back(nlohmann::json::parse(line));
  return out;
}

// Its line events as "actor: text", and the values of one field of one kind.
std::vector<std::string> PlayedLines(const std::vector<nlohmann::json>& events) {
  std::vector<std::string> out;
  for (const auto& e : events)
    if (e.at("event") == "line") out.push_back(e.at("actor").get<std::string>() + ": " + e.at("text").get<std::string>());
  return out;
}
std::vector<std::string> Values(const std::vector<nlohmann::json>& events, const char* kind, const char* field) {
  std::vector<std::string> out;
  for (const auto& e : events)
    if (e.at("event") == kind) out.push_back(e.at(field).get<std::string>());
  return out;
}

class AutoplayCommand : public ::testing::Test {
 protected:
  void SetUp() override {
    scratch_ = fs::temp_directory_path() /
               ("storyhunt_autoplay_" + std::to_string(getpid()) + "_" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(scratch_);
    fs::create_directories(scratch_ / "tmp");
  }
  void TearDown() override { fs::remove_all(scratch_); }
  fs::path scratch_;
};

TEST_F(AutoplayCommand, PlaysOnAFreshStoreThatItRemovesAfterwards) {
  const auto run = apptest::RunStoryhunt({"autoplay", "--from", "Demo", "--max-seconds", "1"}, scratch_,
                                         {{"TMPDIR", (scratch_ / "tmp").string()}});
  EXPECT_EQ(run.code, 1) << run.err;
  EXPECT_NE(run.err.find("the time limit of 1 s ran out"), std::string::npos) << run.err;
  // Nobody's progress: neither the player's data folder nor a leftover.
  EXPECT_FALSE(fs::exists(scratch_ / "xdg" / "storyhunt"));
  EXPECT_TRUE(fs::is_empty(scratch_ / "tmp"));
}

TEST_F(AutoplayCommand, KeepsTheProgressInTheDataFolderItIsGiven) {
  const auto run = apptest::RunStoryhunt(
      {"--data", (scratch_ / "data").string(), "autoplay", "--from", "Demo", "--max-seconds", "1"}, scratch_);
  EXPECT_EQ(run.code, 1) << run.err;
  EXPECT_TRUE(fs::exists(scratch_ / "data" / "progress.sqlite"));
}

// A package of one short chapter, only its story: it plays on the built-in screens.
const fs::path kTiny = fs::path(TEST_FIXTURES) / "fixtures/autoplay";

struct Branch {
  const char* answers;
  std::vector<std::string> screens;
  std::vector<std::string> answered;
};

TEST_F(AutoplayCommand, PlaysATinyStoryToTheEndOfItsChapterOnEachBranch) {
  const fs::path package = kTiny;
  const Branch branches[] = {
      {"0,0,0", {"scene_1", "scene_2", "scene_3a"}, {"Cake", "A bun", "Go now"}},
      {"1,1,1", {"scene_1", "scene_2"}, {"The bags", "Waves", "Wait"}},
  };
  for (const Branch& b : branches) {
    SCOPED_TRACE(b.answers);
    const fs::path transcript = scratch_ / "transcript.jsonl";
    const auto run = apptest::RunStoryhunt({"--content", package.string(), "autoplay", "--from", "scene_1", "--until",
                                            "chapter", "--answers", b.answers, "--transcript", transcript.string()},
                                           scratch_);
    ASSERT_EQ(run.code, 0) << run.err;
    EXPECT_NE(run.out.find("autoplay: reached the end of chapter 1 after"), std::string::npos) << run.out;
    const auto events = Events(transcript);
    EXPECT_EQ(Values(events, "screen", "name"), b.screens);
    EXPECT_EQ(Values(events, "choice", "kind"), (std::vector<std::string>{"Choices", "ChoicesHairClothes", "ChoicesQuest"}));
    EXPECT_EQ(Values(events, "answer", "text"), b.answered);
    EXPECT_TRUE(Values(events, "handover", "handover_screen").empty()) << "the end menu is a screen of the game";
    // Every entry has its time, frame and screen; the clock never goes back.
    double t = 0;
    for (const auto& e : events) {
      EXPECT_GE(e.at("t").get<double>(), t);
      t = e.at("t").get<double>();
      EXPECT_TRUE(e.at("frame").is_number_unsigned());
      EXPECT_TRUE(e.at("screen").is_string());
    }
    // The player saw exactly the lines a walk of the book prints.
    const auto walk = apptest::RunStoryhunt(
        {"--content", package.string(), "dump", "--walk", "--answers", b.answers}, scratch_);
    ASSERT_EQ(walk.code, 0) << walk.err;
    EXPECT_EQ(PlayedLines(events), WalkLines(walk.out, "1"));
    // It prints the same, one event a line, before its summary.
    EXPECT_EQ(static_cast<size_t>(std::count(run.out.begin(), run.out.end(), '\n')), events.size() + 1);
  }
}

TEST_F(AutoplayCommand, StopsWhenTheNextScreenCannotBeBuilt) {
  // The package's own screen for scene_2 has a fault.
  const fs::path package = scratch_ / "package";
  fs::copy(kTiny, package, fs::copy_options::recursive);
  fs::create_directories(package / "Screens");
  apptest::WriteFile(package / "Screens/scene_2.xml",
                     R"(<screen name="scene_2"><node name="Canvas"><component type="Nothing"/></node></screen>)");
  const auto run = apptest::RunStoryhunt(
      {"--content", package.string(), "autoplay", "--from", "scene_1", "--until", "chapter", "--answers", "0,0"},
      scratch_);
  EXPECT_EQ(run.code, 1);
  EXPECT_NE(run.err.find("autoplay: an error was logged on screen scene_1: Screen 'scene_2' cannot be loaded"),
            std::string::npos)
      << run.err;
  // What was played up to there is printed.
  EXPECT_NE(run.out.find("line Hazel (Joy): \"A neat bun.\""), std::string::npos) << run.out;
}

// Chapter 1 of the demo in two of its languages, on each of its two branches.
struct DemoRun {
  const char* lang;
  const char* answers;
  const char* branch;
};

void PrintTo(const DemoRun& d, std::ostream* os) { *os << d.lang << " " << d.answers; }

class DemoChapter : public AutoplayCommand, public ::testing::WithParamInterface<DemoRun> {};

TEST_P(DemoChapter, PlaysEverySceneWithTheLinesOfTheWalk) {
  const DemoRun& d = GetParam();
  const fs::path transcript = scratch_ / "transcript.jsonl";
  const auto run = apptest::RunStoryhunt({"autoplay", "--from", "scene_1", "--until", "chapter", "--lang", d.lang,
                                          "--answers", d.answers, "--transcript", transcript.string()},
                                         scratch_, {}, 120);
  ASSERT_EQ(run.code, 0) << run.err;
  const auto events = Events(transcript);
  // The first scene visits the avatar editor; every scene opens again after
  // its hidden-object level, which is played to its end for one star.
  EXPECT_EQ(Values(events, "screen", "name"),
            (std::vector<std::string>{"scene_1", "EditorCharacter", "scene_1", "Level", "scene_1", "scene_2", "Level",
                                      "scene_2", d.branch, "Level", d.branch, "scene_4", "Level", "scene_4"}));
  EXPECT_TRUE(Values(events, "handover", "handover_screen").empty());
  int coins = 100;
  for (const auto& e : events) {
    if (e.at("event") == "level" && e.at("phase") == "end") {
      EXPECT_EQ(e.at("stars"), "1");
      coins += std::stoi(e.at("coins").get<std::string>());
      EXPECT_EQ(std::stoi(e.at("balance").get<std::string>()), coins) << "the level's coins join the balance";
    } else if (e.at("event") == "hint") {
      coins -= std::stoi(e.at("cost").get<std::string>());
      EXPECT_EQ(std::stoi(e.at("balance").get<std::string>()), coins);
    } else if (e.at("event") == "reward") {
      coins += 100;
      EXPECT_EQ(std::stoi(e.at("balance").get<std::string>()), coins) << "a video pays 100 coins";
    }
  }
  EXPECT_EQ(Values(events, "level", "phase"), (std::vector<std::string>{"start", "end", "start", "end", "start", "end",
                                                                        "start", "end"}));
  const auto walk = apptest::RunStoryhunt({"dump", "--walk", "--lang", d.lang, "--answers", d.answers}, scratch_);
  ASSERT_EQ(walk.code, 0) << walk.err;
  const auto lines = WalkLines(walk.out, "1");
  EXPECT_GT(lines.size(), 50u);
  // Back from the editor the line that sent the player there shows again.
  auto played = PlayedLines(events);
  played.erase(std::unique(played.begin(), played.end()), played.end());
  EXPECT_EQ(played, lines);
}

INSTANTIATE_TEST_SUITE_P(Demo, DemoChapter,
                         ::testing::Values(DemoRun{"_usa", "0,0", "scene_3a"}, DemoRun{"_ru", "0,1", "scene_3b"}),
                         [](const auto& info) { return std::string(info.param.lang + 1) + "_" + info.param.branch; });

// The whole demo from the main menu, as a new player meets it: the language
// panel, the name typed in, the chapter list, each chapter's map and end menu,
// in a language of the demo and in a package of only the demo's story folder.
struct WholeRun {
  const char* name;
  bool storyOnly;
  const char* lang;        // "" for the panel's first button
  const char* typedName;   // the name autoplay types for that language
};

void PrintTo(const WholeRun& w, std::ostream* os) { *os << w.name; }

class WholeDemo : public AutoplayCommand, public ::testing::WithParamInterface<WholeRun> {};

TEST_P(WholeDemo, PlaysFromTheMainMenuToTheEndOfTheStory) {
  const WholeRun& w = GetParam();
  std::vector<std::string> args;
  if (w.storyOnly) {
    const fs::path package = scratch_ / "package";
    fs::create_directories(package);
    fs::copy(fs::path(TEST_FIXTURES) / "../../content/TemplateStory", package / "TemplateStory",
             fs::copy_options::recursive);
    args = {"--content", package.string()};
  }
  const fs::path transcript = scratch_ / "transcript.jsonl";
  for (const char* arg : {"autoplay", "--until", "end", "--transcript"}) args.push_back(arg);
  args.push_back(transcript.string());
  if (*w.lang) {
    args.push_back("--lang");
    args.push_back(w.lang);
  }
  const auto run = apptest::RunStoryhunt(args, scratch_, {}, 300);
  ASSERT_EQ(run.code, 0) << run.err;
  EXPECT_NE(run.out.find("autoplay: reached the end of the story after"), std::string::npos) << run.out;
  const auto events = Events(transcript);

  // Between the chapters: the editor once, then each end menu back to the main menu.
  std::vector<std::string> shell;
  for (const std::string& screen : Values(events, "screen", "name"))
    if (!screen.starts_with("scene_") && screen != "Level") shell.push_back(screen);
  // Every level the story opens is played to its end, and the coins add up.
  int ends = 0, coins = 100;
  for (const auto& e : events) {
    if (e.at("event") == "level" && e.at("phase") == "end") {
      ++ends;
      EXPECT_EQ(e.at("fault"), "") << e.dump();
      coins += std::stoi(e.at("coins").get<std::string>());
      EXPECT_EQ(std::stoi(e.at("balance").get<std::string>()), coins) << e.dump();
    } else if (e.at("event") == "hint") {
      coins -= std::stoi(e.at("cost").get<std::string>());
    } else if (e.at("event") == "reward") {
      coins += 100;
    }
  }
  EXPECT_EQ(Values(events, "level", "phase").size(), 2u * static_cast<size_t>(ends));
  EXPECT_GE(ends, 28) << "the demo's levels on the branches taken";
  EXPECT_EQ(shell, (std::vector<std::string>{"MainMenu", "EditorCharacter", "EndMenu", "MainMenu", "EndMenu", "MainMenu"}));
  // The first start: the language panel, then the name entry, each closed again.
  const auto menus = Values(events, "menu", "panel");
  const auto states = Values(events, "menu", "state");
  ASSERT_GE(menus.size(), 4u);
  EXPECT_EQ(std::vector<std::string>(menus.begin(), menus.begin() + 4),
            (std::vector<std::string>{"StartLanguage", "MainMenu", "StartLanguage", "InsertName"}));
  EXPECT_EQ(std::vector<std::string>(states.begin(), states.begin() + 4),
            (std::vector<std::string>{"open", "open", "closed", "open"}));
  // Each chapter taken from its card, played from its map's current location.
  std::vector<std::string> tapped, current;
  for (const auto& e : events) {
    if (e.at("event") == "chapter" && e.at("card") == "tapped")
      tapped.push_back(e.at("number").get<std::string>() + " " + e.at("status").get<std::string>());
    if (e.at("event") == "map" && e.at("state") == "current") current.push_back(e.at("location").get<std::string>());
  }
  EXPECT_EQ(tapped, (std::vector<std::string>{"1 Unlock", "2 Unlock", "3 Unlock"})) << "chapter 2's stars open chapter 3";
  EXPECT_EQ(current, (std::vector<std::string>{"1", "5", "8"}));
  // Every scene of every chapter, the branches as they were chosen.
  std::set<std::string> scenes;
  for (const std::string& screen : Values(events, "screen", "name"))
    if (screen.starts_with("scene_")) scenes.insert(screen);
  for (const char* scene : {"scene_1", "scene_2", "scene_4", "scene_5", "scene_6", "scene_7", "scene_27", "scene_47",
                            "scene_8", "scene_9", "scene_65", "scene_95"})
    EXPECT_TRUE(scenes.count(scene)) << scene;
  // The story calls the player by the name typed in.
  const auto lines = PlayedLines(events);
  EXPECT_TRUE(std::any_of(lines.begin(), lines.end(),
                          [&](const std::string& l) { return l.find(w.typedName) != std::string::npos; }));
}

INSTANTIATE_TEST_SUITE_P(
    Demo, WholeDemo,
    ::testing::Values(WholeRun{"Russian", false, "_ru", "\u0410\u043B\u0438\u0441\u0430"},
                      WholeRun{"StoryOnlyPackage", true, "", "Robin"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
