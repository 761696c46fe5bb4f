/*
 * Switches panels and overlays by their animators' open flag and remembers one step back for each
 * kind. CurrentMenu and LastMenu carry the panels, openObject and lastOpenObject the overlays; the
 * single and reopening methods touch neither pair. Awake hides the listed nodes before Start deals
 * with the first panel and, after a map visit, opens the map over it. ReturnFromMapMenu leaves by
 * way of the ScenaControler on the same node.
 */
#include "shell/menu_manager.h"

#include "platform/anim/animator.h"
#include "platform/core/log.h"
#include "platform/core/node.h"
#include "platform/core/registry.h"
#include "platform/io/prefs.h"
#include "shell/escape_button.h"
#include "shell/map_hidden_game_requests.h"
#include "shell/menu.h"
#include "shell/scena_controler.h"
#include "story/general_global_variables.h"
#include "story/global_variables.h"

using platform::Animator;
using platform::Log;
using platform::Node;
using TemplateStory::GlobalVariables;

namespace {
constexpr const char* kIsOpen = "IsOpen";

bool IsMapOrChapters(const Node& node) { return node.name() == "Maps" || node.name() == "Chapters"; }
}  // namespace

Node* MenuManager::CanvasChild(const char* path) const { return node()->Find(path); }

Animator* MenuManager::CanvasAnimator(const char* path) const {
  Node* n = CanvasChild(path);
  return n ? n->GetComponent<Animator>() : nullptr;
}

void MenuManager::Awake() {
  // Nodes are compared by name, so a listed node that shares the current panel's name is left as
  // it is too.
  for (const auto& object : disabledObjects)
    if (object && (!CurrentMenu || object->name() != CurrentMenu->node()->name())) object->SetActive(false);
  if (!experienceMenu) experienceMenu = CanvasChild("ExperienceMenu");
}

void MenuManager::Start() {
  // The panel passed is already the current one, so ShowMenu goes on only if it is named
  // "MainMenu".
  ShowMenu(CurrentMenu.get());
  if (!GeneralGlobalVariables::showMapAfterTransition) return;
  // Back from a map visit: the main menu opens on the chapter's map.
  PlayOpenAnimation(CanvasAnimator("Maps"));
  auto& book = GlobalVariables::storyBook;
  const int chapter = ScenaControler::ChapterNumber(GlobalVariables::mapToShow);
  // Chapters count from 1 and the list from 0, so chapter 3 takes entry 2. Without a book, or with
  // a number outside the list, selectedChapter keeps its value.
  if (book && chapter >= 1 && chapter <= static_cast<int>(book->listChapter.size()))
    GlobalVariables::selectedChapter = book->listChapter[static_cast<size_t>(chapter - 1)];
  EscapeButton::SetScreenState(*this, "map");
  if (auto* scena = node()->GetComponent<ScenaControler>()) scena->SetUpMapAnimations(0, chapter);
}

void MenuManager::FollowExperienceBar(const Node& panel) {
  if (!experienceMenu) return;
  auto* bar = experienceMenu->GetComponent<Animator>();
  if (IsMapOrChapters(panel)) {
    experienceMenu->SetActive(true);
    if (bar) bar->SetBool(kIsOpen, true);
  } else if (bar) {
    // Only the flag is cleared and the node stays active, so that the animator can still play the
    // bar's closing.
    bar->SetBool(kIsOpen, false);
  }
}

void MenuManager::ShowMenu(Menu* menu) {
  if (menu == nullptr) return;
  if (menu == CurrentMenu.get() && menu->node()->name() != "MainMenu") return;
  FollowExperienceBar(*menu->node());
  // When "MainMenu" is shown over itself, old and new are the same panel: it is closed and opened
  // again within this call, and LastMenu becomes that panel as well.
  if (CurrentMenu) CurrentMenu->SetIsOpen(false);
  LastMenu = CurrentMenu;
  CurrentMenu = menu;
  // An earlier closing may have ended in ResetObject, which hides the node, so it is switched on
  // before the panel is told to open.
  menu->node()->SetActive(true);
  menu->SetIsOpen(true);
}

// Two calls in a row go there and back, because ShowMenu makes the panel being left the new
// LastMenu.
void MenuManager::ShowLastMenu() { ShowMenu(LastMenu.get()); }

void MenuManager::PlayOpenAnimation(Animator* animator) {
  if (openObject) Log::Info("Animator " + openObject->node()->name());
  if (animator == nullptr) {
    Log::Error("PlayOpenAnimation: no animator");
    return;
  }
  Node* panel = animator->node();
  if (!panel->activeSelf()) {
    // Asked before the node is switched on, so the bar is opened only for an overlay that was
    // hidden until now.
    if (IsMapOrChapters(*panel)) FollowExperienceBar(*panel);
    panel->SetActive(true);
  }
  if (animator == openObject.get()) {
    PlayStopAnimation(animator);
    return;
  }
  // With A open and B asked for, this records A as lastOpenObject and empties openObject before B
  // takes its place. ShowLastAnimation would then bring A back and leave B as the last one.
  // Setting openObject has to come after this call, which would otherwise clear it again.
  if (openObject) PlayStopAnimation(openObject.get());
  SetPanelOpen(*animator, true);
  openObject = animator;
}

