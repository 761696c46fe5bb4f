// `storyhunt dump`: prints what the story reads from a content package - the
// book, one scene, or a walk through the story - using an in-memory store so
// the player's progress is never touched.
#include <CLI/CLI.hpp>

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <iomanip>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "app/app_options.h"
#include "app/counted.h"
#include "app/option_checks.h"
#include "app/story_startup.h"
#include "app/story_package_load.h"
#include "platform/core/log.h"
#include "platform/core/process_state.h"
#include "platform/core/quoted_text.h"
#include "platform/io/prefs.h"
#include "platform/io/resources.h"
#include "story/choices.h"
#include "story/general_global_variables.h"
#include "story/global_variables.h"
#include "story/parser.h"
#include "story/story_line.h"
#include "story/story_walker.h"

namespace {

using namespace TemplateStory;

// What to print: a scene name wins over walk, and with neither set the book is printed. The
// answers and maxSteps matter to the walk alone.
struct DumpOptions {
  std::string scene;  // CHAPTER/SCENE
  bool walk = false;
  std::vector<int32_t> answers;
  int32_t maxSteps = 100000;
};


// Two actions a and b give " [a#b]", with the leading space included. No actions give an empty
// string, so the printed line ends right after its text.
std::string Actions(const std::vector<ActionStory>& actions) {
  if (actions.empty()) return "";
  std::string out = " [";
  for (size_t i = 0; i < actions.size(); ++i) out += (i ? "#" : "") + actions[i].ToString();
  return out + "]";
}

// Copies the keys and sorts them, so two dumps of the same package can be compared line by line
// whatever order the map iterates in.
template <class Map>
std::vector<typename Map::key_type> SortedKeys(const Map& map) {
  std::vector<typename Map::key_type> keys;
  for (const auto& entry : map) keys.push_back(entry.first);
  std::sort(keys.begin(), keys.end());
  return keys;
}

// Unlike Actions, an empty list still prints "[]", so the field keeps its place in the row.
std::string List(const std::vector<std::string>& items) {
  std::string out = "[";
  for (size_t i = 0; i < items.size(); ++i) out += (i ? "|" : "") + items[i];
  return out + "]";
}

void PrintNames(const NamesByLanguage& names, const std::string& indent) {
  for (const auto& code : SortedKeys(names)) std::cout << indent << code << " " << platform::QuotedText(names.at(code)) << "\n";
}

void PrintColor(const char* what, const MyColor& c) {
  std::cout << what << " " << c.idCol << ": " << std::fixed << std::setprecision(3) << c.col.r << " " << c.col.g << " "
            << c.col.b << " shader " << c.shader << "\n";
  // std::fixed stays set on a stream until cleared and would change how later floating-point
  // values print.
  std::cout.unsetf(std::ios::floatfield);
}

// Needs a loaded package, since it reads the global book without a null test. Chapters and scenes
// keep the book's own order, which is part of the story; everything held by key is printed in
// sorted order.
void PrintBook() {
  const StoryBook& book = *GlobalVariables::storyBook;
  std::cout << "book: " << Counted(book.listChapter.size(), "chapter") << " (" << book.numberOfStoryChapter
            << " playable), " << Counted(book.dicActorsData.size(), "actor") << ", language " << GeneralGlobalVariables::strMyLanguage << "\n";
  for (const auto& chapter : book.listChapter) {
    std::cout << "chapter " << chapter->name << " state " << GlobalEnum::Name(chapter->state) << "\n";
    PrintNames(chapter->dicNameLanguages, "  title ");
    if (chapter->state == GlobalEnum::ChapterStatus::Promotion) {
      std::cout << "  linkgp " << chapter->linkgp << "\n  linkios " << chapter->linkios << "\n";
    }
    for (const auto& scene : chapter->listStoryScene) {
      std::cout << "  scene " << scene.nameScene << " thumb " << scene.thumbName << (scene.isFirst ? " first" : "")
                << (scene.isLast ? " last" : "") << "\n";
    }
  }
  for (const auto& name : SortedKeys(book.dicActorsData)) {
    const ActorData& actor = book.dicActorsData.at(name);
    std::cout << "actor " << actor.name << " texture " << actor.texture << " rigged " << actor.isRigged
              << " textOnMe " << actor.isTextOnMe << "\n";
    for (const auto& emotion : SortedKeys(actor.dicEmoParameter)) {
      std::cout << "  emotion " << emotion << " layers " << List(actor.dicEmoParameter.at(emotion)) << "\n";
    }
    // The names live in a table apart from the book, so an actor may have none; the lookup uses
    // find because at() would throw for it.
    if (auto it = GlobalVariables::actorNamesByLang.find(name); it != GlobalVariables::actorNamesByLang.end()) {
      PrintNames(it->second, "  name ");
    }
  }
  // The other direction: names whose actor the book lacks. The loop above goes through the book's
  // actors and would never show them.
  for (const auto& name : SortedKeys(GlobalVariables::actorNamesByLang)) {
    if (book.dicActorsData.count(name) == 0) {
      std::cout << "actor name " << name << " (not in the book)\n";
      PrintNames(GlobalVariables::actorNamesByLang.at(name), "  name ");
    }
  }
  for (int32_t id : SortedKeys(GlobalVariables::hiddenLocationsByLang)) {
    std::cout << "location " << id << "\n";
    PrintNames(GlobalVariables::hiddenLocationsByLang.at(id), "  name ");
  }
  for (int32_t id : SortedKeys(GlobalVariables::dicOfHiddenScenes)) {
    const HiddenScene& h = GlobalVariables::dicOfHiddenScenes.at(id);
    std::cout << "hidden scene " << h.id << ": story scene " << h.storySceneId << " chapter " << h.idOfChapter
              << " name " << h.nameOfScene << " mode " << h.gameMode << " difficulty " << h.difficulty << " finish "
              << (h.finishScene ? "true" : "false") << " location " << h.idOfName << " use "
              << List(h.mustHaveObject) << " exclude " << List(h.objectToExclude) << "\n";
  }
  for (const auto& id : SortedKeys(book.dicColorSkin)) PrintColor("hair colour", book.dicColorSkin.at(id));
  for (const auto& id : SortedKeys(book.dicColorEye)) PrintColor("eye colour", book.dicColorEye.at(id));
  for (const auto& id : SortedKeys(book.dicHairType)) {
    const HairType& h = book.dicHairType.at(id);
    std::cout << "hair " << id << ": back " << h.back << " front " << h.front << " side " << h.side << "\n";
  }
  for (const auto& id : SortedKeys(book.dicClothesType)) {
    std::cout << "clothes " << id << ": " << book.dicClothesType.at(id).name << "\n";
  }
  for (const auto& id : SortedKeys(book.dicHairAccessories)) {
    std::cout << "accessories " << id << ": " << book.dicHairAccessories.at(id).name << "\n";
  }
}

// The faults that refused the package or a scene, one a line on stderr.
void PrintFaults() {
  for (const auto& fault : GlobalVariables::contentFaults) std::cerr << fault.ToString() << "\n";
}

void PrintLine(const std::string& label, const Line& line) {
  std::cout << label << " " << line.actor << " " << GlobalEnum::Name(line.emotion) << ": " << platform::QuotedText(line.textLine)
            << Actions(line.actions) << "\n";
}

// Returns 0 when the scene was printed, 1 when its file was refused, and 2 when the argument is
// malformed or names a scene the book does not have.
int PrintScene(const std::string& chapterAndScene) {
  size_t slash = chapterAndScene.find('/');
  if (slash == std::string::npos) {
    std::cerr << "storyhunt dump: --scene wants CHAPTER/SCENE, such as 1/scene_3\n";
    return 2;
  }
  std::string chapterName = chapterAndScene.substr(0, slash);
  std::string sceneName = chapterAndScene.substr(slash + 1);
  // The prefix may be left out: "1/3" and "1/scene_3" both look for scene_3 in chapter 1.
  if (!sceneName.starts_with("scene_")) sceneName = "scene_" + sceneName;
  // Points into the book's own list, so the scene read below is the book's and not a copy. The
  // list must not grow or shrink while this is in use.
  StoryScene* found = nullptr;
  for (auto& chapter : GlobalVariables::storyBook->listChapter) {
    if (chapter->name != chapterName) continue;
    for (auto& scene : chapter->listStoryScene) {
      // The search goes on after a match, so if two scenes share a name the last one is printed.
      if (scene.nameScene == sceneName) found = &scene;
    }
  }
  if (found == nullptr) {
    std::cerr << "storyhunt dump: the book has no scene " << sceneName << " in chapter " << chapterName << "\n";
    return 2;
  }
  // Must come before anything below reads the items. A refusal is reported through the global
  // fault state and not by a return value, hence the test right after it.
  Parser::ReadXMLScene(*found);
  if (GlobalVariables::IsContentRefused()) {
    std::cerr << "storyhunt dump: the scene file was refused\n";
    PrintFaults();
    return 1;
  }
  std::cout << found->nameScene << " (chapter " << found->nameChapter << ", " << GeneralGlobalVariables::strMyLanguage
            << "): " << Counted(found->listStoryItems.size(), "item") << (found->isFirst ? ", first" : "")
            << (found->isLast ? ", last" : "") << "\n";
  for (size_t i = 0; i < found->listStoryItems.size(); ++i) {
    const StoryItem& item = *found->listStoryItems[i];
    std::cout << "item " << i << " " << GlobalEnum::Name(item.type) << "\n";
    // The item's real class decides what is printed under it; an item that is neither a StoryLine
    // nor a Choices shows only its heading.
    if (const auto* lines = dynamic_cast<const StoryLine*>(&item)) {
      for (size_t l = 0; l < lines->listLines.size(); ++l) PrintLine("  line " + std::to_string(l), lines->listLines[l]);
    }
    if (const auto* choices = dynamic_cast<const Choices*>(&item)) {
      // A choice may come without a question, so the pointer is tested first.
      if (choices->question) PrintLine("  question", *choices->question);
      for (size_t a = 0; a < choices->listAnswers.size(); ++a) {
        const Answer& answer = choices->listAnswers[a];
        std::cout << "  answer " << a << " -> response " << answer.idResponse << ": " << platform::QuotedText(answer.textAnswer)
                  << Actions(answer.actions) << "\n";
      }
      for (size_t r = 0; r < choices->listResponses.size(); ++r) {
        const Response& response = choices->listResponses[r];
        // Shows both the position in the list and the response's own index field, so an answer's
        // idResponse can be compared with either.
        std::cout << "  response " << r << " (index " << response.index << ")\n";
        for (size_t l = 0; l < response.listLines.size(); ++l) {
          PrintLine("    line " + std::to_string(l), response.listLines[l]);
        }
      }
    }
  }
  return 0;
}

// The longest int32_t, -2147483648, has 11 characters, so 16 are enough and to_chars cannot run
// out of room. No terminating zero is written; the end pointer gives the length.
void AppendNumber(std::string& out, int32_t n) {
  char digits[16];
  const auto end = std::to_chars(digits, digits + sizeof digits, n).ptr;
  out.append(digits, end);
}

// One line of the walk: "1 scene_1 item 0 line 2 StoryLine Hazel: "text" [actions]".
void AppendStep(std::string& out, const WalkStep& step) {
  out += step.chapter;
  out += ' ';
  out += step.scene;
  out += " item ";
  AppendNumber(out, step.item);
  // An answer step has no actor, so its type is followed at once by the colon; a line step names
  // the actor in between.
  if (step.kind == WalkStep::Kind::Answer) {
    out += " answer ";
    AppendNumber(out, step.answer);
    out += ' ';
    out += GlobalEnum::Name(step.type);
    out += ": ";
  } else {
    out += " line ";
    AppendNumber(out, step.line);
    out += ' ';
    out += GlobalEnum::Name(step.type);
    out += ' ';
    out += step.actor;
    out += ": ";
  }
  platform::AppendQuotedText(out, step.text);
  for (size_t i = 0; i < step.actions.size(); ++i) {
    // The first action opens the bracket and later ones are parted by "#". The closing bracket has
    // a test of its own below, so a step without actions gets neither.
    out += i ? "#" : " [";
    out += step.actions[i];
  }
  if (!step.actions.empty()) out += ']';
  out += '\n';
}

// Returns 0 only if the walk reached the end and no scene was refused; either failure gives 1,
// after the steps walked so far and the stop reason have been printed.
int PrintWalk(const DumpOptions& dump) {
  StoryWalker walker(dump.answers, dump.maxSteps);
  // A walk is tens of thousands of lines: each is made in one string and
  // written in one call.
  std::string line;
  // The string lives outside the callback, so its memory is used again from step to step; it must
  // be cleared each time or the earlier steps would be printed again.
  std::string reason = walker.Walk([&line](const WalkStep& step) {
    line.clear();
    AppendStep(line, step);
    std::fwrite(line.data(), 1, line.size(), stdout);
  });
  std::cout << "stop: " << reason << "\n";
  // Tested before the end of the story, because a refused scene explains more than the bare fact
  // that the walk stopped early.
  if (GlobalVariables::IsContentRefused()) {
    std::cerr << "storyhunt dump: " << Counted(GlobalVariables::contentFaults.size(), "fault")
              << " in the scenes walked\n";
    PrintFaults();
    return 1;
  }
  // A script can tell a walk that reached the end from one cut short.
  if (!walker.reachedEnd()) {
    std::cerr << "storyhunt dump: the walk stopped before the end of the story: " << reason << "\n";
    return 1;
  }
  return 0;
}

int Dump(const AppOptions& app, const DumpOptions& dump) {
  // What is printed goes out in large pieces (before anything is printed).
  static char buffer[1 << 16];
  // setvbuf must be called before any other operation on stdout. The buffer is static because
  // stdout goes on using it after this function returns, up to the last flush at exit.
  std::setvbuf(stdout, buffer, _IOFBF, sizeof buffer);
  if (!ContentFolderIsUsable(app, "storyhunt dump") || !LanguageOptionIsKnown(app, "storyhunt dump")) return 2;
  // What the dump finds is printed; the game's own log only with --verbose.
  ToolLog quiet(app.verbose);
  std::string fault;
  // Everything printed below reads the globals that this load fills, so no print function but
  // PrintFaults may run before it succeeds.
  if (!LoadPackageInMemory(app, fault)) {
    std::cerr << "storyhunt dump: the content package was refused ("
              << Counted(GlobalVariables::contentFaults.size(), "fault") << ")\n";
    PrintFaults();
    return 1;
  }
  if (!dump.scene.empty()) return PrintScene(dump.scene);
  if (dump.walk) return PrintWalk(dump);
  PrintBook();
  return 0;
}

}  // namespace

void RegisterDumpCommand(CLI::App& app, AppOptions& options) {
  // Static because CLI11 writes the parsed values into it, and the stored command reads it, after
  // this function has returned.
  static DumpOptions dump;
  CLI::App* cmd = app.add_subcommand("dump", "print the parsed story book, one scene, or a walk through the story");
  cmd->add_option("--scene", dump.scene, "print one scene: CHAPTER/SCENE, such as 1/scene_3");
  auto* walk = cmd->add_flag("--walk", dump.walk, "walk the story from a fresh store, one line per step");
  // "--answers 0,2,1" gives the list 0, 2, 1. The parser refuses the option without --walk, since
  // nothing else reads it.
  cmd->add_option("--answers", dump.answers, "answers taken at the choices, in order (default 0)")
      ->delimiter(',')
      ->needs(walk);
  cmd->add_option("--max-steps", dump.maxSteps, "stop the walk after this many steps")
      ->check(WholeNumberFrom(1))
      ->capture_default_str();
  // Parsing only stores the command in options.run; the work starts when the caller invokes it,
  // once all the options are known.
  cmd->callback([&options] { options.run = [&options] { return Dump(options, dump); }; });
}
