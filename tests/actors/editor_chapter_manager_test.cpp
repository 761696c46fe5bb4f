// The avatar editor: filling the pickers from the avatar options, paging,
// the colour swatches, saving on OK, the name, and the shipped screen
// wearing a saved look when it opens again.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

#include "actors/editor_chapter_manager.h"
#include "locale_sound/language_manager.h"
#include "platform/core/log.h"
#include "platform/core/play_events.h"
#include "platform/io/host_activity.h"
#include "platform/core/scene.h"
#include "platform/io/prefs.h"
#include "platform/render/sprite_library.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/paged_scroll_view.h"
#include "platform/ui/text.h"
#include "platform/world/sprite_renderer.h"
#include "puppet_fixture.h"
#include "story/general_global_variables.h"
#include "story/global_variables.h"
#include "story/parser.h"
#include "story/story_book.h"

namespace TemplateStory::testing {
namespace {

using platform::LogCapture;
using platform::LogLevel;
using platform::Node;
using platform::PagedScrollView;
using platform::PlayerPrefs;
using platform::SceneManager;

// The target half of an onClick value, node path and component type. With a method added it reads,
// for example, "Canvas:TemplateStory.EditorChapterManager.ColorPickerSkin(ref:.)", where "." is
// the button's own node.
const char* const kManager = "Canvas:TemplateStory.EditorChapterManager";

// A picker of one 200-wide item a page; the template holds an icon and a label.
std::string ItemPicker(const std::string& name) {
  // Viewport and item are both 200 wide, which makes one item one page, and the fitter widens the
  // list with its items. Item_00 is the one item written here; the editor fills the list, naming
  // each item after its option's id.
  return R"(<node name=")" + name + R"(" size="200,200">
      <component type="ScrollRect"><field name="content" ref="./List"/><field name="vertical" value="false"/></component>
      <component type="PagedScrollView"/>
      <node name="List" anchorMin="0,0.5" anchorMax="0,0.5" pivot="0,0.5" size="200,200">
        <component type="HorizontalLayoutGroup">
          <field name="childControlWidth" value="false"/><field name="childForceExpandWidth" value="false"/>
        </component>
        <component type="ContentSizeFitter"><field name="horizontalFit" value="PreferredSize"/></component>
        <node name="Item_00" size="200,200">
          <node name="Icon"><component type="Image"/></node>
          <node name="Badge"><node name="Number"><component type="Text"/></node></node>
        </node>
      </node>
    </node>)";
}

// Two swatch buttons a page, each with its paint and its selection ring.
std::string ColourPicker(const std::string& name, const std::string& method) {
  // Paint has to stay the first child of a swatch, because the colour test reaches it by index,
  // whereas Selected is found by name.
  std::string swatches;
  for (const char* swatch : {"Swatch_0", "Swatch_1"}) {
    // The closing raw string needs its x delimiter: the text contains a parenthesis followed by a
    // quote, which would end a plain raw string early.
    swatches += std::string(R"(<node name=")") + swatch + R"(" size="90,90"><component type="Image"/>
            <component type="Button"><field name="onClick" value=")" + kManager + "." + method + R"x((ref:.)"/></component>
            <node name="Paint"><component type="Image"/></node>
            <node name="Selected" active="false"/>
          </node>)x";
  }
  return R"(<node name=")" + name + R"(" size="200,100">
      <component type="ScrollRect"><field name="content" ref="./List"/><field name="vertical" value="false"/></component>
      <component type="PagedScrollView"/>
      <node name="List" anchorMin="0,0.5" anchorMax="0,0.5" pivot="0,0.5" size="200,100">
        <component type="HorizontalLayoutGroup">
          <field name="childControlWidth" value="false"/><field name="childForceExpandWidth" value="false"/>
        </component>
        <component type="ContentSizeFitter"><field name="horizontalFit" value="PreferredSize"/></component>
        <node name="Item_00" size="200,100">)" +
         swatches + R"(</node>
      </node>
    </node>)";
}

