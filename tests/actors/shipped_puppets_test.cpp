// The demo package's puppets against its story book: every rigged actor has
// a prefab whose animator has the layers and triggers its emotions name, and
// the puppet test scene's buttons work the bench.
#include <gtest/gtest.h>

#include "actors/actor_manager.h"
#include "platform/core/log.h"
#include "platform/core/scene.h"
#include "platform/io/prefs.h"
#include "platform/io/resources.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "platform/world/sprite_renderer.h"
#include "puppet_fixture.h"
#include "story/global_variables.h"
#include "story/parser.h"
#include "story/story_book.h"

namespace TemplateStory::testing {
namespace {

using platform::LogCapture;
using platform::LogLevel;
using platform::Node;
using platform::SceneManager;

// Adds the parsed demo story to the puppet stage. The base constructor has already set the
// resource root and reset the globals, and the empty book is put in place before the two readers
// run. An empty result from either reader counts as success.
class ShippedPuppetsTest : public PuppetTest {
 protected:
  ShippedPuppetsTest() {
    GlobalVariables::storyBook = std::make_shared<StoryBook>();
    EXPECT_TRUE(Parser::ReadXMLBook().empty());
    EXPECT_TRUE(Parser::ReadEditorCharacter().empty());
  }
  // A missing node ends just this helper, not the calling test, which goes on to its next
  // statement with the failure recorded.
  void Press(const std::string& path) {
    Node* node = SceneManager::Find(path);
    ASSERT_TRUE(node) << path;
    node->GetComponent<platform::Button>()->Press();
  }
};

// Builds a new stage for each rigged actor. For Hazel the puppet is at Actors/Hazel/Hazel: the
// outer node is the actor's place on the stage and the inner one comes from the prefab instance.
TEST_F(ShippedPuppetsTest, EveryRiggedActorHasAPuppetWithTheLayersOfItsEmotions) {
  int rigged = 0;
  for (const auto& [name, actor] : GlobalVariables::storyBook->dicActorsData) {
    if (!actor.isRigged) continue;
    ++rigged;
    SCOPED_TRACE(name);
    // Starts before Load, so errors and warnings logged while the prefab is read count towards the
    // zero checks at the end of the loop body.
    LogCapture log;
    Load("<screen><node name=\"Actors\"><node name=\"" + name + "\"><instance prefab=\"Screens/Prefabs/Puppets/" +
         name + "\"/></node></node></screen>");
    ActorControl* puppet = Puppet("Actors/" + name + "/" + name);
    ASSERT_TRUE(puppet);
    ASSERT_TRUE(puppet->anim);
    Run(2);
    // Checks the puppet at rest, so it has to finish before the next loop changes emotions. The
    // expected opacity depends on the emotion a layer is listed under; a layer shared by Neutral
    // and another emotion would be expected at both 1 and 0 and fail.
    for (const auto& [emotion, layers] : actor.dicEmoParameter) {
      for (const std::string& layer : layers) {
        EXPECT_GE(puppet->anim->GetLayerIndex(layer), 0) << emotion << ": " << layer;
        // One name ties three things together: layer Mouth_Anger needs the trigger
        // Trigger_Mouth_Anger and the part SPRITE_MESHES/Mouth_Anger.
        EXPECT_TRUE(puppet->anim->HasParameter("Trigger_" + layer)) << layer;
        // Each layer shows its part at the layer's weight: Neutral from the start.
        EXPECT_FLOAT_EQ(Alpha("Actors/" + name + "/" + name + "/SPRITE_MESHES/" + layer), emotion == "Neutral" ? 1 : 0)
            << layer;
      }
    }
    // The emotions follow one another on the same puppet without a reload, so each one after the
    // first is entered from the one before it and not from rest.
    for (const auto& [emotion, layers] : actor.dicEmoParameter) {
      EXPECT_TRUE(puppet->ChangeEmotion(emotion)) << emotion;
      // 20 frames of 1/60 s are a third of a second, within which the layers must arrive at full
      // weight; a slower blend in a controller would fail here.
      Run(20);
      for (const std::string& layer : layers)
        EXPECT_FLOAT_EQ(Alpha("Actors/" + name + "/" + name + "/SPRITE_MESHES/" + layer), 1)
            << emotion << ": " << layer;
    }
    EXPECT_GE(puppet->anim->GetLayerIndex("Talk"), 0);
    EXPECT_TRUE(SceneManager::Find("Actors/" + name + "/" + name + "/SPRITE_MESHES/Eyes_Blink"));
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
    EXPECT_EQ(log.Count(LogLevel::Warning), 0);
  }
  // Without this count, a book with no rigged actor would pass with nothing checked. Rigging
  // another actor in the demo package means raising the number.
  EXPECT_EQ(rigged, 4);
}

// Puts every option of each table on one avatar, in turn and without a reset between them. Some
// setters, such as SetSkinTone, have no check of their own after the call; for those the empty log
// at the end is the evidence.
TEST_F(ShippedPuppetsTest, TheAvatarWearsEveryOptionOfTheEditorFile) {
  LogCapture log;
  Load(
      R"xml(<screen><node name="Actors"><node name="Me"><instance prefab="Screens/Prefabs/Puppets/Me"/></node></node></screen>)xml");
  ActorControl* me = Puppet("Actors/Me/Me");
  ASSERT_TRUE(me);
  const StoryBook& book = *GlobalVariables::storyBook;
  for (const auto& [id, clothes] : book.dicClothesType) {
    me->SetClothes(clothes.name);
    const auto* body =
        SceneManager::Find("Actors/Me/Me/SPRITE_MESHES/OUTFIT_OutfitBody")->GetComponent<platform::SpriteRenderer>();
    EXPECT_TRUE(body->sprite) << clothes.name;
  }
  for (const auto& [id, hair] : book.dicHairType) {
    me->SetHair(hair);
    // The three pieces live under two groups: each is looked for under HAIR_Back first and then
    // under HAIR_Front. The text "null" marks a place where the hairstyle has no piece.
    for (const std::string& piece : {hair.back, hair.front, hair.side}) {
      if (piece == "null") continue;
      Node* shown = me->node()->Find("SPRITE_MESHES/HAIR_Back/" + piece);
      if (!shown) shown = me->node()->Find("SPRITE_MESHES/HAIR_Front/" + piece);
      EXPECT_TRUE(shown && shown->activeSelf()) << piece;
    }
  }
  for (const auto& [id, accessory] : book.dicHairAccessories) {
    me->SetAccessories(accessory);
    EXPECT_TRUE(me->node()->Find("SPRITE_MESHES/ACC_" + accessory.name)->activeSelf()) << accessory.name;
  }
  // The ids of this table name folders under HairColors, while the skin itself is covered by
  // dicSkinTone below. One picture, HairBack_0, stands for the whole folder.
  for (const auto& [id, colour] : book.dicColorSkin) {
    EXPECT_TRUE(platform::Resources::Find("TemplateStory/Puppets/Me/HairColors/" + id + "/HairBack_0", {".png"})) << id;
    me->SetSkinColor(colour);
  }
  // The loop below would pass on an empty table, so a minimum size is required first.
  EXPECT_GE(book.dicSkinTone.size(), 4u);
  for (const auto& [id, tone] : book.dicSkinTone) {
    if (id != "0") {  // the plain pictures are drawn in tone 0
      EXPECT_TRUE(platform::Resources::Find("TemplateStory/Puppets/Me/SkinTones/" + id + "/Head", {".png"})) << id;
    }
    me->SetSkinTone(tone);
  }
  // Every puppet can raise its arm, and every outfit has the raised sleeve.
  EXPECT_EQ(me->Poses(), std::vector<std::string>{"Raised"});
  // Outfit pictures are found by the outfit's name, used twice: Sport gives
  // TemplateStory/Outfits/Fantasy/Sport/OutfitSportMeArmL_Raised, to which the extension is added.
  for (const auto& [id, clothes] : book.dicClothesType)
    EXPECT_TRUE(platform::Resources::Find("TemplateStory/Outfits/Fantasy/" + clothes.name + "/Outfit" + clothes.name +
                                              "MeArmL_Raised",
                                          {".png"}))
        << clothes.name;
  // The avatar editor's pickers show a picture per option.
  for (const auto& [id, hair] : book.dicHairType)
    EXPECT_TRUE(platform::Resources::Find("TemplateStory/Editor/hair_" + id, {".png", ".svg"})) << id;
  // The editor's pictures go by id, unlike the outfit folders above, which go by name.
  for (const auto& [id, clothes] : book.dicClothesType)
    EXPECT_TRUE(platform::Resources::Find("TemplateStory/Editor/outfit_" + id, {".png", ".svg"})) << id;
  for (const auto& [id, accessory] : book.dicHairAccessories)
    EXPECT_TRUE(platform::Resources::Find("TemplateStory/Editor/accessory_" + id, {".png", ".svg"})) << id;
  // The weapon sits under SpriteMeshes/Body, a different branch from the SPRITE_MESHES node that
  // holds the other parts.
  me->SetMeBowWepon("On");
  EXPECT_TRUE(me->node()->Find("SpriteMeshes/Body/SPRITE_Me_Weapon")->activeSelf());
  EXPECT_EQ(log.Count(LogLevel::Error), 0);
  EXPECT_EQ(log.Count(LogLevel::Warning), 0);
}

// Covers the route from stored preferences to drawn sprites, then the route from a story command
// to the speaker's pose. The preferences have to be written before Load, because the look is taken
// from them when the scene starts.
TEST_F(ShippedPuppetsTest, TheStageWearsTheSavedLookAtSceneStartAndPosesTheSpeaker) {
  using platform::PlayerPrefs;
  // Each value is an id that shows up in a check below: hair type 6 in HairBack_6, skin colour 3
  // in HairColors/3, skin tone 4 in SkinTones/4, clothes 2 as the Sport outfit and accessory 1 as
  // the ribbon.
  const std::pair<const char*, const char*> saved[] = {
      {"AvatartHairType", "6"}, {"AvatarSkinColor", "3"},        {"AvatartEyeColor", "2"}, {"AvatartClothesType", "2"},
      {"AvatartHairAccessories", "1"}, {"AvatarSkinTone", "4"}, {"myclothes", "Editor"}};
  for (const auto& [key, value] : saved) PlayerPrefs::SetString(key, value);
  GlobalVariables::strMyChlothes = "Editor";
  Load(R"xml(<screen name="scene_1">
  <node name="Aplikacija"><component type="TemplateStory.ActorManager"/></node>
  <node name="Actors">
    <node name="Me"><instance prefab="Screens/Prefabs/Puppets/Me"/></node>
    <node name="Hazel"><instance prefab="Screens/Prefabs/Puppets/Hazel"/></node>
  </node>
  <node name="Canvas"><node name="Panel"><node name="Talk"><node name="Actor_Narator"/></node></node></node>
</screen>)xml");
  Run(1);
  const std::string me = "Actors/Me/Me/SPRITE_MESHES/";
  // Gives the texture's name, or "none" for an empty sprite, so a missing picture appears in the
  // failure as a plain mismatch. The node and its renderer have to exist.
  auto picture = [](const std::string& path) {
    auto* renderer = SceneManager::Find(path)->GetComponent<platform::SpriteRenderer>();
    return renderer->sprite ? renderer->sprite->texture->name() : std::string("none");
  };
  EXPECT_TRUE(SceneManager::Find(me + "HAIR_Back/HairBack_6")->activeSelf()) << "curly";
  EXPECT_EQ(picture(me + "HAIR_Front/HairFront_6"), "TemplateStory/Puppets/Me/HairColors/3/HairFront_6");
  EXPECT_EQ(SceneManager::Find(me + "Iris")->GetComponent<platform::SpriteRenderer>()->color,
            GlobalVariables::storyBook->GetEyeColor("2")->col);
  EXPECT_EQ(picture(me + "Head"), "TemplateStory/Puppets/Me/SkinTones/4/Head");
  EXPECT_EQ(picture(me + "ArmL_Raised"), "TemplateStory/Puppets/Me/SkinTones/4/ArmL_Raised");
  EXPECT_EQ(picture(me + "OUTFIT_OutfitBody"), "TemplateStory/Outfits/Fantasy/Sport/OutfitSportMeBody");
  EXPECT_TRUE(SceneManager::Find(me + "ACC_Ribbon")->activeSelf());

  // The story raises the speaker's arm, and lowers it again.
  auto* stage = SceneManager::Find("Aplikacija")->GetComponent<ActorManager>();
  // SetActor takes the speaker from the line, and AnimationActorCurrActor then acts on that
  // speaker, so the commands below reach Hazel without naming her.
  Line line;
  line.actor = "Hazel";
  line.textLine = "Over here!";
  stage->SetActor(line);
  const std::string hazel = "Actors/Hazel/Hazel/SPRITE_MESHES/";
  // The order matters: PoseRest has to undo the raise that the first pass left behind. The two
  // arms are separate sprites with opposite opacities, so raised 1 expects ArmL at 0 and raised 0
  // expects it at 1.
  for (const auto& [animation, raised] : {std::pair{"PoseRaised", 1.0f}, std::pair{"PoseRest", 0.0f}}) {
    GlobalVariables::strAnimActor = animation;
    stage->AnimationActorCurrActor();
    // The command is used up by the call itself, before a frame runs, so it can't start again on a
    // later call.
    EXPECT_EQ(GlobalVariables::strAnimActor, "none");
    Run(20);
    EXPECT_FLOAT_EQ(Alpha(hazel + "ArmL_Raised"), raised) << animation;
    EXPECT_FLOAT_EQ(Alpha(hazel + "ArmL"), 1 - raised) << animation;
  }
  LogCapture log;
  GlobalVariables::strAnimActor = "PoseHeadstand";
  stage->AnimationActorCurrActor();
  EXPECT_TRUE(log.Has(LogLevel::Error, "Neodgovarajuci format funkcije : PoseHeadstand - za Glumca: Hazel"));
}

// Presses the bench's buttons in one long sequence where each step builds on the last: the chosen
// puppet, the talking and the outfit all carry over, so moving a press changes what the later
// checks see.
TEST_F(ShippedPuppetsTest, TheTestBenchButtonsWorkThePuppets) {
  GlobalVariables::storyBook.reset();  // the test scene reads the story files itself
  Load(*platform::Resources::LoadText("Screens/PuppetTest"), ActorControl::kTestScene);
  // The fixture's own book was dropped above, so a book present here was made by loading the
  // scene.
  ASSERT_TRUE(GlobalVariables::storyBook);
  ActorControl* me = Puppet("Actors/Me/Me");
  Run(1);

  // Choosing an actor sets tempTestActor, the shared pointer to the puppet that the emotion and
  // talk buttons work on.
  Press("Canvas/Bench/Actor_Hazel");
  ActorControl* hazel = Puppet("Actors/Hazel/Hazel");
  EXPECT_EQ(ActorControl::tempTestActor.get(), hazel);
  EXPECT_TRUE(hazel->node()->activeInHierarchy());
  Press("Canvas/Bench/Emo_Anger");
  Run(20);
  EXPECT_EQ(hazel->GetEmoLayer("Mouth_Anger"), 1);
  EXPECT_EQ(me->GetEmoLayer("Mouth_Anger"), 0) << "emotions go to the puppet under test";

  Press("Canvas/Bench/Talk");
  Run(35);
  EXPECT_EQ(hazel->GetEmoLayer("Talk"), 1);
  EXPECT_EQ(SceneManager::Find("Canvas/Bench/Talk")->GetComponent<platform::Image>()->color.g, 0) << "turned red";
  // Talk is still switched on and isn't pressed again, so Me can start talking just by becoming
  // the test puppet.
  Press("Canvas/Bench/Actor_Me");
  EXPECT_FALSE(hazel->node()->activeSelf());
  Run(35);
  EXPECT_EQ(me->GetEmoLayer("Talk"), 1) << "the new test puppet takes over the talking";

  // The button's node name is its state: pressing 1 puts on Casual and renames the node to 2, so
  // the path Canvas/Bench/1 no longer leads to it.
  Press("Canvas/Bench/1");
  EXPECT_TRUE(SceneManager::Find("Canvas/Bench/2")) << "the outfit button names the next outfit";
  EXPECT_EQ(SceneManager::Find("Actors/Me/Me/SPRITE_MESHES/OUTFIT_OutfitBody")
                ->GetComponent<platform::SpriteRenderer>()
                ->sprite->texture->name(),
            "TemplateStory/Outfits/Fantasy/Casual/OutfitCasualMeBody");
  // The button moves on before it shows, so from entry 0 the first press lands on HairBack_1.
  Press("Canvas/Bench/HairType");
  EXPECT_TRUE(SceneManager::Find("Actors/Me/Me/SPRITE_MESHES/HAIR_Back/HairBack_1")->activeSelf())
      << "the first press shows the second hairstyle";
  Press("Canvas/Bench/Accessory");
  EXPECT_TRUE(SceneManager::Find("Actors/Me/Me/SPRITE_MESHES/ACC_Ribbon")->activeSelf());
  Press("Canvas/Bench/SkinTone");
  EXPECT_EQ(SceneManager::Find("Actors/Me/Me/SPRITE_MESHES/Head")->GetComponent<platform::SpriteRenderer>()->sprite->texture->name(),
            "TemplateStory/Puppets/Me/SkinTones/1/Head")
      << "the first press shows the second tone";
  Press("Canvas/Bench/Pose");
  EXPECT_EQ(me->pose, "Raised");
  // Raised is the avatar's one pose, so the second press runs past the end of the list and comes
  // back to Rest.
  Press("Canvas/Bench/Pose");
  EXPECT_EQ(me->pose, "Rest") << "after the last pose the puppet rests";

  LogCapture log;
  // The button takes its emotion from the label's text at the moment of the press, not from its
  // node name: Emo_Joy labelled Glee asks for Glee.
  SceneManager::Find("Canvas/Bench/Emo_Joy/Label")->GetComponent<platform::Text>()->text = "Glee";
  Press("Canvas/Bench/Emo_Joy");
  EXPECT_TRUE(log.Has(LogLevel::Error, "Emotion : Glee : doesnt exist!!!"));
}

}  // namespace
}  // namespace TemplateStory::testing
