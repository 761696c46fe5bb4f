/*
 * Checks how ActorControl turns commands into visible changes on a puppet's sprite nodes. The
 * fixture puts actor data in the global book, loads a small XML stage, hands the avatar a
 * generated animator controller and runs one frame. The tests then issue a command, advance time
 * with Run where a fade is involved, and read back layer weights, part opacity, active flags or
 * picture names. Expected fade values are worked out at 60 frames per second, so a change of speed
 * or frame rate shifts those numbers.
 */
#include <gtest/gtest.h>

#include "platform/core/log.h"
#include "platform/core/scene.h"
#include "platform/io/prefs.h"
#include "platform/world/sprite_renderer.h"
#include "puppet_fixture.h"
#include "story/global_variables.h"
#include "story/story_book.h"

namespace TemplateStory::testing {
namespace {

using platform::LogCapture;
using platform::LogLevel;
using platform::Node;
using platform::SceneManager;

// A small avatar and a second puppet. Joy and Anger share the layer "Cheeks".
// The avatar's left arm and its sleeve have a second pose, "Raised".
const char* kStage = R"xml(<screen name="Stage">
  <node name="Actors">
    <node name="Me">
      <node name="Me" pos="1,2,0">
        <component type="Animator"/>
        <component type="TemplateStory.ActorControl"/>
        <node name="SPRITE_MESHES">
          <node name="HAIR_Back">
            <node name="HairBack_0" tag="skin"><component type="SpriteRenderer"/></node>
            <node name="HairBack_1" tag="skin"><component type="SpriteRenderer"/></node>
          </node>
          <node name="ArmL" tag="skinTone"><component type="SpriteRenderer"/></node>
          <node name="ArmL_Raised" tag="skinTone"><component type="SpriteRenderer"><field name="color" value="1,1,1,0"/></component></node>
          <node name="OUTFIT_OutfitArmL"><component type="SpriteRenderer"/></node>
          <node name="OUTFIT_OutfitArmL_Raised"><component type="SpriteRenderer"><field name="color" value="1,1,1,0"/></component></node>
          <node name="OUTFIT_OutfitArmR"><component type="SpriteRenderer"/></node>
          <node name="OUTFIT_OutfitBody"><component type="SpriteRenderer"/></node>
          <node name="OUTFIT_OutfitCardigan"><component type="SpriteRenderer"/></node>
          <node name="OUTFIT_OutfitBow"><component type="SpriteRenderer"/></node>
          <node name="OUTFIT_OutfitBack"><component type="SpriteRenderer"/></node>
          <node name="Necklace_1"/>
          <node name="Necklace_2"/>
          <node name="Iris"><component type="SpriteRenderer"/></node>
          <node name="Eyes_Neutral"><component type="SpriteRenderer"><field name="color" value="1,1,1,0"/></component></node>
          <node name="Eyes_Joy" tag="skinTone"><component type="SpriteRenderer"><field name="color" value="1,1,1,0"/></component></node>
          <node name="Eyes_Anger"><component type="SpriteRenderer"><field name="color" value="1,1,1,0"/></component></node>
          <node name="Cheeks"><component type="SpriteRenderer"><field name="color" value="1,1,1,0"/></component></node>
          <node name="Eyes_Blink" active="false"><component type="SpriteRenderer"/></node>
          <node name="Mouth_Talk"><component type="SpriteRenderer"><field name="color" value="1,1,1,0"/></component></node>
          <node name="Mouth_Joy" tag="skinTone"><component type="SpriteRenderer"/></node>
          <node name="HAIR_Front">
            <node name="HairSide_1" tag="skin"><component type="SpriteRenderer"/></node>
            <node name="HairFront_0" tag="skin"><component type="SpriteRenderer"/></node>
            <node name="HairFront_0.1" tag="skin"><component type="SpriteRenderer"/></node>
            <node name="HairFront_1" tag="skin"><component type="SpriteRenderer"/></node>
          </node>
          <node name="HAIR_Extra"><node name="HairFront_0.1"/></node>
          <node name="ACC_None"/>
          <node name="ACC_Ribbon"/>
        </node>
        <node name="SpriteMeshes"><node name="Body"><node name="SPRITE_Me_Weapon" active="false"/></node></node>
      </node>
    </node>
    <node name="Hiro">
      <node name="Hiro"><component type="Animator"/><component type="TemplateStory.ActorControl"/></node>
    </node>
  </node>
</screen>)xml";

// One layer per part, as the shipped puppet controller has them.
std::string Controller() {
  // Each listed name becomes a trigger, a layer with one state, and a clip. The triggers are
  // written in a loop of their own, so all of them are declared ahead of the layers that refer to
  // them.
  std::string xml = "<controller>";
  const char* layers[] = {"Eyes_Neutral", "Eyes_Joy", "Eyes_Anger", "Cheeks", "Talk"};
  for (const char* l : layers) xml += std::string("<parameter name=\"Trigger_") + l + "\" type=\"trigger\"/>";
  for (const char* l : layers) {
    const std::string name = l;
    // Talk is the one layer named differently from the node it fades. The clip's path has to name
    // the node, Mouth_Talk, while the layer, state and trigger keep the layer name.
    const std::string part = name == "Talk" ? "Mouth_Talk" : name;
    // Eyes_Neutral alone starts at weight 1, which matches the Neutral emotion the puppet starts
    // in. A layer has a single state, so its transition can only lead back into that state and
    // needs self set to true.
    xml += "<layer name=\"" + name + "\" weight=\"" + (name == "Eyes_Neutral" ? "1" : "0") + "\"><state name=\"" +
           name + "\" clip=\"" + name + "\"/><any><transition to=\"" + name + "\" self=\"true\"><if param=\"Trigger_" +
           name + "\"/></transition></any></layer>";
    // The clip holds alpha at 1 while the stage gives these parts alpha 0, so the layer weight
    // alone decides the opacity: at weight 0.4 the part shows at 0.4.
    xml += "<clip name=\"" + name + "\"><curve property=\"alpha\" path=\"SPRITE_MESHES/" + part +
           "\" component=\"SpriteRenderer\"><key time=\"0\" value=\"1\"/></curve></clip>";
  }
  return xml + "</controller>";
}

// me_ is the avatar with all the parts and the controller above; hiro_ is a bare puppet for
// commands that do not apply to it. Both are plain pointers that the fixture does not own.
class ActorControlTest : public PuppetTest {
 protected:
  ActorControlTest() {
    auto book = std::make_shared<StoryBook>();
    ActorData me;
    me.name = "Me";
    me.isRigged = true;
    // Maps an emotion to the layers it raises. Sad has no entry, and the test of an emotion
    // without layers relies on that.
    me.dicEmoParameter = {
        {"Neutral", {"Eyes_Neutral"}}, {"Joy", {"Eyes_Joy", "Cheeks"}}, {"Anger", {"Eyes_Anger", "Cheeks"}}};
    book->dicActorsData["Me"] = me;
    ActorData hiro = me;
    hiro.name = "Hiro";
    book->dicActorsData["Hiro"] = hiro;
    // The book is set before the stage loads and the puppets are fetched, so the actor data is
    // there from their first use.
    GlobalVariables::storyBook = book;
    Load(kStage);
    me_ = Puppet("Actors/Me/Me", Controller());
    hiro_ = Puppet("Actors/Hiro/Hiro");
    Run(1);
  }
  float W(const std::string& layer) { return me_->GetEmoLayer(layer); }
  // The path starts below SPRITE_MESHES, so a hair piece needs its group in front, as in
  // HAIR_Back/HairBack_0. The weapon node lies outside this branch and is looked up by its full
  // path.
  Node* Part(const std::string& name) { return SceneManager::Find("Actors/Me/Me/SPRITE_MESHES/" + name); }
  ActorControl* me_ = nullptr;
  ActorControl* hiro_ = nullptr;
};

TEST_F(ActorControlTest, AnEmotionCrossFadesItsLayersUpAndThePreviousOnesDown) {
  ASSERT_TRUE(me_->ChangeEmotion("Joy"));
  // A full fade takes 15 frames, so 20 leave Joy settled before the next change starts.
  Run(20);
  EXPECT_EQ(W("Eyes_Joy"), 1);
  EXPECT_EQ(W("Eyes_Neutral"), 0);

  ASSERT_TRUE(me_->ChangeEmotion("Anger"));
  // Read before any frame runs: the triggers are set inside ChangeEmotion itself, for the outgoing
  // layers as well as the incoming ones.
  EXPECT_TRUE(me_->anim->GetTrigger("Trigger_Eyes_Anger")) << "the first step fires each layer's trigger";
  EXPECT_TRUE(me_->anim->GetTrigger("Trigger_Eyes_Joy"));
  Run(7);  // speed 4 at 60 frames per second: 1/15 of the way per frame
  EXPECT_NEAR(W("Eyes_Anger"), 7.0f / 15, 1e-4);
  EXPECT_NEAR(W("Eyes_Joy"), 8.0f / 15, 1e-4);
  EXPECT_NEAR(W("Cheeks"), W("Eyes_Joy"), 1e-6) << "a layer of both emotions follows the outgoing weight";
  Run(7);
  // After 14 frames the weights stand near 14/15 and 1/15, so the fade must still be under way
  // here and be over two frames later.
  EXPECT_LT(W("Eyes_Anger"), 1);
  EXPECT_GT(W("Eyes_Joy"), 0);
  Run(2);  // about 15 steps in all
  EXPECT_EQ(W("Eyes_Anger"), 1);
  EXPECT_EQ(W("Eyes_Joy"), 0);
  // Cheeks ends at 0 although Anger lists it too, because the shared layer follows Joy all the way
  // down.
  EXPECT_EQ(W("Cheeks"), 0);
  EXPECT_EQ(W("Eyes_Neutral"), 0);
  // emoCurrent still names the emotion faded from, even after the fade has ended; the one now on
  // show is in emoToChange.
  EXPECT_EQ(me_->emoCurrent, ActorEmotion::Joy);
  EXPECT_EQ(me_->emoToChange, ActorEmotion::Anger);
}

TEST_F(ActorControlTest, TheSameEmotionAgainStopsTheFadeWhereItIs) {
  EXPECT_TRUE(me_->ChangeEmotion("Neutral")) << "the puppet starts at Neutral: nothing to do";
  EXPECT_EQ(W("Eyes_Neutral"), 1);
  ASSERT_TRUE(me_->ChangeEmotion("Joy"));
  Run(5);
  const float joy = W("Eyes_Joy"), neutral = W("Eyes_Neutral");
  ASSERT_GT(joy, 0);
  ASSERT_LT(joy, 1);
  // The second request returns true but halts the fade at about 1/3 Joy and 2/3 Neutral. The 30
  // frames after it would be twice enough to finish, so unchanged weights show that nothing is
  // still running.
  EXPECT_TRUE(me_->ChangeEmotion("Joy"));
  Run(30);
  EXPECT_EQ(W("Eyes_Joy"), joy);
  EXPECT_EQ(W("Eyes_Neutral"), neutral);
}

TEST_F(ActorControlTest, ALayerWeightIsTheOpacityOfItsParts) {
  ASSERT_TRUE(me_->ChangeEmotion("Joy"));
  // Six frames at 1/15 each give a weight of about 0.4, well inside the limits below, so the
  // opacity is compared in mid-fade and not at an end where 0 or 1 could match by chance.
  Run(6);
  const float w = W("Eyes_Joy");
  ASSERT_GT(w, 0.2f);
  ASSERT_LT(w, 0.8f);
  EXPECT_FLOAT_EQ(Alpha("Actors/Me/Me/SPRITE_MESHES/Eyes_Joy"), w);
  EXPECT_FLOAT_EQ(Alpha("Actors/Me/Me/SPRITE_MESHES/Eyes_Neutral"), W("Eyes_Neutral"));
  EXPECT_FLOAT_EQ(Alpha("Actors/Me/Me/SPRITE_MESHES/Eyes_Anger"), 0);
  Run(20);
  EXPECT_FLOAT_EQ(Alpha("Actors/Me/Me/SPRITE_MESHES/Eyes_Joy"), 1);
  EXPECT_FLOAT_EQ(Alpha("Actors/Me/Me/SPRITE_MESHES/Eyes_Neutral"), 0);
}

TEST_F(ActorControlTest, AnEmotionWithoutLayersStartsNothingAndTellsTheCaller) {
  LogCapture log;
  // Emotion names are case-sensitive: "joy" is not "Joy", so it fails to parse and is logged as an
  // error.
  EXPECT_FALSE(me_->ChangeEmotion("joy"));
  EXPECT_TRUE(log.Has(LogLevel::Error, "GetEnumType :joy_"));
  // Longer than a whole fade, so a change started by mistake would show in the weight.
  Run(20);
  EXPECT_EQ(W("Eyes_Neutral"), 1);
  EXPECT_FALSE(me_->ChangeEmotion("Sad")) << "a valid emotion the actor has no layers for";
  Run(20);
  EXPECT_EQ(W("Eyes_Neutral"), 1);
  EXPECT_EQ(W("Eyes_Joy"), 0);
}

TEST_F(ActorControlTest, OnAHiddenPuppetTheEmotionIsSetAtOnce) {
  // No frame runs in this test after the node is switched off. The weights must therefore reach
  // their final values inside the calls, for the emotion and for talking alike.
  me_->node()->SetActive(false);
  LogCapture log;
  EXPECT_TRUE(me_->ChangeEmotion("Joy"));
  EXPECT_EQ(W("Eyes_Joy"), 1);
  EXPECT_EQ(W("Eyes_Neutral"), 0);
  me_->Talk(true);
  EXPECT_EQ(W("Talk"), 1);
  EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

TEST_F(ActorControlTest, TalkFadesTheTalkLayerFromWhereItIs) {
  // Starting at 0.6 tells a fade that continues from the present weight apart from one that
  // restarts at 0.
  me_->SetEmoLayer("Talk", 0.6f);
  LogCapture log;
  me_->Talk(true);
  EXPECT_TRUE(log.Has(LogLevel::Info, "TALK True"));
  EXPECT_EQ(me_->singleLayer, "Talk");
  EXPECT_EQ(me_->singleLayerSpeed, 4);
  EXPECT_FLOAT_EQ(W("Talk"), 0.6f);
  Run(3);  // 0.5 x 4 = 2 weight per second
  EXPECT_NEAR(W("Talk"), 0.7f, 1e-4);
  // The missing 0.4 takes 12 frames at 1/30 each. With 14 run in all, the weight has to be held at
  // exactly 1 and not overshoot.
  Run(11);
  EXPECT_EQ(W("Talk"), 1);

  me_->Talk(false);
  Run(15);
  EXPECT_NEAR(W("Talk"), 0.5f, 1e-4) << "a full fade takes about half a second";
  // If the fade out kept running beside the new fade in, the two would cancel and the weight would
  // stay near 0.5 instead of reaching 0.6.
  me_->Talk(true);  // turning back stops the fade out
  Run(3);
  EXPECT_NEAR(W("Talk"), 0.6f, 1e-4);
  me_->Talk(false);
  // Going from 0.6 to 0 takes 18 frames, so 40 also show that the weight does not fall below 0.
  Run(40);
  EXPECT_EQ(W("Talk"), 0);
  EXPECT_FLOAT_EQ(Alpha("Actors/Me/Me/SPRITE_MESHES/Mouth_Talk"), 0);
}

TEST_F(ActorControlTest, OutfitsSwapTheirPartsAndTheNecklaces) {
  struct Case {
    const char* outfit;
    bool necklace1, necklace2;
  } cases[] = {{"Sport", true, false}, {"SpringCasual", false, true}, {"Casual", false, false}};
  // The same puppet wears the outfits one after another, so each case also checks that the
  // necklace of the one before is taken off: Necklace_1 gives way to Necklace_2, then both are
  // hidden.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.outfit);
    LogCapture log;
    me_->SetClothes(c.outfit);
    EXPECT_TRUE(log.Has(LogLevel::Info, std::string("SetClothes: ") + c.outfit));
    EXPECT_EQ(Part("Necklace_1")->activeSelf(), c.necklace1);
    EXPECT_EQ(Part("Necklace_2")->activeSelf(), c.necklace2);
    auto* body = Part("OUTFIT_OutfitBody")->GetComponent<platform::SpriteRenderer>();
    ASSERT_TRUE(body->sprite);
    EXPECT_EQ(body->sprite->texture->name(),
              std::string("TemplateStory/Outfits/Fantasy/") + c.outfit + "/Outfit" + c.outfit + "MeBody");
    // The puppet has no lace node: that part is logged, the parts after it are still dressed.
    EXPECT_TRUE(log.Has(LogLevel::Error, std::string("SetClothesPart( Lace, ") + c.outfit + ")"));
    EXPECT_EQ(Part("OUTFIT_OutfitBack")->GetComponent<platform::SpriteRenderer>()->sprite->texture->name(),
              std::string("TemplateStory/Outfits/Fantasy/") + c.outfit + "/Outfit" + c.outfit + "MeBack");
  }
  // The puppet still wears Casual here, so an empty body sprite means the old picture was removed
  // and not just left unset.
  me_->SetRealClothesActorMe("Nowhere");
  EXPECT_FALSE(Part("OUTFIT_OutfitBody")->GetComponent<platform::SpriteRenderer>()->sprite)
      << "an outfit without pictures leaves its parts empty";
  EXPECT_FALSE(Part("Necklace_1")->activeSelf());
}

TEST_F(ActorControlTest, AHairstyleShowsItsPiecesAndTheExtraFringeOnlyWithTheFirstFront) {
  // The fields are the id, then the back, front and side pieces. "null" matches no node, so this
  // style shows no side piece.
  HairType straight{"0", "HairBack_0", "HairFront_0", "null"};
  me_->SetHair(straight);
  for (const char* shown :
       {"HAIR_Back/HairBack_0", "HAIR_Front/HairFront_0", "HAIR_Front/HairFront_0.1", "HAIR_Extra/HairFront_0.1"})
    EXPECT_TRUE(Part(shown)->activeSelf()) << shown;
  for (const char* hidden : {"HAIR_Back/HairBack_1", "HAIR_Front/HairFront_1", "HAIR_Front/HairSide_1"})
    EXPECT_FALSE(Part(hidden)->activeSelf()) << hidden;

  HairType wavy{"1", "HairBack_1", "HairFront_1", "HairSide_1"};
  // Swaps every piece of the first style, and HairFront_0.1 has to go in both groups that hold a
  // node of that name.
  me_->SetHair(wavy);
  for (const char* shown : {"HAIR_Back/HairBack_1", "HAIR_Front/HairFront_1", "HAIR_Front/HairSide_1"})
    EXPECT_TRUE(Part(shown)->activeSelf()) << shown;
  for (const char* hidden :
       {"HAIR_Back/HairBack_0", "HAIR_Front/HairFront_0", "HAIR_Front/HairFront_0.1", "HAIR_Extra/HairFront_0.1"})
    EXPECT_FALSE(Part(hidden)->activeSelf()) << hidden;
}

TEST_F(ActorControlTest, OneAccessoryIsShown) {
  me_->SetAccessories(HairAccessories{"1", "Ribbon"});
  EXPECT_TRUE(Part("ACC_Ribbon")->activeSelf());
  EXPECT_FALSE(Part("ACC_None")->activeSelf());
  // No ACC_Crown node exists. The others are still switched off, ACC_None included, so an unknown
  // accessory leaves nothing showing.
  me_->SetAccessories(HairAccessories{"9", "Crown"});
  EXPECT_FALSE(Part("ACC_Ribbon")->activeSelf());
  EXPECT_FALSE(Part("ACC_None")->activeSelf());
  EXPECT_EQ(me_->listAccessories.size(), 2u);
  // Counts the three HAIR_ groups, not the seven pieces inside them.
  EXPECT_EQ(me_->listHair.size(), 3u);
}

TEST_F(ActorControlTest, TheBowIsTheAvatarsAndTheHelmetHiros) {
  LogCapture log;
  // A refused call only warns. The missing key is checked before the avatar's own call below,
  // which writes it.
  hiro_->SetMeBowWepon("On");
  EXPECT_TRUE(log.Has(LogLevel::Warning, "Samo Me moze da nosi Bow!"));
  EXPECT_FALSE(platform::PlayerPrefs::HasKey("WeponBowOnMe"));
  me_->SetHiroHelmet("On");
  EXPECT_TRUE(log.Has(LogLevel::Warning, "Samo Hiro moze da nosi Helmet!"));

  me_->SetMeBowWepon("On");
  EXPECT_TRUE(SceneManager::Find("Actors/Me/Me/SpriteMeshes/Body/SPRITE_Me_Weapon")->activeSelf());
  EXPECT_EQ(platform::PlayerPrefs::GetString("WeponBowOnMe"), "On");
  // Off is stored as a value like On, and the global string follows the last call.
  me_->SetMeBowWepon("Off");
  EXPECT_FALSE(SceneManager::Find("Actors/Me/Me/SpriteMeshes/Body/SPRITE_Me_Weapon")->activeSelf());
  EXPECT_EQ(GlobalVariables::strWeponBowOnMe, "Off");
}

TEST_F(ActorControlTest, HairTakesItsColouredPiecesOrATintAndTheIrisATint) {
  // The six hair pieces tagged "skin". Despite the tag they are hair, which is why SetSkinColor
  // below recolours hair; the piece in HAIR_Extra has no tag and is not counted.
  EXPECT_EQ(me_->listOfSkin.size(), 6u);
  Part("HAIR_Back/HairBack_0")->GetComponent<platform::SpriteRenderer>()->color.a = 0.5f;
  // Colour 3 has pictures of its own, so the renderer's tint goes to white and the 0.72 red given
  // here is not used.
  MyColor copper{"3", "null", {0.72f, 0.33f, 0.16f, 1}};
  me_->SetSkinColor(copper);
  auto* back = Part("HAIR_Back/HairBack_0")->GetComponent<platform::SpriteRenderer>();
  ASSERT_TRUE(back->sprite);
  EXPECT_EQ(back->sprite->texture->name(), "TemplateStory/Puppets/Me/HairColors/3/HairBack_0");
  EXPECT_EQ(back->color.r, 1);
  EXPECT_EQ(back->color.a, 0.5f) << "the opacity is kept";

  // Colour 42 has no pictures, so the piece returns to its plain picture and takes the given
  // colour as a tint.
  MyColor unknown{"42", "null", {0.2f, 0.4f, 0.6f, 1}};
  me_->SetHairColor(unknown);
  EXPECT_EQ(back->sprite->texture->name(), "TemplateStory/Puppets/Me/HairBack_0");
  EXPECT_FLOAT_EQ(back->color.r, 0.2f);
  EXPECT_FLOAT_EQ(back->color.b, 0.6f);

  me_->SetEyeColor({0.1f, 0.5f, 0.3f, 1});
  EXPECT_FLOAT_EQ(Part("Iris")->GetComponent<platform::SpriteRenderer>()->color.g, 0.5f);
}

TEST_F(ActorControlTest, TheSkinTakesTheTonesPicturesOrThePlainOnes) {
  // The parts tagged "skinTone": ArmL, ArmL_Raised, Eyes_Joy and Mouth_Joy.
  EXPECT_EQ(me_->listOfSkinTone.size(), 4u);
  auto picture = [&](const std::string& part) {
    auto* renderer = Part(part)->GetComponent<platform::SpriteRenderer>();
    return renderer->sprite ? renderer->sprite->texture->name() : std::string("none");
  };
  struct Case {
    const char* tone;
    const char* arm;    // every tone has its own arm
    const char* mouth;  // only the deep tones draw their own mouths
    int warnings;
  };
  // The picture is chosen part by part: tone 2 finds its own arm but falls back to the plain
  // mouth. Order matters for the last two rows, as the second 42 expects no warning only because
  // the first has already given it.
  const Case cases[] = {
      {"2", "TemplateStory/Puppets/Me/SkinTones/2/ArmL", "TemplateStory/Puppets/Me/Mouth_Joy", 0},
      {"5", "TemplateStory/Puppets/Me/SkinTones/5/ArmL", "TemplateStory/Puppets/Me/SkinTones/5/Mouth_Joy", 0},
      {"0", "TemplateStory/Puppets/Me/ArmL", "TemplateStory/Puppets/Me/Mouth_Joy", 0},
      {"42", "TemplateStory/Puppets/Me/ArmL", "TemplateStory/Puppets/Me/Mouth_Joy", 1},
      {"42", "TemplateStory/Puppets/Me/ArmL", "TemplateStory/Puppets/Me/Mouth_Joy", 0},  // told once
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.tone);
    // A new capture for each case, so the warning count covers this tone alone.
    LogCapture log;
    me_->SetSkinTone(MyColor{c.tone, "null", {0.5f, 0.4f, 0.3f, 1}});
    EXPECT_EQ(picture("ArmL"), c.arm);
    EXPECT_EQ(picture("ArmL_Raised"), std::string(c.arm) + "_Raised");
    EXPECT_EQ(picture("Mouth_Joy"), c.mouth);
    EXPECT_EQ(log.Count(LogLevel::Warning), c.warnings);
    EXPECT_FLOAT_EQ(Alpha("Actors/Me/Me/SPRITE_MESHES/Eyes_Joy"), 0) << "the layer's opacity is kept";
    EXPECT_EQ(Part("ArmL")->GetComponent<platform::SpriteRenderer>()->color.r, 1) << "pictures, not a tint";
  }
}

