/*
 * Drives the testers' panel: its buttons move the story cursor, wipe the preferences, save
 * screenshots, copy action markup and scan the live screens for faults. The chosen chapter is a
 * static value, so it outlives any one panel, while the cursor lives in the shared story book and
 * is mirrored in the preferences. The intended order is chapter, then scene, then story item,
 * because each row of buttons is filled from the choice before it. Name changes reach the panel
 * through one global callback, which finds the live panel through a file-level reference.
 */
#include "shell/help_test.h"

#include <cmath>
#include <filesystem>
#include <vector>

#include "actors/actor_control.h"
#include "platform/core/log.h"
#include "platform/core/process_state.h"
#include "platform/core/registry.h"
#include "platform/core/scene.h"
#include "platform/input/clipboard.h"
#include "platform/io/prefs.h"
#include "platform/io/xml.h"
#include "platform/render/renderer.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"
#include "platform/world/sprite_renderer.h"
#include "story/general_global_variables.h"
#include "story/global_variables.h"

using platform::Log;
using platform::Node;
using platform::PlayerPrefs;
using TemplateStory::GlobalVariables;

int HelpTest::chapNum = -1;

namespace {

// Puts chapNum back to -1 on a process reset, so the next Start picks the last chapter again
// instead of keeping an index from an earlier book.
const bool reset = platform::AddProcessReset([] { HelpTest::ResetToDefaults(); });

// The panel on the screens now, for the static name check.
platform::Ref<HelpTest>& Current() {
  static platform::Ref<HelpTest> current;
  return current;
}

// Borrowed pointer, null while no story book exists; callers test it before use.
TemplateStory::StoryBook* Book() { return GlobalVariables::storyBook.get(); }

// Null for any index outside the book, which covers chapNum while it is still -1.
TemplateStory::StoryChapter* Chapter(int index) {
  TemplateStory::StoryBook* book = Book();
  if (book == nullptr || index < 0 || index >= static_cast<int>(book->listChapter.size())) return nullptr;
  return book->listChapter[index].get();
}

// Accepts a null node and a node without a Text, so callers can pass the result of a lookup or an
// unset screen field directly.
void SetText(Node* node, const std::string& text) {
  if (node == nullptr) return;
  if (auto* t = node->GetComponent<platform::Text>()) t->text = text;
}

// The number a button's node is named by; logged when it is none.
std::optional<int> ButtonNumber(const Node* button) {
  // A null button is passed over in silence; only a node that exists but has a non-numeric name is
  // logged.
  if (button == nullptr) return std::nullopt;
  std::optional<int> n = platform::ParseInt(button->name());
  if (!n) Log::Error("HelpTest: the button " + button->Path() + " is not named by a number");
  return n;
}

// The whole cursor, in the book and in the store, saved.
void StoreCursor(int chapter, int scene, int item) {
  if (TemplateStory::StoryBook* book = Book()) {
    book->currentChapter = chapter;
    book->currentScene = scene;
    book->currentStoryItem = item;
    book->currentAnswerIndex = -1;
    book->currentLine = 0;
  }
  PlayerPrefs::SetInt("currentChapter", chapter);
  PlayerPrefs::SetInt("currentScene", scene);
  PlayerPrefs::SetInt("currentStoryItem", item);
  PlayerPrefs::SetInt("currentAnswer", -1);
  PlayerPrefs::SetInt("currentLine", 0);
  PlayerPrefs::Save();
}

std::string Pair(const std::string& action, const std::string& param) { return action + "_" + param; }
std::string Attribute(const std::string& value) { return " action=\"" + value + "\""; }
std::string EmptyLine(const std::string& value) {
  return "<line actor=\"Empty\" emotion=\"Neutral\" action=\"" + value + "\"></line>";
}

// Cuts at every comma without trimming and keeps empty parts: "a,b" gives two parts, "a," gives
// "a" and an empty one. Empty text still gives one part, so the result is never empty.
std::vector<std::string> Split(const std::string& text) {
  std::vector<std::string> parts;
  size_t from = 0;
  for (size_t comma = text.find(','); ; comma = text.find(',', from)) {
    parts.push_back(text.substr(from, comma == std::string::npos ? std::string::npos : comma - from));
    if (comma == std::string::npos) break;
    from = comma + 1;
  }
  return parts;
}

bool Finite(platform::Vec3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }
bool Finite(platform::Vec2 v) { return std::isfinite(v.x) && std::isfinite(v.y); }

// The search starts at the node itself, so a renderer sitting on the same node as the ActorControl
// counts as part of the puppet.
bool UnderPuppet(const Node* node) {
  for (const Node* n = node; n; n = n->parent())
    if (n->GetComponent<TemplateStory::ActorControl>()) return true;
  return false;
}

}  // namespace