// The record moves on even when the argument is null. With nothing open, lastOpenObject is emptied
// too, and ShowLastAnimation then does nothing.
void MenuManager::PlayStopAnimation(Animator* animator) {
  lastOpenObject = openObject;
  openObject = nullptr;
  if (animator) SetPanelOpen(*animator, false);
}

void MenuManager::PlayReOpenAnimation(Animator* animator) {
  if (animator == nullptr) {
    Log::Error("PlayReOpenAnimation: no animator");
    return;
  }
  // During the wait the flag is off, so a second call in that time opens the overlay at once; the
  // older wait is dropped here so that it does not act later.
  StopRoutine("ReOpen");
  if (!animator->GetBool(kIsOpen)) {
    SetPanelOpen(*animator, true);
    return;
  }
  SetPanelOpen(*animator, false);
  StartRoutine("ReOpen", ReOpen(animator, GeneralGlobalVariables::timeForScrollRefresh));
}

platform::Routine MenuManager::ReOpen(platform::Ref<Animator> animator, float delay) {
  co_await platform::Seconds(delay);
  // Tested after the wait, since the animator may have gone in the meantime.
  if (animator) SetPanelOpen(*animator, true);
}

bool MenuManager::PlayOpenSingleAnimaton(Animator* animator) {
  if (animator == nullptr) {
    Log::Error("PlayOpenSingleAnimaton: no animator");
    return false;
  }
  if (animator->GetBool(kIsOpen)) return false;
  SetPanelOpen(*animator, true);
  return true;
}

void MenuManager::PlayStopSingleAnimaton(Animator* animator) {
  if (animator == nullptr) {
    Log::Error("PlayStopSingleAnimaton: no animator");
    return;
  }
  SetPanelOpen(*animator, false);
}

void MenuManager::PlayOpenSingleAnimatonTrigger(Animator* animator) {
  if (animator == nullptr) {
    Log::Error("PlayOpenSingleAnimatonTrigger: no animator");
    return;
  }
  // The trigger leaves "IsOpen" alone and does not pass through SetPanelOpen, so no play event is
  // told from here.
  animator->SetTrigger("IsOpenTrigger");
}

void MenuManager::ShowLastAnimation() {
  if (lastOpenObject) PlayOpenAnimation(lastOpenObject.get());
}

bool MenuManager::IsCurrentMenuEdit() const { return CurrentMenu && CurrentMenu->node()->name() == "BuildMode2"; }

// MapManager::ShowMap works on the same children and switches the wanted one on again.
void MenuManager::DisableAllMaps() {
  Node* maps = CanvasChild("Maps/Maps");
  if (maps == nullptr) return;
  for (int i = 0; i < maps->childCount(); ++i) maps->child(i)->SetActive(false);
}

// The next-scene code, the saved preference and the story scene id are all written before the
// cover is told to close, so that what follows the closing finds them in place. The cover's
// picture is likewise chosen before the cover comes into view.
void MenuManager::ReturnFromMapMenu() {
  GlobalVariables::isNextScene = ScenaControler::kReturnToChapters;
  platform::PlayerPrefs::SetInt("Transition", 0);
  platform::PlayerPrefs::Save();
  GeneralGlobalVariables::idOfStorryScene = "0";
  HiddenGameRequests::SetUpTransitionScreen();
  if (auto* scena = node()->GetComponent<ScenaControler>())
    scena->CloseCover(ScenaControler::kReturnToChapters);
  else
    Log::Error("ReturnFromMapMenu: no ScenaControler on " + node()->name());
}

namespace {
const bool registered = platform::RegisterType<MenuManager>("MenuManager", [](platform::TypeBuilder<MenuManager>& t) {
  t.Field("CurrentMenu", &MenuManager::CurrentMenu);
  t.Field("disabledObjects", &MenuManager::disabledObjects);
  t.Field("experienceMenu", &MenuManager::experienceMenu);
  t.Method<void, Menu*>("ShowMenu", &MenuManager::ShowMenu);
  t.Method("ShowLastMenu", &MenuManager::ShowLastMenu);
  t.Method<void, Animator*>("PlayOpenAnimation", &MenuManager::PlayOpenAnimation);
  t.Method<void, Animator*>("PlayStopAnimation", &MenuManager::PlayStopAnimation);
  t.Method<void, Animator*>("PlayReOpenAnimation", &MenuManager::PlayReOpenAnimation);
  t.Method<bool, Animator*>("PlayOpenSingleAnimaton", &MenuManager::PlayOpenSingleAnimaton);
  t.Method<void, Animator*>("PlayStopSingleAnimaton", &MenuManager::PlayStopSingleAnimaton);
  t.Method<void, Animator*>("PlayOpenSingleAnimatonTrigger", &MenuManager::PlayOpenSingleAnimatonTrigger);
  t.Method("ShowLastAnimation", &MenuManager::ShowLastAnimation);
  t.Method("DisableAllMaps", &MenuManager::DisableAllMaps);
  t.Method("ReturnFromMapMenu", &MenuManager::ReturnFromMapMenu);
});
}  // namespace