TEST_F(ActorControlTest, APoseCrossFadesItsPartsWithThePlainOnes) {
  // A suffix counts as a pose only when the part without it exists: ArmL_Raised has ArmL beside
  // it.
  EXPECT_EQ(me_->Poses(), std::vector<std::string>{"Raised"}) << "Eyes_Joy is no pose: there is no part Eyes";
  // Lists the two resting parts first and their raised counterparts last, so 1, 1, 0, 0 means at
  // rest.
  const auto alphas = [&] {
    std::vector<float> a;
    for (const char* part : {"ArmL", "OUTFIT_OutfitArmL", "ArmL_Raised", "OUTFIT_OutfitArmL_Raised"})
      a.push_back(Alpha(std::string("Actors/Me/Me/SPRITE_MESHES/") + part));
    return a;
  };
  EXPECT_EQ(alphas(), (std::vector<float>{1, 1, 0, 0}));
  ASSERT_TRUE(me_->SetPose("Raised"));
  EXPECT_EQ(me_->pose, "Raised");
  Run(8);  // the first step at once, then one a frame: 9 steps of 1/60 s at 4 a second
  // Nine steps of 1/15 make 0.6, so the resting arm is at 0.4 and the raised one at 0.6.
  EXPECT_NEAR(alphas()[0], 1 - 9 * 4 / 60.0f, 1e-3);
  EXPECT_NEAR(alphas()[2], 9 * 4 / 60.0f, 1e-3);
  Run(10);
  EXPECT_EQ(alphas(), (std::vector<float>{0, 0, 1, 1}));

  // An unknown pose is refused without touching the current one, and the frames after it show that
  // no fade was started.
  EXPECT_FALSE(me_->SetPose("Cartwheel"));
  Run(20);
  EXPECT_EQ(me_->pose, "Raised");
  EXPECT_EQ(alphas(), (std::vector<float>{0, 0, 1, 1}));

  // Back to rest, half way, and on a hidden puppet at once.
  ASSERT_TRUE(me_->SetPose("Rest"));
  Run(4);
  me_->node()->SetActive(false);
  // Asking again for the pose already being faded to completes it at once on a hidden puppet,
  // instead of leaving the arms part way.
  ASSERT_TRUE(me_->SetPose("Rest"));
  EXPECT_EQ(alphas(), (std::vector<float>{1, 1, 0, 0}));
  ASSERT_TRUE(me_->SetPose("Raised"));
  EXPECT_EQ(alphas(), (std::vector<float>{0, 0, 1, 1}));
  EXPECT_FALSE(hiro_->SetPose("Raised")) << "a puppet without pose parts has none";
}

