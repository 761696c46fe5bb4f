/*
 * Turns the loaded book into a static map and translates a live cursor into the same places.
 * MapStory parses each scene of the playable chapters and gives it to a SceneMapper, which goes
 * through the items in order and records lines, answers, level starts and branches. What one item
 * finds out affects the later ones: a level that ends the scene marks the rest as unreachable, and
 * an exit that cannot be avoided removes the plain branch to the next scene. Hidden levels are
 * tied to their starting lines after all scenes are mapped. MapStory needs
 * GlobalVariables::storyBook to be loaded; without it the map is empty.
 */
#include "app/story_map.h"

#include <algorithm>
#include <set>

#include "story/choices.h"
#include "story/global_variables.h"
#include "story/parser.h"
#include "story/story_line.h"
#include "story/story_runner.h"

namespace {

using namespace TemplateStory;
using Status = GlobalEnum::ChapterStatus;

// The scenes the "Check" branch picks by the way taken in scene_47: the
// scene's name, then the scene position for the first way and the second.
struct CheckRow {
  const char* scene;
  int32_t firstWay, secondWay;
};
// The positions go into Branch::to as they stand, with no lookup by scene name, so they depend on
// the order of the chapter's scenes and count from 0.
constexpr CheckRow kCheckTable[] = {{"scene_49", 5, 6}, {"scene_56", 5, 6}, {"scene_62", 5, 6},
                                    {"scene_74", 5, 6}, {"scene_65", 3, 4}, {"scene_78", 1, 2}};

// The first action with this function and at least one parameter decides; later ones are ignored.
std::optional<std::string> Parameter(const std::vector<ActionStory>& actions, const std::string& function) {
  for (const auto& action : actions)
    if (action.function == function && !action.listParameter.empty()) return action.listParameter[0];
  return std::nullopt;
}

// The whole text has to be used up: "12" gives 12, while "12a" stops after two of three characters
// and gives nothing. Empty or overflowing text throws in stoi and gives nothing as well.
std::optional<int32_t> Number(const std::string& text) {
  try {
    size_t used = 0;
    const int value = std::stoi(text, &used);
    if (used == text.size()) return value;
  } catch (...) {
  }
  return std::nullopt;
}

// Takes the id without its prefix, so "49" finds "scene_49". An unknown id gives -1, the value
// Branch::to also uses for leaving the chapter.
int32_t SceneIndex(const StoryChapter& chapter, const std::string& id) {
  for (size_t i = 0; i < chapter.listStoryScene.size(); ++i)
    if (chapter.listStoryScene[i].nameScene == "scene_" + id) return static_cast<int32_t>(i);
  return -1;
}

// Maps one scene's items; `levelOf` finds a hidden level by id.
class SceneMapper {
 public:
  // `out` must already have its chapter, scene, name and final set: places, the Check lookup and
  // the scene's end are worked out from them.
  SceneMapper(const StoryChapter& chapter, MappedScene& out) : chapter_(chapter), out_(out) {}

  void Map(const StoryScene& scene) {
    for (size_t i = 0; i < scene.listStoryItems.size(); ++i) {
      const StoryItem& item = *scene.listStoryItems[i];
      const auto index = static_cast<int32_t>(i);
      if (const auto* choice = dynamic_cast<const Choices*>(&item); choice && IsChoiceType(item.type))
        MapChoice(index, *choice);
      else if (const auto* lines = dynamic_cast<const StoryLine*>(&item); lines && item.type != Type::TheEnd)
        for (size_t l = 0; l < lines->listLines.size(); ++l)
          AddLine(Place(index, -1, static_cast<int32_t>(l)), lines->listLines[l], true);
    }
    // Has to come last, since it depends on the exits found in all the items.
    AddSceneEnd();
  }

  std::map<int32_t, LinePlace> levelStarts;

 private:
  using Type = GlobalEnum::StoryItemType;

  LinePlace Place(int32_t item, int32_t response, int32_t line) const {
    return LinePlace{out_.chapter, out_.scene, item, response, line};
  }

  int32_t Target(const std::string& id) const { return SceneIndex(chapter_, id); }

