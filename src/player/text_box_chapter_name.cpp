/*
 * Fills the location card and the two counters from global story data and the PlayerPrefs store.
 * Start refreshes both counters on every screen, but only on "Level" does it put a name in
 * currentText and start CardSequence, which waits, types through TypeText and then lowers the
 * text's alpha. currentText is read after the first wait, so a ShowLine call within that second
 * still changes what is typed. SetText takes the other path: it stops the sequence and writes the
 * text directly. The store is only read here, so whoever changes coins or stars must call
 * UpdateCoins or CountNumberOfStars again to show it.
 */
#include "player/text_box_chapter_name.h"

#include <set>

#include "platform/core/log.h"
#include "platform/core/registry.h"
#include "platform/core/runtime.h"
#include "platform/core/time.h"
#include "platform/io/prefs.h"
#include "platform/ui/text.h"
#include "player/text_box.h"
#include "player/typing.h"
#include "story/general_global_variables.h"
#include "story/global_variables.h"

namespace TemplateStory {

using platform::Log;
using platform::PlayerPrefs;

platform::Ref<TextBoxChapterName> TextBoxChapterName::instance;

namespace {
constexpr double kWaitBeforeTyping = 1;
constexpr double kShownAfterTyping = 3;
constexpr double kFadeSeconds = 0.8;

// The name of the hidden scene being played in the story language; empty (logged) when unknown.
std::string LocationName() {
  // Two lookups in a row: the hidden scene's id gives its idOfName, and that id gives a map from
  // language to name. Both use find, so an unknown id adds no empty entry to the global maps.
  const auto scene = GlobalVariables::dicOfHiddenScenes.find(GlobalVariables::idOfHiddenScene);
  if (scene == GlobalVariables::dicOfHiddenScenes.end()) {
    Log::Error("TextBoxChapterName: no hidden scene " + std::to_string(GlobalVariables::idOfHiddenScene));
    return "";
  }
  const auto names = GlobalVariables::hiddenLocationsByLang.find(scene->second.idOfName);
  if (names != GlobalVariables::hiddenLocationsByLang.end()) {
    const auto name = names->second.find(GeneralGlobalVariables::strMyLanguage);
    if (name != names->second.end()) return name->second;
  }
  // Reached both when the location id has no names and when it has names but none in the current
  // language.
  Log::Error("TextBoxChapterName: no name of location " + std::to_string(scene->second.idOfName) + " in " +
             GeneralGlobalVariables::strMyLanguage);
  return "";
}
}  // namespace

TextBoxChapterName* TextBoxChapterName::Instance() {
  // Start normally fills this in; the search below serves callers that come before Start or after
  // the remembered card has gone.
  if (instance) return instance.get();
  if (!platform::Runtime::Current()) return nullptr;
  for (platform::Node* root : platform::SceneManager::Roots()) {
    if (auto* found = root->GetComponentInChildren<TextBoxChapterName>(true)) {
      instance = found;
      return found;
    }
  }
  return nullptr;
}

std::string TextBoxChapterName::FormatLine(const std::string& text) {
  // The direction follows the story language, not the characters of the text, and the one flag
  // picks both the line width and the formatting mode.
  const bool rightToLeft = TextBox::IsRightToLeft(GeneralGlobalVariables::strMyLanguage);
  return TextBox::FormatText(text, rightToLeft ? 80 : 75, rightToLeft);
}

void TextBoxChapterName::Start() {
  instance = this;
  UpdateCoins();
  const bool onLevel = node()->scene() && node()->scene()->name() == "Level";
  // On other screens the card's text is switched off, while the counters keep working.
  if (textLine) textLine->SetEnabled(onLevel);
  if (onLevel) {
    currentText = LocationName();
    // Started under a name because SetText stops it by that same string; the two must stay equal.
    StartRoutine("CardSequence", CardSequence());
  }
  CountNumberOfStars();
}

void TextBoxChapterName::UpdateCoins() {
  currentCoins = PlayerPrefs::HasKey("Coins") ? PlayerPrefs::GetInt("Coins") : 0;
  if (currentNumberOfCoins) currentNumberOfCoins->text = std::to_string(currentCoins);
}

void TextBoxChapterName::CountNumberOfStars() {
  // Several hidden scenes may belong to one story scene, and its stars are stored once. The set
  // keeps them from being added twice: two entries of the same story scene with 3 stored stars
  // give 3, not 6.
  std::set<std::string> scenes;
  for (const auto& [id, hidden] : GlobalVariables::dicOfHiddenScenes) scenes.insert(hidden.storySceneId);
  // The sum is kept wider than int so that adding cannot overflow on the way; it is narrowed once
  // at the end.
  long long stars = 0;
  for (const std::string& scene : scenes) {
    const std::string key = "FinishedHidden_" + scene;
    if (PlayerPrefs::HasKey(key)) stars += PlayerPrefs::GetInt(key);
  }
  currentNumberOfStars = static_cast<int>(stars);
  if (currentNumOfStars) currentNumOfStars->text = std::to_string(currentNumberOfStars);
}

platform::Text* TextBoxChapterName::GetText() const { return textLine.get(); }

void TextBoxChapterName::SetText(const std::string& text) {
  // Stopped before the write, or the card's later steps would go on changing the text that is set
  // here.
  StopRoutine("CardSequence");
  if (!textLine) return;
  textLine->text = FormatLine(TextBox::WithoutThoughtMarks(text));
  // -1 lifts the limit on visible characters, undoing a typing that was cut off halfway.
  textLine->visibleCharacters = -1;
}

platform::Routine TextBoxChapterName::CardSequence() {
  co_await platform::Seconds(kWaitBeforeTyping);
  const bool rightToLeft = TextBox::IsRightToLeft(GeneralGlobalVariables::strMyLanguage);
  // The wait lasts until typing ends, so the 3 seconds that follow count from the full text and
  // not from its first letter.
  co_await TypeText(textLine, FormatLine(currentText), rightToLeft);
  co_await platform::Seconds(kShownAfterTyping);
  // The text element may disappear during any wait, so it is checked again after each one before
  // use.
  if (!textLine) co_return;
  // The fade starts from the alpha the text has now, so a half-transparent card does not jump to
  // opaque first.
  const float from = textLine->color.a;
  const double start = platform::Time::time();
  // Frame by frame; the last frame before the end is the last one written.
  for (double t = 0; t < kFadeSeconds - 1e-6; t = platform::Time::time() - start) {
    if (!textLine) co_return;
    // Linear in elapsed time, not in frames: from alpha 1, at t = 0.2 the share is 0.25 and the
    // alpha 0.75.
    textLine->color.a = from + (0.0f - from) * static_cast<float>(t / kFadeSeconds);
    co_await platform::NextFrame();
  }
}

namespace {
const bool registered = platform::RegisterType<TextBoxChapterName>(
    "TemplateStory.TextBoxChapterName", [](platform::TypeBuilder<TextBoxChapterName>& t) {
      t.Field("textLine", &TextBoxChapterName::textLine);
      t.Field("currentNumOfStars", &TextBoxChapterName::currentNumOfStars);
      t.Field("currentNumberOfCoins", &TextBoxChapterName::currentNumberOfCoins);
      t.Method("UpdateCoins", &TextBoxChapterName::UpdateCoins);
      t.Method("CountNumberOfStars", &TextBoxChapterName::CountNumberOfStars);
      t.Method<void, const std::string&>("SetText", &TextBoxChapterName::SetText);
      t.Method<void, const std::string&>("ShowLine", &TextBoxChapterName::ShowLine);
    });
}  // namespace

}  // namespace TemplateStory
