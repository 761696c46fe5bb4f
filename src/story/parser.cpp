/*
 * Reads the story's XML files, either as one package or one file at a time into the globals.
 * ReadOneFile is the common path: it opens a file, runs a reader over it and tells by the number
 * of new faults whether the file was sound. ReadPackage returns everything it read along with all
 * faults and can go on to check every scene in every language present. The single-file methods
 * read into a local value and move it into GlobalVariables only when there was no fault.
 * ReadXMLScene fills one scene's items when they are needed.
 */
#include "story/parser.h"

#include <algorithm>
#include <filesystem>
#include <set>
#include <system_error>

#include "platform/core/log.h"
#include "platform/core/process_state.h"
#include "platform/io/resources.h"
#include "story/avatar_options_reader.h"
#include "story/book_reader.h"
#include "story/content_names.h"
#include "story/content_text.h"
#include "story/general_global_variables.h"
#include "story/global_variables.h"
#include "story/hidden_scenes_reader.h"
#include "story/language_codes.h"
#include "story/name_tables_reader.h"
#include "story/package_files.h"
#include "story/scene_reader.h"

namespace TemplateStory {

using platform::Log;
using platform::XmlReader;

ParserValues Parser::values;
// This reference and the next are bound to members of values, so either name changes the same
// storage.
std::string& Parser::sceneName = values.sceneName;
int32_t& Parser::storyItemNum = values.storyItemNum;

namespace {
// The flag exists for its initializer, which registers the reset function during static
// initialization.
const bool reset = platform::AddProcessReset(&Parser::ResetToDefaults);
}  // namespace

namespace {
// Runs one reader over one file; its faults are appended. True when sound.
// kept, when given, receives the document.
template <class Fn>
bool ReadOneFile(const std::string& path, ContentFaults& faults, Fn&& read,
                 std::shared_ptr<platform::XmlDocument>* kept = nullptr) {
  // faults may already hold entries from other files, so success means no growth: 3 before and 3
  // after is sound, 3 before and 5 after is not.
  const size_t before = faults.size();
  auto doc = ContentFile::Open(path, faults);
  // Handed over before the test, so the caller gets null for a file that did not open, and still
  // gets the document when its content has faults.
  if (kept) *kept = doc;
  if (!doc) return false;
  XmlReader reader(doc);
  read(reader);
  ContentFile::Append(faults, reader);
  return faults.size() == before;
}

// The actors that speak in the items: every line's, question's and response's.
void AddSpeakers(const StoryItems& items, std::set<std::string>& speakers) {
  auto addLines = [&](const std::vector<Line>& lines) {
    for (const Line& line : lines) speakers.insert(line.actor);
  };
  for (const auto& item : items) {
    // The item's type decides the static_cast, so a choice type must belong to a Choices object
    // and every other type to a StoryLine; nothing checks this at run time.
    if (IsChoiceType(item->type)) {
      const auto& choices = static_cast<const Choices&>(*item);
      if (choices.question) speakers.insert(choices.question->actor);
      for (const Response& response : choices.listResponses) addLines(response.listLines);
    } else {
      addLines(static_cast<const StoryLine&>(*item).listLines);
    }
  }
}

// Creates an empty book on first use, so the book and the avatar options can be loaded in either
// order.
StoryBook& CurrentBook() {
  if (!GlobalVariables::storyBook) GlobalVariables::storyBook = std::make_shared<StoryBook>();
  return *GlobalVariables::storyBook;
}
}  // namespace

// These paths carry no extension and follow projectName at the time of the call.
std::string Parser::BookPath() { return GlobalVariables::projectName + "/XML/StoryBook"; }
std::string Parser::ActorNamesPath() { return GlobalVariables::projectName + "/XML/ActorNames"; }
std::string Parser::LocationNamesPath() { return GlobalVariables::projectName + "/XML/LocationNames"; }
std::string Parser::HiddenScenesPath() { return GlobalVariables::projectName + "/XML/HiddenScenes"; }
std::string Parser::EditorCharacterPath() { return GlobalVariables::projectName + "/XML/EditorCharacter"; }

StoryPackage Parser::ReadPackage(PackageScope scope) {
  StoryPackage package;
  package.storyBook = std::make_shared<StoryBook>();
  ContentFaults& faults = package.faults;
  std::shared_ptr<platform::XmlDocument> bookDoc;
  std::shared_ptr<platform::XmlDocument> hiddenDoc;
  auto readBook = [&](XmlReader& r) { BookReader::Read(r, *package.storyBook); };
  auto readHidden = [&](XmlReader& r) { HiddenScenesReader::Read(r, package.dicOfHiddenScenes); };
  // The results of ReadOneFile are ignored on purpose: all five files are read even after a
  // failure, so the package lists the faults of each. The story book and the avatar options fill
  // the same StoryBook.
  ReadOneFile(BookPath(), faults, readBook, &bookDoc);
  ReadOneFile(ActorNamesPath(), faults,
              [&](XmlReader& r) { NameTablesReader::ReadActorNames(r, package.actorNamesByLang); });
  ReadOneFile(LocationNamesPath(), faults,
              [&](XmlReader& r) { NameTablesReader::ReadLocationNames(r, package.hiddenLocationsByLang); });
  ReadOneFile(HiddenScenesPath(), faults, readHidden, &hiddenDoc);
  ReadOneFile(EditorCharacterPath(), faults, [&](XmlReader& r) { AvatarOptionsReader::Read(r, *package.storyBook); });
  if (scope == PackageScope::EveryScene) {
    // Must come before CheckBook, which needs the speakers to know which actors' texture sheets
    // matter.
    std::set<std::string> speakers = CheckEveryScene(package);
    // The documents are null when their file did not open; that fault is already listed and there
    // is nothing to walk.
    if (bookDoc) PackageFiles::CheckBook(bookDoc, speakers, package.warnings);
    if (hiddenDoc) PackageFiles::CheckHiddenScenes(hiddenDoc, faults, package.warnings);
    ContentText::CheckScreenFiles(faults);
  }
  return package;
}

// Reads each scene of the playable chapters once per language, collecting faults in the package,
// and returns the names of the actors that speak. With 2 languages and 3 scenes, sceneFilesChecked
// rises by 6; a scene with a refused name is counted too.
std::set<std::string> Parser::CheckEveryScene(StoryPackage& package) {
  using Status = GlobalEnum::ChapterStatus;
  // Plain pointers are enough, as the package owns the chapters for the whole check.
  std::vector<const StoryChapter*> playable;
  for (const auto& chapter : package.storyBook->listChapter) {
    // A name refused by the book reader is one fault, not one for every path built from it.
    if (!ContentNames::IsChapterNumber(chapter->name)) continue;
    if (chapter->state != Status::Promotion && chapter->state != Status::End) playable.push_back(chapter.get());
  }

  // The languages present: every scene folder of a playable chapter.
  std::set<std::string> languages = {"_usa"};
  // "_usa" is in the set from the start, so it is checked even if no folder exists. A language
  // found in one chapter is later read for all playable chapters.
  for (const StoryChapter* chapter : playable) {
    std::string chapterPath = GlobalVariables::projectName + "/XML/" + chapter->name;
    auto folder = platform::Resources::FindFolder(chapterPath);
    if (!folder) continue;
    // With the error code, a folder that cannot be opened yields no entries instead of throwing.
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(*folder, ec)) {
      if (!entry.is_directory(ec)) continue;
      std::string code = entry.path().filename().string();
      // IsKnown is a substring test, so "usa" would pass it; the underscore test refuses that
      // name, and IsSafeName must also accept the code because it becomes part of a path.
      if (code.starts_with("_") && LanguageCodes::IsKnown(code) && ContentNames::IsSafeName(code)) {
        languages.insert(code);
      } else {
        platform::ContentError fault;
        fault.file = chapterPath + "/" + code;
        fault.message = "folder \"" + code + "\" is not a language code";
        package.faults.push_back(fault);
      }
    }
  }