// The HairColour picker calls ColorPickerSkin, and its choice travels through dicColorSkin,
// chooseSkinColor and the AvatarSkinColor key. Despite the word Skin, all of these carry the
// hair's colour; the skin itself goes by SkinTone names.
std::string EditorScreen() {
  return std::string(R"(<screen name="EditorCharacter">
  <node name="Canvas">
    <component type="Canvas"/>
    <component type="TemplateStory.EditorChapterManager">
      <field name="snapHairType" ref="Canvas/Hair"/>
      <field name="snapHairColor" ref="Canvas/HairColour"/>
      <field name="snapEyeColor" ref="Canvas/EyeColour"/>
      <field name="snapClothesType" ref="Canvas/Clothes"/>
      <field name="snapHairAccessories" ref="Canvas/Accessories"/>
      <field name="snapSkinTone" ref="Canvas/SkinTone"/>
      <field name="actorMe" ref="Actors/Me/Me"/>
      <field name="btnReset" ref="Canvas/Reset"/>
      <field name="textMyAvatarName" ref="Canvas/Name"/>
      <field name="iconHairType" value="TemplateStory/Editor/hair_"/>
    </component>
    )") + ItemPicker("Hair") + ItemPicker("Clothes") + ItemPicker("Accessories") +
         ColourPicker("HairColour", "ColorPickerSkin") + ColourPicker("EyeColour", "ColorPickerEye") +
         ColourPicker("SkinTone", "ColorPickerSkinTone") +
         R"(
    <node name="Reset"><component type="Image"/><component type="Button"><field name="onClick" value=")" +
         kManager + R"x(.ResetChoices()"/></component></node>
    <node name="Name"><component type="Text"/></node>
  </node>
  <node name="Actors"><node name="Me"><instance prefab="Screens/Prefabs/Puppets/Me"/></node></node>
</screen>)x";
}

MyColor Colour(const std::string& id, float r, float g, float b) {
  MyColor c;
  c.idCol = id;
  c.col = {r, g, b, 1};
  return c;
}

// The story book is filled in the constructor, while the screen loads in Open. A test therefore
// puts its saved choices into the prefs between the two, so that the editor finds them when it
// starts. The helpers look nodes up again by path at each call and do not check the result, except
// for Shown and Open.
class EditorTest : public PuppetTest {
 protected:
  // The table sizes cover both paging cases: five hair colours leave the last of three pages half
  // empty, while four eye colours and six skin tones fill their pages exactly.
  EditorTest() {
    auto book = std::make_shared<StoryBook>();
    ActorData me;
    me.name = "Me";
    me.isRigged = true;
    book->dicActorsData["Me"] = me;
    // Ten hairstyles over the puppet's five; "8" is never offered.
    for (int i = 0; i < 10; ++i) {
      // Styles share the five meshes by remainder, so style 7 wears HairBack_2 and style 3 wears
      // HairBack_3.
      const std::string n = std::to_string(i % 5);
      book->AddHairType({std::to_string(i), "HairBack_" + n, "HairFront_" + n, "null"});
    }
    // Ids are positions in this array. Casual, Office, Sport and Elegant (0, 2, 4, 6) are the ones
    // the picker offers, so from the second item on an outfit's id and its page differ: Sport is
    // id 4 on page 2.
    const char* outfits[] = {"Casual", "CostumeBlue", "Office", "Oldies", "Sport", "CostumeRed", "Elegant"};
    for (int i = 0; i < 7; ++i) book->AddClothesType({std::to_string(i), outfits[i]});
    const char* accessories[] = {"None", "Ribbon", "Daisy"};
    for (int i = 0; i < 3; ++i) book->AddHairAccessories({std::to_string(i), accessories[i]});
    for (int i = 0; i < 5; ++i) book->AddSkinColor(Colour(std::to_string(i), 0.1f * i, 0.2f, 0.3f));
    // Green is the component that differs between eye colours, and it is the one the tests compare
    // on the iris.
    for (int i = 0; i < 4; ++i) book->AddEyeColor(Colour(std::to_string(i), 0.4f, 0.1f * i, 0.5f));
    // The demo package has pictures for skin tones 1 to 5.
    for (int i = 0; i < 6; ++i) book->AddSkinTone(Colour(std::to_string(i), 0.9f - 0.1f * i, 0.6f, 0.4f));
    GlobalVariables::storyBook = book;
  }

