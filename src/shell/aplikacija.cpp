/*
 * Holds the app-wide commands behind the menu buttons and reacts to the app leaving and regaining
 * the foreground. On "MainMenu", Awake loads the story book before Start looks for a pending
 * update message. Most commands are thin: they pass the call to SoundManager, ParvaneCMS, Moments,
 * the scene manager or the host. The instance reference and the background flag are static, so
 * pause notices are handled even on a screen without this object.
 */
#include "shell/aplikacija.h"

#include "bridge/parvane_cms.h"
#include "hidden/hidden_object_manager.h"
#include "hidden/gameplay_manager.h"
#include "hidden_modes/tutorial_steps.h"
#include "locale_sound/sound_manager.h"
#include "platform/core/log.h"
#include "platform/core/node.h"
#include "platform/core/process_state.h"
#include "platform/core/registry.h"
#include "platform/core/runtime.h"
#include "platform/core/scene.h"
#include "platform/io/host_activity.h"
#include "platform/io/prefs.h"
#include "platform/ui/image.h"
#include "shell/moments.h"
#include "shell/pop_up_manager.h"
#include "story/general_global_variables.h"
#include "story/global_variables.h"

using platform::Log;
using platform::PlayerPrefs;
using TemplateStory::GlobalVariables;
using TemplateStory::SoundManager;

platform::Ref<Aplikacija> Aplikacija::instance;
bool Aplikacija::inBackground = false;

namespace {
// Returns the static background flag to its default on a process reset, since no object's lifetime
// does so.
const bool reset = platform::AddProcessReset([] { Aplikacija::ResetToDefaults(); });

// Looks the bridge up anew for each command. `what` names the command in the warning, and callers
// must handle the null that follows it.
ParvaneCMS* Bridge(const char* what) {
  ParvaneCMS* cms = ParvaneCMS::Instance();
  if (cms == nullptr) Log::Warning(std::string("Aplikacija.") + what + ": no ParvaneCMS on the screen");
  return cms;
}
}  // namespace

// Awake normally sets the instance; the search over the scene roots covers calls made before that
// or after the old object has gone. The first one found is remembered.
Aplikacija* Aplikacija::Instance() {
  if (instance) return instance.get();
  if (!platform::Runtime::Current()) return nullptr;
  for (platform::Node* root : platform::SceneManager::Roots()) {
    std::vector<Aplikacija*> found;
    root->GetComponentsInChildren(found, true);
    if (!found.empty()) return (instance = found.front()).get();
  }
  return nullptr;
}

void Aplikacija::Awake() {
  instance = this;
  // The hook captures nothing and looks for the pop-up when it is called, so it stays valid after
  // this object is destroyed. Each new Aplikacija simply sets it again.
  GlobalVariables::showFinishPrevious = [] {
    if (PopUpManager* popUp = PopUpManager::OnScreen()) popUp->ShowFinishPrevious();
  };
  // Opening the main menu reads the story book anew and restores the progress.
  if (node()->scene() && node()->scene()->name() == "MainMenu" && !GlobalVariables::SetStoryBook())
    Log::Error("The story package was refused: " + GlobalVariables::ContentFaultMessage());
}

void Aplikacija::Start() {
  if (!node()->scene() || node()->scene()->name() != "MainMenu" || !PlayerPrefs::HasKey("ShowPopUpUpdate")) return;
  if (PopUpManager* popUp = PopUpManager::OnScreen()) popUp->ShowUpdate();
  // The key is removed and the store saved at once, so the message does not return at the next
  // opening of the menu, even if the game is closed abruptly.
  PlayerPrefs::DeleteKey("ShowPopUpUpdate");
  PlayerPrefs::Save();
}

void Aplikacija::OnDestroy() {
  // On a change of screens the new object's Awake may run before the old one is destroyed; the
  // check keeps the old one from clearing the new reference.
  if (instance.get() == this) instance = nullptr;
}

void Aplikacija::OnApplicationPause(bool paused) {
  // Repeated notices are dropped: true, true, false gives one save and one return. The flag starts
  // as false, so a first "came back" notice does nothing either.
  if (paused == inBackground) return;
  inBackground = paused;
  if (!paused) {
    Log::Info("Back to game");
    // A running hidden-object level waits on its pause panel for the player.
    if (Hidden::GameplayManager* level = Hidden::GameplayManager::gameplayManager.get()) level->OnApplicationPause();
    return;
  }
  Log::Info("Out of game");
  // Progress is saved even when no app object is on the screen. The fallback needs the same check
  // as SaveProgress: a story book with at least one chapter.
  if (Aplikacija* app = Instance())
    app->SaveProgress();
  else if (GlobalVariables::storyBook && !GlobalVariables::storyBook->listChapter.empty())
    GlobalVariables::SaveCurrentProgress();
}

void Aplikacija::SaveProgress() {
  Log::Info("...Save progress..");
  // Without a loaded book or with an empty chapter list nothing is saved, so the progress stored
  // earlier is not replaced.
  if (GlobalVariables::storyBook && !GlobalVariables::storyBook->listChapter.empty())
    GlobalVariables::SaveCurrentProgress();
}

void Aplikacija::ResetTutorial() {
  // Modes run from 0 to kModes - 1, each with its own completion key; a missing key already means
  // the tutorial is not finished.
  for (int mode = 0; mode < Hidden::TutorialSteps::kModes; ++mode)
    if (const std::string key = Hidden::TutorialSteps::CompletionKey(mode); PlayerPrefs::HasKey(key)) PlayerPrefs::DeleteKey(key);
  PlayerPrefs::Save();
  // The hidden game's flags follow at once, so each mode teaches itself again.
  if (Hidden::HiddenObjectManager* manager = Hidden::HiddenObjectManager::Instance()) manager->ResetTutorials();
}

