/*
 * Turns one scene's XML file into story items. ReadFile forms the path, opens the document and
 * runs ReadItems, which hands each storyItem element to the builder for its type and then adds the
 * analytics and final-scene actions. Faults gather in the XML reader and join the caller's list at
 * the end; one new fault refuses the whole file. Tolerated decides whether a slip becomes such a
 * fault or lets the scene load. sceneName must be set before ReadItems, because the added actions
 * carry it.
 */
#include "story/scene_reader.h"

#include "platform/core/log.h"
#include "story/content_names.h"
#include "story/global_variables.h"
#include "story/language_codes.h"

namespace TemplateStory {

using platform::Log;
using Type = GlobalEnum::StoryItemType;

// The language must be a known code and also a safe name. Each part is tested before the parts are
// joined, so no failing name reaches the path.
std::optional<std::string> SceneReader::ScenePath(const StoryScene& scene, const std::string& language) {
  if (!LanguageCodes::IsKnown(language) || !ContentNames::IsSafeName(language)) return std::nullopt;
  if (!ContentNames::IsSafeName(scene.nameChapter) || !ContentNames::IsSafeName(scene.nameScene)) return std::nullopt;
  return GlobalVariables::projectName + "/XML/" + scene.nameChapter + "/" + language + "/" + scene.nameScene;
}

bool SceneReader::ReadFile(const StoryScene& scene, const std::string& language, bool reportTolerated,
                           StoryItems& items, ContentFaults& faults, int32_t* storyItemNum) {
  auto path = ScenePath(scene, language);
  if (!path) {
    platform::ContentError fault;
    // ScenePath gave nothing, so the path is put together here for the message alone; it is not
    // opened.
    fault.file = GlobalVariables::projectName + "/XML/" + scene.nameChapter + "/" + language + "/" + scene.nameScene;
    fault.message = "not a content path (language \"" + language + "\")";
    faults.push_back(fault);
    return false;
  }
  // The list may already hold faults of other files, so success is judged by growth: 3 faults
  // before and 3 after is a good read, 4 is a refusal.
  const size_t before = faults.size();
  auto doc = ContentFile::Open(*path, faults);
  if (!doc) return false;
  platform::XmlReader reader(doc);
  SceneReader sceneReader(reader, reportTolerated);
  sceneReader.sceneName = scene.SceneId();
  StoryItems read;
  // The result is not used: a scene cut short at an unknown type still loads with its earlier
  // items, unless a fault was recorded.
  sceneReader.ReadItems(scene, read);
  // Must come before the size test, or faults found inside the elements would not count.
  ContentFile::Append(faults, reader);
  if (faults.size() != before) return false;
  // The outputs are written only here, so a refused file leaves the caller's items and count as
  // they were.
  items = std::move(read);
  if (storyItemNum) *storyItemNum = sceneReader.storyItemNum;
  return true;
}

void SceneReader::Tolerated(pugi::xml_node node, const char* attribute, const std::string& message) {
  if (reportTolerated_) reader_.Fault(node, attribute, message);
}

bool SceneReader::ReadItems(const StoryScene& scene, StoryItems& items) {
  storyItemNum = 0;
  // The game stops at an item it cannot take; the check reads on for faults only.
  bool ended = false;
  for (pugi::xml_node node : reader_.doc().root().children("storyItem")) {
    auto typeText = ContentFile::RequiredText(reader_, node, "type");
    if (!typeText) continue;
    auto type = static_cast<Type>(GlobalEnum::GetEnumType<Type>(*typeText));
    std::unique_ptr<StoryItem> item;
    // Points into the object that item will own. Moving the unique_ptr does not move that object,
    // so the pointer stays good.
    Line* first = nullptr;  // where the first item's analytics action goes
    switch (type) {
      case Type::Narator:
      case Type::StoryLine: {
        // The conversion gives both branches the same pointer type.
        auto lines = type == Type::Narator ? std::unique_ptr<StoryLine>(GetNarator(node)) : GetStoryLine(node);
        if (!lines->listLines.empty()) first = &lines->listLines.front();
        item = std::move(lines);
        break;
      }
      case Type::Choices:
      case Type::ChoicesQuest:
      case Type::ChoicesHairClothes: {
        auto choices = GetChoices(node);
        // GetChoices builds the same structure for three types, so the type is set here;
        // AddFinalSceneActions later goes by it.
        choices->type = type;
        if (choices->question) first = &*choices->question;
        item = std::move(choices);
        break;
      }
      case Type::TheEnd:
        // TheEnd yields no item and is not counted, and reading goes on after it.
        Log::Info("Preskacemo THE END, sekciju, ipak nam nije potrebna");
        continue;
      default:
        Log::Error("Nije ni jedan od tipova: " + *typeText);
        Tolerated(node, "type", "story item type \"" + *typeText + "\" is not allowed here; the scene ends before it");
        // Leaves at once, so the final-scene actions below are not added.
        if (!reportTolerated_) return false;
        ended = true;
        continue;
    }
    // Items after the unknown one were built for their faults alone and are dropped here.
    if (ended) continue;
    // Only the first kept item is marked, so the number in the action is 0. If that item has no
    // line or question, no later item takes its place.
    if (storyItemNum == 0 && first != nullptr) {
      first->actions.emplace_back("AnalitcStoryItem_" + sceneName + "_" + std::to_string(storyItemNum));
    }
    items.push_back(std::move(item));
    storyItemNum += 1;
  }
  if (ended) return false;
  Log::Info("Scene " + scene.nameScene + ": " + std::to_string(items.size()) + " story items");
  if (scene.isLast) AddFinalSceneActions(scene, items);
  return true;
}

// Puts the chapter's closing actions on the first line or question of the scene's first item.
// ChoicesQuest and ChoicesHairClothes fall to the last branch and get none, even with a question.
// The casts rely on type matching the item's class.
void SceneReader::AddFinalSceneActions(const StoryScene& scene, StoryItems& items) {
  if (items.empty()) {
    Tolerated(reader_.doc().root(), "", "a final scene needs a first item to mark the chapter finished");
    return;
  }
  StoryItem& item = *items.front();
  Line* target = nullptr;
  if (item.type == Type::Narator || item.type == Type::StoryLine) {
    auto& lines = static_cast<StoryLine&>(item).listLines;
    if (!lines.empty()) target = &lines.front();
  } else if (item.type == Type::Choices) {
    auto& question = static_cast<Choices&>(item).question;
    if (question) target = &*question;
  } else {
    std::string typeName = GlobalEnum::Name(item.type);
    Log::Error("Nije ni jedan od tipova: " + typeName);
    Tolerated(FirstItemNode(), "type",
              "a final scene beginning with " + typeName + " never marks its chapter finished");
    return;
  }
  if (target == nullptr) {
    // A choice without its question is already a fault of its own.
    if (item.type != Type::Choices) {
      Tolerated(FirstItemNode(), "", "a final scene whose first item has no line never marks its chapter finished");
    }
    return;
  }
  // Appended after the line's own actions and the analytics one. For scene id S in chapter C the
  // added order is AnalitcStoryItem_S_0, LoadFBVideo_S, Finished_C.
  target->actions.emplace_back("LoadFBVideo_" + sceneName);
  target->actions.emplace_back("Finished_" + scene.nameChapter);
}

// Finds the element to name in a fault about the first item; an empty node when the root has no
// storyItem.
pugi::xml_node SceneReader::FirstItemNode() const {
  for (pugi::xml_node n : reader_.doc().root().children("storyItem")) {
    if (n.attribute("type").value() != std::string("TheEnd")) return n;
  }
  return reader_.doc().root().child("storyItem");
}

void SceneReader::ReadLines(pugi::xml_node node, std::vector<Line>& lines) {
  for (pugi::xml_node line : node.children("line")) lines.push_back(GetLine(line));
}

// Serves both lines and questions. Without an emotion the Line keeps its default; an unknown one
// is stored and fails IsValid. The action attribute is optional.
Line SceneReader::GetLine(pugi::xml_node node) {
  Line line;
  line.actor = reader_.Required(node, "actor");
  if (auto emotion = ContentFile::RequiredText(reader_, node, "emotion")) {
    line.emotion = static_cast<GlobalEnum::ActorEmotion>(GlobalEnum::GetEnumType<GlobalEnum::ActorEmotion>(*emotion));
    if (!GlobalEnum::IsValid(line.emotion)) Tolerated(node, "emotion", "unknown emotion \"" + *emotion + "\"");
  }
  if (auto action = node.attribute("action")) line.actions = ActionStory::ParseList(action.value());
  line.textLine = ContentFile::AllText(node);
  return line;
}

Answer SceneReader::GetAnswer(pugi::xml_node node, size_t responseCount) {
  Answer answer;
  answer.idResponse = reader_.RequiredInt(node, "idResponse");
  if (auto action = node.attribute("action")) answer.actions = ActionStory::ParseList(action.value());
  answer.textAnswer = ContentFile::AllText(node);
  // The range test is for an attribute that is present. It compares with the number of responses,
  // not their index values: with 3 responses, 0 to 2 pass and 3 is reported.
  if (node.attribute("idResponse") &&
      (answer.idResponse < 0 || answer.idResponse >= static_cast<int32_t>(responseCount))) {
    Log::Error("Ne postoji responese: " + std::to_string(answer.idResponse));
    Tolerated(node, "idResponse", "no response " + std::to_string(answer.idResponse));
  }
  return answer;
}

Response SceneReader::GetResponse(pugi::xml_node node) {
  Response response;
  // Stored as read; it is not compared with the response's position or with other responses.
  response.index = reader_.RequiredInt(node, "index");
  ReadLines(node, response.listLines);
  return response;
}

std::unique_ptr<Narator> SceneReader::GetNarator(pugi::xml_node node) {
  auto item = std::make_unique<Narator>();
  ReadLines(node, item->listLines);
  return item;
}

std::unique_ptr<StoryLine> SceneReader::GetStoryLine(pugi::xml_node node) {
  auto item = std::make_unique<StoryLine>();
  ReadLines(node, item->listLines);
  return item;
}

// Responses are storyItem elements nested in the choice; ReadItems walks only the root's direct
// children, so it does not take them for items of the scene. A missing question leaves the
// optional empty.
std::unique_ptr<Choices> SceneReader::GetChoices(pugi::xml_node node) {
  auto item = std::make_unique<Choices>();
  pugi::xml_node question = reader_.RequiredChild(node, "question");
  if (question) item->question = GetLine(question);
  // Every response first, so the answers can be checked against them.
  for (pugi::xml_node response : node.children("storyItem")) item->listResponses.push_back(GetResponse(response));
  for (pugi::xml_node answer : node.children("answer")) {
    item->listAnswers.push_back(GetAnswer(answer, item->listResponses.size()));
  }
  if (item->listAnswers.empty()) Tolerated(node, "", "a choice without answers cannot go on");
  return item;
}

}  // namespace TemplateStory