  // Saved choices must be in the prefs before this call. A failed assertion returns from Open but
  // does not stop the test that called it.
  void Open() {
    Load(EditorScreen(), "EditorCharacter");
    editor_ = SceneManager::Find("Canvas")->GetComponent<EditorChapterManager>();
    ASSERT_TRUE(editor_);
  }
  void Save(const std::string& key, const std::string& value) {
    PlayerPrefs::SetString(key, value);
    PlayerPrefs::Save();
  }
  static PagedScrollView* Picker(const std::string& name) {
    return SceneManager::Find("Canvas/" + name)->GetComponent<PagedScrollView>();
  }
  // Inactive items are left out here but not in Labels, so a hidden leftover item would make the
  // labels longer than the names and show up in the picker test.
  static std::vector<std::string> Names(const std::string& picker) {
    std::vector<std::string> names;
    Node* list = SceneManager::Find("Canvas/" + picker + "/List");
    for (int i = 0; i < list->childCount(); ++i)
      if (list->child(i)->activeSelf()) names.push_back(list->child(i)->name());
    return names;
  }
  static std::vector<std::string> Labels(const std::string& picker) {
    std::vector<std::string> labels;
    Node* list = SceneManager::Find("Canvas/" + picker + "/List");
    for (int i = 0; i < list->childCount(); ++i)
      labels.push_back(list->child(i)->GetComponentInChildren<platform::Text>(true)->text);
    return labels;
  }
  // A missing part is reported as a failure as well as returned as false; otherwise a misspelt
  // path would satisfy a check that the part is hidden.
  static bool Shown(const std::string& part) {
    Node* node = SceneManager::Find("Actors/Me/Me/SPRITE_MESHES/" + part);
    EXPECT_TRUE(node) << part;
    return node && node->activeSelf();
  }
  static platform::SpritePtr Sprite(const std::string& part) {
    return SceneManager::Find("Actors/Me/Me/SPRITE_MESHES/" + part)->GetComponent<platform::SpriteRenderer>()->sprite;
  }
  // Used for the iris, which is coloured by tint. Hair and skin take other pictures instead, so
  // those are checked through Sprite.
  static platform::Color Tint(const std::string& part) {
    return SceneManager::Find("Actors/Me/Me/SPRITE_MESHES/" + part)->GetComponent<platform::SpriteRenderer>()->color;
  }
  // A page is a child of the list and a slot a child of the page, so the swatch stands for id page
  // * 2 + slot: page 1, slot 1 is colour "3".
  static Node* Swatch(const std::string& picker, int page, int slot) {
    return SceneManager::Find("Canvas/" + picker + "/List")->child(page)->child(slot);
  }
  static void Press(Node* node) { node->GetComponent<platform::Button>()->Press(); }

  EditorChapterManager* editor_ = nullptr;
};

// A label is a running number and not the id: with "8" left out, hairstyle "9" is the ninth item
// and reads "9", and outfit "4" is the third and reads "3". In the accessories "None" takes an X,
// so counting starts at the item after it.
TEST_F(EditorTest, TheItemPickersListTheOptionsInOrderWithTheirLabels) {
  Open();
  struct Case {
    const char* picker;
    std::vector<std::string> names, labels;
  };
  const Case cases[] = {
      {"Hair", {"0", "1", "2", "3", "4", "5", "6", "7", "9"}, {"1", "2", "3", "4", "5", "6", "7", "8", "9"}},
      {"Clothes", {"0", "2", "4", "6"}, {"1", "2", "3", "4"}},  // the three costumes are never offered
      {"Accessories", {"0", "1", "2"}, {"X", "1", "2"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.picker);
    EXPECT_EQ(Names(c.picker), c.names);
    EXPECT_EQ(Labels(c.picker), c.labels);
    // The page count is read after two frames, which gives the layout time to size the list.
    Run(2);
    EXPECT_EQ(Picker(c.picker)->pageCount(), static_cast<int>(c.names.size()));
  }
  // Each hairstyle shows its picture (prefix + id) where the package has one.
  EXPECT_EQ(SceneManager::Find("Canvas/Hair/List/2/Icon")->GetComponent<platform::Image>()->sprite,
            platform::SpriteLibrary::LoadSprite("TemplateStory/Editor/hair_2"));
}

TEST_F(EditorTest, ColourPagesHoldTwoSwatchesTintedWithTheirColours) {
  Open();
  const auto& book = *GlobalVariables::storyBook;
  struct Case {
    const char* picker;
    // A reference into the story book, not a copy; the global keeps the book alive for the whole
    // test.
    const std::unordered_map<std::string, MyColor>& table;
    int pages;
  };
  const Case cases[] = {
      {"HairColour", book.dicColorSkin, 3}, {"EyeColour", book.dicColorEye, 2}, {"SkinTone", book.dicSkinTone, 3}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.picker);
    ASSERT_EQ(Names(c.picker).size(), static_cast<size_t>(c.pages));
    for (int page = 0; page < c.pages; ++page) {
      for (int slot = 0; slot < 2; ++slot) {
        const std::string id = std::to_string(page * 2 + slot);
        Node* swatch = Swatch(c.picker, page, slot);
        // Of the five hair colours, page 2 holds "4" in slot 0, and slot 1 would be "5", which the
        // table lacks, so that swatch must be hidden.
        if (!c.table.contains(id)) {
          EXPECT_FALSE(swatch->activeSelf()) << "an odd colour count leaves the last second swatch empty";
          continue;
        }
        EXPECT_EQ(swatch->name(), id);
        // The paint node is renamed to the id along with its swatch, so it can no longer be found
        // under the name "Paint".
        EXPECT_EQ(swatch->child(0)->name(), id);
        EXPECT_EQ(swatch->child(0)->GetComponent<platform::Image>()->color, c.table.at(id).col);
      }
    }
  }
}