// Shared end of all link commands. A link that cannot be opened is only logged, with the name of
// the command, and the game goes on.
void Aplikacija::OpenLink(const std::string& url, const char* what) {
  if (!platform::HostActivity::OpenUrl(url)) Log::Warning(std::string("Aplikacija.") + what + ": the link \"" + url + "\" was not opened");
}

void Aplikacija::Rate() { OpenLink(rateUrlGooglePlay, "Rate"); }
void Aplikacija::MoreGames() { OpenLink(moreGamesUrlGooglePlay, "MoreGames"); }
void Aplikacija::LikeUsOnFacebook() { OpenLink(facebookUrl, "LikeUsOnFacebook"); }

void Aplikacija::PlayVideo() {
  if (ParvaneCMS* cms = Bridge("PlayVideo")) cms->StartCMSAction("Video");
}

void Aplikacija::FlurryEvent(const std::string& logEvent) {
  if (ParvaneCMS* cms = Bridge("FlurryEvent")) cms->FlurryEvent(logEvent);
}

void Aplikacija::FlurryEventFromEndMenu(const std::string& logEvent) {
  // The index counts from 0, and 0 is also used when no book is loaded: "End" becomes "End2" in
  // the third chapter and "End0" without a book.
  const int chapter = GlobalVariables::storyBook ? GlobalVariables::storyBook->GetCurrentNumOfChapter() : 0;
  FlurryEvent(logEvent + std::to_string(chapter));
}

void Aplikacija::SoundClick() { SoundManager::PlayClickInterface(); }
void Aplikacija::SoundChoiceser() { SoundManager::PlayClickChoiceser(); }
void Aplikacija::SoundNext() { SoundManager::PlayClickNext(); }

void Aplikacija::SetPivotPanel(platform::Node* rect) {
  if (rect) rect->rect.pivot = {0.5f, 0.4f};
}

// Loading the menu also rereads the story book, because the Awake of that screen's Aplikacija does
// so.
void Aplikacija::GoToStart() { platform::SceneManager::LoadScene("MainMenu"); }
void Aplikacija::GoToEditor() { platform::SceneManager::LoadScene("EditorCharacter"); }

void Aplikacija::RefreshMoments() {
  constexpr const char* kList = "Canvas/Moments/Holder_Chapters/ChapterScroll/Scroll";
  platform::Node* list = platform::SceneManager::Find(kList);
  // The list is found by its full path, so renaming any node along it ends in this error.
  if (list == nullptr) {
    Log::Error(std::string("RefreshMoments: no ") + kList);
    return;
  }
  // The list counts chapters from 1, the cursor from 0.
  const int chapter = GlobalVariables::storyBook ? GlobalVariables::storyBook->GetCurrentNumOfChapter() + 1 : 1;
  // Without a story book the list is shown for chapter 1, the same as at the very start of the
  // story.
  Moments::Refresh(*list, chapter);
}

void Aplikacija::DownloadMoment(platform::Node* image) {
  // A null node and a node without an Image both end up as a null picture, so one check covers
  // them.
  auto* picture = image ? image->GetComponent<platform::Image>() : nullptr;
  if (picture == nullptr) {
    Log::Error("DownloadMoment: no picture to save");
    return;
  }
  Moments::Download(*picture, GeneralGlobalVariables::GetDataPath());
}

namespace {
// These strings are the names by which fields and methods are reached from outside the C++ code;
// they must stay in step with their users when a member is renamed.
const bool registered = platform::RegisterType<Aplikacija>("Aplikacija", [](platform::TypeBuilder<Aplikacija>& t) {
  t.Field("rateUrlGooglePlay", &Aplikacija::rateUrlGooglePlay);
  t.Field("rateUrlAppStore", &Aplikacija::rateUrlAppStore);
  t.Field("moreGamesUrlGooglePlay", &Aplikacija::moreGamesUrlGooglePlay);
  t.Field("moreGamesUrlAppStore", &Aplikacija::moreGamesUrlAppStore);
  t.Field("facebookUrl", &Aplikacija::facebookUrl);
  t.Method("SaveProgress", &Aplikacija::SaveProgress);
  t.Method("ResetTutorial", &Aplikacija::ResetTutorial);
  t.Method("Rate", &Aplikacija::Rate);
  t.Method("MoreGames", &Aplikacija::MoreGames);
  t.Method("LikeUsOnFacebook", &Aplikacija::LikeUsOnFacebook);
  t.Method("PlayVideo", &Aplikacija::PlayVideo);
  t.Method<void, const std::string&>("FlurryEvent", &Aplikacija::FlurryEvent);
  t.Method<void, const std::string&>("FlurryEventFromEndMenu", &Aplikacija::FlurryEventFromEndMenu);
  t.Method("SoundClick", &Aplikacija::SoundClick);
  t.Method("SoundChoiceser", &Aplikacija::SoundChoiceser);
  t.Method("SoundNext", &Aplikacija::SoundNext);
  t.Method<void, platform::Node*>("SetPivotPanel", &Aplikacija::SetPivotPanel);
  t.Method("GoToStart", &Aplikacija::GoToStart);
  t.Method("GoToEditor", &Aplikacija::GoToEditor);
  t.Method("RefreshMoments", &Aplikacija::RefreshMoments);
  t.Method<void, platform::Node*>("DownloadMoment", &Aplikacija::DownloadMoment);
});
}  // namespace
