/*
 * Builds the chapters and actors of a StoryBook from the XML tree and checks them on the way. Read
 * takes all chapters first, then the actors, and logs the totals. ReadChapter fills one chapter,
 * merges in its stored progress and adds it to the book last, so the checks against listChapter
 * see only the chapters before it. A fault is recorded in the reader and reading goes on with what
 * was found, so one pass can report many faults.
 */
#include "story/book_reader.h"

#include <algorithm>
#include <memory>

#include "platform/core/log.h"
#include "story/content_file.h"
#include "story/content_names.h"
#include "story/global_variables.h"

namespace TemplateStory {

using platform::XmlReader;
using Status = GlobalEnum::ChapterStatus;

namespace {
// The chapter being read is not in the book yet, so it cannot match itself. Returns nullptr when
// the name is new.
const StoryChapter* ChapterNamed(const StoryBook& book, const std::string& name) {
  for (const auto& chapter : book.listChapter) {
    if (chapter->name == name) return chapter.get();
  }
  return nullptr;
}

// The chapter, this one or an earlier one, that already has a scene of that name.
const StoryChapter* ChapterWithScene(const StoryBook& book, const StoryChapter& current, const std::string& scene) {
  auto has = [&](const StoryChapter& chapter) {
    return std::any_of(chapter.listStoryScene.begin(), chapter.listStoryScene.end(),
                       [&](const StoryScene& s) { return s.nameScene == scene; });
  };
  // The current chapter joins listChapter only at the end of ReadChapter, so its scenes are
  // searched separately.
  if (has(current)) return &current;
  for (const auto& chapter : book.listChapter) {
    if (has(*chapter)) return chapter.get();
  }
  return nullptr;
}
}  // namespace

void BookReader::Read(XmlReader& reader, StoryBook& book) {
  pugi::xml_node root = reader.doc().root();
  for (pugi::xml_node chapter : root.children("chapter")) ReadChapter(reader, chapter, book);
  for (pugi::xml_node actor : root.children("actor")) ReadActor(reader, actor, book);
  // Adds the plural "s" except for one: "1 actor", "0 actors", "2 actors".
  const auto counted = [](size_t n, const char* noun) {
    return std::to_string(n) + " " + noun + (n == 1 ? "" : "s");
  };
  platform::Log::Info("Story book: " + counted(static_cast<size_t>(book.numberOfStoryChapter), "playable chapter") +
                      ", " + counted(book.dicActorsData.size(), "actor"));
}

void BookReader::ReadChapter(XmlReader& reader, pugi::xml_node node, StoryBook& book) {
  auto chapter = std::make_shared<StoryChapter>();
  auto name = ContentFile::RequiredText(reader, node, "name");
  if (name) chapter->name = *name;
  // The name keys the chapter's finished mark and names its scene folder.
  const bool duplicate = name && ChapterNamed(book, *name) != nullptr;
  if (duplicate) reader.Fault(node, "name", "duplicate chapter name \"" + *name + "\"");
  Status fileState = Status::Lock;
  if (auto stateText = ContentFile::RequiredText(reader, node, "state")) {
    fileState = static_cast<Status>(GlobalEnum::GetEnumType<Status>(*stateText));
    if (!GlobalEnum::IsValid(fileState)) reader.Fault(node, "state", "unknown chapter state \"" + *stateText + "\"");
  }

  pugi::xml_node titles = reader.RequiredChild(node, "nameLanguages");
  for (pugi::xml_node lang : titles.children("lang")) {
    std::string code = reader.Required(lang, "langauge");
    // emplace does not overwrite, so the first title of a language stays and the second is
    // reported.
    if (!chapter->dicNameLanguages.emplace(code, ContentFile::AllText(lang)).second) {
      reader.Fault(lang, "langauge", "duplicate title language \"" + code + "\"");
    }
  }

  // A Promotion chapter needs only its titles and the two links. It leaves before the number
  // check, the stored progress and the scenes, and is not counted in numberOfStoryChapter, but it
  // is added to listChapter and so shifts the place of those after it.
  if (fileState == Status::Promotion) {
    chapter->state = Status::Promotion;
    chapter->linkgp = reader.Required(reader.RequiredChild(node, "linkgp"), "url");
    chapter->linkios = reader.Required(reader.RequiredChild(node, "linkios"), "url");
    book.listChapter.push_back(std::move(chapter));
    return;
  }

  std::optional<int> number = name ? platform::ParseInt(*name) : std::nullopt;
  // A missing name was already recorded by RequiredText, so only a name that is there gets a fault
  // here.
  if (!number) {
    if (name) reader.Fault(node, "name", "chapter name \"" + *name + "\" is not a number");
  } else if (!ContentNames::IsChapterNumber(*name)) {
    // number - 1 is the chapter's index and the name its scene folder.
    reader.Fault(node, "name", "chapter name \"" + *name + "\" must be a chapter number from 1 up, in digits");
  } else {
    // Progress is read back by number - 1 but stored by place in the book.
    const std::string place = std::to_string(book.listChapter.size() + 1);
    if (!duplicate && *name != place) {
      reader.Fault(node, "name",
                   "chapter \"" + *name + "\" is in place " + place +
                       " of the book: chapters are numbered by their place from 1 (a Promotion chapter takes a "
                       "place too), as progress is stored by place");
    }
    // The index counts from 0: chapter "5" asks for status 4.
    int32_t stored = GlobalVariables::GetChapterStatus(*number - 1);
    // A stored value outside the enumeration is a damaged store: the file wins.
    auto storedState = static_cast<Status>(stored);
    chapter->state = stored >= 0 && GlobalEnum::IsValid(storedState) ? storedState : fileState;
  }

  for (pugi::xml_node sceneNode : node.children("scene")) {
    StoryScene scene;
    scene.nameChapter = chapter->name;
    if (auto sceneName = ContentFile::RequiredText(reader, sceneNode, "name")) {
      scene.nameScene = *sceneName;
      // The checks are chained, so a malformed name gets one fault and is not searched for as a
      // duplicate.
      if (!ContentNames::IsSceneName(*sceneName)) {
        reader.Fault(sceneNode, "name",
                     "scene name \"" + *sceneName + "\" must be \"scene_\" followed by letters and digits");
      } else if (const StoryChapter* other = ChapterWithScene(book, *chapter, *sceneName)) {
        // The scene's progress (its branch, its stars) is keyed by its name alone.
        reader.Fault(sceneNode, "name",
                     "duplicate scene name \"" + *sceneName + "\" (also in chapter " + other->name + ")");
      }
    }
    if (auto thumb = ContentFile::RequiredText(reader, sceneNode, "nameOfThumb")) {
      scene.thumbName = *thumb;
      // Looked up by name in the thumbnail sheets: a path would never be found.
      if (!ContentNames::IsSafeName(*thumb)) {
        reader.Fault(sceneNode, "nameOfThumb", "thumbnail \"" + *thumb + "\" is not a plain sprite name");
      }
    }
    // A scene with faults is kept too, so later scenes are compared with its name and the chapter
    // is not also reported as having no scene.
    chapter->listStoryScene.push_back(std::move(scene));
  }
  if (chapter->listStoryScene.empty()) reader.Fault(node, "", "chapter has no scene");

  // Tests the state written in the file, not chapter->state, which may come from stored progress:
  // the player's progress must not change the count. An End chapter is added to the book without
  // being counted or marked.
  if (fileState != Status::End) {
    book.numberOfStoryChapter += 1;
    MarkFirstAndLast(*chapter);
  }
  book.listChapter.push_back(std::move(chapter));
}

// With four scenes, the last named "scene_2c", finals is 3 and the loop marks indexes 1 to 3 as
// last. A single scene becomes both first and last.
void BookReader::MarkFirstAndLast(StoryChapter& chapter) {
  auto& scenes = chapter.listStoryScene;
  if (scenes.empty()) return;
  size_t finals = 1;
  // An empty name is already a fault; it still must not be read past.
  const std::string& lastName = scenes.back().nameScene;
  switch (lastName.empty() ? '\0' : lastName.back()) {
    case 'd': finals = 4; break;
    case 'c': finals = 3; break;
    case 'b': finals = 2; break;
    default: break;
  }
  // Without this limit, two scenes ending in "d" would give 2 - 4, which wraps around in size_t,
  // and the loop would mark none.
  finals = std::min(finals, scenes.size());
  for (size_t i = scenes.size() - finals; i < scenes.size(); ++i) scenes[i].isLast = true;
  scenes.front().isFirst = true;
}

void BookReader::ReadActor(XmlReader& reader, pugi::xml_node node, StoryBook& book) {
  ActorData actor;
  actor.name = reader.Required(node, "name");
  if (auto texture = ContentFile::RequiredText(reader, node, "texture")) {
    actor.texture = *texture;
    if (!ContentNames::IsSafeRelativePath(*texture)) {
      reader.Fault(node, "texture", "texture \"" + *texture + "\" is not a plain resource name");
    }
  }
  // Only 1 means true; any other number reads as false.
  actor.isRigged = reader.RequiredInt(node, "isRigged") == 1;
  actor.isTextOnMe = reader.RequiredInt(node, "isTextOnMe") == 1;
  for (pugi::xml_node emotion : node.children("emotion")) {
    std::string emotionName = reader.Required(emotion, "name");
    std::vector<std::string> layers;
    for (pugi::xml_node layer : emotion.children("layer")) layers.push_back(reader.Required(layer, "name"));
    // On a repeated emotion the layers read first stay in the map.
    if (!actor.dicEmoParameter.emplace(emotionName, std::move(layers)).second) {
      reader.Fault(emotion, "name", "duplicate emotion \"" + emotionName + "\"");
    }
  }
  // The key is copied because the actor is moved into the map, while the fault message below still
  // needs the name.
  std::string key = actor.name;
  if (!book.dicActorsData.emplace(key, std::move(actor)).second) {
    reader.Fault(node, "name", "duplicate actor \"" + key + "\"");
  }
}

}  // namespace TemplateStory