TEST_F(EditorTest, TheSavedLookIsWornAtOnceAndThePickersTurnToItATenthOfASecondLater) {
  Save("AvatartHairType", "3");
  Save("AvatartClothesType", "4");  // position 2 of the outfits
  Save("AvatartHairAccessories", "2");
  Save("AvatartEyeColor", "1");
  Save("AvatarSkinColor", "2");
  Save("AvatarSkinTone", "5");
  GlobalVariables::SetMyAvatartName("Lena");
  Open();
  // One frame is enough for the avatar and the colour pickers but not for the item pickers, so the
  // checks up to the next Run pin down that gap.
  Run(1);
  EXPECT_EQ(Sprite("Head"), platform::SpriteLibrary::LoadSprite("TemplateStory/Puppets/Me/SkinTones/5/Head"));
  // Two swatches a page put tone "5" on page 5 / 2 = 2, in slot 5 % 2 = 1. By the same sum hair
  // colour "2" sits on page 1, slot 0, and eye colour "1" on page 0.
  EXPECT_EQ(Picker("SkinTone")->pageIndex(), 2);
  EXPECT_TRUE(Swatch("SkinTone", 2, 1)->Find("Selected")->activeSelf());
  EXPECT_TRUE(Shown("HAIR_Back/HairBack_3"));
  EXPECT_FALSE(Shown("HAIR_Back/HairBack_0"));
  EXPECT_TRUE(Shown("ACC_Daisy"));
  EXPECT_EQ(Sprite("OUTFIT_OutfitBody"), platform::SpriteLibrary::LoadSprite("TemplateStory/Outfits/Fantasy/Sport/OutfitSportMeBody"));
  EXPECT_EQ(Tint("Iris").g, GlobalVariables::storyBook->dicColorEye.at("1").col.g);
  EXPECT_FALSE(SceneManager::Find("Canvas/Reset")->activeSelf());
  EXPECT_EQ(SceneManager::Find("Canvas/Name")->GetComponent<platform::Text>()->text, "Lena");
  EXPECT_TRUE(Swatch("HairColour", 1, 0)->Find("Selected")->activeSelf());
  EXPECT_EQ(Picker("HairColour")->pageIndex(), 1) << "the colour pickers show the saved colours";
  EXPECT_EQ(Picker("EyeColour")->pageIndex(), 0);
  EXPECT_EQ(Picker("Hair")->pageIndex(), 0);

  // A tenth of a second is six frames at 60 a second; with the one already run this makes seven,
  // just past the delay.
  Run(6);
  EXPECT_EQ(Picker("Hair")->pageIndex(), 3);
  EXPECT_EQ(Picker("Clothes")->pageIndex(), 2);
  EXPECT_EQ(Picker("Accessories")->pageIndex(), 2);
  EXPECT_EQ(editor_->chooseHairType, "3");
  EXPECT_FALSE(SceneManager::Find("Canvas/Reset")->activeSelf()) << "turning to the saved look changes nothing";

  // Back to the first page: the first hairstyle, and the browsing differs from what is saved.
  Picker("Hair")->GoToScreen(0);
  // No frame is run after GoToScreen, so the choice and the puppet have to change within that
  // call.
  EXPECT_EQ(editor_->chooseHairType, "0");
  EXPECT_TRUE(Shown("HAIR_Back/HairBack_0"));
  EXPECT_FALSE(Shown("HAIR_Back/HairBack_3"));
  // Hairstyle "0" is now browsed while "3" is saved, and that difference brings the reset button
  // up.
  EXPECT_TRUE(SceneManager::Find("Canvas/Reset")->activeSelf());
}