  // `always`: every play that reaches the scene's end passes this line.
  void AddLine(const LinePlace& place, const Line& line, bool always, const std::string& via = "") {
    // Recorded even after a cut, with the reason, so the map still lists the line; its levels and
    // branches are then ignored. A line that itself starts the finishing level is pushed before
    // cut_ is set and so stays reachable.
    out_.lines.push_back({place, line.actor, line.textLine, cut_});
    if (!cut_.empty()) return;
    if (auto id = Parameter(line.actions, "LoadHidden"); id && Number(*id)) {
      levelStarts.emplace(*Number(*id), place);
      const auto& levels = GlobalVariables::dicOfHiddenScenes;
      if (auto it = levels.find(*Number(*id)); it != levels.end() && it->second.finishScene) {
        // The level won hands the story to the next scene: what follows is never shown.
        out_.branches.push_back({Branch::Kind::Level, Following(), "after level " + *id});
        cut_ = "after hidden level " + *id + ", which ends the scene";
        if (always) alwaysLeaves_ = true;
      }
    }
    if (auto to = Parameter(line.actions, "NextScene")) {
      AddNextScene(*to, via.empty() ? Branch::Kind::Line : Branch::Kind::Answer, via);
      if (always) alwaysLeaves_ = true;
    }
  }

  void AddNextScene(const std::string& to, Branch::Kind kind, const std::string& label) {
    if (to != "Check") {
      out_.branches.push_back({kind, Target(to), label});
      return;
    }
    // "Check" has no single target. In scene_49 it adds two branches, to positions 5 and 6, one
    // for each way; a scene without a row falls out of the loop.
    for (const CheckRow& row : kCheckTable) {
      if (out_.name != row.scene) continue;
      out_.branches.push_back({Branch::Kind::Check, row.firstWay, "Check: 47 took 48-0"});
      out_.branches.push_back({Branch::Kind::Check, row.secondWay, "Check: 47 took 48-1"});
      return;
    }
    checkWithoutRow_ = true;  // the scene plays on in order
  }

  void MapChoice(int32_t item, const Choices& choice) {
    if (choice.question) AddLine(Place(item, -1, -1), *choice.question, true);
    const int32_t offered = StoryRunner::AnswersOffered(choice);
    std::set<int32_t> answered;
    // Collects the responses that offered answers lead to. A response named only by an answer
    // beyond the offered ones is not in the set, and its lines are marked unreachable below.
    for (int32_t a = 0; a < offered; ++a) answered.insert(choice.listAnswers[static_cast<size_t>(a)].idResponse);
    // With nothing offered the loop below would leave this true, and the choice would wrongly
    // count as an exit from the scene.
    bool everyAnswerLeaves = offered > 0;
    for (size_t a = 0; a < choice.listAnswers.size(); ++a) {
      const Answer& answer = choice.listAnswers[a];
      const auto index = static_cast<int32_t>(a);
      // An earlier cut takes precedence over the panel's limit. With two answers offered out of
      // three, the answer at index 2 gets the panel's reason, and the `continue` below keeps it
      // out of everyAnswerLeaves.
      std::string why = cut_;
      if (why.empty() && index >= offered)
        why = "the panel offers only the first " + std::to_string(offered) + " answers";
      out_.answers.push_back({AnswerPlace{out_.chapter, out_.scene, item, index}, answer.textAnswer, why});
      if (!why.empty()) continue;
      bool leaves = false;
      if (auto to = Parameter(answer.actions, "NextScene")) {
        AddNextScene(*to, Branch::Kind::Answer, answer.textAnswer);
        leaves = true;
      }
      // A negative idResponse becomes a huge value here, so the one comparison below rejects it
      // along with ids past the end.
      const auto r = static_cast<size_t>(answer.idResponse);
      // The answer's own NextScene comes first; otherwise the first one among the response's lines
      // is used. `leaves` limits each answer to one such exit.
      if (r < choice.listResponses.size())
        for (const Line& line : choice.listResponses[r].listLines)
          if (auto to = Parameter(line.actions, "NextScene"); to && !leaves) {
            AddNextScene(*to, Branch::Kind::Answer, answer.textAnswer);
            leaves = true;
          }
      everyAnswerLeaves = everyAnswerLeaves && leaves;
    }
    for (size_t r = 0; r < choice.listResponses.size(); ++r) {
      const auto& lines = choice.listResponses[r].listLines;
      const bool led = answered.count(static_cast<int32_t>(r)) > 0;
      for (size_t l = 0; l < lines.size(); ++l) {
        const LinePlace place = Place(item, static_cast<int32_t>(r), static_cast<int32_t>(l));
        // After a cut, the cut is given as the reason even for a response that no answer leads to.
        if (!led && cut_.empty()) {
          out_.lines.push_back({place, lines[l].actor, lines[l].textLine, "no answer offered leads to its response"});
          continue;
        }
        // The branches of response lines were added with their answers.
        out_.lines.push_back({place, lines[l].actor, lines[l].textLine, cut_});
        if (auto id = Parameter(lines[l].actions, "LoadHidden"); id && Number(*id) && cut_.empty())
          levelStarts.emplace(*Number(*id), place);
      }
    }
    if (everyAnswerLeaves) alwaysLeaves_ = true;
  }

