/*
 * Keeps the app-wide settings in one object and saves the language and the push topic through
 * PlayerPrefs. SetStoryShop picks the language at start-up and falls back on SetMyLanguge whenever
 * a default has to be stored. The sprite lookups share FindSpriteInSheet, which checks the name
 * and path before it asks for the resource.
 */
#include "story/general_global_variables.h"

#include "platform/core/log.h"
#include "platform/core/process_state.h"
#include "platform/io/prefs.h"
#include "platform/io/resources.h"
#include "story/content_names.h"
#include "story/language_codes.h"

using platform::Log;
using platform::PlayerPrefs;
using TemplateStory::LanguageCodes;

// The references below are bound to the members of this object for the whole run. A reset
// therefore assigns new contents to it, and each name sees the defaults at once.
GeneralGlobalValues GeneralGlobalVariables::values;
std::string& GeneralGlobalVariables::strMyLanguage = values.strMyLanguage;
bool& GeneralGlobalVariables::playOnlyHidden = values.playOnlyHidden;
std::string& GeneralGlobalVariables::idOfStorryScene = values.idOfStorryScene;
bool& GeneralGlobalVariables::showMapAfterTransition = values.showMapAfterTransition;
float& GeneralGlobalVariables::timeForScrollRefresh = values.timeForScrollRefresh;
std::vector<std::string>& GeneralGlobalVariables::tmpNamesOfTextures = values.tmpNamesOfTextures;
std::string& GeneralGlobalVariables::dataPath = values.dataPath;

namespace {
// The constant exists so that the reset is registered during static initialization, before main
// runs.
const bool reset = platform::AddProcessReset(&GeneralGlobalVariables::ResetToDefaults);
}  // namespace

namespace {
const std::string kLanguageKey = "choosenLanguage";
const std::string kTopicKey = "FirebaseQuillmereTopic";
}  // namespace

void GeneralGlobalVariables::SetMyLanguge(const std::string& code) {
  if (!LanguageCodes::IsKnown(code)) {
    // The language in use and the stored one both stay as they were.
    Log::Error("Jezik --" + code + "-- ne postoji u listi jezika!!!");
    return;
  }
  strMyLanguage = code;
  PlayerPrefs::SetString(kLanguageKey, code);
  PlayerPrefs::Save();
}

void GeneralGlobalVariables::SetStoryShop() {
  if (!PlayerPrefs::HasKey(kLanguageKey)) {
    // Going through the setter also stores the default, so the key exists from the next start on.
    SetMyLanguge("_usa");
    return;
  }
  std::string stored = PlayerPrefs::GetString(kLanguageKey);
  // The stored code names a scene folder: a damaged store must not reach one
  // that is not a language.
  if (stored == "_hol" || stored == "_el" || !LanguageCodes::IsKnown(stored)) {
    SetMyLanguge("_usa");
    return;
  }
  // Already stored and accepted, so nothing is written.
  strMyLanguage = stored;
}

std::optional<std::string> GeneralGlobalVariables::FindSpriteInSheet(const std::string& sheet, const std::string& name) {
  if (!TemplateStory::ContentNames::IsSafeName(name)) return std::nullopt;
  std::string path = sheet + "/" + name;
  // The name has passed its own test, but the sheet comes from the caller, so the joined path is
  // checked too.
  if (!platform::Resources::IsSafePath(path)) return std::nullopt;
  if (!platform::Resources::Find(path, {".png", ".svg"})) return std::nullopt;
  // The path is returned without the extension it was found with.
  return path;
}

std::optional<std::string> GeneralGlobalVariables::GetSprite(const std::string& name) {
  for (const auto& sheet : tmpNamesOfTextures) {
    // The order of the sheets matters: the first one that has the picture wins.
    if (auto sprite = FindSpriteInSheet("TemplateStory/Thumbs/" + sheet, name)) return sprite;
  }
  return std::nullopt;
}

std::optional<std::string> GeneralGlobalVariables::GetSpriteByNameFromResources(const std::string& name,
                                                                                const std::string& path) {
  if (name != "null") {
    if (auto sprite = FindSpriteInSheet(path, name)) return sprite;
  }
  Log::Error("Ne postoji Sprite sa imenom: " + name + " , u tex : " + path);
  return std::nullopt;
}

std::string GeneralGlobalVariables::GetDataPath() {
  return dataPath.empty() ? platform::DefaultDataFolder() : dataPath;
}

// The topic has no field and is read from the store on each call. The default is returned without
// being stored.
std::string GeneralGlobalVariables::GetFireBaseTopic() { return PlayerPrefs::GetString(kTopicKey, "Quillmere_gp_usa"); }

void GeneralGlobalVariables::SetFireBaseTopic(const std::string& topic) {
  PlayerPrefs::SetString(kTopicKey, topic);
  PlayerPrefs::Save();
}