TEST_F(EditorTest, APickerStaysWhereItIsWhenTheSavedChoiceIsNotOffered) {
  Save("AvatartHairType", "8");
  Save("AvatartClothesType", "1");  // a costume
  Open();
  // Ten frames go well past the tenth of a second after which the pickers turn, so page 0 below
  // means that no turn was made, not that it is still to come.
  Run(10);
  EXPECT_EQ(Picker("Hair")->pageIndex(), 0);
  EXPECT_EQ(Picker("Clothes")->pageIndex(), 0);
  EXPECT_EQ(editor_->chooseHairType, "8") << "the saved choice stands until the player browses";
}

TEST_F(EditorTest, APageReportedAgainOrPastTheListChangesNothing) {
  Open();
  Run(10);
  struct Case {
    // Calls the editor's handler directly, without the scroll view, so that repeated and
    // out-of-range pages can be reported at will.
    std::function<void(int)> report;
    std::string log;
    // Points at the editor's own field, so a test can overwrite the choice and see whether a
    // report puts it back.
    std::string* choice;
    const char* id;  // the item at page 2
  };
  EditorChapterManager& e = *editor_;
  const Case cases[] = {{[&](int p) { e.OnScrollSnapHairType(p); }, "Page: ", &e.chooseHairType, "2"},
                        {[&](int p) { e.OnScrollSnapClothesType(p); }, "PageC: ", &e.chooseClothesType, "4"},
                        {[&](int p) { e.OnScrollSnapHairAccessories(p); }, "PageA: ", &e.chooseHairAccessories, "2"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.log);
    LogCapture log;
    // The editor already counts page 0 as reported, so this call must return before it logs
    // anything.
    c.report(0);  // the page every picker starts on
    EXPECT_FALSE(log.Has(LogLevel::Info, c.log + "0"));
    c.report(2);
    EXPECT_EQ(*c.choice, c.id);
    *c.choice = "browsed elsewhere";
    // The choice was overwritten in between, so its survival shows that the repeat is recognised
    // by page number and not by comparing choices.
    c.report(2);
    EXPECT_EQ(*c.choice, "browsed elsewhere");
    c.report(99);  // past the list
    EXPECT_EQ(*c.choice, "browsed elsewhere");
    EXPECT_TRUE(log.HasFragment(LogLevel::Error, "no item at page 99"));
    int reports = 0;
    // Each comparison adds 0 or 1. The whole text is matched, so the error about page 99 is not
    // counted, and one hit for the two reports of page 2 shows that the second was dropped.
    for (const auto& entry : log.entries()) reports += entry.text == c.log + "2";
    EXPECT_EQ(reports, 1);
  }
}

TEST_F(EditorTest, ATappedSwatchIsTheChoiceAndTheAvatarShowsTheColour) {
  Open();
  Run(10);
  // Page 1, slot 1 is id 1 * 2 + 1 = 3, the number expected in the choice and in the picture path
  // below.
  Press(Swatch("HairColour", 1, 1));
  EXPECT_EQ(editor_->chooseSkinColor, "3");
  EXPECT_TRUE(Swatch("HairColour", 1, 1)->Find("Selected")->activeSelf());
  // Colour "0" is the choice when nothing is saved, so its ring has to go out as the new one
  // lights up.
  EXPECT_FALSE(Swatch("HairColour", 0, 0)->Find("Selected")->activeSelf());
  // The hair takes its pieces drawn in that colour (the demo package has them for ids 0-5).
  EXPECT_EQ(Sprite("HAIR_Back/HairBack_0"), platform::SpriteLibrary::LoadSprite("TemplateStory/Puppets/Me/HairColors/3/HairBack_0"));

  Press(Swatch("EyeColour", 1, 0));
  EXPECT_EQ(editor_->chooseEyeColor, "2");
  EXPECT_EQ(Tint("Iris").g, GlobalVariables::storyBook->dicColorEye.at("2").col.g);
  Press(Swatch("SkinTone", 1, 0));
  EXPECT_EQ(editor_->chooseSkinTone, "2");
  EXPECT_EQ(Sprite("ArmL"), platform::SpriteLibrary::LoadSprite("TemplateStory/Puppets/Me/SkinTones/2/ArmL"));
  EXPECT_TRUE(SceneManager::Find("Canvas/Reset")->activeSelf());
  // No choice was saved in this test, so "0" is the default, still in place after three taps.
  EXPECT_EQ(PlayerPrefs::GetString("AvatarSkinColor"), "0") << "nothing is saved before OK";
  EXPECT_EQ(PlayerPrefs::GetString("AvatartEyeColor"), "0");
  EXPECT_EQ(PlayerPrefs::GetString("AvatarSkinTone"), "0");
}