  // In a chapter of eight scenes, scene 6 gives 7 and scene 7 gives -1.
  int32_t Following() const {
    const int32_t next = out_.scene + 1;
    return next < static_cast<int32_t>(chapter_.listStoryScene.size()) ? next : -1;
  }

  void AddSceneEnd() {
    // The plain branch is left out when every play leaves by another way, unless a Check without a
    // row lets the scene run on. A final scene at the end of its chapter gets no branch to -1
    // here, because the Finished branch already shows that exit.
    if (!alwaysLeaves_ || checkWithoutRow_) {
      const int32_t to = Following();
      if (!(to == -1 && out_.final)) out_.branches.push_back({Branch::Kind::Next, to, ""});
    }
    if (out_.final) out_.branches.push_back({Branch::Kind::Finished, -1, "Finished_" + chapter_.name});
  }

  const StoryChapter& chapter_;
  MappedScene& out_;
  std::string cut_;  // why the rest of the scene is never shown, once known
  bool alwaysLeaves_ = false;
  bool checkWithoutRow_ = false;
};

MappedLevel Level(const HiddenScene& hidden) {
  return MappedLevel{hidden.id, hidden.nameOfScene, hidden.gameMode, hidden.difficulty, hidden.finishScene, {}};
}

}  // namespace

std::string Describe(const LinePlace& p) {
  std::string out = "item " + std::to_string(p.item);
  if (p.line < 0) return out + " question";
  if (p.response >= 0) out += " response " + std::to_string(p.response);
  return out + " line " + std::to_string(p.line);
}

// A new Kind needs a case here, or it is named by the empty string at the end.
const char* Name(Branch::Kind kind) {
  switch (kind) {
    case Branch::Kind::Next: return "next";
    case Branch::Kind::Answer: return "answer";
    case Branch::Kind::Line: return "line";
    case Branch::Kind::Check: return "check";
    case Branch::Kind::Finished: return "finished";
    case Branch::Kind::Level: return "level";
  }
  return "";
}

// The book's own indices work here because MapStory adds every chapter and scene in book order,
// including those of chapters that cannot be played, which stay without content.
const MappedScene* StoryMap::Scene(int32_t chapter, int32_t scene) const {
  if (chapter < 0 || chapter >= static_cast<int32_t>(chapters.size())) return nullptr;
  const auto& scenes = chapters[static_cast<size_t>(chapter)].scenes;
  if (scene < 0 || scene >= static_cast<int32_t>(scenes.size())) return nullptr;
  return &scenes[static_cast<size_t>(scene)];
}