// The callback captures no panel. It goes through Current(), so it follows whichever panel woke
// last.
void HelpTest::Awake() {
  Current() = this;
  GlobalVariables::onMyNameChanged = [] { CheckTestOnBtn(); };
}

void HelpTest::OnDestroy() {
  // When another panel has woken since, the reference and the callback are in its service;
  // clearing them here would cut that live panel off from name changes.
  if (Current().get() != this) return;
  Current() = nullptr;
  GlobalVariables::onMyNameChanged = nullptr;
}

void HelpTest::Start() {
  CheckTestOnBtn();
  if (confirmReset) confirmReset->SetActive(false);
  TemplateStory::StoryBook* book = Book();
  // Only the first panel chooses a chapter; later ones keep the tester's choice. A book of 3
  // chapters gives index 2, and an empty book leaves -1. This has to come before the label and the
  // rows below, which read chapNum.
  if (chapNum == -1 && book) chapNum = static_cast<int>(book->listChapter.size()) - 1;
  Relabel();
  RefereshTestBtnName();
  // No scene is chosen yet, and -1 matches none, so every item button is hidden.
  RefereshTestStoryItemBtn(-1);
}

void HelpTest::CheckTestOnBtn() {
  HelpTest* panel = Current().get();
  if (panel == nullptr || !panel->testOn) return;
  // The comparison is exact, letter case included. It also hides the panel again when the name
  // changes to something else.
  panel->testOn->SetActive(GlobalVariables::strMyName == panel->accessCode);
}

// Chapters count from 0 in code and from 1 on the button, so index 2 reads "Chapter 3".
void HelpTest::Relabel() {
  if (chapBtn && chapBtn->childCount() > 0) SetText(chapBtn->child(0), "Chapter " + std::to_string(chapNum + 1));
}

void HelpTest::SetChapNum() {
  TemplateStory::StoryBook* book = Book();
  const int count = book ? static_cast<int>(book->listChapter.size()) : 0;
  // Without this return the remainder below would divide by zero when there is no book or it has
  // no chapters.
  if (count == 0) return;
  // With 3 chapters the index goes 0, 1, 2 and back to 0.
  chapNum = (chapNum + 1) % count;
  Relabel();
  RefereshTestBtnName();
  // The listed items belonged to a scene of the previous chapter, so the item row is emptied until
  // a scene button is pressed.
  RefereshTestStoryItemBtn(-1);
}

void HelpTest::RefereshTestBtnName() {
  if (!sceneRow) return;
  TemplateStory::StoryChapter* chapter = Chapter(chapNum);
  // A missing chapter counts as 0 scenes. That hides the whole row and also keeps the loop from
  // touching the null chapter, since it is read only where i is below this count.
  const int scenes = chapter ? static_cast<int>(chapter->listStoryScene.size()) : 0;
  for (int i = 0; i < kMaxButtons; ++i) {
    Node* button = sceneRow->Find(std::to_string(i));
    if (button == nullptr) continue;
    button->SetActive(i < scenes);
    if (i < scenes) SetText(button->Find("Text"), chapter->listStoryScene[i].SceneId());
  }
}

void HelpTest::SetNextSceneParam(Node* button) {
  const std::optional<int> scene = ButtonNumber(button);
  if (!scene) return;
  // The cursor must move before the items are listed: the refresh below reads a scene's items only
  // when the book's cursor already stands on that scene.
  StoreCursor(chapNum, *scene, 0);
  RefereshTestStoryItemBtn(*scene);
}

void HelpTest::RefereshTestStoryItemBtn(int sceneNum) {
  if (!itemRow) return;
  TemplateStory::StoryChapter* chapter = Chapter(chapNum);
  int items = 0;
  if (chapter && sceneNum >= 0 && sceneNum < static_cast<int>(chapter->listStoryScene.size())) {
    // Held by reference, so that items filled in by ReadCurrentScene are seen by the count below.
    // That call takes no scene argument and works on the cursor, hence the check that the cursor
    // matches this chapter and scene.
    TemplateStory::StoryScene& scene = chapter->listStoryScene[sceneNum];
    // The items are read when the scene is first asked for.
    if (scene.listStoryItems.empty() && Book() && Book()->currentChapter == chapNum && Book()->currentScene == sceneNum)
      Book()->ReadCurrentScene();
    items = static_cast<int>(scene.listStoryItems.size());
  }
  for (int i = 0; i < kMaxButtons; ++i)
    if (Node* button = itemRow->Find(std::to_string(i))) button->SetActive(i < items);
}

void HelpTest::SetNextStoryItemIndex(Node* button) {
  const std::optional<int> item = ButtonNumber(button);
  TemplateStory::StoryBook* book = Book();
  if (!item || book == nullptr) return;
  // Chapter and scene come from the book's cursor, not from chapNum. After the tester steps to
  // another chapter, the cursor therefore stays in the old one until a scene button is pressed.
  StoreCursor(book->currentChapter, book->currentScene, *item);
}