TEST_F(EditorTest, OkSavesWhatWasBrowsedAndTheSavedRest) {
  Save("AvatartHairType", "2");
  Save("AvatarSkinColor", "1");
  Save("AvatartEyeColor", "3");
  Save("AvatartHairAccessories", "1");
  Save("AvatarSkinTone", "3");
  Open();
  Run(10);
  // Page 3 of the clothes is the fourth outfit offered, Elegant, whose id is "6"; the save must
  // write the id and not the page number.
  Picker("Clothes")->GoToScreen(3);
  EXPECT_EQ(PlayerPrefs::GetString("AvatartClothesType"), "0");
  editor_->SetAllParamOK();
  EXPECT_EQ(PlayerPrefs::GetString("AvatartClothesType"), "6");
  // These were never browsed in this test, so OK must write back their saved values and not those
  // of each picker's first item.
  EXPECT_EQ(PlayerPrefs::GetString("AvatartHairType"), "2");
  EXPECT_EQ(PlayerPrefs::GetString("AvatarSkinColor"), "1");
  EXPECT_EQ(PlayerPrefs::GetString("AvatartEyeColor"), "3");
  EXPECT_EQ(PlayerPrefs::GetString("AvatartHairAccessories"), "1");
  EXPECT_EQ(PlayerPrefs::GetString("AvatarSkinTone"), "3");
  // A second OK in the same visit must save the new choice too, here slot 1 of page 0, tone "1".
  Press(Swatch("SkinTone", 0, 1));
  editor_->SetAllParamOK();
  EXPECT_EQ(PlayerPrefs::GetString("AvatarSkinTone"), "1");
  EXPECT_FALSE(SceneManager::Find("Canvas/Reset")->activeSelf()) << "what is shown is now saved";
}

TEST_F(EditorTest, ResetBringsTheSavedLookBackSoTheBackKeySavesNothingNew) {
  Save("AvatartHairType", "1");
  Open();
  Run(10);
  // Every change made here differs from the saved look: hairstyle "4" against "1", then hair
  // colour "4", eye colour "3" and skin tone "4" against the default "0".
  Picker("Hair")->GoToScreen(4);
  Picker("HairColour")->GoToScreen(2);
  Press(Swatch("HairColour", 2, 0));
  Press(Swatch("EyeColour", 1, 1));
  Press(Swatch("SkinTone", 2, 0));
  // Without this check the test could pass with nothing to reset.
  ASSERT_TRUE(SceneManager::Find("Canvas/Reset")->activeSelf());

  // The back key: reset, then OK.
  Press(SceneManager::Find("Canvas/Reset"));
  // OK follows the reset with no frame in between, so the reset must restore the choices at once;
  // the thirty frames after it are for the pickers to turn back.
  editor_->SetAllParamOK();
  Run(30);
  EXPECT_EQ(Picker("Hair")->pageIndex(), 1);
  EXPECT_TRUE(Shown("HAIR_Back/HairBack_1"));
  // Hair colour "0" has pieces of its own under HairColors/0, whereas skin tone "0" falls back to
  // the puppet's base pictures, as the last check shows.
  EXPECT_EQ(Sprite("HAIR_Back/HairBack_1"), platform::SpriteLibrary::LoadSprite("TemplateStory/Puppets/Me/HairColors/0/HairBack_1"));
  EXPECT_TRUE(Swatch("HairColour", 0, 0)->Find("Selected")->activeSelf());
  EXPECT_EQ(Picker("HairColour")->pageIndex(), 0);
  EXPECT_FALSE(SceneManager::Find("Canvas/Reset")->activeSelf());
  EXPECT_EQ(PlayerPrefs::GetString("AvatartHairType"), "1");
  EXPECT_EQ(PlayerPrefs::GetString("AvatarSkinColor"), "0");
  EXPECT_EQ(PlayerPrefs::GetString("AvatartEyeColor"), "0");
  EXPECT_EQ(PlayerPrefs::GetString("AvatarSkinTone"), "0");
  EXPECT_EQ(Sprite("Head"), platform::SpriteLibrary::LoadSprite("TemplateStory/Puppets/Me/Head")) << "the drawn tone";
}

TEST_F(EditorTest, AnEmptyAvatarNameIsRefusedAndTheOldOneStays) {
  Open();
  editor_->SetMyAvatarName("Lena");
  // The capture starts after the valid name, so the error found can come from the empty one alone.
  LogCapture log;
  editor_->SetMyAvatarName("");
  EXPECT_TRUE(log.Has(LogLevel::Error, "Invalid Format - prazan string"));
  EXPECT_EQ(SceneManager::Find("Canvas/Name")->GetComponent<platform::Text>()->text, "Lena");
  // The refusal must leave both copies of the name untouched, the one on screen and the one in the
  // prefs.
  EXPECT_EQ(PlayerPrefs::GetString("myAvatarName"), "Lena");
}