TEST_F(ActorControlTest, AnOutfitDressesTheArmInThePoseToo) {
  me_->SetClothes("Sport");
  // The pose suffix goes at the end of the outfit's picture name, after the part:
  // OutfitSportMeArmL becomes OutfitSportMeArmL_Raised.
  EXPECT_EQ(Part("OUTFIT_OutfitArmL_Raised")->GetComponent<platform::SpriteRenderer>()->sprite->texture->name(),
            "TemplateStory/Outfits/Fantasy/Sport/OutfitSportMeArmL_Raised");
  EXPECT_FALSE(Part("ArmL_Raised")->GetComponent<platform::SpriteRenderer>()->sprite)
      << "the bare arm is the puppet's, not the outfit's";
}

TEST_F(ActorControlTest, ThePuppetBlinksNowAndThen) {
  Node* blink = Part("Eyes_Blink");
  int blinks = 0, shutFrames = 0, longestShut = 0, run = 0;
  int lastStart = -1, shortestGap = 1 << 30;
  // 1800 frames are 30 seconds, stepped one at a time so that each blink's start and length can be
  // counted in frames.
  for (int frame = 0; frame < 60 * 30; ++frame) {
    Run(1);
    if (blink->activeSelf()) {
      if (run == 0) {
        ++blinks;
        // Gaps are measured from start to start, and the first blink has none before it, hence the
        // -1 in lastStart.
        if (lastStart >= 0) shortestGap = std::min(shortestGap, frame - lastStart);
        lastStart = frame;
      }
      ++shutFrames;
      longestShut = std::max(longestShut, ++run);
    } else {
      run = 0;
    }
  }
  EXPECT_GE(blinks, 5);  // every 2.5 to 6 seconds over 30 seconds
  EXPECT_LE(blinks, 12);
  // 150 frames are the 2.5 seconds that must at least lie between two blinks.
  EXPECT_GE(shortestGap, 150);
  EXPECT_LE(longestShut, 8) << "a blink is over in about an eighth of a second";
  me_->node()->SetActive(false);
  EXPECT_FALSE(blink->activeSelf()) << "a hidden puppet does not keep its eyes shut";
}

TEST_F(ActorControlTest, ThePuppetGoesBackToWhereItStarted) {
  // The start position comes from the pos attribute in the stage.
  EXPECT_EQ(me_->startPosition, (platform::Vec3{1, 2, 0}));
  me_->node()->localPosition = {5, 5, 5};
  me_->ResetLocalPosition();
  EXPECT_EQ(me_->node()->localPosition, (platform::Vec3{1, 2, 0}));
}

TEST_F(ActorControlTest, APuppetReportsWhatItsAssetsLackOnce) {
  LogCapture log;
  me_->SetEmoLayer("Wings", 1);
  // Reading the unknown layer gives 0 and adds no second warning: the count below covers both
  // calls.
  EXPECT_EQ(me_->GetEmoLayer("Wings"), 0);
  EXPECT_EQ(log.Count(LogLevel::Warning), 1);
  EXPECT_TRUE(log.HasFragment(LogLevel::Warning, "no animator layer \"Wings\""));
}

}  // namespace
}  // namespace TemplateStory::testing