// Works on chapter 0 whatever chapter the panel shows, and stores the index without checking it
// against the chapter's scenes.
void HelpTest::SetNextSceneIndex(int index) { StoreCursor(0, index, 0); }
void HelpTest::SetNextHiddenSceneIndex(int index) { StoreCursor(0, index, 0); }

void HelpTest::AskResetProgress() {
  if (confirmReset) confirmReset->SetActive(true);
}

void HelpTest::CancelResetProgress() {
  if (confirmReset) confirmReset->SetActive(false);
}

void HelpTest::ResetProgress() {
  // Clears the whole store, settings as well as story progress, not just the keys this panel
  // writes.
  PlayerPrefs::DeleteAll();
  PlayerPrefs::Save();
  Log::Info("HelpTest: every preference was deleted");
  // The book, the cursor and the name in memory are the old ones: read them again.
  platform::SceneManager::LoadScene("MainMenu");
}

// std::tm counts years from 1900 and months from 0, hence the two additions: 5 March 2024,
// 09:07:02 gives "scr_2024_3_5_9_7_2.png".
std::string HelpTest::ScreenshotName(const std::tm& when) {
  return "scr_" + std::to_string(when.tm_year + 1900) + "_" + std::to_string(when.tm_mon + 1) + "_" +
         std::to_string(when.tm_mday) + "_" + std::to_string(when.tm_hour) + "_" + std::to_string(when.tm_min) + "_" +
         std::to_string(when.tm_sec) + ".png";
}

void HelpTest::SaveScreenShoot() { StartRoutine("SaveScreenShoot", CaptureAtEndOfFrame()); }

platform::Routine HelpTest::CaptureAtEndOfFrame() {
  // The wait lets the current frame finish, so lastList() below holds its complete drawing rather
  // than that of the frame before.
  co_await platform::EndOfFrame();
  platform::Renderer* renderer = platform::Renderer::Current();
  if (renderer == nullptr) {
    Log::Error("SaveScreenShoot: nothing draws the screen");
    co_return;
  }
  const std::filesystem::path folder = std::filesystem::path(GeneralGlobalVariables::GetDataPath()) / "DataSave";
  std::error_code ec;
  // This overload reports through ec instead of throwing. If the folder cannot be made, the
  // failure surfaces as the error from WritePng.
  std::filesystem::create_directories(folder, ec);
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  const std::string file = (folder / ScreenshotName(local)).string();
  // The frame just drawn, drawn again in memory: the same picture in a window or headless.
  platform::OffscreenBackend picture;
  picture.DrawFrame(renderer->lastList(), renderer->clearColor);
  std::string error;
  if (!platform::WritePng(*picture.LastFrame(), file, error)) {
    Log::Error("SaveScreenShoot: " + error);
    co_return;
  }
  Log::Info("--- TakeScreenShot : " + file);
  Show("Screenshot: " + file);
}

// The markup starts with a space so that it can be pasted directly behind the tag name or another
// attribute.
std::string HelpTest::ActionToClipBoard(const std::string& action, const std::string& param) {
  const std::string text = Attribute(Pair(action, param));
  platform::Clipboard::SetText(text);
  return text;
}

std::string HelpTest::ActionToClipBoard(const std::string& action, const std::string& param, const std::string& action2,
                                        const std::string& param2) {
  // "#" separates the two actions inside one attribute: Move,1 and Wait,2 become "Move_1#Wait_2".
  const std::string text = Attribute(Pair(action, param) + "#" + Pair(action2, param2));
  platform::Clipboard::SetText(text);
  return text;
}

std::string HelpTest::ActionToClipBoardEmpty(const std::string& action, const std::string& param) {
  const std::string text = EmptyLine(Pair(action, param));
  platform::Clipboard::SetText(text);
  return text;
}

std::string HelpTest::ActionToClipBoardEmpty(const std::string& action, const std::string& param,
                                             const std::string& action2, const std::string& param2) {
  const std::string text = EmptyLine(Pair(action, param) + "#" + Pair(action2, param2));
  platform::Clipboard::SetText(text);
  return text;
}

// The number of parts selects the overload. Any other count, three for instance, is logged and
// leaves the clipboard as it was.
void HelpTest::CopyAction(const std::string& markup) {
  const std::vector<std::string> p = Split(markup);
  if (p.size() == 2)
    Show("Copied:" + ActionToClipBoard(p[0], p[1]));
  else if (p.size() == 4)
    Show("Copied:" + ActionToClipBoard(p[0], p[1], p[2], p[3]));
  else
    Log::Error("HelpTest.CopyAction: \"" + markup + "\" is not action,param or action,param,action2,param2");
}