// The shipped screen with the demo package.
class ShippedEditorTest : public PuppetTest {
 protected:
  // The book comes from SetStoryBook here, not from a hand-made one, so the expectations below are
  // worked out from the book's own table sizes.
  ShippedEditorTest() {
    EXPECT_TRUE(GlobalVariables::SetStoryBook());
    platform::HostActivity::UseRecorder();  // the screen's bridge hides the banner
  }
  // Recorder, listener, language and globals belong to the process and not to this object, so they
  // are put back here or the next test would inherit them. This body runs before the destructor of
  // PuppetTest.
  ~ShippedEditorTest() override {
    platform::HostActivity::Use(nullptr);
    platform::PlayEvents::SetListener({});
    LanguageManager::ResetToDefaults();
    GeneralGlobalVariables::ResetToDefaults();
  }
  // Can be called again within a test: each call loads the scene afresh and points editor_ at the
  // new component. The ten frames let the pickers finish turning to the saved look.
  void OpenEditor() {
    GlobalVariables::isFirstSceneLoaded = true;  // as after the main menu
    ASSERT_TRUE(SceneManager::LoadSceneNow("EditorCharacter"));
    editor_ = SceneManager::Find("Canvas")->GetComponent<EditorChapterManager>();
    ASSERT_TRUE(editor_);
    Run(10);
  }
  static PagedScrollView* Picker(const std::string& name) {
    return SceneManager::Find("Canvas/Panel/" + name + "/Snap")->GetComponent<PagedScrollView>();
  }
  EditorChapterManager* editor_ = nullptr;
};