  std::set<std::string> speakers;
  for (const std::string& language : languages) {
    package.languagesChecked.push_back(language);
    for (const StoryChapter* chapter : playable) {
      for (const StoryScene& scene : chapter->listStoryScene) {
        package.sceneFilesChecked += 1;
        if (!ContentNames::IsSceneName(scene.nameScene)) continue;  // the book reader's fault
        StoryItems items;
        // Only scenes that were read successfully add speakers, so an actor heard only in refused
        // scenes is not checked for a texture sheet.
        if (SceneReader::ReadFile(scene, language, true, items, package.faults)) AddSpeakers(items, speakers);
      }
    }
  }
  return speakers;
}

ContentFaults Parser::ReadXMLBook() {
  ContentFaults faults;
  // A local book takes the read, so a faulty file leaves the current book as it was.
  StoryBook read;
  if (ReadOneFile(BookPath(), faults, [&](XmlReader& r) { BookReader::Read(r, read); })) {
    StoryBook& book = CurrentBook();
    // Moves only the parts this file supplies; replacing the whole book would lose the avatar
    // options.
    book.listChapter = std::move(read.listChapter);
    book.dicActorsData = std::move(read.dicActorsData);
    book.numberOfStoryChapter = read.numberOfStoryChapter;
  }
  ContentFile::LogAll(faults);
  return faults;
}

