/*
 * Turns the action names of story lines into calls on the story manager, the stage, the sound
 * manager, the stored preferences and the screen's nodes. DoAction finds the name in a table built
 * once, checks the parameter count and the two sibling components, then runs the handler with the
 * raw strings. Handlers lean on those checks: they index their parameters and dereference both
 * managers without testing again. LoadHidden and ShowEditAvatar also save their state before the
 * screen changes, because the story comes back to the same line afterwards.
 */
#include "player/action_manager.h"

#include <algorithm>
#include <cctype>
#include <functional>
#include <map>
#include <optional>

#include "actors/actor_manager.h"
#include "bridge/parvane_cms.h"
#include "locale_sound/sound_manager.h"
#include "platform/anim/animator.h"
#include "platform/core/log.h"
#include "platform/core/play_events.h"
#include "platform/core/registry.h"
#include "platform/io/prefs.h"
#include "platform/io/xml.h"
#include "platform/ui/button.h"
#include "player/log_once.h"
#include "player/phone_sms_conversation.h"
#include "player/screen_nodes.h"
#include "player/story_manager.h"
#include "player/text_box.h"
#include "shell/map_hidden_game_requests.h"
#include "shell/scena_controler.h"
#include "story/general_global_variables.h"
#include "story/global_variables.h"
#include "story/story_scene.h"

