/*
 * Compares the story map with what was reached and writes the result twice, as text for an author
 * and as JSON. Both writers go chapter by chapter through the same helpers: one tallies a scene,
 * others give the reason why a scene, line or level was missed. Tallies are summed from scene to
 * chapter to whole story, and chapters that cannot be played add nothing to them. The helpers keep
 * no state and change neither input, so the two reports agree on the numbers.
 */
#include "app/coverage_report.h"

#include <nlohmann/json.hpp>

#include <ostream>

#include "app/counted.h"

namespace {

using nlohmann::json;

// A tally of hits out of all items seen. Adding a bool counts one item, adding a Count merges a
// whole tally: 2/5 plus 1/3 gives 3/8.
struct Count {
  size_t reached = 0, total = 0;
  void Add(bool hit) {
    ++total;
    reached += hit ? 1 : 0;
  }
  void Add(const Count& other) {
    reached += other.reached;
    total += other.total;
  }
  std::string Text() const { return std::to_string(reached) + "/" + std::to_string(total); }
  json Json() const { return {{"reached", reached}, {"total", total}}; }
};

// The key is the pair of chapter and scene numbers, in the order Reached stores them.
bool SceneReached(const Reached& r, const MappedScene& s) { return r.scenes.count({s.chapter, s.scene}) > 0; }

// The scenes of the chapter that branch to this one.
std::vector<const MappedScene*> LeadingTo(const MappedChapter& chapter, const MappedScene& scene) {
  std::vector<const MappedScene*> from;
  for (const auto& other : chapter.scenes)
    for (const auto& branch : other.branches)
      if (branch.to == scene.scene && &other != &scene) {
        // One entry is enough however many branches lead here, so the break keeps a name from
        // appearing twice in the reason. A scene's branch to itself is passed over above, since it
        // cannot explain how the scene is first entered.
        from.push_back(&other);
        break;
      }
  return from;
}

// Reasons are tried from the widest to the narrowest, and the first that holds is returned:
// nothing in the chapter was reached, nothing branches here, the scenes that branch here were not
// reached, or they were but other branches were taken. The order matters, because a later text is
// true only when the earlier tests failed.
std::string SceneWhy(const Reached& r, const MappedChapter& chapter, const MappedScene& scene) {
  bool chapterReached = false;
  for (const auto& other : chapter.scenes) chapterReached = chapterReached || SceneReached(r, other);
  if (!chapterReached) return "the chapter is never reached";
  const auto from = LeadingTo(chapter, scene);
  if (from.empty()) return "no scene branches to it";
  std::string names;
  bool anyReached = false;
  for (const auto* s : from) {
    names += (names.empty() ? "" : ", ") + s->name;
    anyReached = anyReached || SceneReached(r, *s);
  }
  if (!anyReached) return "only " + names + " lead here, and they are never reached";
  // At least one source scene was played. The cut at --cap is mentioned only when branches were
  // left unplayed, as one of those may have led here.
  return "the branches from " + names + " that lead here were not taken" +
         std::string(r.unplayed ? " (paths cut at --cap)" : "");
}

// A reason already known from the story data wins, since no further play could change it;
// otherwise the miss is put down to the paths that were played.
std::string LineWhy(const Reached& r, const std::string& known) {
  if (!known.empty()) return known;
  return r.unplayed ? "not on the paths played (paths cut at --cap)" : "not on the paths played";
}

// Follows the chain that starts a level: a line must start it, that line must be shown, and the
// level must then begin. The first broken link is the reason given. startedAt must be tested
// first, as the second test reads through it.
std::string LevelWhy(const Reached& r, const MappedLevel& level) {
  if (!level.startedAt) return "no line starts it (LoadHidden_" + std::to_string(level.id) + ")";
  if (!r.lines.count(*level.startedAt)) return "the line that starts it is never shown";
  return "its line was shown but the level did not start";
}

std::string LevelText(const MappedLevel& level) {
  return "hidden level " + std::to_string(level.id) + " (" + level.name + ", mode " + std::to_string(level.mode) +
         ", difficulty " + std::to_string(level.difficulty) + ")";
}

// Gives the answers in the form the option takes: 0, 2 and 1 become "--answers 0,2,1". An empty
// list gets words instead, as the option would have no value.
std::string Answers(const std::vector<int32_t>& answers) {
  if (answers.empty()) return "no answers";
  std::string out = "--answers ";
  for (size_t i = 0; i < answers.size(); ++i) out += (i ? "," : "") + std::to_string(answers[i]);
  return out;
}

std::string PathText(const ProblemPath& p) {
  std::string out = p.kind + " on the path " + Answers(p.answers);
  if (p.seed) out += " (seed " + std::to_string(p.seed) + ")";
  return out + ": " + p.message;
}

struct SceneCounts {
  Count lines, answers, levels;
};

// Each item of the scene counts once towards the total and once more as reached if its place, or a
// level's id, is in the matching set. A scene never reached still brings its items into the
// totals, so missing a scene lowers the coverage.
SceneCounts CountScene(const Reached& r, const MappedScene& scene) {
  SceneCounts c;
  for (const auto& line : scene.lines) c.lines.Add(r.lines.count(line.place) > 0);
  for (const auto& answer : scene.answers) c.answers.Add(r.answers.count(answer.place) > 0);
  for (const auto& level : scene.levels) c.levels.Add(r.levels.count(level.id) > 0);
  return c;
}

// Paths that joined an earlier one and branches left at the cap are mentioned only when there are
// some, so a plain run gives just "coverage (mode): 3 paths played".
std::string Head(const Reached& r) {
  std::string out = "coverage (" + r.mode + "): " + Counted(r.paths, "path") + " played";
  if (r.joined) out += ", " + std::to_string(r.joined) + " of them stopped where another had been";
  if (r.unplayed) out += "; cut at --cap " + std::to_string(r.cap) + " with " + std::to_string(r.unplayed) +
                        (r.unplayed == 1 ? " branch" : " branches") + " not played";
  return out;
}

}  // namespace

