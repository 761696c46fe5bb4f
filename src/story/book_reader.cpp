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
bool IsChapterNumber(std::string_view name) {
  return !name.empty() && std::all_of(name.begin(), name.end(), [](char c) { return c >= '0' && c <= '9'; });
}
}  // namespace

void BookReader::Read(XmlReader& reader, StoryBook& book) {
  pugi::xml_node root = reader.doc().root();
  for (pugi::xml_node chapter : root.children("chapter")) ReadChapter(reader, chapter, book);
  for (pugi::xml_node actor : root.children("actor")) ReadActor(reader, actor, book);
  platform::Log::Info("Story book: " + std::to_string(book.numberOfStoryChapter) + " playable chapters, " +
                      std::to_string(book.dicActorsData.size()) + " actors");
}

void BookReader::ReadChapter(XmlReader& reader, pugi::xml_node node, StoryBook& book) {
  auto chapter = std::make_shared<StoryChapter>();
  auto name = ContentFile::RequiredText(reader, node, "name");
  if (name) chapter->name = *name;
  Status fileState = Status::Lock;
  if (auto stateText = ContentFile::RequiredText(reader, node, "state")) {
    fileState = static_cast<Status>(GlobalEnum::GetEnumType<Status>(*stateText));
    if (!GlobalEnum::IsValid(fileState)) reader.Fault(node, "state", "unknown chapter state \"" + *stateText + "\"");
  }

  pugi::xml_node titles = reader.RequiredChild(node, "nameLanguages");
  for (pugi::xml_node lang : titles.children("lang")) {
    std::string code = reader.Required(lang, "langauge");
    if (!chapter->dicNameLanguages.emplace(code, ContentFile::AllText(lang)).second) {
      reader.Fault(lang, "langauge", "duplicate title language \"" + code + "\"");
    }
  }

  if (fileState == Status::Promotion) {
    chapter->state = Status::Promotion;
    chapter->linkgp = reader.Required(reader.RequiredChild(node, "linkgp"), "url");
    chapter->linkios = reader.Required(reader.RequiredChild(node, "linkios"), "url");
    book.listChapter.push_back(std::move(chapter));
    return;
  }

  std::optional<int> number = name ? platform::ParseInt(*name) : std::nullopt;
  if (!number) {
    if (name) reader.Fault(node, "name", "chapter name \"" + *name + "\" is not a number");
  } else if (*number < 1 || !IsChapterNumber(*name)) {
    // number - 1 is the chapter's index and the name its scene folder.
    reader.Fault(node, "name", "chapter name \"" + *name + "\" must be a chapter number from 1 up, in digits");
  } else {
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
      if (!ContentNames::IsSceneName(*sceneName)) {
        reader.Fault(sceneNode, "name",
                     "scene name \"" + *sceneName + "\" must be \"scene_\" followed by letters and digits");
      }
    }
    scene.thumbName = reader.Required(sceneNode, "nameOfThumb");
    chapter->listStoryScene.push_back(std::move(scene));
  }
  if (chapter->listStoryScene.empty()) reader.Fault(node, "", "chapter has no scene");

  if (fileState != Status::End) {
    book.numberOfStoryChapter += 1;
    MarkFirstAndLast(*chapter);
  }
  book.listChapter.push_back(std::move(chapter));
}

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
  actor.isRigged = reader.RequiredInt(node, "isRigged") == 1;
  actor.isTextOnMe = reader.RequiredInt(node, "isTextOnMe") == 1;
  for (pugi::xml_node emotion : node.children("emotion")) {
    std::string emotionName = reader.Required(emotion, "name");
    std::vector<std::string> layers;
    for (pugi::xml_node layer : emotion.children("layer")) layers.push_back(reader.Required(layer, "name"));
    if (!actor.dicEmoParameter.emplace(emotionName, std::move(layers)).second) {
      reader.Fault(emotion, "name", "duplicate emotion \"" + emotionName + "\"");
    }
  }
  std::string key = actor.name;
  if (!book.dicActorsData.emplace(key, std::move(actor)).second) {
    reader.Fault(node, "name", "duplicate actor \"" + key + "\"");
  }
}

}  // namespace TemplateStory
