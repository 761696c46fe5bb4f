// `storyhunt graph`: the story's chapters, scenes, the branches between
// them and the hidden levels each scene starts, as Graphviz dot (drawn with
// `dot -Tsvg`) or JSON. Scenes that no answer path reaches are marked; the
// paths are walked through the story data as `autoplay --coverage` does.
#include <CLI/CLI.hpp>

#include <nlohmann/json.hpp>

#include <iostream>
#include <sstream>
#include <string>

#include "app/app_options.h"
#include "app/option_checks.h"
#include "app/story_explorer.h"
#include "app/story_map.h"
#include "app/story_package_load.h"

namespace {

constexpr const char* kCommand = "storyhunt graph";

struct GraphOptions {
  std::string format = "dot";
};

// Text inside a dot string or an HTML-like label.
std::string Escaped(const std::string& text, bool html) {
  // Each input character is mapped once, so the ampersand of an inserted entity is not escaped
  // again. With html a quote becomes an entity; without it a backslash goes in front, so the quote
  // cannot end the dot string.
  std::string out;
  for (char c : text) {
    if (html && c == '<') out += "&lt;";
    else if (html && c == '>') out += "&gt;";
    else if (html && c == '&') out += "&amp;";
    else if (c == '"') out += html ? "&quot;" : "\\\"";
    else if (c == '\\') out += "\\\\";
    else if (c == '\n' || c == '\r') out += ' ';
    else out += c;
  }
  return out;
}

// An answer's text as an edge label: short, on two lines at most.
std::string EdgeLabel(std::string text) {
  constexpr size_t kWidth = 22, kMax = 44;
  if (text.size() > kMax) {
    // The three dots fit inside kMax: the search runs back from position 41, so at most 41 bytes
    // plus 3 remain. A space at 38 keeps 38 bytes; when the last space lies before 22, or there is
    // none, the text is cut at 41 even inside a word.
    size_t cut = text.rfind(' ', kMax - 3);
    text = text.substr(0, cut == std::string::npos || cut < kMax / 2 ? kMax - 3 : cut) + "...";
  }
  if (text.size() > kWidth) {
    const size_t space = text.find(' ', kWidth - 6);
    if (space != std::string::npos && space < text.size() - 3) text[space] = '\n';
  }
  std::string out;
  for (char c : Escaped(text, false)) out += c == '\n' ? std::string("\\n") : std::string(1, c);
  return out;
}

// Chapter 1, scene 2 gives c1s2. PrintDot uses this both to declare a scene and to draw its edges;
// if the two differed, Graphviz would make a new node for the edge.
std::string NodeId(int32_t chapter, int32_t scene) {
  return "c" + std::to_string(chapter) + "s" + std::to_string(scene);
}

std::string ChapterNode(int32_t chapter) { return "chapter" + std::to_string(chapter); }

// Where a branch out of chapter `from` lands: the start of the next
// chapter, the card of one that cannot be played, or the story's end.
std::string ExitNode(const StoryMap& map, int32_t from) {
  // The value of from serves as a position in map.chapters, so chapter numbers must equal
  // positions. With three chapters, 0 to 2, leaving chapter 2 gives 3, past the end: the story is
  // over.
  const auto next = static_cast<size_t>(from + 1);
  if (next >= map.chapters.size()) return "story_end";
  const MappedChapter& chapter = map.chapters[next];
  return chapter.playable && !chapter.scenes.empty() ? NodeId(chapter.index, 0) : ChapterNode(chapter.index);
}

// The text opens an edge's attribute list and PrintDot adds a comma and the label straight after
// it, so the entry of a labelled kind must not be empty.
std::string EdgeStyle(Branch::Kind kind) {
  switch (kind) {
    case Branch::Kind::Next: return "color=\"#7a7a7a\"";
    case Branch::Kind::Answer: return "color=\"#2a6fb0\", fontcolor=\"#2a6fb0\"";
    case Branch::Kind::Line: return "color=\"#222222\", penwidth=1.6";
    case Branch::Kind::Check: return "color=\"#8a3fa0\", fontcolor=\"#8a3fa0\", style=dashed";
    case Branch::Kind::Finished: return "color=\"#2f8a3c\", fontcolor=\"#2f8a3c\", penwidth=2";
    case Branch::Kind::Level: return "color=\"#c8731b\", fontcolor=\"#c8731b\"";
  }
  return "";
}

// The outer angle brackets make this an HTML-like label, so PrintDot writes it without quotes.
// Names from the story pass through Escaped with html set, since a bare angle bracket in one would
// break the markup.
std::string SceneLabel(const MappedScene& scene, bool reached) {
  std::string label = "<<b>" + Escaped(scene.name, true) + "</b>";
  if (scene.final) label += " <font color=\"#2f8a3c\">(final)</font>";
  for (const auto& level : scene.levels)
    label += "<br/><font point-size=\"9\" color=\"#8a4b0f\">level " + std::to_string(level.id) + " " +
             Escaped(level.name, true) + ": mode " + std::to_string(level.mode) + ", difficulty " +
             std::to_string(level.difficulty) + (level.finishScene ? ", ends the scene" : "") + "</font>";
  if (scene.refused) label += "<br/><font color=\"#b00020\">file refused</font>";
  if (!reached) label += "<br/><font color=\"#b00020\"><b>never reached</b></font>";
  return label + ">";
}

// Clusters and their scenes are written first, and the edges after them at the top level. An edge
// written inside a cluster would pull a scene of another chapter into that cluster's box.
void PrintDot(const StoryMap& map, const Reached& reached) {
  std::ostream& out = std::cout;
  out << "digraph story {\n"
         "  graph [rankdir=TB, fontname=\"DejaVu Sans\", fontsize=12, nodesep=0.35, ranksep=0.45, newrank=true];\n"
         "  node [shape=box, style=\"rounded,filled\", fillcolor=\"#fbf5e6\", color=\"#6b5a3a\", "
         "fontname=\"DejaVu Sans\", fontsize=11, margin=\"0.15,0.06\"];\n"
         "  edge [fontname=\"DejaVu Sans\", fontsize=9, arrowsize=0.7];\n";
  for (const auto& chapter : map.chapters) {
    if (!chapter.playable) {
      out << "  " << ChapterNode(chapter.index) << " [label=\"chapter " << Escaped(chapter.name, false) << "\\n("
          << chapter.state << ", cannot be played)\", shape=note, fillcolor=\"#e6e6e6\"];\n";
      continue;
    }
    out << "  subgraph cluster_" << chapter.index << " {\n    label=\"chapter " << Escaped(chapter.name, false)
        << " (" << chapter.state << ")\"; style=\"rounded,filled\"; fillcolor=\"#f3f6fa\"; color=\"#9aa8b8\";"
        << " fontsize=13;\n";
    for (const auto& scene : chapter.scenes) {
      const bool hit = reached.scenes.count({scene.chapter, scene.scene}) > 0;
      out << "    " << NodeId(scene.chapter, scene.scene) << " [label=" << SceneLabel(scene, hit);
      if (scene.final) out << ", peripheries=2";
      if (!hit) out << ", fillcolor=\"#f8d7d3\", color=\"#b00020\", style=\"rounded,filled,dashed\"";
      out << "];\n";
    }
    out << "  }\n";
  }
  bool storyEnds = false;
  for (const auto& chapter : map.chapters) {
    for (const auto& scene : chapter.scenes) {
      for (const auto& branch : scene.branches) {
        const std::string to = branch.to >= 0 ? NodeId(scene.chapter, branch.to) : ExitNode(map, scene.chapter);
        // Remembered so that the end node is declared only when some edge lands on it; otherwise a
        // loose ellipse would be drawn.
        storyEnds = storyEnds || to == "story_end";
        out << "  " << NodeId(scene.chapter, scene.scene) << " -> " << to << " [" << EdgeStyle(branch.kind);
        if (!branch.label.empty()) out << ", label=\"" << EdgeLabel(branch.label) << "\"";
        out << "];\n";
      }
    }
  }
  if (storyEnds) out << "  story_end [label=\"end of the story\", shape=ellipse, fillcolor=\"#e6e6e6\"];\n";
  out << "}\n";
}

// Branches of all chapters go into one flat list, where scenes are given by name beside their
// chapter's name, while levels stay nested in their scenes.
void PrintJson(const StoryMap& map, const Reached& reached) {
  using nlohmann::json;
  json chapters = json::array();
  json edges = json::array();
  for (const auto& chapter : map.chapters) {
    json scenes = json::array();
    for (const auto& scene : chapter.scenes) {
      // A chapter that cannot be played keeps its entry, with an empty scene list, and adds no
      // branches.
      if (!chapter.playable) continue;
      json levels = json::array();
      for (const auto& level : scene.levels)
        levels.push_back({{"id", level.id}, {"name", level.name}, {"mode", level.mode},
                          {"difficulty", level.difficulty}, {"finish_scene", level.finishScene},
                          {"reached", reached.levels.count(level.id) > 0}});
      scenes.push_back({{"name", scene.name}, {"final", scene.final}, {"refused", scene.refused},
                        {"reached", reached.scenes.count({scene.chapter, scene.scene}) > 0}, {"levels", levels}});
      for (const auto& branch : scene.branches) {
        json edge = {{"chapter", chapter.name}, {"from", scene.name}, {"kind", Name(branch.kind)},
                     {"label", branch.label}};
        // A target of 0 or more is a position in the scenes of the same chapter and must be below
        // their count; a negative one means the branch leaves the chapter.
        if (branch.to >= 0)
          edge["to"] = chapter.scenes[static_cast<size_t>(branch.to)].name;
        else
          edge["to"] = nullptr;  // out of the chapter
        edges.push_back(edge);
      }
    }
    chapters.push_back({{"name", chapter.name}, {"state", chapter.state}, {"playable", chapter.playable},
                        {"scenes", scenes}});
  }
  json doc = {{"chapters", chapters}, {"branches", edges}};
  // With the replace handler, bytes that are not valid UTF-8 come out as the replacement
  // character; the default handler would throw.
  std::cout << doc.dump(2, ' ', false, json::error_handler_t::replace) << "\n";
}

// Exit code 2 stands for an unusable option, 1 for a refused package. The package has to be loaded
// before MapStory, which takes no arguments and relies on what the load left behind.
int Graph(const AppOptions& app, const GraphOptions& graph) {
  if (!ContentFolderIsUsable(app, kCommand) || !LanguageOptionIsKnown(app, kCommand)) return 2;
  ToolLog quiet(app.verbose);
  std::string fault;
  if (!LoadPackageInMemory(app, fault)) {
    std::cerr << kCommand << ": the content package was refused: " << fault << "\n";
    return 1;
  }
  const StoryMap map = MapStory();
  const Reached reached = ExploreStory(map, 0);
  if (graph.format == "json")
    PrintJson(map, reached);
  else
    PrintDot(map, reached);
  return 0;
}

}  // namespace

void RegisterGraphCommand(CLI::App& app, AppOptions& options) {
  // Static because the option parser writes into it and the stored run function reads it after
  // this function has returned.
  static GraphOptions graph;
  CLI::App* cmd = app.add_subcommand("graph", "print the story's chapters, scenes, branches and hidden levels");
  cmd->add_option("--format", graph.format, "dot (for Graphviz: dot -Tsvg) or json")
      ->capture_default_str()
      ->check(CLI::IsMember({"dot", "json"}));
  // The callback only stores the work in options.run during parsing; main calls it afterwards,
  // once the whole command line has been read.
  cmd->callback([&options] { options.run = [&options] { return Graph(options, graph); }; });
}
