#pragma once
// ActorControl drives one puppet: a stack of part sprites whose opacity
// follows the weights of the puppet's animator layers (docs/puppets.md).
// An emotion is a list of layers from the actor's ActorData; changing the
// emotion cross-fades the old list down and the new one up, and talking
// fades the "Talk" layer. On the avatar "Me" it also swaps the outfit
// sprites, shows one hairstyle and one hair accessory among those built into
// the puppet, toggles the bow, tints the hair and eyes and gives the skin
// its tone. It blinks by itself: the part "SPRITE_MESHES/Eyes_Blink" is
// shown for a moment at random intervals.
//
// Poses: a part of "SPRITE_MESHES" named <part>_<pose> (a sibling named
// <part> must exist) is that part in the pose, e.g. "ArmL_Raised" for
// "ArmL". The puppet stands in the pose "Rest" (the plain parts) until
// SetPose picks another; the parts then cross-fade like an emotion.
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/core/behaviour.h"
#include "platform/core/math.h"
#include "platform/core/node.h"
#include "story/actor_data.h"
#include "story/avatar_options.h"
#include "story/global_enum.h"

namespace platform {
class Animator;
}

namespace TemplateStory {

class ActorControl : public platform::Behaviour {
 public:
  ActorEmotion emoCurrent = ActorEmotion::Neutral;   // being faded out
  ActorEmotion emoToChange = ActorEmotion::Neutral;  // being faded in: the current target
  std::optional<std::vector<std::string>> listEmoCurrent;
  std::optional<std::vector<std::string>> listEmoToChange;
  platform::Ref<platform::Animator> anim;
  platform::Vec3 startPosition;
  ActorData myActorData;
  float speed = 4;  // cross-fade rate, weight per second (screen field)
  std::string singleLayer = "none";
  float singleLayerSpeed = 1;
  std::vector<platform::Ref<platform::Node>> listOfSkin;       // avatar: nodes tagged "skin"
  std::vector<platform::Ref<platform::Node>> listHair;         // avatar: "SPRITE_MESHES/HAIR..." groups
  std::vector<platform::Ref<platform::Node>> listAccessories;  // avatar: "SPRITE_MESHES/ACC_..." parts
  std::vector<platform::Ref<platform::Node>> listOfSkinTone;   // avatar: nodes tagged "skinTone"
  std::string pose = "Rest";                                   // the pose being taken or held
  static platform::Ref<ActorControl> tempTestActor;            // test bench: the puppet under test
  std::vector<std::string> listTestHairType;
  int countHairType = 0;
  std::vector<std::string> listTestAccessories;
  int countAccessories = 0;
  std::vector<std::string> listTestSkinTone;
  int countSkinTone = 0;
  bool isTalk = false;

  // Idle blinking (screen fields): seconds between blinks, drawn at random
  // from [blinkMinInterval, blinkMaxInterval], and how long the eyes stay shut.
  float blinkMinInterval = 2.5f;
  float blinkMaxInterval = 6;
  float blinkDuration = 0.12f;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

  // Cross-fades to the named ActorEmotion. Returns false, starting nothing,
  // when the actor's data has no layer list for the old or the new emotion
  // (an unknown name is also logged by the enumeration lookup); the caller
  // logs that. The same emotion again stops a running fade where it is.
  // On a hidden puppet the end weights are written at once.
  bool ChangeEmotion(const std::string& emotion);
  // Fades the "Talk" layer in or out from its current weight.
  void Talk(bool isOn);

  // Avatar outfit: the sprites of TemplateStory/Outfits/Fantasy/<name>/ on
  // the "SPRITE_MESHES/OUTFIT_Outfit<part>" nodes, and the two necklaces.
  // An outfit part with pose parts ("OUTFIT_OutfitArmL_Raised") dresses
  // them too, from Outfit<name>Me<part>_<pose>.
  void SetClothes(const std::string& clothesNames);
  void SetRealClothesActorMe(const std::string& type) { SetClothes(type); }
  // One part; a missing picture leaves the part empty, a missing node is logged.
  void SetClothesPart(const std::string& part, const std::string& index);
  void SetHair(const HairType& hairType);
  void SetAccessories(const HairAccessories& hairAccessories);
  // Colour hooks. SetHairColor colours the hair pieces and SetSkinColor the
  // nodes tagged "skin" (the avatar's "skin" colour table holds hair
  // colours, and its hair pieces carry the tag): each piece shows its
  // picture from HairColors/<colour id>/ in the puppet's folder, or, without
  // one, its plain picture tinted with the colour. SetEyeColor tints the
  // iris ("SPRITE_MESHES/Iris"). Opacity is kept.
  void SetHairColor(const MyColor& mCol);
  void SetSkinColor(const MyColor& mCol);
  void SetEyeColor(platform::Color col);
  // The skin: each node tagged "skinTone" shows its picture from
  // SkinTones/<tone id>/ in the puppet's folder, or, where that folder has
  // none, its plain picture (drawn in tone "0"). A tone other than "0" with
  // no picture at all is logged once; the puppet keeps the drawn skin.
  void SetSkinTone(const MyColor& tone);
  // Cross-fades to a pose ("Rest" for the plain parts) at `speed`, at once
  // on a hidden puppet. Returns false, changing nothing, when the puppet has
  // no part in that pose.
  bool SetPose(const std::string& poseName);
  // The poses the puppet has parts for, besides "Rest", in part order.
  std::vector<std::string> Poses() const;
  // Avatar only: shows the bow for "On" and saves the state; refused (logged) on others.
  void SetMeBowWepon(const std::string& onOff);
  // Puppet "Hiro" only: shows the helmet for "On"; refused (logged) on others.
  void SetHiroHelmet(const std::string& onOff);
  void ResetLocalPosition();

  // Layer weights of the animator by layer name; a missing layer is logged
  // once per puppet and reads 0.
  void SetEmoLayer(const std::string& layerName, float weight);
  float GetEmoLayer(const std::string& layerName);

  // Test bench of the puppet test scene (bound to its buttons).
  void SetTestActor();
  void RefreshTalk();
  void SetTestEmo(platform::Node* button);
  void SetTestClothes(platform::Node* button);
  void SetTestHairType();
  void SetTestAccessories();
  void SetTestSkinTone();
  // The test puppet takes its next pose, after the last one its rest.
  void SetTestPose();
  void TestTalk(platform::Node* button);

  // Name of the screen whose puppets may read the story files themselves.
  static constexpr const char* kTestScene = "PuppetTest";

 private:
  platform::Routine CrossFade();
  platform::Routine FadeInSingleLayer();
  platform::Routine FadeOutSingleLayer();
  platform::Routine Blink();
  platform::Routine PoseFade(std::vector<std::pair<platform::Ref<platform::Node>, float>> targets);
  struct PosePart {
    platform::Ref<platform::Node> part, plain;
    std::string pose;
  };
  std::vector<PosePart> PoseParts() const;
  void FireLayerTrigger(const std::string& layerName);
  void WriteEndWeights();
  void ShowBlink(bool shown);
  bool MissingOnce(const std::string& what);
  ActorControl* TestPuppet() { return tempTestActor ? tempTestActor.get() : this; }

  std::set<std::string> reported_;  // missing layers and triggers already logged
};

}  // namespace TemplateStory