StoryMap MapStory() {
  StoryMap map;
  StoryBook* book = GlobalVariables::storyBook.get();
  if (!book) return map;
  std::map<int32_t, LinePlace> levelStarts;
  std::set<int32_t> placedLevels;
  for (size_t c = 0; c < book->listChapter.size(); ++c) {
    StoryChapter& chapter = *book->listChapter[c];
    MappedChapter mapped{static_cast<int32_t>(c), chapter.name, GlobalEnum::Name(chapter.state),
                         chapter.state != Status::End && chapter.state != Status::Promotion, {}};
    for (size_t s = 0; s < chapter.listStoryScene.size(); ++s) {
      StoryScene& scene = chapter.listStoryScene[s];
      MappedScene out;
      out.chapter = mapped.index;
      out.scene = static_cast<int32_t>(s);
      out.name = scene.nameScene;
      out.final = scene.isLast;
      if (mapped.playable) {
        // ReadXMLScene reports faults through the shared list, so a refusal shows as growth: 2
        // faults before and 3 after mean this scene was refused.
        const size_t faults = GlobalVariables::contentFaults.size();
        Parser::ReadXMLScene(scene);
        out.refused = GlobalVariables::contentFaults.size() > faults;
        SceneMapper mapper(chapter, out);
        mapper.Map(scene);
        // insert keeps an entry that is already there, so a level started in several scenes keeps
        // its earliest place in book order.
        levelStarts.insert(mapper.levelStarts.begin(), mapper.levelStarts.end());
        for (const auto& [id, hidden] : GlobalVariables::dicOfHiddenScenes)
          if (hidden.storySceneId == scene.SceneId()) {
            out.levels.push_back(Level(hidden));
            placedLevels.insert(id);
          }
        // Sorting by id makes the order independent of how the dictionary iterates.
        std::sort(out.levels.begin(), out.levels.end(), [](const auto& a, const auto& b) { return a.id < b.id; });
      }
      mapped.scenes.push_back(std::move(out));
    }
    map.chapters.push_back(std::move(mapped));
  }
  // A separate pass, because a level may belong to one scene and be started by a line in another
  // that is mapped later.
  for (auto& chapter : map.chapters)
    for (auto& scene : chapter.scenes)
      for (auto& level : scene.levels)
        if (auto it = levelStarts.find(level.id); it != levelStarts.end()) level.startedAt = it->second;
  for (const auto& [id, hidden] : GlobalVariables::dicOfHiddenScenes) {
    if (placedLevels.count(id)) continue;
    // strayLevels and strayLevelScenes are matched by position, so each round must add to both.
    map.strayLevels.push_back(Level(hidden));
    if (auto it = levelStarts.find(id); it != levelStarts.end()) map.strayLevels.back().startedAt = it->second;
    map.strayLevelScenes.push_back(hidden.storySceneId);
  }
  return map;
}

std::optional<LinePlace> LineUnderCursor(StoryBook& book) {
  if (book.currentChapter < 0 || book.currentChapter >= static_cast<int32_t>(book.listChapter.size()))
    return std::nullopt;
  const auto& scenes = book.listChapter[static_cast<size_t>(book.currentChapter)]->listStoryScene;
  if (book.currentScene < 0 || book.currentScene >= static_cast<int32_t>(scenes.size())) return std::nullopt;
  const auto& items = scenes[static_cast<size_t>(book.currentScene)].listStoryItems;
  if (book.currentStoryItem < 0 || book.currentStoryItem >= static_cast<int32_t>(items.size())) return std::nullopt;
  StoryItem* item = items[static_cast<size_t>(book.currentStoryItem)].get();
  LinePlace place{book.currentChapter, book.currentScene, book.currentStoryItem, -1, book.currentLine};
  auto inRange = [&](const std::vector<Line>& lines) {
    return book.currentLine >= 0 && book.currentLine < static_cast<int32_t>(lines.size());
  };
  if (auto* choice = dynamic_cast<Choices*>(item); choice && IsChoiceType(item->type)) {
    const Answer* answer = choice->GetAnswerSelected();
    if (answer == nullptr) {
      if (book.currentLine != 0 || !choice->question) return std::nullopt;
      place.line = -1;
      return place;
    }
    const auto r = static_cast<size_t>(answer->idResponse);
    if (r >= choice->listResponses.size() || !inRange(choice->listResponses[r].listLines)) return std::nullopt;
    place.response = answer->idResponse;
    return place;
  }
  auto* lines = dynamic_cast<StoryLine*>(item);
  if (lines == nullptr || !inRange(lines->listLines)) return std::nullopt;
  return place;
}
