/*
 * Looks up the pictures and level templates that the story documents name and reports those that
 * cannot be found. CheckBook and CheckHiddenScenes walk XML that is already open, gather findings
 * on a reader of their own and append them to the caller's lists at the end. Whether a finding is
 * a warning or a fault depends on the list it is appended to, not on how it was raised. Level
 * templates are JSON, so CheckTemplate builds its errors by hand and finds line numbers by
 * searching the text.
 */
#include "story/package_files.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/io/json.h"
#include "platform/io/resources.h"
#include "story/content_names.h"
#include "story/general_global_variables.h"
#include "story/global_variables.h"

namespace TemplateStory {

using platform::XmlReader;

namespace {

const std::vector<std::string> kPictureExtensions = {".png", ".svg"};

// Builds the folder list for the missing-thumbnail message, naming each sheet once in order of
// first appearance.
std::string ThumbnailSheets() {
  std::vector<std::string> sheets;
  for (const auto& sheet : GeneralGlobalVariables::tmpNamesOfTextures) {
    if (std::find(sheets.begin(), sheets.end(), sheet) == sheets.end()) sheets.push_back(sheet);
  }
  std::string out;
  for (const auto& sheet : sheets) out += (out.empty() ? "" : ", ") + std::string("TemplateStory/Thumbs/") + sheet;
  return out;
}

// Uses the sprite lookup itself as the test, so the check follows the same search as GetSprite.
// The finding is tied to the node and attribute that name the picture.
void CheckThumbnail(XmlReader& warn, pugi::xml_node node, const char* attribute, const std::string& name,
                    const char* what) {
  if (GeneralGlobalVariables::GetSprite(name)) return;
  warn.Fault(node, attribute,
             std::string("missing ") + what + " \"" + name + "\" (looked for in " + ThumbnailSheets() +
                 "): the game shows none");
}

// A sheet is a folder of pictures or an atlas beside them.
bool SheetExists(const std::string& sheet) {
  return platform::Resources::FindFolder(sheet) || platform::Resources::Find(sheet + ".atlas", {".json"});
}

// 1-based line of the first occurrence of needle, 0 when it is not there.
int LineOf(std::string_view text, std::string_view needle) {
  size_t at = text.find(needle);
  if (at == std::string_view::npos) return 0;
  return static_cast<int>(std::count(text.begin(), text.begin() + static_cast<ptrdiff_t>(at), '\n')) + 1;
}

// Reads one level template and checks the background picture it names.
void CheckTemplate(const std::string& name, ContentFaults& faults, ContentFaults& warnings) {
  // The path has no extension because Find adds it; at.file adds .json so that messages name the
  // real file.
  const std::string path = "Hidden/Levels/" + name + "/objects";
  platform::ContentError at;
  at.file = path + ".json";
  auto file = platform::Resources::Find(path, {".json"});
  if (!file) return;  // reported at the hidden scenes that name it
  std::ifstream in(*file, std::ios::binary);
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // Tested after the read so that both a failed open and an error during reading are caught.
  if (!in.is_open() || in.bad()) {
    at.message = "file cannot be read";
    faults.push_back(at);
    return;
  }
  std::string error;
  auto json = platform::ParseJson(text, at.file, error);
  if (!json) {
    // Cuts the file name and the two characters after it from the front of the parser's message,
    // since the error already carries the file. The min keeps substr from throwing when the
    // message is shorter than that.
    at.message = error.substr(std::min(error.size(), at.file.size() + 2));
    faults.push_back(at);
    return;
  }
  // Stays null when the top level is not an object or has no such key; both cases then end in the
  // same warning as an empty picture name.
  const nlohmann::json* background =
      json->is_object() && json->contains("background") ? &(*json)["background"] : nullptr;
  std::string picture = background ? platform::JsonString(*background, "picture") : std::string();
  if (picture.empty()) {
    at.line = LineOf(text, "\"background\"");
    at.message = "names no background picture (background.picture): the level shows none";
    warnings.push_back(at);
    return;
  }
  // dump() gives the name quoted and escaped as JSON text, which is what the file holds. If the
  // file escapes it differently, for example with "\/" for a slash, the line is 0.
  at.line = LineOf(text, nlohmann::json(picture).dump());
  // The path is tested before the lookup, so a name that is not a content path is never searched
  // for and counts as a fault, not a warning.
  if (!platform::Resources::IsSafePath(picture)) {
    at.message = "background picture \"" + picture + "\" is not a content path";
    faults.push_back(at);
  } else if (!platform::Resources::Find(picture, kPictureExtensions)) {
    at.message = "missing background picture " + picture + " (.png or .svg): the level shows none";
    warnings.push_back(at);
  }
}

}  // namespace

void PackageFiles::CheckBook(const std::shared_ptr<const platform::XmlDocument>& book,
                             const std::set<std::string>& speakers, ContentFaults& warnings) {
  // A reader of its own over the shared document: whatever is raised on it goes to warnings at the
  // end and stays apart from the faults of the real read.
  XmlReader warn(book);
  pugi::xml_node root = book->root();
  for (pugi::xml_node chapter : root.children("chapter")) {
    const std::string state = warn.Optional(chapter, "state").value_or("");
    // Their card shows a picture of their own; a Promotion chapter reads no scenes.
    if (state == "End" || state == "Promotion") {
      if (auto name = warn.Optional(chapter, "name")) {
        CheckThumbnail(warn, chapter, "name", "chapter_" + *name, "chapter picture");
      }
    }
    if (state == "Promotion") continue;
    for (pugi::xml_node scene : chapter.children("scene")) {
      // A name that is not plain is already the reader's fault.
      auto thumb = warn.Optional(scene, "nameOfThumb");
      if (thumb && ContentNames::IsSafeName(*thumb)) CheckThumbnail(warn, scene, "nameOfThumb", *thumb, "thumbnail");
    }
  }
  for (pugi::xml_node actor : root.children("actor")) {
    auto name = warn.Optional(actor, "name");
    auto texture = warn.Optional(actor, "texture");
    auto rigged = warn.Optional(actor, "isRigged");
    // Without a name, a texture or a plain relative path there is nothing to look up here.
    if (!name || !texture || !ContentNames::IsSafeRelativePath(*texture)) continue;
    // Puppets and narrators show no emotion picture; an actor with no line is never shown.
    if ((rigged && platform::ParseInt(*rigged) == 1) || name->find("Narator") != std::string::npos) continue;
    // speakers comes from the scenes already read, so this check depends on them having been read
    // first.
    if (speakers.count(*name) == 0) continue;
    const std::string sheet = GlobalVariables::projectName + "/Texture/" + *texture;
    if (!SheetExists(sheet)) {
      warn.Fault(actor, "texture",
                 "missing texture sheet " + sheet + " (a folder or " + sheet + ".atlas.json): actor \"" + *name +
                     "\" speaks without an emotion picture");
    }
  }
  ContentFile::Append(warnings, warn);
}

void PackageFiles::CheckHiddenScenes(const std::shared_ptr<const platform::XmlDocument>& hidden, ContentFaults& faults,
                                     ContentFaults& warnings) {
  XmlReader fault(hidden);
  std::vector<std::string> templates;  // found, in order of first use
  for (pugi::xml_node scene : hidden->root().child("scenes").children("scene")) {
    auto name = fault.Optional(scene, "name");
    if (!name || !ContentNames::IsSafeName(*name)) continue;
    // Reported at each scene that names the missing template, whereas a template that exists is
    // listed once and so checked once, however many scenes share it.
    if (!platform::Resources::Find("Hidden/Levels/" + *name + "/objects", {".json"})) {
      fault.Fault(scene, "name",
                  "missing level template Hidden/Levels/" + *name + "/objects.json: the hidden scene cannot start");
    } else if (std::find(templates.begin(), templates.end(), *name) == templates.end()) {
      templates.push_back(*name);
    }
  }
  // Faults at the scenes go in before those found inside the templates.
  ContentFile::Append(faults, fault);
  for (const std::string& name : templates) CheckTemplate(name, faults, warnings);
}

}  // namespace TemplateStory