TEST_F(ShippedEditorTest, TheScreenOffersEveryOptionOfTheDemoAndWearsTheSavedLookWhenItOpensAgain) {
  LogCapture log;
  OpenEditor();
  // Checked straight after opening, so that errors and warnings from loading and filling the
  // screen are what is counted.
  EXPECT_EQ(log.Count(LogLevel::Error), 0);
  EXPECT_EQ(log.Count(LogLevel::Warning), 0);
  const auto& book = *GlobalVariables::storyBook;
  // Unlike the hand-made book, this one has no option that is held back, so the page counts equal
  // the full table sizes.
  EXPECT_EQ(Picker("HairTypePicker")->pageCount(), static_cast<int>(book.dicHairType.size()));
  EXPECT_EQ(Picker("ClothesTypePicker")->pageCount(), static_cast<int>(book.dicClothesType.size()));
  EXPECT_EQ(Picker("HairAccessoriesPicker")->pageCount(), static_cast<int>(book.dicHairAccessories.size()));
  // Adding one before halving rounds up, so an odd colour still gets a page: five colours make (5
  // + 1) / 2 = 3 pages.
  EXPECT_EQ(Picker("HairColorPicker")->pageCount(), static_cast<int>(book.dicColorSkin.size() + 1) / 2);
  EXPECT_EQ(Picker("EyeColorPicker")->pageCount(), static_cast<int>(book.dicColorEye.size() + 1) / 2);
  EXPECT_EQ(Picker("SkinTonePicker")->pageCount(), static_cast<int>(book.dicSkinTone.size() + 1) / 2);
  for (const char* picker : {"HairTypePicker", "ClothesTypePicker", "HairAccessoriesPicker"}) {
    Node* list = SceneManager::Find(std::string("Canvas/Panel/") + picker + "/Snap/List");
    for (int i = 0; i < list->childCount(); ++i)
      EXPECT_TRUE(list->child(i)->Find("Icon")->GetComponent<platform::Image>()->sprite)
          << picker << " " << list->child(i)->name();
  }

  // Dress, then OK: saved, and the story scene under the cursor opens behind the cover.
  Picker("HairTypePicker")->GoToScreen(5);
  Picker("ClothesTypePicker")->GoToScreen(2);
  // The second swatch of the second page is id 3, the value expected in the prefs for both skin
  // tone and hair colour.
  SceneManager::Find("Canvas/Panel/SkinTonePicker/Snap/List")->child(1)->child(1)->GetComponent<platform::Button>()->Press();
  Picker("HairAccessoriesPicker")->GoToScreen(1);
  SceneManager::Find("Canvas/Panel/HairColorPicker/Snap/List")->child(1)->child(1)->GetComponent<platform::Button>()->Press();
  // Read before OK is pressed, so the scene that opens is compared with where the story stood at
  // that moment.
  const std::string scene = GlobalVariables::storyBook->GetCurrentScene()->nameScene;
  SceneManager::Find("Canvas/Panel/ButtonOk")->GetComponent<platform::Button>()->Press();
  EXPECT_EQ(PlayerPrefs::GetString("AvatartHairType"), "5");
  EXPECT_EQ(PlayerPrefs::GetString("AvatarSkinTone"), "3");
  EXPECT_EQ(PlayerPrefs::GetString("AvatartClothesType"), "2");
  EXPECT_EQ(PlayerPrefs::GetString("AvatartHairAccessories"), "1");
  EXPECT_EQ(PlayerPrefs::GetString("AvatarSkinColor"), "3");
  // The scene change is not immediate; forty frames give the cover time to do its work before the
  // active scene is checked.
  Run(40);
  EXPECT_EQ(SceneManager::ActiveSceneName(), scene);

  // Nothing is saved by hand in this test, so the look found from here on can have come only
  // through the OK button.
  OpenEditor();
  EXPECT_EQ(Picker("HairTypePicker")->pageIndex(), 5);
  EXPECT_EQ(Picker("ClothesTypePicker")->pageIndex(), 2);
  EXPECT_EQ(Picker("HairAccessoriesPicker")->pageIndex(), 1);
  EXPECT_TRUE(SceneManager::Find("Actors/Me/Me/SPRITE_MESHES/HAIR_Back/HairBack_5")->activeSelf()) << "short";
  EXPECT_EQ(SceneManager::Find("Actors/Me/Me/SPRITE_MESHES/Head")->GetComponent<platform::SpriteRenderer>()->sprite,
            platform::SpriteLibrary::LoadSprite("TemplateStory/Puppets/Me/SkinTones/3/Head"));
  // Tone "3" lies on page 3 / 2 = 1, and so does hair colour "3" below.
  EXPECT_EQ(Picker("SkinTonePicker")->pageIndex(), 1);
  EXPECT_TRUE(SceneManager::Find("Actors/Me/Me/SPRITE_MESHES/Necklace_1")->activeSelf()) << "the Sport outfit";
  EXPECT_TRUE(SceneManager::Find("Actors/Me/Me/SPRITE_MESHES/ACC_Ribbon")->activeSelf());
  EXPECT_EQ(SceneManager::Find("Actors/Me/Me/SPRITE_MESHES/HAIR_Back/HairBack_5")->GetComponent<platform::SpriteRenderer>()->sprite,
            platform::SpriteLibrary::LoadSprite("TemplateStory/Puppets/Me/HairColors/3/HairBack_5"));
  EXPECT_EQ(Picker("HairColorPicker")->pageIndex(), 1);
  EXPECT_TRUE(SceneManager::Find("Canvas/Panel/HairColorPicker/Snap/List")->child(1)->child(1)->Find("Selected")->activeSelf());
  EXPECT_FALSE(SceneManager::Find("Canvas/Panel/ButtonReset")->activeSelf());
}

TEST_F(ShippedEditorTest, ThePickerTitlesAreInThePlayersLanguage) {
  OpenEditor();
  LanguageManager::Instance()->SetChangeLanguageSceneMenu("_ru");
  Run(1);
  // Each row pairs a label's path with a pointer to a member of LanguageTexts, so one loop can
  // read the same field from the loaded texts and from a default object.
  const std::pair<const char*, std::string LanguageTexts::*> titles[] = {
      {"HairTypePicker/hairStyle", &LanguageTexts::hairStyles},
      {"HairColorPicker/hairColor", &LanguageTexts::hairColours},
      {"HairAccessoriesPicker/hairAccessories", &LanguageTexts::hairAccessories},
      {"EyeColorPicker/eyeColor", &LanguageTexts::eyeColours},
      {"ClothesTypePicker/outfits", &LanguageTexts::outfits},
      {"SkinTonePicker/skinTone", &LanguageTexts::skinTones}};
  for (const auto& [path, text] : titles) {
    const std::string& shown = SceneManager::Find(std::string("Canvas/Panel/") + path)->GetComponent<platform::Text>()->text;
    EXPECT_EQ(shown, LanguageManager::texts.*text) << path;
    // A default LanguageTexts holds the English words. Without this check a field that was never
    // translated would pass, since the label and the loaded text would both be English.
    EXPECT_NE(shown, LanguageTexts{}.*text) << path << " is still in English";
  }
}

}  // namespace
}  // namespace TemplateStory::testing