ContentFaults Parser::ReadActorNames() {
  ContentFaults faults;
  ActorNamesTable table;
  if (ReadOneFile(ActorNamesPath(), faults, [&](XmlReader& r) { NameTablesReader::ReadActorNames(r, table); })) {
    GlobalVariables::actorNamesByLang = std::move(table);
  }
  ContentFile::LogAll(faults);
  return faults;
}

ContentFaults Parser::ReadHiddenLocationsNames() {
  ContentFaults faults;
  LocationNamesTable table;
  if (ReadOneFile(LocationNamesPath(), faults, [&](XmlReader& r) { NameTablesReader::ReadLocationNames(r, table); })) {
    GlobalVariables::hiddenLocationsByLang = std::move(table);
  }
  ContentFile::LogAll(faults);
  return faults;
}

ContentFaults Parser::ParseHiddenScenes() {
  ContentFaults faults;
  HiddenScenesTable table;
  if (ReadOneFile(HiddenScenesPath(), faults, [&](XmlReader& r) { HiddenScenesReader::Read(r, table); })) {
    GlobalVariables::dicOfHiddenScenes = std::move(table);
  }
  ContentFile::LogAll(faults);
  return faults;
}

ContentFaults Parser::ReadEditorCharacter() {
  ContentFaults faults;
  StoryBook read;
  if (ReadOneFile(EditorCharacterPath(), faults, [&](XmlReader& r) { AvatarOptionsReader::Read(r, read); })) {
    // The counterpart of ReadXMLBook: only the avatar tables are replaced, and the chapters and
    // actors stay.
    StoryBook& book = CurrentBook();
    book.dicColorSkin = std::move(read.dicColorSkin);
    book.dicColorEye = std::move(read.dicColorEye);
    book.dicHairType = std::move(read.dicHairType);
    book.dicClothesType = std::move(read.dicClothesType);
    book.dicHairAccessories = std::move(read.dicHairAccessories);
    book.dicSkinTone = std::move(read.dicSkinTone);
  }
  ContentFile::LogAll(faults);
  return faults;
}

void Parser::ReadXMLScene(StoryScene& scene) {
  // Items already present serve as the cache, so a scene is read once; one that ended up with no
  // items is read again on the next call.
  if (!scene.listStoryItems.empty()) {
    Log::Info("lista je puna " + std::to_string(scene.listStoryItems.size()));
    return;
  }
  // Set before the read, so a refused scene leaves a count of 0 and its own id in sceneName.
  storyItemNum = 0;
  sceneName = scene.SceneId();
  ContentFaults faults;
  StoryItems items;
  int32_t kept = 0;
  if (SceneReader::ReadFile(scene, GeneralGlobalVariables::strMyLanguage, false, items, faults, &kept)) {
    scene.listStoryItems = std::move(items);
    storyItemNum = kept;
    return;
  }
  ContentFile::LogAll(faults);
  // A refused scene is tried again on every visit; its faults are listed once.
  auto& all = GlobalVariables::contentFaults;
  for (const auto& fault : faults) {
    const std::string text = fault.ToString();
    // Compared by full text and against the growing list, so a fault repeated within this read is
    // also added once.
    bool known = std::any_of(all.begin(), all.end(), [&](const auto& f) { return f.ToString() == text; });
    // Adding here makes GlobalVariables::IsContentRefused() true from now on, even if the package
    // itself loaded without faults.
    if (!known) all.push_back(fault);
  }
}

std::string Parser::RemoveABCD(std::string sceneId) {
  // Each letter is tried once, in this order, and removes at most one character: "47b" becomes
  // "47", "47ba" loses both letters, but "47ab" becomes "47a" because the turn of 'a' has passed.
  for (char letter : {'a', 'b', 'c', 'd'}) {
    if (!sceneId.empty() && sceneId.back() == letter) sceneId.pop_back();
  }
  return sceneId;
}

}  // namespace TemplateStory
