/*
 * Loads the interface texts of one language into static storage and passes the change on to the
 * screen's binders. SetChangeLanguageSceneMenu checks the code, stores it in chosenLanguage, has
 * RefreshTexts read the file by position, and then calls the binders on the listed nodes. Start
 * runs the same path with the saved language and afterwards reports binders nobody listed. Current
 * offers the texts without needing a manager object. Font and alignment choices depend on
 * chosenLanguage, so it has to be set before binders refresh.
 */
#include "locale_sound/language_manager.h"

#include <algorithm>
#include <set>

#include "locale_sound/language_base.h"
#include "locale_sound/language_file.h"
#include "platform/core/log.h"
#include "platform/core/process_state.h"
#include "platform/core/registry.h"
#include "platform/core/runtime.h"
#include "platform/core/scene.h"
#include "platform/io/arabic_shaper.h"
#include "story/general_global_variables.h"
#include "story/language_codes.h"

namespace TemplateStory {

using platform::FontPtr;
using platform::Log;
using platform::Node;
using platform::Ref;
using platform::TextAnchor;

std::string LanguageManager::chosenLanguage = "_eng";
std::string LanguageManager::badLanguages = "_srb_ru_ch_jp_el_ar_pl_tr_ir";
std::string LanguageManager::badLanguages2 = "_ko";
LanguageTexts LanguageManager::texts;

namespace {

using T = LanguageTexts;

// The field of each file position; positions 5, 6 and 16 are read and not kept.
std::string T::*const kPositions[LanguageManager::kAllTextCount] = {
    &T::soundOn,          // 0
    &T::soundOff,         // 1
    &T::languages,        // 2
    &T::rate,             // 3
    &T::setName,          // 4
    nullptr,              // 5
    nullptr,              // 6
    &T::chooseLanguage,   // 7
    &T::insertName,       // 8
    &T::end,              // 9
    &T::moreGames,        // 10
    &T::watchVideo,       // 11
    &T::chapter,          // 12
    &T::toBeContinue,     // 13
    &T::chapterUnlocked,  // 14
    &T::updatePopUp,      // 15
    nullptr,              // 16
    &T::completPrevious,  // 17
    &T::settings,         // 18
    &T::hairStyles,       // 19
    &T::hairColours,      // 20
    &T::hairAccessories,  // 21
    &T::eyeColours,       // 22
    &T::outfits,          // 23
    &T::resetTutorial,    // 24
    &T::skinTones,        // 25
    &T::textSpeedInstant, // 26
    &T::textSpeedFast,    // 27
    &T::textSpeedNormal,  // 28
    &T::textSpeedSlow,    // 29
    &T::textSpeedSlowest, // 30
    &T::autoAdvanceOn,    // 31
    &T::autoAdvanceOff,   // 32
    &T::skipHint,         // 33
    &T::backlog,          // 34
    &T::backlogHint,      // 35
    &T::storyUpdated,     // 36
};

const char* const kParseError = "Error XML parssing....";

// The reference sits in a function-local static, so it is built on first use whatever the order of
// static initialisation between source files.
Ref<LanguageManager>& Held() {
  static Ref<LanguageManager> held;
  return held;
}

// Faults of the screen's set-up, reported once each.
std::set<std::string>& Reported() {
  static std::set<std::string> reported;
  return reported;
}

void WarnOnce(const std::string& text) {
  // The whole message is the key: insert reports true only for a text not seen since the last
  // reset, so the same fault on another node is still logged.
  if (Reported().insert(text).second) Log::Warning(text);
}

std::string PathOf(const Node* node) { return node ? node->Path() : std::string("?"); }

}  // namespace

LanguageManager* LanguageManager::Instance() {
  // A manager already marked for destruction is passed over even though the reference still
  // reaches it, so the search below can find its successor.
  if (LanguageManager* live = Held().get(); live && !live->destroyPending()) return live;
  if (!platform::Runtime::Current()) return nullptr;
  for (Node* root : platform::SceneManager::Roots()) {
    std::vector<LanguageManager*> found;
    root->GetComponentsInChildren(found, true);
    for (LanguageManager* manager : found)
      if (!manager->destroyPending()) {
        // Remembered so that later calls skip the walk through the scene roots for as long as this
        // manager lives.
        Held() = manager;
        return manager;
      }
  }
  return nullptr;
}

void LanguageManager::SetChangeLanguageSceneMenu(const std::string& name) {
  GeneralGlobalVariables::SetMyLanguge(name);
  // The code becomes a file name: only a language code may.
  if (!LanguageCodes::IsKnown(name)) {
    Log::Error("The interface texts stay in " + chosenLanguage + ": \"" + name + "\" is not a language code");
    return;
  }
  // The order matters: RefreshTexts builds the path from chosenLanguage, and the binders then copy
  // from texts. Refreshing them earlier would show the previous language.
  chosenLanguage = name;
  RefreshTexts();
  for (const Ref<Node>& ref : arrAllMeniWithLanguage) {
    Node* holder = ref.get();
    if (!holder) continue;  // gone with its screen part
    // One node may carry several binders, and each of them is refreshed. A node with none is
    // reported once and does not stop the loop.
    std::vector<LanguageBase*> binders = holder->GetComponents<LanguageBase>();
    if (binders.empty())
      WarnOnce("TemplateStory.LanguageManager on '" + PathOf(node()) + "' lists '" + holder->Path() +
               "', which has no text binder");
    for (LanguageBase* binder : binders) binder->OnLanguageChange();
  }
}

void LanguageManager::RefreshTexts() {
  if (!LanguageCodes::IsKnown(chosenLanguage)) {
    Log::Error("The interface texts are not read: \"" + chosenLanguage + "\" is not a language code");
    return;
  }
  const LanguageFile::Result file = LanguageFile::Read(chosenLanguage);
  const std::string path = LanguageFile::PathOf(chosenLanguage);
  if (file.status == LanguageFile::Status::Missing) {
    Log::Warning("No language file \"" + path + "\": the interface texts stay as they were");
    return;
  }
  if (file.status == LanguageFile::Status::Malformed) {
    Log::Error(kParseError);
    Log::Error(file.detail + " (the interface texts stay as they were)");
    return;
  }
  // Decided once for the whole file, because shaping applies to every kept text of a right-to-left
  // language.
  const bool rightToLeft = LanguageCodes::IsRightToLeft(chosenLanguage);
  if (rightToLeft) Log::Info("RadimoFiksaciju Arapskog");
  // Caps the loop at 37, so extra elements at the end of a longer file are ignored and kPositions
  // is not read past its end.
  const int count = std::min<int>(kAllTextCount, static_cast<int>(file.texts.size()));
  for (int position = 0; position < count; ++position) {
    // A position without a field is skipped but still counted, so text 7 lands in chooseLanguage
    // although 5 and 6 are dropped.
    if (!kPositions[position]) continue;
    const std::string& text = file.texts[position];
    texts.*kPositions[position] = rightToLeft ? platform::ArabicShaper::Shape(text) : text;
  }
  // The later texts came after the rest: a file written before them shows
  // them in English rather than in the language read before.
  static const LanguageTexts english;
  // Starts no lower than 26. With 30 texts in the file, positions 30 to 36 become English; with
  // 20, positions 26 to 36 do, while 20 to 25 keep what they held and are reported below.
  for (int position = std::max(count, static_cast<int>(kTextCount)); position < kAllTextCount; ++position)
    texts.*kPositions[position] = english.*kPositions[position];
  if (count < kTextCount) {
    Log::Error(kParseError);
    Log::Error(path + " has " + std::to_string(count) + " texts of " + std::to_string(kTextCount) + ": texts " +
               std::to_string(count) + " to " + std::to_string(kTextCount - 1) + " keep their previous values");
  }
}

const LanguageTexts& LanguageManager::Current() {
  const std::string& code = GeneralGlobalVariables::strMyLanguage;
  // Reads a file only when the player's language differs from the applied one. As chosenLanguage
  // changes before the read, a missing file is not tried again on each call. While both are
  // "_eng", the built-in English texts serve without any read.
  if (code != chosenLanguage && LanguageCodes::IsKnown(code)) {
    chosenLanguage = code;
    RefreshTexts();
  }
  return texts;
}

FontPtr LanguageManager::Replacement(const FontPtr& font, const FontPtr& myFont, const char* field,
                                     bool& warned) const {
  if (font) return font;
  // The flag belongs to the caller's font field and to this manager, so each missing font is
  // logged once per manager. The flags are mutable because GetFont is const.
  if (!warned) {
    warned = true;
    Log::Warning("TemplateStory.LanguageManager on '" + PathOf(node()) + "' has no " + field + ": the texts of " +
                 chosenLanguage + " keep their own fonts");
  }
  return myFont;
}

FontPtr LanguageManager::GetFont(const FontPtr& myFont) const {
  // The lists are plain strings searched for the code as a substring: "_ru" is found in
  // badLanguages and gets fallBackFont, "_ko" only in badLanguages2 and gets koreanFont, and
  // "_eng" is in neither and keeps its own font.
  if (badLanguages.find(chosenLanguage) != std::string::npos)
    return Replacement(fallBackFont, myFont, "fallBackFont", warnedFallBack_);
  if (badLanguages2.find(chosenLanguage) != std::string::npos)
    return Replacement(koreanFont, myFont, "koreanFont", warnedKorean_);
  return myFont;
}

TextAnchor LanguageManager::GetAlignment(TextAnchor start) {
  // Expects the alignment the text was first laid out with. A value already turned to the right
  // would stay right after a switch back to a left-to-right language, since this branch returns it
  // unchanged.
  if (!LanguageCodes::IsRightToLeft(chosenLanguage)) return start;
  switch (start) {
    case TextAnchor::UpperLeft: return TextAnchor::UpperRight;
    case TextAnchor::MiddleLeft: return TextAnchor::MiddleRight;
    case TextAnchor::LowerLeft: return TextAnchor::LowerRight;
    // Centred and right-hand anchors read the same in both directions and stay as they are.
    default: return start;
  }
}

void LanguageManager::Start() {
  // Comes first because it settles the saved language that the next line reads from strMyLanguage.
  GeneralGlobalVariables::SetStoryShop();
  SetChangeLanguageSceneMenu(GeneralGlobalVariables::strMyLanguage);
  WarnUnlistedBinders();
}

// A binder that is not listed never refreshes: say so once, naming it.
void LanguageManager::WarnUnlistedBinders() const {
  const Node* own = node();
  if (!own || !own->scene()) return;
  std::vector<LanguageBase*> binders;
  own->scene()->root().GetComponentsInChildren(binders, true);
  for (LanguageBase* binder : binders) {
    // Compares nodes, not binders: a listed node covers all binders on it, just as the refresh
    // loop reaches them. Entries whose node is gone give null and match nothing.
    const bool listed = std::any_of(arrAllMeniWithLanguage.begin(), arrAllMeniWithLanguage.end(),
                                    [&](const Ref<Node>& ref) { return ref.get() == binder->node(); });
    if (!listed) {
      const platform::TypeInfo* info = binder->type();
      WarnOnce(std::string(info ? info->name : "A text binder") + " on '" + PathOf(binder->node()) +
               "' is not in arrAllMeniWithLanguage of '" + PathOf(own) + "': its texts are not translated");
    }
  }
}

void LanguageManager::ResetToDefaults() {
  // These literals repeat the initial values at the top and have to be changed together with them.
  chosenLanguage = "_eng";
  badLanguages = "_srb_ru_ch_jp_el_ar_pl_tr_ir";
  badLanguages2 = "_ko";
  texts = {};
  Held() = nullptr;
  // Lets faults reported before the reset be logged again afterwards.
  Reported().clear();
}

namespace {
// Hooks the reset in during static initialisation, so it needs no manager to exist.
const bool reset = platform::AddProcessReset(&LanguageManager::ResetToDefaults);

const bool registered = platform::RegisterType<LanguageManager>(
    "TemplateStory.LanguageManager", [](platform::TypeBuilder<LanguageManager>& t) {
      t.Field("fallBackFont", &LanguageManager::fallBackFont);
      t.Field("koreanFont", &LanguageManager::koreanFont);
      t.Field("arrAllMeniWithLanguage", &LanguageManager::arrAllMeniWithLanguage);
      t.Method("SetChangeLanguageSceneMenu", &LanguageManager::SetChangeLanguageSceneMenu);
    });
}  // namespace

}  // namespace TemplateStory