namespace TemplateStory {

using platform::Log;
using platform::Node;
using platform::PlayerPrefs;

namespace {

using Params = std::vector<std::string>;

// One action of the vocabulary. DoAction compares the count with the line's parameters before run
// is called, so a handler may read p[0] up to p[parameters - 1] without a test of its own.
struct Handler {
  size_t parameters;  // how many it needs
  std::function<void(ActionManager&, const Params&)> run;
};

// The match is exact and case-sensitive: "on" or "1" counts as off. LightRoom negates the result
// because its node is a dark cover, so "On" hides the cover and any other text shows it.
bool IsOn(const std::string& value) { return value == "On"; }

// Story and Stage dereference the component references directly. They are meant for handlers,
// which run only after DoAction has found both set.
StoryManager& Story(ActionManager& a) { return *a._storyManager; }
ActorManager& Stage(ActionManager& a) { return *a._actorManager; }

// A path that finds no node is reported through LogOnce and changes nothing, so the handler
// carries on with its next step.
void SetNodeActive(const ActionManager& a, const std::string& path, bool active) {
  if (Node* n = ScreenNode(a, path))
    n->SetActive(active);
  else
    LogOnce::Error("Action: no node " + path);
}

ParvaneCMS* Cms() {
  ParvaneCMS* cms = ParvaneCMS::Instance();
  // Callers test the returned pointer, so on a screen without the component the analytics and
  // video actions do nothing beyond this warning.
  if (cms == nullptr) LogOnce::Warning("Action: no ParvaneCMS on the screens; the analytics call is dropped");
  return cms;
}

// The number in an action's parameter; a content fault (logged) when it is none.
std::optional<int> Number(const std::string& action, const std::string& text) {
  // The empty result is handed back after logging, so each caller has to test it before it stores
  // or shows anything.
  std::optional<int> value = platform::ParseInt(text);
  if (!value) Log::Error("Action " + action + ": '" + text + "' is not a whole number");
  return value;
}

// The id of the current scene (its name without "scene_"); empty without one.
std::string CurrentSceneId() {
  // Both the book and its current scene may be null; either case gives an empty id instead of a
  // dereference.
  StoryScene* scene = GlobalVariables::storyBook ? GlobalVariables::storyBook->GetCurrentScene() : nullptr;
  return scene ? scene->SceneId() : "";
}

const std::string kTalk = "Canvas/Panel/Talk/";
const std::string kBackground = "CanvasBack/Panel/Background/";

// The vocabulary, in the order the story files' documentation lists it.
const std::vector<std::pair<std::string, Handler>>& Vocabulary() {
  // Built once and never changed afterwards. FindHandler keeps pointers to the handlers in this
  // vector, so adding or removing entries at run time would leave them dangling.
  static const std::vector<std::pair<std::string, Handler>> table = {
      {"SchoolInDarkness",
       {0, [](ActionManager& a, const Params&) { SetNodeActive(a, kBackground + "Image1/SchoolInDarkness", true); }}},
      {"SchoolInDarknessFadeOut",
       {0,
        [](ActionManager& a, const Params&) {
          auto* animator = ScreenComponent<platform::Animator>(a, kBackground + "Image1/SchoolInDarkness");
          if (animator)
            animator->SetBool("FadeOut", true);
          else
            LogOnce::Error("Action SchoolInDarknessFadeOut: no animator on " + kBackground + "Image1/SchoolInDarkness");
        }}},
      {"ShowChapterName", {0, [](ActionManager& a, const Params&) { Story(a).ShowChapterName(); }}},
      {"MoveBackground",
       {1,
        [](ActionManager& a, const Params& p) {
          // The parameter travels on the node's tag, not as an argument, so it has to be written
          // before BackgroundSet is called with its empty string.
          if (Node* back = ScreenNode(a, "CanvasBack")) back->tag = p[0];
          Stage(a).BackgroundSet("");
        }}},
      {"ShowEditAvatar", {0, [](ActionManager& a, const Params&) { a.ShowEditAvatar(); }}},
      {"SoundOn", {1, [](ActionManager&, const Params& p) { SoundManager::SoundAction(p[0]); }}},
      {"SoundOff", {1, [](ActionManager&, const Params& p) { SoundManager::SoundStopAction(p[0]); }}},
      {"SetTransition",
       {1,
        [](ActionManager&, const Params& p) {
          // Parsing comes first, so text that is not a number leaves the stored transition as it
          // was.
          if (auto n = Number("SetTransition", p[0])) {
            PlayerPrefs::SetInt("Transition", *n);
            PlayerPrefs::Save();
          }
        }}},
      {"SetSecondBackground",
       {1,
        [](ActionManager& a, const Params& p) {
          auto n = Number("SetSecondBackground", p[0]);
          if (!n) return;
          PlayerPrefs::SetInt("SecondBackground", *n);
          PlayerPrefs::Save();
          // The number is stored whatever it is, but only 1 leaves the screen. With 0 or 2, for
          // example, the player stays here and the second background is switched on in place.
          if (*n == 1) {
            // The hidden-object game prepares the cover's picture once it exists.
            a.LeaveScreen(ScenaControler::kSecondBackground);
          } else if (Node* second = ScreenNode(a, kBackground + "SecondBackground")) {
            second->SetActive(true);
          }
        }}},
      {"LightRoom", {1, [](ActionManager& a, const Params& p) { SetNodeActive(a, "CanvasBack/BlackCoverLight", !IsOn(p[0])); }}},
      {"AnimationActor", {1, [](ActionManager& a, const Params& p) { a.AnimationActor(p[0]); }}},
      {"AnalitcStoryItem",
       {2,
        [](ActionManager&, const Params& p) {
          // The event is one string with its fields parted by bars: parameters "12" and "Key" end
          // it with "|scene|12|item|Key".
          if (ParvaneCMS* cms = Cms()) cms->FlurryEvent("StortyItem|scene|" + p[0] + "|item|" + p[1]);
        }}},
      {"LoadFBVideo",
       {1,
        [](ActionManager&, const Params& p) {
          if (ParvaneCMS* cms = Cms()) cms->LoadFbVideo(p[0]);
        }}},
      {"NextScene", {1, [](ActionManager&, const Params& p) { GlobalVariables::SetNextScene(p[0]); }}},
      {"Finished", {1, [](ActionManager&, const Params& p) { GlobalVariables::SetFinished(p[0]); }}},
      {"Unknown",
       {0,
        [](ActionManager& a, const Params&) {
          SetNodeActive(a, kTalk + "Actor_PhoneCall/Suspect", true);
          SetNodeActive(a, kTalk + "Actor_UnknownSMS/Suspect", true);
        }}},
      {"ChangeClothes", {1, [](ActionManager& a, const Params& p) { Stage(a).ChangeClothes(p[0], "Me"); }}},
      {"ShowChangeClothesImg",
       {1,
        [](ActionManager& a, const Params& p) {
          // The two nodes share one switch, so exactly one is set active: "On" picks Clothes, any
          // other text picks Hair.
          SetNodeActive(a, kTalk + "ChoiceserHairClothes/AnswerHolder/Clothes", IsOn(p[0]));
          SetNodeActive(a, kTalk + "ChoiceserHairClothes/AnswerHolder/Hair", !IsOn(p[0]));
        }}},
      {"MiniGame",
       {1,
        [](ActionManager& a, const Params& p) {
          Story(a).MiniGame(p[0]);
          SoundManager::SoundAction("MainTheme");
        }}},
      {"Sentinel", {1, [](ActionManager& a, const Params& p) { Story(a).Sentinel(p[0]); }}},
      {"ShowItem", {1, [](ActionManager& a, const Params& p) { Story(a).ShowItem(p[0]); }}},
      {"SetMeBowWepon", {1, [](ActionManager& a, const Params& p) { Stage(a).SetBowMe(p[0]); }}},
      {"SetHiroHelmet", {1, [](ActionManager& a, const Params& p) { Stage(a).SetHelmetHiro(p[0]); }}},
      {"ChangeClothesOther", {2, [](ActionManager& a, const Params& p) { Stage(a).ChangeClothes(p[0], p[1]); }}},
      {"ChangeHairstyle", {1, [](ActionManager& a, const Params& p) { Stage(a).ChangeHairStyle(p[0], "Me"); }}},
      {"ChangeHairstyleOther", {2, [](ActionManager& a, const Params& p) { Stage(a).ChangeHairStyle(p[0], p[1]); }}},
      {"AnimationActorStop",
       {1,
        [](ActionManager& a, const Params& p) {
          a.AnimationActor(p[0]);
          Stage(a).AnimationActorCurrActor();
        }}},
      {"PaperAnim", {0, [](ActionManager& a, const Params&) { Story(a).PaperAnimation(); }}},
      {"PhotoAnim", {0, [](ActionManager& a, const Params&) { Story(a).PhotoAnimation(); }}},
      {"FoundItem", {0, [](ActionManager& a, const Params&) { Story(a).FoundItem(); }}},
      {"FoundItem2", {0, [](ActionManager& a, const Params&) { Story(a).FoundItem2(); }}},
      {"Unconscios", {0, [](ActionManager& a, const Params&) { Story(a).UnconsciousAnimation(); }}},
      {"MomentAnimStay", {1, [](ActionManager& a, const Params& p) { Story(a).MomentAnimationStay(p[0]); }}},
      {"MomentAnimStay1", {1, [](ActionManager& a, const Params& p) { Story(a).MomentAnimationStay1(p[0]); }}},
      {"StripNext", {1, [](ActionManager& a, const Params& p) { Story(a).StripNext(p[0]); }}},
      {"MomentGrandpa", {1, [](ActionManager& a, const Params& p) { Story(a).MomentGrandpa(p[0]); }}},
      {"LoadHidden", {1, [](ActionManager& a, const Params& p) { a.LoadHidden(p[0]); }}},
      {"MomentAnim", {0, [](ActionManager& a, const Params&) { Story(a).MomentAnimation(); }}},
      {"MomentAnimShare", {0, [](ActionManager& a, const Params&) { Story(a).MomentAnimationShare(); }}},
      {"Particle", {1, [](ActionManager& a, const Params& p) { Story(a).ParticleOn(p[0]); }}},
      {"CalendarShow",
       {1,
        [](ActionManager& a, const Params& p) {
          if (auto n = Number("CalendarShow", p[0])) Stage(a).ShowCalendar(*n);
        }}},
      {"ClockSet",
       {2,
        [](ActionManager& a, const Params& p) {
          auto h = Number("ClockSet", p[0]);
          auto min = Number("ClockSet", p[1]);
          // Both texts are parsed before this test, so two bad parameters give two log lines. The
          // clock is set only when both are numbers; it never gets an hour without its minutes.
          if (h && min) Stage(a).ClockSet(*h, *min);
        }}},
      {"ClockAnima", {1, [](ActionManager& a, const Params& p) { Stage(a).AnimationClock(IsOn(p[0])); }}},
      {"ShowChoiceser", {0, [](ActionManager& a, const Params&) { Story(a).ShowChoiceser(); }}},
      {"SMSConversation", {2, [](ActionManager& a, const Params& p) { a.StartSmsConversation(p[0], p[1]); }}},
      // The ball is otherwise reached only by animation events; these let a
      // story line throw it.
      {"BallSetActive", {1, [](ActionManager& a, const Params& p) { Story(a).BallSetActive(p[0]); }}},
      {"BallAnimation", {1, [](ActionManager& a, const Params& p) { Story(a).BallAnimation(p[0]); }}},
  };
  return table;
}

const Handler* FindHandler(const std::string& name) {
  // An index over the table, made on the first lookup. emplace keeps the first entry of a name, so
  // a second one added under the same name would never run, though ActionNames would still list
  // it.
  static const std::map<std::string, const Handler*> byName = [] {
    std::map<std::string, const Handler*> map;
    for (const auto& [n, h] : Vocabulary()) map.emplace(n, &h);
    return map;
  }();
  auto it = byName.find(name);
  return it == byName.end() ? nullptr : it->second;
}

}  // namespace

const std::vector<std::string>& ActionManager::ActionNames() {
  static const std::vector<std::string> names = [] {
    std::vector<std::string> list;
    for (const auto& entry : Vocabulary()) list.push_back(entry.first);
    return list;
  }();
  return names;
}

// Both managers are expected on this same node. A missing one leaves its reference empty, which
// DoAction checks on each call.
void ActionManager::Awake() {
  _actorManager = node()->GetComponent<ActorManager>();
  _storyManager = node()->GetComponent<StoryManager>();
}

// Runs one action, or logs the reason and returns without touching the game. The checks go from
// the name to the parameters to the components, and the handler is called only when all have
// passed.
void ActionManager::DoAction(const ActionStory& action) {
  if (!action.function) {
    Log::Error("Nema akcije za ovaj deo price!!!");
    return;
  }
  const std::string& name = *action.function;
  std::string params;
  // The joined text is for the play event only: "Hat" and "Hiro" become "Hat_Hiro". The handler
  // receives the separate list, so an underscore inside a parameter does it no harm.
  for (size_t i = 0; i < action.listParameter.size(); ++i) params += (i ? "_" : "") + action.listParameter[i];
  // Emitted ahead of the checks below, so listeners also hear of actions that are then refused as
  // unknown or short of parameters. Only an action without a function name is not announced.
  platform::PlayEvents::Emit("action", {{"name", name}, {"params", params}});
  const Handler* handler = FindHandler(name);
  if (handler == nullptr) {
    Log::Error("Ne postoji HANDLER za funkciju : " + name);
    return;
  }
  // Only too few parameters are refused. Extra ones pass and the handler ignores them:
  // MoveBackground with two still reads just the first.
  if (action.listParameter.size() < handler->parameters) {
    Log::Error("Action " + name + " needs " + std::to_string(handler->parameters) + " parameter" +
               (handler->parameters == 1 ? "" : "s") + ", has " + std::to_string(action.listParameter.size()));
    return;
  }
  // Required for every action, even one such as SoundOn that uses neither manager, so that no
  // handler needs its own test.
  if (!_storyManager || !_actorManager) {
    Log::Error("Action " + name + ": no StoryManager and ActorManager beside the ActionManager");
    return;
  }
  handler->run(*this, action.listParameter);
}

// The stage method takes no argument, so the name is left in the global first. _actorManager must
// be set; calls that come through DoAction have that checked already.
void ActionManager::AnimationActor(const std::string& name) {
  GlobalVariables::strAnimActor = name;
  _actorManager->AnimationActorCurrActor();
}

// Runs twice for one visit to the editor, and the saved key tells the runs apart. The first run
// finds no key, writes it and presses the editor button; the second finds it, presses Next and
// removes it.
void ActionManager::ShowEditAvatar() {
  constexpr const char* kKey = "ShowEditAvatar";
  if (PlayerPrefs::HasKey(kKey)) {
    // Back from the editor: the line that sent the player there goes on.
    if (auto* next = ScreenComponent<platform::Button>(*this, "Canvas/Panel/Talk/ButtonNext"))
      next->Press();
    else
      Log::Error("ShowEditAvatar: no button Canvas/Panel/Talk/ButtonNext");
    // Removed even when the Next button was missing, so the following run counts as a first visit
    // again.
    PlayerPrefs::DeleteKey(kKey);
    PlayerPrefs::Save();
    return;
  }
  // The editor button leads to the avatar editor; the story shows this line
  // again on the way back, and this action's second run goes on.
  auto* editor = ScreenComponent<platform::Button>(*this, "Canvas/Panel/ButtonEditor");
  // Tested before the key is written. If the key were stored without the player leaving, the next
  // run would take itself for the return and skip the editor.
  if (editor == nullptr || !editor->node()->activeInHierarchy()) {
    Log::Error("ShowEditAvatar: no button Canvas/Panel/ButtonEditor to press");
    return;
  }
  // Stored and saved before the press, since the press leads away from this screen and the return
  // depends on the key.
  PlayerPrefs::SetInt(kKey, 1);
  PlayerPrefs::Save();
  editor->Press();
}

// Marks the scene's game as launched, saves the story position, and leaves the actual start to a
// routine.
void ActionManager::LoadHidden(const std::string& idOfHiddenScene) {
  const std::optional<int> id = Number("LoadHidden", idOfHiddenScene);
  // A bad number stops here, before any preference or progress is written.
  if (!id) return;
  // The key is per scene: scene id "7" gives "ShowMiniGame_7".
  PlayerPrefs::SetInt("ShowMiniGame_" + CurrentSceneId(), 1);
  PlayerPrefs::Save();
  // The cursor stays on this line until the game is over.
  GlobalVariables::SaveCurrentProgress();
  StartRoutine("LoadHidden", StartHiddenGame(*id));
}

// The id is taken by value, so it stays valid across the suspension after the caller has returned.
platform::Routine ActionManager::StartHiddenGame(int idOfHiddenScene) {
  // The start waits a frame, so whatever called LoadHidden finishes with the old globals before
  // they change.
  co_await platform::NextFrame();
  // The requests below take no arguments, so the id and the mode are put in the globals ahead of
  // them. Leaving the screen comes last, once the game is set up.
  GlobalVariables::idOfHiddenScene = idOfHiddenScene;
  GeneralGlobalVariables::playOnlyHidden = false;
  HiddenGameRequests::SetGame();
  HiddenGameRequests::SetUpTransitionScreen();
  LeaveScreen(ScenaControler::kLevel);
}

void ActionManager::LeaveScreen(int code) {
  // CloseCover only begins the change. AnimationEventController::GoToNextScene carries it out when
  // the cover's animation calls back. Without the controller the player stays on this screen.
  if (auto* scena = ScreenComponent<ScenaControler>(*this, "Canvas"))
    scena->CloseCover(code);
  else
    LogOnce::Error("ActionManager: no ScenaControler on Canvas to change the screen");
}

// Hands the current line's text to the phone conversation of the named actor. An empty name or
// "off" in any letter case means there is no conversation, and nothing is logged for it.
void ActionManager::StartSmsConversation(const std::string& actorConversation, const std::string& me) {
  std::string upper = actorConversation;
  // The character is taken as unsigned because toupper is undefined for negative values, which
  // plain char can give for non-ASCII bytes.
  std::transform(upper.begin(), upper.end(), upper.begin(), [](unsigned char c) { return std::toupper(c); });
  if (actorConversation.empty() || upper == "OFF") return;
  // Uses the name as written, not the upper-case copy: "Mom" looks for Actor_Mom.
  const std::string path = "Canvas/Panel/Talk/Actor_" + actorConversation;
  auto* conversation = ScreenComponent<PhoneSMSConversation>(*this, path);
  if (conversation == nullptr) {
    LogOnce::Error("SMSConversation: no PhoneSMSConversation on " + path);
    return;
  }
  conversation->mainActor = actorConversation;
  // No story manager, bubble or current line gives an empty text, which is still passed on.
  TextBox* box = _storyManager ? _storyManager->_textBox.get() : nullptr;
  // The line being shown, with the player's name (and only that) put in.
  std::string text = box && box->_line ? box->_line->textLine : "";
  const std::string& name = GlobalVariables::strMyName;
  // The search resumes behind the inserted name, so a name that itself holds four asterisks cannot
  // loop forever. With "Hi ****!" and the name "Mia", the match at 3 is replaced and the next
  // search starts at 6.
  for (size_t at = text.find("****"); at != std::string::npos; at = text.find("****", at + name.size()))
    text.replace(at, 4, name);
  conversation->SetText(text, me);
}

namespace {
// Registration happens as this static is initialised. Only the two methods listed can be reached
// by name; the rest are called from C++.
const bool registered =
    platform::RegisterType<ActionManager>("TemplateStory.ActionManager", [](platform::TypeBuilder<ActionManager>& t) {
      t.Method("ShowEditAvatar", &ActionManager::ShowEditAvatar);
      t.Method<void, const std::string&>("LoadHidden", &ActionManager::LoadHidden);
    });
}  // namespace

}  // namespace TemplateStory