void HelpTest::CopyActionLine(const std::string& markup) {
  const std::vector<std::string> p = Split(markup);
  if (p.size() == 2)
    Show("Copied: " + ActionToClipBoardEmpty(p[0], p[1]));
  else if (p.size() == 4)
    Show("Copied: " + ActionToClipBoardEmpty(p[0], p[1], p[2], p[3]));
  else
    Log::Error("HelpTest.CopyActionLine: \"" + markup + "\" is not action,param or action,param,action2,param2");
}

void HelpTest::UnlockAll() { Log::Info("!!!Unlock All!!!"); }
void HelpTest::DailyRewardAllFinished() { Log::Info("!!! DailyRewardsAll !!!"); }

// A node is tested before its children, so when both a parent and its child hold a NaN or an
// infinity, the parent is returned. The search ends at the first hit.
Node* HelpTest::CheckInfinityError(Node* root) {
  if (root == nullptr) return nullptr;
  if (!Finite(root->localPosition) || !Finite(root->localEulerAngles) || !Finite(root->localScale) ||
      !Finite(root->rect.anchoredPosition) || !Finite(root->rect.sizeDelta))
    return root;
  for (int i = 0; i < root->childCount(); ++i)
    if (Node* found = CheckInfinityError(root->child(i))) return found;
  return nullptr;
}

Node* HelpTest::CheckPuppetParts(Node* root) {
  if (root == nullptr) return nullptr;
  std::vector<platform::SpriteRenderer*> parts;
  // Collects every sprite renderer first, then filters. Parts that are switched off may lack a
  // picture without being reported, and so may sprites outside a puppet.
  root->GetComponentsInChildren(parts);
  for (platform::SpriteRenderer* part : parts)
    if (part->isActiveAndEnabled() && !part->sprite && UnderPuppet(part->node())) return part->node();
  return nullptr;
}

// Each check stops at its first hit, so a root adds at most one fault of each kind to the report.
// Further ones under the same root appear only once the first is gone.
void HelpTest::CheckScreens() {
  std::string found;
  for (Node* root : platform::SceneManager::Roots()) {
    if (Node* bad = CheckInfinityError(root)) found += " a transform that is not finite on " + bad->Path() + ";";
    if (Node* bare = CheckPuppetParts(root)) found += " a puppet part without its picture: " + bare->Path() + ";";
  }
  if (found.empty()) {
    Log::Info("HelpTest.CheckScreens: no faults found");
    Show("Check: no faults");
  } else {
    Log::Warning("HelpTest.CheckScreens:" + found);
    Show("Check:" + found);
  }
}

void HelpTest::Show(const std::string& text) { SetText(copied.get(), text); }

namespace {
// Makes the fields and methods reachable by name. The strings are that contract: renaming a member
// in C++ is harmless while its string stays, but changing a string breaks whatever refers to it.
const bool registered = platform::RegisterType<HelpTest>("HelpTest", [](platform::TypeBuilder<HelpTest>& t) {
  t.Field("accessCode", &HelpTest::accessCode);
  t.Field("testOn", &HelpTest::testOn);
  t.Field("chapBtn", &HelpTest::chapBtn);
  t.Field("sceneRow", &HelpTest::sceneRow);
  t.Field("itemRow", &HelpTest::itemRow);
  t.Field("confirmReset", &HelpTest::confirmReset);
  t.Field("copied", &HelpTest::copied);
  t.Method("SetChapNum", &HelpTest::SetChapNum);
  t.Method<void, Node*>("SetNextSceneParam", &HelpTest::SetNextSceneParam);
  t.Method<void, Node*>("SetNextStoryItemIndex", &HelpTest::SetNextStoryItemIndex);
  t.Method<void, int>("SetNextSceneIndex", &HelpTest::SetNextSceneIndex);
  t.Method<void, int>("SetNextHiddenSceneIndex", &HelpTest::SetNextHiddenSceneIndex);
  t.Method("AskResetProgress", &HelpTest::AskResetProgress);
  t.Method("CancelResetProgress", &HelpTest::CancelResetProgress);
  t.Method("ResetProgress", &HelpTest::ResetProgress);
  t.Method("SaveScreenShoot", &HelpTest::SaveScreenShoot);
  t.Method<void, const std::string&>("CopyAction", &HelpTest::CopyAction);
  t.Method<void, const std::string&>("CopyActionLine", &HelpTest::CopyActionLine);
  t.Method("UnlockAll", &HelpTest::UnlockAll);
  t.Method("DailyRewardAllFinished", &HelpTest::DailyRewardAllFinished);
  t.Method("CheckScreens", &HelpTest::CheckScreens);
});
}  // namespace
