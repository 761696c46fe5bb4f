/*
 * Runs one puppet of the story: it blends the animator layers of its emotions and speech, blinks
 * its eyes, fades between poses, and swaps the pictures of its clothes, hair and skin. Awake
 * gathers the animator, the tagged parts and the actor's entry in the story book, and the later
 * calls work from these. Emotion, talk and pose changes run as named routines, and a new change
 * first stops the one it replaces; on a puppet that is not active and enabled the end state is
 * written at once. The test bench methods step through the same calls from buttons and share one
 * static puppet.
 */
#include "actors/actor_control.h"

#include <algorithm>

#include "actors/option_ids.h"

#include "platform/anim/animator.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/core/registry.h"
#include "platform/core/scene.h"
#include "platform/core/time.h"
#include "platform/io/resources.h"
#include "platform/render/sprite_library.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "platform/world/sprite_renderer.h"
#include "story/global_variables.h"
#include "story/parser.h"
#include "story/story_book.h"

namespace TemplateStory {

using platform::Log;
using platform::Node;
using platform::Routine;

// Shared by all puppets: the one SetTestActor picked last. It is empty until then, so it is read
// through get() and tested.
platform::Ref<ActorControl> ActorControl::tempTestActor;

namespace {

// These paths are looked up from the puppet's own node, so renaming a node in a puppet means
// changing its path here too.
const char* const kParts = "SPRITE_MESHES";
const char* const kBlinkPart = "SPRITE_MESHES/Eyes_Blink";
const char* const kIrisPart = "SPRITE_MESHES/Iris";
const char* const kBowPart = "SpriteMeshes/Body/SPRITE_Me_Weapon";
const char* const kHelmetPart =
    "BONE_Hips/BONE_Spine_1/BONE_Spine_2/BONE_Spine_3/BONE_Neck/BONE_Head/SPRITE_Hiroki_Slem";
const char* const kTalkLayer = "Talk";
const char* const kExtraFront = "HairFront_0.1";
// Routines are started and stopped by these names. Both sides must use the same constant, or a
// stop would miss its routine and two fades would write the same weights.
const char* const kRoutineCrossFade = "CrossFade";
const char* const kRoutineFadeIn = "FadeInSingleLayer";
const char* const kRoutineFadeOut = "FadeOutSingleLayer";
const char* const kRoutineBlink = "Blink";
const char* const kRoutinePose = "PoseFade";
// Stands for no pose at all. SetPose accepts it although no part needs to carry it in its name.
const char* const kRestPose = "Rest";
const char* const kOutfitPrefix = "OUTFIT_Outfit";
const char* const kDrawnTone = "0";  // the skin tone of the plain pictures

// The nodes of a subtree with the tag, each before its children.
void CollectTagged(Node& node, const std::string& tag, std::vector<platform::Ref<Node>>& out) {
  // A match does not end the search, so tagged nodes inside tagged nodes are collected as well.
  if (node.tag == tag) out.push_back(&node);
  for (int i = 0; i < node.childCount(); ++i) CollectTagged(*node.child(i), tag, out);
}

// Picture paths are built without an extension; these are the ones tried when looking for a file.
const std::vector<std::string> kPictureExtensions = {".png", ".svg"};

// Multiplies a part's sprite by the colour, keeping the opacity its layer gives it.
void Tint(Node* node, platform::Color col) {
  // A null node is let through, so callers can pass the result of Find directly.
  if (!node) return;
  if (auto* sprite = node->GetComponent<platform::SpriteRenderer>()) {
    sprite->color = {col.r, col.g, col.b, sprite->color.a};
  }
}

// A hair piece in a hair colour: the piece drawn in that colour when the
// puppet's folder has it (HairColors/<id>/<piece>), else its plain picture
// (drawn near white for this) tinted with the colour.
void ColourHair(Node* piece, const std::string& puppet, const MyColor& mCol) {
  auto* renderer = piece ? piece->GetComponent<platform::SpriteRenderer>() : nullptr;
  if (!renderer) return;
  const std::string folder = GlobalVariables::projectName + "/Puppets/" + puppet + "/";
  const std::string coloured = folder + "HairColors/" + mCol.idCol + "/" + piece->name();
  // Tested before loading, because loading a missing picture logs it and gives a null sprite,
  // while here a missing coloured picture is an ordinary case.
  if (platform::Resources::Find(coloured, kPictureExtensions)) {
    renderer->sprite = platform::SpriteLibrary::LoadSprite(coloured);
    // The picture already has its colour, so white removes the tint an earlier colour may have
    // left.
    Tint(piece, platform::Color{1, 1, 1, 1});
    return;
  }
  // Puts the plain picture back in case an earlier call left a coloured one. Without a file the
  // piece keeps its present sprite and is just tinted.
  if (platform::Resources::Find(folder + piece->name(), kPictureExtensions))
    renderer->sprite = platform::SpriteLibrary::LoadSprite(folder + piece->name());
  Tint(piece, mCol.col);
}

platform::SpriteRenderer* Renderer(Node* node) { return node ? node->GetComponent<platform::SpriteRenderer>() : nullptr; }

// Null means the actor has no entry for the emotion, which is different from an entry with an
// empty list. The pointer leads into data and is valid while that map is unchanged.
const std::vector<std::string>* LayerList(const ActorData& data, ActorEmotion emotion) {
  auto it = data.dicEmoParameter.find(GlobalEnum::Name(emotion));
  return it == data.dicEmoParameter.end() ? nullptr : &it->second;
}

}  // namespace

void ActorControl::Awake() {
  Node& self = *node();
  // The test scene may be opened on its own: it reads the story files then.
  if (platform::SceneManager::ActiveSceneName() == kTestScene && !GlobalVariables::storyBook) {
    GlobalVariables::storyBook = std::make_shared<StoryBook>();
    Parser::ReadXMLBook();
    Parser::ReadEditorCharacter();
  }
  // Without an animator the puppet still works for clothes, hair and poses; the layer methods test
  // anim themselves.
  anim = GetComponent<platform::Animator>();
  if (!anim) Log::Error("ActorControl " + self.name() + ": no Animator on the puppet");
  startPosition = self.localPosition;
  // Hair groups, accessories and "skin" parts are collected for Me alone. On other puppets these
  // lists stay empty, and SetHair, SetAccessories, SetHairColor and SetSkinColor go through
  // nothing.
  if (self.name() == "Me") {
    if (Node* parts = self.Find(kParts)) {
      for (int i = 0; i < parts->childCount(); ++i) {
        Node* child = parts->child(i);
        // The first four characters decide the kind: "ACC_" is an accessory and "HAIR" a group
        // whose children are the hair pieces. A shorter name gives a shorter prefix and matches
        // neither.
        const std::string prefix = child->name().substr(0, 4);
        if (prefix == "ACC_") listAccessories.push_back(child);
        if (prefix == "HAIR") listHair.push_back(child);
      }
    } else {
      Log::Error("ActorControl Me: no " + std::string(kParts) + " node");
    }
    CollectTagged(self, "skin", listOfSkin);
  }
  CollectTagged(self, "skinTone", listOfSkinTone);
  const ActorData* data = nullptr;
  if (const auto& book = GlobalVariables::storyBook) {
    if (auto it = book->dicActorsData.find(self.name()); it != book->dicActorsData.end()) data = &it->second;
  }
  if (data) {
    myActorData = *data;
  } else {
    Log::Error("ActorControl: the story book has no actor \"" + self.name() + "\"");
  }
  Log::Info("ActorControlStart : " + self.name());
}

void ActorControl::OnEnable() {
  ShowBlink(false);
  // A blinkMaxInterval of zero or less turns blinking off, as does a puppet without the blink
  // part.
  if (blinkMaxInterval > 0 && node()->Find(kBlinkPart)) StartRoutine(kRoutineBlink, Blink());
}

// A puppet disabled in the middle of a blink must not come back with the blink part still showing.
void ActorControl::OnDisable() { ShowBlink(false); }

// ---- Emotions ---------------------------------------------------------------

bool ActorControl::ChangeEmotion(const std::string& emotion) {
  // Stopped before the fields change, because a running fade reads the two layer lists that are
  // replaced below.
  StopRoutine(kRoutineCrossFade);
  const auto target = static_cast<ActorEmotion>(GlobalEnum::GetEnumType<ActorEmotion>(emotion));
  // The last target becomes the emotion to leave, whether or not its fade had finished: after
  // Neutral, Joy, Anger the fade to Anger goes out from Joy.
  emoCurrent = emoToChange;
  emoToChange = target;
  if (emoCurrent == emoToChange) return true;
  const auto* current = LayerList(myActorData, emoCurrent);
  const auto* toChange = LayerList(myActorData, emoToChange);
  // False means that one of the two emotions has no layer list. No weight has been changed then.
  if (!current || !toChange) return false;
  listEmoCurrent = *current;
  listEmoToChange = *toChange;
  if (isActiveAndEnabled()) {
    StartRoutine(kRoutineCrossFade, CrossFade());
  } else {
    WriteEndWeights();
  }
  return true;
}

// Moves the incoming layers from 0 to 1 and the outgoing ones from 1 to 0 at speed per second, so
// a fade takes about 1 / speed seconds. With a step of 0.25 the frames write 0/1, 0.25/0.75,
// 0.5/0.5, 0.75/0.25 and 1/0.
Routine ActorControl::CrossFade() {
  float wCurrent = 1, wToChange = 0;
  bool firstStep = true;
  while (wCurrent > -0.01f && (firstStep || wToChange < 1.01f)) {
    const float step = platform::Time::deltaTime() * speed;
    if (listEmoToChange) {
      for (const std::string& layer : *listEmoToChange) {
        wToChange = std::min(wToChange, 1.0f);
        SetEmoLayer(layer, wToChange);
        // Triggers are fired in the first pass alone; firing them every frame would keep setting
        // them during the whole fade.
        if (firstStep) FireLayerTrigger(layer);
      }
    }
    wToChange += step;
    // The outgoing layers are written last, so a layer of both emotions ends at 0.
    if (listEmoCurrent) {
      for (const std::string& layer : *listEmoCurrent) {
        // Repeated subtraction seldom lands on 0 exactly, so a small or negative rest is written
        // as 0.
        if (wCurrent < 0.01f) wCurrent = 0;
        SetEmoLayer(layer, wCurrent);
        if (firstStep) FireLayerTrigger(layer);
      }
    }
    wCurrent -= step;
    firstStep = false;
    co_await platform::NextFrame();
  }
  // A long frame can end the loop before the end is reached: with a step of 0.4 the last weights
  // written are 0.8 and 0.2. This sets them to exactly 1 and 0.
  WriteEndWeights();
  co_await platform::NextFrame();
}

// Keeps CrossFade's order, incoming before outgoing, so a change made on an inactive puppet ends
// with the same weights as a faded one.
void ActorControl::WriteEndWeights() {
  if (listEmoToChange)
    for (const std::string& layer : *listEmoToChange) SetEmoLayer(layer, 1);
  if (listEmoCurrent)
    for (const std::string& layer : *listEmoCurrent) SetEmoLayer(layer, 0);
}

void ActorControl::Talk(bool isOn) {
  Log::Info(std::string("TALK ") + (isOn ? "True" : "False"));
  // The fades halve this, so the weight moves by 2 per second and a full fade takes half a second.
  singleLayerSpeed = 4;
  singleLayer = kTalkLayer;
  // Both fades are stopped, since they write the same layer and would pull it in opposite
  // directions. The new one starts from the weight the old one reached.
  StopRoutine(isOn ? kRoutineFadeIn : kRoutineFadeOut);
  StopRoutine(isOn ? kRoutineFadeOut : kRoutineFadeIn);
  if (!isActiveAndEnabled()) {
    SetEmoLayer(singleLayer, isOn ? 1.0f : 0.0f);
    return;
  }
  if (isOn) {
    StartRoutine(kRoutineFadeIn, FadeInSingleLayer());
  } else {
    StartRoutine(kRoutineFadeOut, FadeOutSingleLayer());
  }
}

Routine ActorControl::FadeInSingleLayer() {
  // Starting from the present weight avoids a jump when speech stops and starts again quickly. A
  // missing layer reads as 0.
  float w = GetEmoLayer(singleLayer);
  while (w < 1.01f) {
    SetEmoLayer(singleLayer, w);
    w += platform::Time::deltaTime() * 0.5f * singleLayerSpeed;
    co_await platform::NextFrame();
  }
  // The loop ends on whatever weight the last step gave; this brings it to exactly 1.
  SetEmoLayer(singleLayer, 1);
}

Routine ActorControl::FadeOutSingleLayer() {
  float w = GetEmoLayer(singleLayer);
  while (w > -0.01f) {
    SetEmoLayer(singleLayer, w);
    w -= platform::Time::deltaTime() * 0.5f * singleLayerSpeed;
    co_await platform::NextFrame();
  }
  SetEmoLayer(singleLayer, 0);
}

// True the first time a text is seen and false afterwards. Callers put "layer", "trigger", "node"
// or "tone" in front, so that equal names of different kinds are reported separately.
bool ActorControl::MissingOnce(const std::string& what) { return reported_.insert(what).second; }

void ActorControl::SetEmoLayer(const std::string& layerName, float weight) {
  // A missing animator and an unknown layer both end as -1. The fades call this every frame, so
  // the warning goes through MissingOnce to keep the log from filling up.
  const int layer = anim ? anim->GetLayerIndex(layerName) : -1;
  if (layer < 0) {
    if (MissingOnce("layer " + layerName))
      Log::Warning("ActorControl " + node()->name() + ": no animator layer \"" + layerName + "\"");
    return;
  }
  anim->SetLayerWeight(layer, weight);
}

float ActorControl::GetEmoLayer(const std::string& layerName) {
  const int layer = anim ? anim->GetLayerIndex(layerName) : -1;
  if (layer < 0) {
    if (MissingOnce("layer " + layerName))
      Log::Warning("ActorControl " + node()->name() + ": no animator layer \"" + layerName + "\"");
    return 0;
  }
  return anim->GetLayerWeight(layer);
}

void ActorControl::FireLayerTrigger(const std::string& layerName) {
  // An emotion layer named Joy needs an animator parameter named Trigger_Joy.
  const std::string trigger = "Trigger_" + layerName;
  if (anim && anim->HasParameter(trigger)) {
    anim->SetTrigger(trigger);
  } else if (MissingOnce("trigger " + trigger)) {
    Log::Warning("ActorControl " + node()->name() + ": no animator trigger \"" + trigger + "\"");
  }
}

// ---- Blinking ---------------------------------------------------------------

Routine ActorControl::Blink() {
  // Has no end of its own and runs until the routine is stopped. The wait is drawn anew for each
  // blink, between the two intervals.
  for (;;) {
    co_await platform::Seconds(platform::Random::Range(blinkMinInterval, blinkMaxInterval));
    ShowBlink(true);
    co_await platform::Seconds(blinkDuration);
    ShowBlink(false);
  }
}

void ActorControl::ShowBlink(bool shown) {
  if (Node* blink = node()->Find(kBlinkPart)) blink->SetActive(shown);
}

// ---- The avatar's look ------------------------------------------------------

void ActorControl::SetClothes(const std::string& clothesNames) {
  Log::Info("SetClothes: " + clothesNames);
  for (const char* part : {"ArmL", "ArmR", "Body", "Cardigan", "Lace", "Bow", "Back"})
    SetClothesPart(part, clothesNames);
  // Pose parts wear clothes too. For OUTFIT_OutfitArmL_Wave the plain part is OUTFIT_OutfitArmL;
  // cutting off the prefix leaves ArmL, and ArmL_Wave is dressed. Plain parts without the prefix
  // are not clothes and are passed over.
  for (const PosePart& p : PoseParts()) {
    const std::string& plain = p.plain->name();
    if (plain.starts_with(kOutfitPrefix))
      SetClothesPart(plain.substr(std::string(kOutfitPrefix).size()) + "_" + p.pose, clothesNames);
  }
  // Each necklace belongs to one outfit. Both are set on every change, so the necklace of the
  // previous outfit goes off.
  const std::pair<const char*, bool> necklaces[] = {{"Necklace_1", clothesNames == "Sport"},
                                                    {"Necklace_2", clothesNames == "SpringCasual"}};
  for (const auto& [name, shown] : necklaces) {
    if (Node* necklace = node()->Find(std::string(kParts) + "/" + name)) {
      necklace->SetActive(shown);
    } else if (MissingOnce(std::string("node ") + name)) {
      Log::Error("SetClothes: no node " + std::string(kParts) + "/" + name + " on " + node()->name());
    }
  }
}

void ActorControl::SetClothesPart(const std::string& part, const std::string& index) {
  // For part Body and outfit Sport the picture is Outfits/Fantasy/Sport/OutfitSportMeBody under
  // the project folder, shown on the node SPRITE_MESHES/OUTFIT_OutfitBody.
  const std::string path =
      GlobalVariables::projectName + "/" + "Outfits/Fantasy/" + index + "/Outfit" + index + "Me" + part;
  platform::SpritePtr sprite = platform::SpriteLibrary::LoadSprite(path);  // null (logged once) when missing
  const std::string target = std::string(kParts) + "/OUTFIT_Outfit" + part;
  std::vector<std::string> targets = {target};
  // These two forearm parts are each split into a Front and a Back node, which share one picture.
  if (part == "ForeArmL01" || part == "ForeArmR01") targets = {target + "Front", target + "Back"};
  for (const std::string& t : targets) {
    Node* holder = node()->Find(t);
    auto* renderer = holder ? holder->GetComponent<platform::SpriteRenderer>() : nullptr;
    if (!renderer) {
      Log::Error("SetClothesPart( " + part + ", " + index + ")");
      continue;
    }
    // An outfit without a picture for this part sets null here, so the part does not go on showing
    // the previous outfit.
    renderer->sprite = sprite;
  }
}

void ActorControl::SetHair(const HairType& hairType) {
  const bool extraFront = hairType.front == "HairFront_0";
  for (const auto& group : listHair) {
    if (!group) continue;
    for (int i = 0; i < group->childCount(); ++i) {
      Node* piece = group->child(i);
      const std::string& name = piece->name();
      if (name == hairType.back) {
        piece->SetActive(true);
      } else if (name == hairType.front) {
        piece->SetActive(true);
        if (Node* extra = group->Find(kExtraFront)) extra->SetActive(extraFront);
      } else if (name == hairType.side) {
        piece->SetActive(true);
      } else {
        // Pieces the hairstyle does not name are hidden, which also clears the previous hairstyle.
        piece->SetActive(false);
      }
    }
  }
  // A second pass is needed because the first one hides the extra front piece when its own turn
  // comes: with HairFront_0 before HairFront_0.1, the first turns the extra on and the next step
  // turns it off again.
  for (const auto& group : listHair) {
    if (!group) continue;
    for (int i = 0; i < group->childCount(); ++i)
      if (group->child(i)->name() == kExtraFront) group->child(i)->SetActive(extraFront);
  }
}

void ActorControl::SetAccessories(const HairAccessories& hairAccessories) {
  // Shows the accessory whose node is "ACC_" and the name. A name without a node hides them all,
  // which serves as wearing none.
  for (const auto& accessory : listAccessories)
    if (accessory) accessory->SetActive(accessory->name() == "ACC_" + hairAccessories.name);
}

void ActorControl::SetHairColor(const MyColor& mCol) {
  for (const auto& group : listHair) {
    if (!group) continue;
    for (int i = 0; i < group->childCount(); ++i) ColourHair(group->child(i), node()->name(), mCol);
  }
}

void ActorControl::SetSkinColor(const MyColor& mCol) {
  // Skin parts are coloured the way hair is, so their coloured pictures are looked for under
  // HairColors as well.
  for (const auto& skin : listOfSkin) ColourHair(skin.get(), node()->name(), mCol);
}

void ActorControl::SetEyeColor(platform::Color col) { Tint(node()->Find(kIrisPart), col); }

void ActorControl::SetSkinTone(const MyColor& tone) {
  const std::string folder = GlobalVariables::projectName + "/Puppets/" + node()->name() + "/";
  const std::string toneFolder = folder + "SkinTones/" + tone.idCol + "/";
  // Counts the parts that have a picture of this very tone. Parts that fall back to the plain
  // picture do not count, so zero means the puppet does not have the tone at all.
  int toned = 0;
  for (const auto& part : listOfSkinTone) {
    auto* renderer = Renderer(part.get());
    if (!renderer) continue;
    std::string picture = toneFolder + part->name();
    if (platform::Resources::Find(picture, kPictureExtensions)) {
      ++toned;
    } else {
      picture = folder + part->name();  // the same in every tone, or the tone it is drawn in
      if (!platform::Resources::Find(picture, kPictureExtensions)) continue;
    }
    renderer->sprite = platform::SpriteLibrary::LoadSprite(picture);
  }
  if (toned == 0 && tone.idCol != kDrawnTone && !listOfSkinTone.empty() && MissingOnce("tone " + tone.idCol))
    Log::Warning("SetSkinTone: " + node()->name() + " has no pictures in " + toneFolder + "; it keeps its own skin");
}

// ---- Poses ------------------------------------------------------------------

std::vector<ActorControl::PosePart> ActorControl::PoseParts() const {
  std::vector<PosePart> found;
  Node* parts = node()->Find(kParts);
  if (!parts) return found;
  for (int i = 0; i < parts->childCount(); ++i) {
    Node* child = parts->child(i);
    const std::string& name = child->name();
    // The name is cut at its last underscore: ArmL_Wave is the pose Wave of the part ArmL.
    // OUTFIT_OutfitArmL cuts into OUTFIT and OutfitArmL, and is no pose as long as there is no
    // part OUTFIT.
    const size_t cut = name.rfind('_');
    if (cut == std::string::npos || cut == 0 || cut + 1 == name.size()) continue;
    // "Eyes_Joy" is no pose: there is no part "Eyes".
    if (Node* plain = parts->Find(name.substr(0, cut)); plain && plain->parent() == parts)
      found.push_back({child, plain, name.substr(cut + 1)});
  }
  return found;
}

std::vector<std::string> ActorControl::Poses() const {
  // The names come in the order of the nodes, each once, although a pose usually has several
  // parts.
  std::vector<std::string> poses;
  for (const PosePart& p : PoseParts())
    if (std::find(poses.begin(), poses.end(), p.pose) == poses.end()) poses.push_back(p.pose);
  return poses;
}

bool ActorControl::SetPose(const std::string& poseName) {
  const std::vector<PosePart> parts = PoseParts();
  const auto inPose = [&](const PosePart& p) { return p.pose == poseName; };
  // An unknown pose is refused before anything changes, so the puppet keeps the pose it has.
  if (poseName != kRestPose && std::none_of(parts.begin(), parts.end(), inPose)) return false;
  // Every part of every pose shows exactly in its own pose; a plain part
  // hides while the pose has a part for it.
  std::vector<std::pair<platform::Ref<Node>, float>> targets;
  for (const PosePart& p : parts) {
    targets.emplace_back(p.part, inPose(p) ? 1.0f : 0.0f);
    // With ArmL_Wave and ArmL_Point, the pose Wave gives ArmL_Wave 1, ArmL_Point 0 and ArmL 0. In
    // Rest nothing is replaced, so ArmL gets 1. A plain part is listed once for each of its pose
    // parts, with the same target each time.
    const bool replaced = std::any_of(parts.begin(), parts.end(),
                                      [&](const PosePart& q) { return inPose(q) && q.plain == p.plain; });
    targets.emplace_back(p.plain, replaced ? 0.0f : 1.0f);
  }
  // Recorded when the fade starts, not when it ends; SetTestPose steps on from this value.
  pose = poseName;
  StopRoutine(kRoutinePose);
  if (isActiveAndEnabled()) {
    StartRoutine(kRoutinePose, PoseFade(std::move(targets)));
  } else {
    for (const auto& [part, alpha] : targets)
      if (auto* renderer = Renderer(part.get())) renderer->color.a = alpha;
  }
  return true;
}

// The targets are taken by value, because the routine outlives the call that started it. They hold
// Refs, so a part that is gone by then is skipped.
Routine ActorControl::PoseFade(std::vector<std::pair<platform::Ref<Node>, float>> targets) {
  for (bool moving = true; moving;) {
    moving = false;
    const float step = platform::Time::deltaTime() * speed;
    for (const auto& [part, target] : targets) {
      auto* renderer = Renderer(part.get());
      if (!renderer) continue;
      float& alpha = renderer->color.a;
      // The step is cut off at the target: 0.9 with a step of 0.2 becomes 1, not 1.1. Since the
      // target is reached exactly, the comparison below can end the loop.
      alpha = alpha < target ? std::min(target, alpha + step) : std::max(target, alpha - step);
      moving = moving || alpha != target;
    }
    co_await platform::NextFrame();
  }
}

void ActorControl::SetMeBowWepon(const std::string& onOff) {
  if (node()->name() != "Me") {
    Log::Warning("Samo Me moze da nosi Bow!");
    return;
  }
  if (Node* bow = node()->Find(kBowPart)) {
    // "On" shows the bow and any other text hides it.
    bow->SetActive(onOff == "On");
  } else {
    Log::Error("SetMeBowWepon: no node " + std::string(kBowPart) + " on Me");
  }
  // Stored even when the bow node is missing, so the story's state follows the request and not the
  // picture.
  GlobalVariables::SetWeponBowOnMe(onOff);
}

void ActorControl::SetHiroHelmet(const std::string& onOff) {
  if (node()->name() != "Hiro") {
    Log::Warning("Samo Hiro moze da nosi Helmet!");
    return;
  }
  if (Node* helmet = node()->Find(kHelmetPart)) {
    helmet->SetActive(onOff == "On");
  } else {
    Log::Error("SetHiroHelmet: no node " + std::string(kHelmetPart) + " on Hiro");
  }
}

// Goes back to the position Awake recorded, not to the parent's origin.
void ActorControl::ResetLocalPosition() { node()->localPosition = startPosition; }

// ---- Test bench -------------------------------------------------------------

void ActorControl::SetTestActor() {
  // The previous puppet is hidden before this one is shown. In the other order, picking the same
  // puppet twice would leave it hidden.
  if (ActorControl* previous = tempTestActor.get()) {
    previous->node()->SetActive(false);
    isTalk = previous->isTalk;
  }
  tempTestActor = this;
  // Activated before RefreshTalk, because Talk fades on an active puppet and otherwise sets the
  // weight in one jump.
  node()->SetActive(true);
  RefreshTalk();
}

void ActorControl::RefreshTalk() {
  ActorControl* puppet = TestPuppet();
  puppet->Talk(puppet->isTalk);
}

void ActorControl::SetTestEmo(Node* button) {
  // The text on the button is the emotion's name, so it must match a key of dicEmoParameter. A
  // button without a label gives an empty name.
  auto* label = button ? button->GetComponentInChildren<platform::Text>(true) : nullptr;
  const std::string text = label ? label->text : "";
  ActorControl* puppet = TestPuppet();
  if (!puppet->myActorData.dicEmoParameter.contains(text)) {
    Log::Error("Emotion : " + text + " : doesnt exist!!!");
    return;
  }
  if (!puppet->ChangeEmotion(text))
    Log::Error("SetTestEmo: " + puppet->node()->name() + " has no layers for the emotion it leaves");
}

void ActorControl::SetTestClothes(Node* button) {
  if (!button) return;
  // Each press puts the next outfit on and renames the button for the one after.
  struct Step {
    const char* name;
    const char* outfit;
    const char* next;
  };
  static const Step kSteps[] = {{"1", "Casual", "2"},          {"2", "Office", "3"}, {"3", "Sport", "4"},
                                {"4", "SpringCasualNew", "5"}, {"5", "Naked", "6"},  {"6", "Elegant", "1"}};
  // The button's node name holds the state: "3" puts on Sport and becomes "4", and "6" returns to
  // "1". Any other name does nothing. The clothes go on this puppet, not on the one from
  // TestPuppet.
  for (const Step& s : kSteps) {
    if (button->name() != s.name) continue;
    SetClothes(s.outfit);
    button->SetName(s.next);
    return;
  }
}

void ActorControl::SetTestHairType() {
  const auto& book = GlobalVariables::storyBook;
  if (!book || book->dicHairType.empty()) {
    Log::Error("SetTestHairType: the story book has no hairstyles");
    return;
  }
  // The ids are gathered on the first press and kept for later ones, so an id is looked up again
  // in the book before it is used.
  if (listTestHairType.empty()) listTestHairType = OptionIds(book->dicHairType);
  // The counter moves on first and then wraps: with three hairstyles, 2 is followed by 0.
  countHairType = (countHairType + 1) % static_cast<int>(listTestHairType.size());
  if (auto it = book->dicHairType.find(listTestHairType[countHairType]); it != book->dicHairType.end())
    SetHair(it->second);
}

void ActorControl::SetTestAccessories() {
  const auto& book = GlobalVariables::storyBook;
  if (!book || book->dicHairAccessories.empty()) {
    Log::Error("SetTestAccessories: the story book has no hair accessories");
    return;
  }
  if (listTestAccessories.empty()) listTestAccessories = OptionIds(book->dicHairAccessories);
  countAccessories = (countAccessories + 1) % static_cast<int>(listTestAccessories.size());
  if (auto it = book->dicHairAccessories.find(listTestAccessories[countAccessories]);
      it != book->dicHairAccessories.end())
    SetAccessories(it->second);
}

void ActorControl::SetTestSkinTone() {
  const auto& book = GlobalVariables::storyBook;
  if (!book || book->dicSkinTone.empty()) {
    Log::Error("SetTestSkinTone: the story book has no skin tones");
    return;
  }
  if (listTestSkinTone.empty()) listTestSkinTone = OptionIds(book->dicSkinTone);
  countSkinTone = (countSkinTone + 1) % static_cast<int>(listTestSkinTone.size());
  // A tone the book no longer has gives null, and the press changes nothing.
  if (const MyColor* tone = book->GetSkinTone(listTestSkinTone[countSkinTone])) SetSkinTone(*tone);
}

void ActorControl::SetTestPose() {
  ActorControl* puppet = TestPuppet();
  const std::vector<std::string> poses = puppet->Poses();
  auto at = std::find(poses.begin(), poses.end(), puppet->pose);
  // With the poses Wave and Point the presses go Rest, Wave, Point and back to Rest. Rest is not
  // in the list, so from there the first pose is taken; a puppet without poses stays in Rest.
  const std::string next = at == poses.end() ? (poses.empty() ? kRestPose : poses.front())
                                             : (at + 1 == poses.end() ? kRestPose : *(at + 1));
  puppet->SetPose(next);
}

void ActorControl::TestTalk(Node* button) {
  auto* image = button ? button->GetComponent<platform::Image>() : nullptr;
  if (!image) return;
  ActorControl* puppet = TestPuppet();
  // The button's colour is the switch: some green means the next press starts the talking and
  // turns the button red, and no green means it stops it.
  if (image->color.g > 0) {
    puppet->isTalk = true;
    image->color = {1, 0, 0, 1};
  } else {
    puppet->isTalk = false;
    image->color = {0, 1, 0, 1};
  }
  RefreshTalk();
}

namespace {
// The initialiser of this constant does the registration, so nothing has to call it. The strings
// are the names the type, its fields and its methods are known by outside the code, so renaming a
// member here must leave its string alone.
const bool registered = platform::RegisterType<ActorControl>("TemplateStory.ActorControl", [](auto& t) {
  t.Field("speed", &ActorControl::speed);
  t.Field("blinkMinInterval", &ActorControl::blinkMinInterval);
  t.Field("blinkMaxInterval", &ActorControl::blinkMaxInterval);
  t.Field("blinkDuration", &ActorControl::blinkDuration);
  t.Method("ChangeEmotion", &ActorControl::ChangeEmotion);
  t.Method("Talk", &ActorControl::Talk);
  t.Method("SetClothes", &ActorControl::SetClothes);
  t.Method("SetRealClothesActorMe", &ActorControl::SetRealClothesActorMe);
  t.Method("SetMeBowWepon", &ActorControl::SetMeBowWepon);
  t.Method("SetHiroHelmet", &ActorControl::SetHiroHelmet);
  t.Method("ResetLocalPosition", &ActorControl::ResetLocalPosition);
  t.Method("SetTestActor", &ActorControl::SetTestActor);
  t.Method("RefreshTalk", &ActorControl::RefreshTalk);
  t.Method("SetTestEmo", &ActorControl::SetTestEmo);
  t.Method("SetTestClothes", &ActorControl::SetTestClothes);
  t.Method("SetTestHairType", &ActorControl::SetTestHairType);
  t.Method("SetTestAccessories", &ActorControl::SetTestAccessories);
  t.Method("SetTestSkinTone", &ActorControl::SetTestSkinTone);
  t.Method("SetTestPose", &ActorControl::SetTestPose);
  t.Method("SetPose", &ActorControl::SetPose);
  t.Method("TestTalk", &ActorControl::TestTalk);
});
}  // namespace

}  // namespace TemplateStory