void PrintCoverage(std::ostream& out, const StoryMap& map, const Reached& r) {
  out << Head(r) << "\n";
  Count lines, answers, scenes, levels;
  for (const auto& chapter : map.chapters) {
    if (!chapter.playable) {
      out << "chapter " << chapter.name << " (" << chapter.state << "): cannot be played, not counted\n";
      continue;
    }
    SceneCounts total;
    Count sceneCount;
    // The chapter's line stands above its scenes, so its sums must be ready before the first scene
    // is printed; the loop below tallies each scene again for its own line.
    for (const auto& scene : chapter.scenes) {
      const SceneCounts c = CountScene(r, scene);
      total.lines.Add(c.lines);
      total.answers.Add(c.answers);
      total.levels.Add(c.levels);
      sceneCount.Add(SceneReached(r, scene));
    }
    out << "chapter " << chapter.name << ": lines " << total.lines.Text() << ", answers " << total.answers.Text()
        << ", scenes " << sceneCount.Text() << ", hidden levels " << total.levels.Text() << "\n";
    for (const auto& scene : chapter.scenes) {
      const SceneCounts c = CountScene(r, scene);
      out << "  " << scene.name << ": lines " << c.lines.Text() << ", answers " << c.answers.Text();
      if (c.levels.total) out << ", hidden levels " << c.levels.Text();
      if (scene.refused) out << " (its file was refused)";
      out << "\n";
      // One reason covers the whole scene: its lines and answers are not listed one by one. Its
      // hidden levels still are, as each is worth finding by name.
      if (!SceneReached(r, scene)) {
        out << "    never reached: " << SceneWhy(r, chapter, scene) << "\n";
        for (const auto& level : scene.levels) out << "    never started: " << LevelText(level) << " - its scene is never reached\n";
        continue;
      }
      for (const auto& line : scene.lines)
        if (!r.lines.count(line.place))
          out << "    never shown: " << Describe(line.place) << " " << line.actor << ": " << line.text.substr(0, 60)
              << " - " << LineWhy(r, line.unreachable) << "\n";
      for (const auto& answer : scene.answers)
        if (!r.answers.count(answer.place))
          out << "    never taken: item " << answer.place.item << " answer " << answer.place.answer << ": "
              << answer.text.substr(0, 60) << " - " << LineWhy(r, answer.unreachable) << "\n";
      for (const auto& level : scene.levels)
        if (!r.levels.count(level.id)) out << "    never started: " << LevelText(level) << " - " << LevelWhy(r, level) << "\n";
    }
    lines.Add(total.lines);
    answers.Add(total.answers);
    scenes.Add(sceneCount);
    levels.Add(total.levels);
  }
  // The two lists are read with one index, so entry i of strayLevelScenes must belong to entry i
  // of strayLevels. These levels are in no chapter and so are not in the totals.
  for (size_t i = 0; i < map.strayLevels.size(); ++i)
    out << "hidden level outside the book: " << LevelText(map.strayLevels[i]) << " names story scene "
        << map.strayLevelScenes[i] << ", which no playable chapter has\n";
  for (const auto& p : r.problems) out << PathText(p) << "\n";
  out << "total: lines " << lines.Text() << ", answers " << answers.Text() << ", scenes " << scenes.Text()
      << ", hidden levels " << levels.Text() << "; " << Counted(r.problems.size(), "path") << " stalled or failed\n";
}

