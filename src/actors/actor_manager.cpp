/*
 * Runs the story stage: it finds the speaker's node, opens and closes speaker nodes, turns the
 * actor camera, sets emotions, outfits and poses, and plays one-off effects such as the clock and
 * the calendar. Awake gathers the screen's components, then Start fills dicActors, on which
 * lookups by actor name depend. A story line enters through SetActor, which calls ShowActor and
 * then gives the emotion to a puppet or to an image. Later calls find the speaker through
 * currentActor, while GlobalVariables::actorToShow holds the puppet the camera last turned to, or
 * the text "null".
 */
#include "actors/actor_manager.h"

#include "actors/actor_control.h"
#include "platform/anim/animator.h"
#include "platform/core/log.h"
#include "platform/core/registry.h"
#include "platform/core/time.h"
#include "platform/io/arabic_shaper.h"
#include "platform/render/placeholder_picture.h"
#include "platform/render/sprite_library.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "platform/world/particle_system.h"
#include "platform/world/sprite_renderer.h"
#include "player/screen_nodes.h"
#include "player/story_manager.h"
#include "player/text_box.h"
#include "shell/menu_manager.h"
#include "story/general_global_variables.h"
#include "story/global_enum.h"
#include "story/global_variables.h"

namespace TemplateStory {

using platform::Log;
using platform::Node;

namespace {

constexpr const char* kTalk = "Canvas/Panel/Talk/";
// Start position of the holders under "Actors". Slide changes only x, so the height of 50 set here
// stays through MoveActor and ResetLocalPosition.
const platform::Vec3 kParked{0, 50, 0};
// Hours the clock animation runs through. RunClock takes one step a minute, so 40 hours are 2400
// steps.
constexpr int kClockHours = 40;
constexpr const char* kPose = "Pose";

// Null both when no story book is loaded and when GetActorData yields nothing, so callers test one
// pointer for both cases.
const ActorData* DataOf(const std::string& name) {
  return GlobalVariables::storyBook ? GlobalVariables::storyBook->GetActorData(name) : nullptr;
}

platform::Animator* AnimatorOf(Node* node) { return node ? node->GetComponent<platform::Animator>() : nullptr; }

// Accepts a null node, a node without an animator and an animator without "IsOpen", so ShowActor
// can call it on any entry without checking its kind.
void ClearIsOpen(Node* node) {
  platform::Animator* animator = AnimatorOf(node);
  if (animator && animator->HasParameter("IsOpen")) animator->SetBool("IsOpen", false);
}

// "Kiss_Slap" -> ("Kiss", "Slap").
std::pair<std::string, std::string> SplitPair(const std::string& text) {
  // Only the first underscore cuts: "Ana_Kiss_2" gives "Ana" and "Kiss_2". An actor name used in
  // such a pair therefore cannot contain an underscore itself. Without one, the second half is
  // empty.
  const size_t cut = text.find('_');
  if (cut == std::string::npos) return {text, ""};
  return {text.substr(0, cut), text.substr(cut + 1)};
}

}  // namespace

Node* ActorManager::Stage(const std::string& path) const { return ScreenNode(*this, path); }

// Must run before Start, which already uses _storyManager. The StoryManager is taken from this
// same node, the other components from paths in the screen.
void ActorManager::Awake() {
  _menuManager = ScreenComponent<MenuManager>(*this, "Canvas");
  anim_backgound = ScreenComponent<platform::Animator>(*this, "CanvasBack/Panel/Background");
  _storyManager = node()->GetComponent<StoryManager>();
  actorCamera = Stage("Actor Camera");
  // The text "null", not an empty string, marks that the camera is on no puppet; ShowActor
  // compares against exactly this word.
  GlobalVariables::actorToShow = "null";
}

// Fills dicActors with one node per actor of the story book. The closing and start-up calls come
// last because they work on the nodes found here and in Awake.
void ActorManager::Start() {
  dicActors.clear();
  if (GlobalVariables::storyBook) {
    for (const auto& [name, data] : GlobalVariables::storyBook->dicActorsData) {
      // A node in the talk panel wins; failing that, the first child of the holder "Actors/<name>"
      // is taken, which is where puppets such as "Actors/Me/Me" sit. An actor with neither gets no
      // entry, so GetActor returns null for it later.
      Node* found = Stage(kTalk + ("Actor_" + name));
      if (found == nullptr)
        if (Node* holder = Stage("Actors/" + name); holder && holder->childCount() > 0) found = holder->child(0);
      if (found == nullptr) {
        Log::Warning("Nema ga odgovarajuci actor : _" + name + "_");
        continue;
      }
      dicActors[name] = found;
    }
  }
  CloseAll();
  SetStartActorText();
  SetStartActorMe();
}

// Decided by the story data alone, not by the node. An actor can count as a puppet while Puppet()
// returns null, which is why callers check that pointer as well.
bool ActorManager::IsPuppet(const std::string& name) const {
  const ActorData* data = DataOf(name);
  return data != nullptr && data->isRigged;
}

ActorControl* ActorManager::Puppet(const std::string& name) const {
  Node* entry = GetActor(name);
  return entry ? entry->GetComponent<ActorControl>() : nullptr;
}

// Null for an unknown name and also for an entry whose node reference is empty.
Node* ActorManager::GetActor(const std::string& name) const {
  auto it = dicActors.find(name);
  return it == dicActors.end() ? nullptr : it->second.get();
}

void ActorManager::SetActorTextAlpha(float alpha) {
  if (!_storyManager || !_storyManager->actorText) return;
  if (auto* group = _storyManager->actorText->GetComponent<platform::CanvasGroup>()) group->alpha = alpha;
}

// Ends the bubble's scale animation and forces full size. ShowActor uses it where no opening
// animation is started, so that the bubble is not left partly scaled.
void ActorManager::FinishBubble() {
  if (!_storyManager || !_storyManager->_textBox) return;
  TextBox& box = *_storyManager->_textBox;
  box.AnimScaleFinish();
  box.node()->localScale = {1, 1, 1};
}

void ActorManager::MoveCamera(bool left) {
  platform::Animator* camera = AnimatorOf(actorCamera.get());
  if (camera == nullptr) {
    Log::Error("ActorManager: no animator on \"Actor Camera\"");
    return;
  }
  // The trigger is "MoveCameraLeft" or "MoveCameraRight"; the animator of "Actor Camera" needs
  // both.
  camera->SetTrigger(std::string("MoveCamera") + (left ? "Left" : "Right"));
}

// Stages one story line: first the speaker is shown, then the emotion is applied, on a puppet
// through its animator layers, on other actors through a picture. An actor whose name contains
// "Narator" has no emotion and stops after being shown.
void ActorManager::SetActor(const Line& line) {
  if (GetActor(line.actor) == nullptr) {
    Log::Error("Ne postoji actor : -" + line.actor + "-");
    // The line still shows, in the bubble on the text actor.
    SetActorTextAlpha(1);
    if (_storyManager && _storyManager->_textBox) _storyManager->_textBox->AnimScaleFinish();
    return;
  }
  ShowActor(line.actor);
  if (line.actor.find("Narator") != std::string::npos) return;
  if (IsPuppet(line.actor)) {
    ActorControl* puppet = Puppet(line.actor);
    // ChangeEmotion also returns false when the actor's data lacks a layer list. That is logged,
    // but the puppet still talks; only a missing puppet ends the method here.
    if (puppet == nullptr || !puppet->ChangeEmotion(GlobalEnum::Name(line.emotion))) {
      Log::Error("GLUMAC GRESAN: " + line.actor);
      if (puppet == nullptr) return;
    }
    // A thought ("#...#") is not spoken.
    if (!TextBox::IsThought(line.textLine)) puppet->Talk(true);
    return;
  }
  const ActorData* data = DataOf(line.actor);
  // GetActor cannot return null here, as the top of the method has already turned such actors
  // away.
  Node* emotionNode = GetActor(line.actor)->Find("emotion");
  auto* image = emotionNode ? emotionNode->GetComponent<platform::Image>() : nullptr;
  std::optional<std::string> sprite =
      data ? GlobalVariables::GetSpriteEmotion(GlobalEnum::Name(line.emotion), *data) : std::nullopt;
  if (image == nullptr) return;
  // A picture the package lacks (logged) shows as the placeholder.
  image->sprite = sprite ? platform::SpriteLibrary::LoadSprite(*sprite) : nullptr;
  if (!image->sprite && data) image->sprite = platform::PlaceholderSprite();
  // Without actor data there is neither a picture nor a placeholder, so the image is switched off
  // rather than drawn empty.
  image->SetEnabled(image->sprite != nullptr);
}

// Walks all entries so that the other speakers are closed in the same pass that opens the named
// one. A name without an entry closes everybody and still becomes currentActor.
void ActorManager::ShowActor(const std::string& name) {
  for (const auto& [entryName, ref] : dicActors) {
    Node* entry = ref.get();
    if (entry == nullptr) continue;
    if (entryName != name) {
      ClearIsOpen(entry);
      AnimationActorStop(entry);
      continue;
    }
    if (IsPuppet(name)) {
      SetActorTextAlpha(1);
      const std::string& shown = GlobalVariables::actorToShow;
      if (shown != name) {
        // Direction from the puppet being left, or from the new one if the camera was on none.
        // "Me" to "Ana" goes left, "Ana" to "Me" right, "null" to "Me" left, "null" to "Ana"
        // right. It must be worked out before the next line, because shown refers to the global
        // that is overwritten there.
        const bool left = shown != "null" ? shown == "Me" : name == "Me";
        GlobalVariables::actorToShow = name;
        MoveCamera(left);
      } else {
        FinishBubble();
      }
    } else {
      const ActorData* data = DataOf(name);
      // The shared text actor is made transparent when the actor has isTextOnMe set or has no
      // data, and opaque otherwise.
      SetActorTextAlpha(data == nullptr || data->isTextOnMe ? 0.0f : 1.0f);
      // Speaker without a puppet: the camera leaves the puppet it was on, left from "Me" and right
      // from another, and the marker returns to "null". A second such speaker in a row finds
      // "null" and does not move the camera again.
      if (GlobalVariables::actorToShow != "null") {
        MoveCamera(GlobalVariables::actorToShow == "Me");
        GlobalVariables::actorToShow = "null";
      }
      const bool opened = _menuManager && _menuManager->PlayOpenSingleAnimaton(AnimatorOf(entry));
      if (!opened) FinishBubble();
    }
  }
  // Set before UpdateNameLabel, which reads currentActor to choose the name.
  currentActor = name;
  UpdateNameLabel();
}

void ActorManager::UpdateNameLabel() {
  Node* text = GetActor("Text");
  Node* label = text ? text->Find("Name") : nullptr;
  if (label == nullptr) return;
  const ActorData* data = DataOf(currentActor);
  // The label is hidden for actors whose data has isTextOnMe off, with "Dexter" as the one
  // exception. An actor without data keeps the label.
  if (data != nullptr && !data->isTextOnMe && currentActor != "Dexter") {
    label->SetActive(false);
    return;
  }
  label->SetActive(true);
  std::string name;
  if (currentActor == "Me") {
    name = GlobalVariables::strMyName;
  } else if (auto byActor = GlobalVariables::actorNamesByLang.find(currentActor);
             byActor != GlobalVariables::actorNamesByLang.end()) {
    auto byLanguage = byActor->second.find(GeneralGlobalVariables::strMyLanguage);
    // With no entry for the actor or the language the name stays empty, and the label is shown
    // without text.
    if (byLanguage != byActor->second.end()) name = byLanguage->second;
  }
  // The label draws left to right, so a right-to-left name is shaped first.
  if (TextBox::IsRightToLeft(GeneralGlobalVariables::strMyLanguage)) name = platform::ArabicShaper::Shape(name);
  if (Node* labelText = label->Find("Text"))
    if (auto* t = labelText->GetComponent<platform::Text>()) t->text = name;
}

void ActorManager::CurrentActorStopTalk() {
  // Nobody is on the stage yet (a screen that opens on a question puts its
  // text in the bubble before the asker), or all were closed: no one talks.
  if (currentActor == "none") return;
  if (!IsPuppet(currentActor)) {
    if (DataOf(currentActor) == nullptr) Log::Error("GLUMAC Talk: " + currentActor);
    return;
  }
  if (ActorControl* puppet = Puppet(currentActor))
    puppet->Talk(false);
  else
    Log::Error("GLUMAC Talk: " + currentActor);
}

// Returns the text actor ready for use. ShowActor may have set its alpha to 0 for the previous
// speaker, so it is made visible and clickable again first.
Node* ActorManager::GetActorForTextBox() {
  Node* text = GetActor("Text");
  if (text == nullptr) return nullptr;
  if (auto* group = text->GetComponent<platform::CanvasGroup>()) {
    group->alpha = 1;
    group->blocksRaycasts = true;
    group->interactable = true;
  }
  return text;
}

// The tag of "CanvasBack" picks the movement; the name passed in only appears in the log. With the
// tag "Left", for example, the trigger "goLeftCenter" is fired unless the animator is already in
// "CenterToLeft".
void ActorManager::BackgroundSet(const std::string& name) {
  Node* back = Stage("CanvasBack");
  const std::string tag = back ? back->tag : "";
  std::string state, trigger;
  if (tag == "Center") {
    state = "Center", trigger = "goCenter";
  } else if (tag == "Left") {
    state = "CenterToLeft", trigger = "goLeftCenter";
  } else if (tag == "Right") {
    state = "CenterToRight", trigger = "goRightCenter";
  } else {
    Log::Error("BackgroundSet - invalid TAG : " + name);
    return;
  }
  if (!anim_backgound) {
    Log::Error("BackgroundSet: no animator on CanvasBack/Panel/Background");
    return;
  }
  if (anim_backgound->GetCurrentAnimatorStateInfo(0).IsName(state)) return;
  anim_backgound->SetTrigger(trigger);
}

// Moves the holder along x in a straight line over kSlideSeconds. From x = 3, a relative toX of 2
// ends at 5, an absolute toX of 0 at 0; halfway through the time, k is 0.5 and the relative slide
// is at 4.
platform::Routine ActorManager::Slide(platform::Ref<Node> holder, float toX, bool relative) {
  if (!holder) co_return;
  const platform::Vec3 start = holder->localPosition;
  platform::Vec3 end = start;
  end.x = relative ? start.x + toX : toX;
  const double began = platform::Time::time();
  // One step a frame; the last frame before the end is the last one written
  // (a frame that lands on the end, give or take the clock's rounding, is not).
  for (double t = 0; t < kSlideSeconds - 1e-6; t = platform::Time::time() - began) {
    // The node may have gone while the routine waited for the frame, so the reference is tested
    // again before each write.
    if (!holder) co_return;
    const float k = static_cast<float>(t / kSlideSeconds);
    holder->localPosition = start + (end - start) * k;
    co_await platform::NextFrame();
  }
}

// Shifts the parent of the speaker's node, not the node itself, by pomeraj from where it stands
// now. Repeated calls therefore add up until ResetLocalPosition slides x back to 0.
void ActorManager::MoveActor(float pomeraj) {
  Node* current = GetCurrentActor();
  if (current == nullptr || current->parent() == nullptr) {
    Log::Error("MoveActor ne postoji acotr");
    return;
  }
  StartRoutine("MoveActor", Slide(current->parent(), pomeraj, true));
}

void ActorManager::ResetLocalPosition() {
  Node* current = GetCurrentActor();
  if (current == nullptr || current->parent() == nullptr) {
    Log::Error("MoveActor ne postoji acotr");
    return;
  }
  StartRoutine("MoveActor", Slide(current->parent(), 0, false));
}

// Only "Me" can change clothes; other names are ignored without a log entry. "Editor" is not an
// outfit but stands for the one saved by the avatar editor, and only this choice also sets the
// accessory.
void ActorManager::ChangeClothes(const std::string& typeClothe, const std::string& actorName) {
  if (actorName != "Me") return;
  Node* me = Stage("Actors/Me/Me");
  ActorControl* avatar = me ? me->GetComponent<ActorControl>() : nullptr;
  if (avatar != nullptr) {
    if (typeClothe == "Editor") {
      // The outfit chosen in the avatar editor, as the scene start puts it on.
      if (const ClothesType* clothes = GlobalVariables::GetAvatartClothesType()) avatar->SetClothes(clothes->name);
      if (const HairAccessories* accessories = GlobalVariables::GetAvatartHairAccessories())
        avatar->SetAccessories(*accessories);
    } else {
      avatar->SetClothes(typeClothe);
    }
  } else {
    Log::Error("ChangeClothes: no avatar puppet Actors/Me/Me");
  }
  // Stores the word as given, so "Editor" stays "Editor" and is not replaced by the outfit it
  // stood for at this moment.
  GlobalVariables::SetMyClothes(typeClothe);
}

void ActorManager::ChangeHairStyle(const std::string& typeHair, const std::string& actorName) {
  Log::Info("Menjam hairstyle, promeniti sprite : " + typeHair);
  // Hair types are looked up by the enumeration number written as text: a type with the value 3
  // has the key "3". The same key is then stored as the avatar's choice.
  const std::string key = std::to_string(GlobalEnum::GetEnumType<GlobalEnum::HairType>(typeHair));
  const HairType* hair = GlobalVariables::storyBook ? GlobalVariables::storyBook->GetHairType(key) : nullptr;
  ActorControl* puppet = Puppet(actorName);
  if (hair != nullptr && puppet != nullptr)
    puppet->SetHair(*hair);
  else
    Log::Error("ChangeHairStyle: no hair type " + key + " or no puppet " + actorName);
  GlobalVariables::SetAvatartHairType(key);
}

void ActorManager::AnimationActorCurrActor() { AnimationActor(GetCurrentActor()); }

void ActorManager::AnimationActor(Node* currActor) {
  // A reference to the global request, not a copy: setting it to "none" at the end uses the
  // request up, so that it plays once, even if nothing matched.
  std::string& animation = GlobalVariables::strAnimActor;
  if (animation == "none") {
    Log::Info("Neman dodatnih animacija.");
    return;
  }
  const std::string nodeName = currActor ? currActor->name() : "";
  Log::Info("AnimationActor: " + animation + " on " + nodeName);
  bool done = false;
  const bool messaging = nodeName.find("SMS") != std::string::npos || nodeName.find("email") != std::string::npos;
  // A request only counts as done when its target is really found. "SMSopen" on an actor without
  // "SMS" or "email" in its node name falls through the other branches and ends in the error log.
  if ((animation == "SMSnotif" || animation == "SMSopen") && messaging && currActor) {
    if (platform::Animator* phone = AnimatorOf(currActor->Find("Phone"))) {
      phone->SetTrigger(animation == "SMSnotif" ? "notification" : "open");
      done = true;
    }
  } else if (animation == "Phone" && nodeName.find("Phone") != std::string::npos && currActor) {
    if (platform::Animator* phone = AnimatorOf(currActor->Find("Phone")); phone && _menuManager) {
      _menuManager->PlayOpenSingleAnimaton(phone);
      done = true;
    }
  } else if (animation == "LaylaMaramaOn" || animation == "LaylaMaramaOff") {
    Node* layla = GetActor("Layla");
    Node* scarf = layla ? layla->Find("AnimaHolder/Layla/Sprites/LaylaScarf") : nullptr;
    if (auto* renderer = scarf ? scarf->GetComponent<platform::SpriteRenderer>() : nullptr) {
      renderer->SetEnabled(animation == "LaylaMaramaOn");
      done = true;
    }
  } else if (animation.starts_with(kPose) && currActor) {
    // "PoseRaised" puts a puppet in its pose "Raised"; "PoseRest" back at rest.
    if (auto* puppet = currActor->GetComponent<ActorControl>())
      done = puppet->SetPose(animation.substr(std::string(kPose).size()));
  } else if (animation == "Money" && nodeName == "Actor_Ana" && currActor) {
    Node* money = currActor->Find("Money");
    if (auto* particles = money ? money->GetComponent<platform::ParticleSystem>() : nullptr) {
      // Stop comes first so that a burst still running starts afresh.
      particles->Stop();
      particles->Play();
      done = true;
    }
  }
  if (!done) Log::Error("Neodgovarajuci format funkcije : " + animation + " - za Glumca: " + nodeName);
  animation = "none";
}

// Finds the part that carries the "IsOpen" animator for the few actors where it is not the entry
// itself. Names not listed leave target null, which ClearIsOpen accepts.
void ActorManager::AnimationActorStop(Node* currActor) {
  if (currActor == nullptr) return;
  const std::string& name = currActor->name();
  Node* target = nullptr;
  if (name == "Actor_Narator_Clock")
    target = currActor->Find("HolderTexBox/HolderTexBox/ClockHolder/Clock");
  else if (name.find("Phone") != std::string::npos)
    target = currActor->Find("Phone");
  else if (name == "Actor_Me")
    target = currActor->Find("HolderTexBox/Cloud");
  else if (name == "Actor_Narator_SchoolBell")
    target = currActor->Find("HolderTexBox/Image/Shadow");
  ClearIsOpen(target);
}

void ActorManager::ShowCalendar(int num) {
  Node* current = GetCurrentActor();
  platform::Animator* calendar = current ? AnimatorOf(current->Find("HolderTexBox/CalendarPanel")) : nullptr;
  if (calendar == nullptr) {
    Log::Error("ShowCalendar: " + currentActor + " has no HolderTexBox/CalendarPanel");
    return;
  }
  calendar->SetTrigger("Reset");
  calendar->SetInteger("Count", num);
}

// Turns both hands of the current speaker's clock. Angles are negative because positive z turns
// counter-clockwise; 360 is added for a full turn. At 3:30 the hour hand gets 3.5 * -30 + 360 =
// 255 degrees and the minute hand 30 * -6 + 360 = 180.
void ActorManager::ClockSet(int h, int min) {
  Node* current = GetCurrentActor();
  Node* clock = current ? current->Find("HolderTexBox/HolderTexBox/ClockHolder/Clock") : nullptr;
  if (clock == nullptr) {
    // The speaker has changed to one without a clock, so the running animation is ended instead of
    // ticking on with nothing to turn.
    StopRoutine("Clock");
    return;
  }
  if (Node* hour = clock->Find("mala"))
    hour->localEulerAngles = {0, 0, (static_cast<float>(h) + static_cast<float>(min) / 60.0f) * -30.0f + 360.0f};
  if (Node* minute = clock->Find("velika"))
    minute->localEulerAngles = {0, 0, static_cast<float>(min) * -6.0f + 360.0f};
}

// The counters go back to 0:00 when switching off too, and the old routine is stopped before a new
// one starts, since both would advance the same animaH and animaMin.
void ActorManager::AnimationClock(bool onOff) {
  animaH = 0;
  animaMin = 0;
  StopRoutine("Clock");
  if (onOff) StartRoutine("Clock", RunClock());
}

platform::Routine ActorManager::RunClock() {
  ClockSet(0, 0);
  co_await platform::NextFrame();
  while (animaH < kClockHours) {
    animaMin += 1;
    // Minute 60 becomes the next hour: after 0:59 comes 1:00. The last time shown is 40:00, after
    // waits that add up to 2400 * 0.005 = 12 seconds at least.
    if (animaMin == 60) {
      animaH += 1;
      animaMin = 0;
    }
    ClockSet(animaH, animaMin);
    co_await platform::Seconds(0.005);
  }
}

void ActorManager::FinishAnimationClock() {
  // Moves the cover far up instead of deactivating it, so the node stays active.
  if (Node* cover = Stage(kTalk + std::string("BlackCoverChoiceser"))) cover->rect.anchoredPosition = {0, 2000};
}

// Stores the pair and acts at once only for "Move", which brings the node up. "Kiss", "Slap" and
// "Push" wait until CheckFinishChoiceser plays them.
void ActorManager::KissAnimation(const std::string& actorName, const std::string& mode) {
  actor = actorName;
  animMode = mode;
  if (mode == "Move") KissAnimation();
}

void ActorManager::KissAnimation() {
  Node* kiss = Stage(kTalk + ("Me_" + actor));
  if (kiss == nullptr) {
    Log::Error("KissAnimation: no node " + std::string(kTalk) + "Me_" + actor);
    return;
  }
  // The numbers are the values the animator's "mode" parameter receives; 0 means no animation is
  // known for the word, and the method then leaves the node order alone.
  const int mode = animMode == "Kiss" ? 1 : animMode == "Slap" ? 2 : animMode == "Push" ? 3 : 0;
  if (animMode == "Move") {
    kiss->SetActive(true);
  } else if (mode != 0) {
    if (platform::Animator* animator = AnimatorOf(kiss)) animator->SetInteger("mode", mode);
  } else {
    return;
  }
  // The last sibling is drawn on top, so the pair covers the rest of the talk panel.
  kiss->SetAsLastSibling();
}

// Plays the stored request and then clears it to "none", so a second call does nothing until
// KissAnimation or FlowerAnimation stores a new pair.
void ActorManager::CheckFinishChoiceser() {
  if (actor == "none") return;
  KissAnimation();
  actor = "none";
  animMode = "none";
}

void ActorManager::FlowerAnimation(const std::string& actorName, const std::string& mode) {
  actor = actorName;
  animMode = mode;
  Node* flower = Stage(kTalk + ("Flower_" + actorName));
  if (flower == nullptr) {
    Log::Error("FlowerAnimation: no node " + std::string(kTalk) + "Flower_" + actorName);
    return;
  }
  flower->SetActive(true);
  flower->SetAsLastSibling();
}

// Bound methods take a single text, so actor and mode arrive joined: "Ana_Slap" becomes actor
// "Ana" and mode "Slap".
void ActorManager::KissAnimationBinding(const std::string& actorAndMode) {
  auto [who, mode] = SplitPair(actorAndMode);
  KissAnimation(who, mode);
}

void ActorManager::FlowerAnimationBinding(const std::string& actorAndMode) {
  auto [who, mode] = SplitPair(actorAndMode);
  FlowerAnimation(who, mode);
}

// Hiding and showing belong together: hiding remembers the speaker in lastShowActor, and showing
// brings back that one. The bubble's text is emptied both ways, so the old line does not reappear.
void ActorManager::ShowCurrentActor(bool isShow) {
  TextBox* box = _storyManager ? _storyManager->_textBox.get() : nullptr;
  Node* textActor = GetActor("Text");
  if (!isShow) {
    // Saved before CloseAll, so the name is kept whatever that call does to currentActor.
    lastShowActor = currentActor;
    if (box != nullptr && textActor != nullptr)
      if (Node* holder = textActor->Find("HolderTexBox/PositionTexBox")) {
        // The bubble moves to its place under the text actor before the speakers are closed, so it
        // no longer hangs on the node of the one being closed.
        box->node()->SetParent(holder);
        box->node()->SetAsLastSibling();
        box->node()->rect.anchoredPosition = {0, 0};
      }
    if (box != nullptr) box->SetText("");
    CloseAll();
    return;
  }
  Log::Info(currentActor + " - " + lastShowActor);
  ShowActor(lastShowActor);
  if (box != nullptr) {
    box->SetPosition(textActor);
    box->SetText("");
  }
}

void ActorManager::SetBowMe(const std::string& active) {
  if (ActorControl* me = ScreenComponent<ActorControl>(*this, "Actors/Me/Me"))
    me->SetMeBowWepon(active);
  else
    Log::Error("SetBowMe: no avatar puppet Actors/Me/Me");
}

void ActorManager::SetHelmetHiro(const std::string& active) {
  if (ActorControl* hiro = ScreenComponent<ActorControl>(*this, "Actors/Hiro/Hiro"))
    hiro->SetHiroHelmet(active);
  else
    Log::Error("SetHelmetHiro: no puppet Actors/Hiro/Hiro");
}

// Puts all holders at the start position and the bubble on the text actor. The node is fetched by
// path, not from dicActors, so this works even if the story data has no actor "Text".
void ActorManager::SetStartActorText() {
  if (Node* actors = Stage("Actors"))
    for (int i = 0; i < actors->childCount(); ++i) actors->child(i)->localPosition = kParked;
  Node* text = Stage(kTalk + std::string("Actor_Text"));
  if (text == nullptr) return;
  if (_storyManager && _storyManager->_textBox) _storyManager->_textBox->SetPosition(text);
  if (auto* group = text->GetComponent<platform::CanvasGroup>()) {
    group->alpha = 1;
    group->blocksRaycasts = true;
    group->interactable = true;
  }
}

// Dresses the avatar from the saved choices when a screen starts. A choice that comes back null is
// skipped and leaves that feature as the puppet has it. In the scene "EditorCharacter" nothing is
// applied.
void ActorManager::SetStartActorMe() {
  if (node()->scene() && node()->scene()->name() == "EditorCharacter") return;
  ActorControl* me = ScreenComponent<ActorControl>(*this, "Actors/Me/Me");
  if (me == nullptr) return;
  if (const HairType* hair = GlobalVariables::GetAvatartHairType()) me->SetHair(*hair);
  // Same rule as in ChangeClothes: a named outfit is put on directly, while "Editor" takes the
  // saved outfit together with its accessory.
  if (GlobalVariables::strMyChlothes != "Editor") {
    me->SetClothes(GlobalVariables::strMyChlothes);
  } else {
    if (const ClothesType* clothes = GlobalVariables::GetAvatartClothesType()) me->SetClothes(clothes->name);
    if (const HairAccessories* accessories = GlobalVariables::GetAvatartHairAccessories()) me->SetAccessories(*accessories);
  }
  // The colours and the skin tone chosen in the avatar editor.
  if (const MyColor* hair = GlobalVariables::GetAvatarSkinColor()) me->SetSkinColor(*hair);
  if (const MyColor* eye = GlobalVariables::GetAvatartEyeColor()) me->SetEyeColor(eye->col);
  if (const MyColor* tone = GlobalVariables::GetAvatarSkinTone()) me->SetSkinTone(*tone);
}

namespace {
// Initialising this constant registers the type at program start. The texts are the names by which
// bindings find the methods, so renaming one breaks the bindings that use it.
const bool registered =
    platform::RegisterType<ActorManager>("TemplateStory.ActorManager", [](platform::TypeBuilder<ActorManager>& t) {
      t.Method("FinishAnimationClock", &ActorManager::FinishAnimationClock);
      // KissAnimation has two overloads, neither of which takes a single text, so the bound name
      // leads to the variant that splits "actor_mode".
      t.Method<void, const std::string&>("KissAnimation", &ActorManager::KissAnimationBinding);
      t.Method<void, const std::string&>("FlowerAnimation", &ActorManager::FlowerAnimationBinding);
      t.Method<void>("CheckFinishChoiceser", &ActorManager::CheckFinishChoiceser);
      t.Method<void, bool>("ShowCurrentActor", &ActorManager::ShowCurrentActor);
      t.Method<void, const std::string&>("SetBowMe", &ActorManager::SetBowMe);
      t.Method<void, const std::string&>("SetHelmetHiro", &ActorManager::SetHelmetHiro);
      t.Method<void>("CloseAll", &ActorManager::CloseAll);
    });
}  // namespace

}  // namespace TemplateStory