// Follows the same chapter and scene order as the text report, but keeps texts at full length
// where that one cuts them at 60 bytes.
std::string CoverageJson(const StoryMap& map, const Reached& r) {
  json chapters = json::array();
  Count lines, answers, scenes, levels;
  for (const auto& chapter : map.chapters) {
    json c = {{"name", chapter.name}, {"state", chapter.state}, {"playable", chapter.playable}};
    json sceneList = json::array();
    SceneCounts total;
    Count sceneCount;
    for (const auto& scene : chapter.scenes) {
      // A chapter that cannot be played still gets its entry, with an empty scene list and zero
      // counts, so a reader finds the whole book here.
      if (!chapter.playable) continue;
      const SceneCounts counts = CountScene(r, scene);
      const bool hit = SceneReached(r, scene);
      json s = {{"name", scene.name},    {"reached", hit},
                {"refused", scene.refused}, {"lines", counts.lines.Json()},
                {"answers", counts.answers.Json()}, {"hidden_levels", counts.levels.Json()}};
      if (!hit) s["why"] = SceneWhy(r, chapter, scene);
      // Stays empty for a scene never reached; there "reached" is false and "why" speaks for all
      // its lines and answers. An empty list therefore means full coverage only when "reached" is
      // true.
      json missed = json::array();
      for (const auto& line : scene.lines)
        if (hit && !r.lines.count(line.place))
          missed.push_back({{"kind", "line"}, {"place", Describe(line.place)}, {"actor", line.actor},
                            {"text", line.text}, {"why", LineWhy(r, line.unreachable)}});
      for (const auto& answer : scene.answers)
        if (hit && !r.answers.count(answer.place))
          missed.push_back({{"kind", "answer"}, {"item", answer.place.item}, {"answer", answer.place.answer},
                            {"text", answer.text}, {"why", LineWhy(r, answer.unreachable)}});
      s["missed"] = missed;
      json levelList = json::array();
      for (const auto& level : scene.levels) {
        const bool started = r.levels.count(level.id) > 0;
        json l = {{"id", level.id}, {"name", level.name}, {"mode", level.mode}, {"difficulty", level.difficulty},
                  {"reached", started}};
        // Asked even when the scene was not reached, so the reason here may be more exact than in
        // the text report, such as that no line starts the level.
        if (!started) l["why"] = LevelWhy(r, level);
        levelList.push_back(l);
      }
      s["levels"] = levelList;
      sceneList.push_back(s);
      total.lines.Add(counts.lines);
      total.answers.Add(counts.answers);
      total.levels.Add(counts.levels);
      sceneCount.Add(hit);
    }
    c["scenes"] = sceneList;
    c["lines"] = total.lines.Json();
    c["answers"] = total.answers.Json();
    c["scene_count"] = sceneCount.Json();
    c["hidden_levels"] = total.levels.Json();
    chapters.push_back(c);
    lines.Add(total.lines);
    answers.Add(total.answers);
    scenes.Add(sceneCount);
    levels.Add(total.levels);
  }
  json problems = json::array();
  for (const auto& p : r.problems) {
    json entry = {{"kind", p.kind}, {"answers", p.answers}, {"message", p.message}};
    if (p.seed) entry["seed"] = p.seed;
    problems.push_back(entry);
  }
  json doc = {{"mode", r.mode},
              {"paths", r.paths},
              {"joined", r.joined},
              {"unplayed_branches", r.unplayed},
              {"chapters", chapters},
              {"problems", problems},
              {"total",
               {{"lines", lines.Json()}, {"answers", answers.Json()}, {"scenes", scenes.Json()},
                {"hidden_levels", levels.Json()}}}};
  // Zero means no bound, so the key is left out rather than written as 0.
  if (r.cap) doc["cap"] = r.cap;
  // Texts from the files may hold anything; bad bytes are replaced.
  return doc.dump(2, ' ', false, json::error_handler_t::replace) + "\n";
}
