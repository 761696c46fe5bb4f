// Progress store and story globals: start-up, branching, language, names.
#include <gtest/gtest.h>

#include "platform/core/log.h"
#include "platform/io/prefs.h"
#include "story/general_global_variables.h"
#include "story/global_variables.h"
#include "story_test_support.h"

namespace TemplateStory {
namespace {

using platform::LogCapture;
using platform::LogLevel;
using platform::PlayerPrefs;
using Status = GlobalEnum::ChapterStatus;

class GlobalVariablesTest : public testing::StoryTest {};

// With nothing stored, start-up must both set the globals in memory and write the same defaults to
// the store, so the next start finds them.
TEST_F(GlobalVariablesTest, FirstStartWritesTheDefaults) {
  GeneralGlobalVariables::SetStoryShop();
  ASSERT_TRUE(GlobalVariables::SetStoryBook());
  EXPECT_EQ(GlobalVariables::storyBook->cursor(), StoryCursor{});
  // The default answer is -1 because 0 is a real answer, as the next test restores it.
  const std::pair<const char*, int> ints[] = {{"currentChapter", 0}, {"currentScene", 0}, {"currentStoryItem", 0},
                                              {"currentAnswer", -1}, {"currentLine", 0},  {"chapter_1_old", 1}};
  for (const auto& [key, value] : ints) {
    ASSERT_TRUE(PlayerPrefs::HasKey(key)) << key;
    // The fallback 99 is none of the expected values, so a key that was missing could not pass as
    // a stored default.
    EXPECT_EQ(PlayerPrefs::GetInt(key, 99), value) << key;
  }
  const std::pair<const char*, const char*> texts[] = {{"myname", "Player"},    {"myAvatarName", "Avatar"},
                                                       {"myclothes", "Office"}, {"WeponBowOnMe", "Off"},
                                                       {"choosenLanguage", "_usa"}};
  for (const auto& [key, value] : texts) EXPECT_EQ(PlayerPrefs::GetString(key), value) << key;
  EXPECT_EQ(GlobalVariables::strMyName, "Player");
  EXPECT_EQ(GlobalVariables::strAnimActor, "none");
  EXPECT_EQ(GeneralGlobalVariables::strMyLanguage, "_usa");
  // The first call uses the flag up: asked again in the same run, it says no.
  EXPECT_TRUE(GlobalVariables::ShowStartLanguage());
  EXPECT_FALSE(GlobalVariables::ShowStartLanguage());
}

TEST_F(GlobalVariablesTest, SavedProgressAndNamesAreRestored) {
  PlayerPrefs::SetInt("currentChapter", 1);
  PlayerPrefs::SetInt("currentScene", 1);
  PlayerPrefs::SetInt("currentStoryItem", 2);
  PlayerPrefs::SetInt("currentAnswer", 0);
  PlayerPrefs::SetInt("currentLine", 3);
  PlayerPrefs::SetString("myname", "Mira");
  PlayerPrefs::SetString("Finished_4", "End");
  int nameChecks = 0;
  // Restoring the name calls this hook, so it is set before SetStoryBook. It holds nameChecks by
  // reference and must not be called once the test body has ended.
  GlobalVariables::onMyNameChanged = [&] { ++nameChecks; };
  ASSERT_TRUE(GlobalVariables::SetStoryBook());
  // The cursor lists chapter, scene, item, line, answer. Line comes before answer, hence 3 and
  // then 0, the reverse of the order in which the keys were stored above.
  EXPECT_EQ(GlobalVariables::storyBook->cursor(), (StoryCursor{1, 1, 2, 3, 0}));
  EXPECT_EQ(GlobalVariables::strMyName, "Mira");
  EXPECT_EQ(nameChecks, 1);
  // A fresh store gives "Off" for the bow. Here no bow is stored either, but the finished mark of
  // chapter 4 turns the default into "On", which is then written back.
  EXPECT_EQ(GlobalVariables::strWeponBowOnMe, "On") << "Finished_4 without a stored bow";
  EXPECT_EQ(PlayerPrefs::GetString("WeponBowOnMe"), "On");
}

// The key chapter_1_old marks that the unlock pass has run for a book of this size. While it is
// there, later starts skip the pass and take the chapter states as they were stored.
TEST_F(GlobalVariablesTest, UnlockPassRunsOncePerBookSize) {
  int popUps = 0;
  GlobalVariables::showFinishPrevious = [&] { ++popUps; };
  PlayerPrefs::SetString("Finished_1", "End");
  // Stars are added up over the FinishedHidden keys. 19 leaves chapter 2 locked and shows the
  // pop-up; the 1 stored further down makes 20, which is enough.
  PlayerPrefs::SetInt("FinishedHidden_1", 19);
  ASSERT_TRUE(GlobalVariables::SetStoryBook());
  EXPECT_EQ(popUps, 1) << "19 stars in the first chapter are not enough";
  // Status keys count chapters from zero, so ChapterStatus_1 belongs to chapter 2, whereas
  // Finished_1 above names chapter 1.
  EXPECT_EQ(PlayerPrefs::GetInt("ChapterStatus_1", -1), static_cast<int>(Status::Lock));
  EXPECT_EQ(PlayerPrefs::GetInt("chapter_1_old"), 1);

  PlayerPrefs::SetInt("FinishedHidden_2", 1);
  // There are enough stars by now, but the marker is still stored, so this start doesn't look at
  // them and the chapter stays locked.
  ASSERT_TRUE(GlobalVariables::SetStoryBook());
  EXPECT_EQ(GlobalVariables::storyBook->listChapter[1]->state, Status::Lock) << "the pass already ran for this size";

  // Removing the marker makes the next start run the pass again, and this time the 20 stars open
  // the chapter.
  PlayerPrefs::DeleteKey("chapter_1_old");
  ASSERT_TRUE(GlobalVariables::SetStoryBook());
  EXPECT_EQ(GlobalVariables::storyBook->listChapter[1]->state, Status::Unlock);
  EXPECT_EQ(PlayerPrefs::GetInt("ChapterStatus_1", -1), static_cast<int>(Status::Unlock));
  // Still 1: neither the skipped pass nor the one that unlocked the chapter showed the pop-up
  // again.
  EXPECT_EQ(popUps, 1);
}

// Chapter 1 laid out for the branch table (positions 0..7), chapters 2 to 10
// of one scene each, and chapter 11, one of the two that may start on their
// second scene.
std::string BranchBook() {
  // The scene names don't follow their positions, so a mix-up of the two would show: scene_47 is
  // at position 1, scene_49 at 2 and scene_74 at 5.
  std::string book = R"(<book><chapter name="1" state="Unlock"><nameLanguages/>
  <scene name="scene_62" nameOfThumb="t"/><scene name="scene_47" nameOfThumb="t"/>
  <scene name="scene_49" nameOfThumb="t"/><scene name="scene_56" nameOfThumb="t"/>
  <scene name="scene_65" nameOfThumb="t"/><scene name="scene_74" nameOfThumb="t"/>
  <scene name="scene_78" nameOfThumb="t"/><scene name="scene_80" nameOfThumb="t"/>
</chapter>)";
  // These nine chapters are there to put chapter 11 at index 10, where the start on a second scene
  // is looked for.
  for (int n = 2; n <= 10; ++n) {
    book += "<chapter name=\"" + std::to_string(n) + "\" state=\"Lock\"><nameLanguages/><scene name=\"scene_" +
            std::to_string(n) + "\" nameOfThumb=\"t\"/></chapter>";
  }
  return book + R"(<chapter name="11" state="Unlock"><nameLanguages/>
  <scene name="scene_100" nameOfThumb="t"/><scene name="scene_101" nameOfThumb="t"/>
</chapter></book>)";
}

// When a scene's stored branch is the word "Check", the next position comes from a table that
// depends on the current scene and on the answer stored for scene_47.
TEST_F(GlobalVariablesTest, CheckBranchFollowsTheAnswerOfScene47) {
  testing::TempContent content;
  content.Write("TemplateStory/XML/StoryBook.xml", BranchBook());
  UseContent(content.root());
  ASSERT_TRUE(GlobalVariables::SetStoryBook()) << GlobalVariables::ContentFaultMessage();
  struct Case {
    const char* scene;
    int32_t position;
    const char* answer47;  // nullptr: none stored
    int32_t next;
  };
  // From scene_62 at position 0, answer 48-0 leads to position 5 (scene_74) and 48-1 to 6
  // (scene_78), while no answer means the following scene, 1. From scene_80, the last one, 48-0
  // gives 8, which is past the end of the chapter.
  const Case cases[] = {
      {"scene_62", 0, "48-0", 5}, {"scene_62", 0, "48-1", 6}, {"scene_62", 0, nullptr, 1},
      {"scene_49", 2, "48-0", 5}, {"scene_74", 5, "other", 6}, {"scene_65", 4, "48-0", 3},
      {"scene_65", 4, "48-1", 4}, {"scene_65", 4, nullptr, 5}, {"scene_78", 6, "48-0", 1},
      {"scene_78", 6, "48-1", 2}, {"scene_80", 7, "48-0", 8},
  };
  for (const auto& c : cases) {
    PlayerPrefs::SetString(std::string("NextScene_") + c.scene, "Check");
    // The store outlives a round of the loop. Without this delete, a case with no answer would see
    // the one left by the case before it.
    PlayerPrefs::DeleteKey("NextScene_scene_47");
    if (c.answer47) PlayerPrefs::SetString("NextScene_scene_47", c.answer47);
    // The position has to be that of c.scene, since the key of the stored branch is built from the
    // name of the scene under the cursor.
    GlobalVariables::storyBook->cursor() = StoryCursor{0, c.position, 0, 0, -1};
    // Streaming a null const char* is undefined behaviour, hence the word "none" in its place.
    EXPECT_EQ(GlobalVariables::GetNextScene(), c.next) << c.scene << " " << (c.answer47 ? c.answer47 : "none");
  }
}

TEST_F(GlobalVariablesTest, NamedBranchGoesToThatSceneOrEndsTheChapter) {
  testing::TempContent content;
  content.Write("TemplateStory/XML/StoryBook.xml", BranchBook());
  UseContent(content.root());
  ASSERT_TRUE(GlobalVariables::SetStoryBook());
  StoryBook& book = *GlobalVariables::storyBook;
  // Position 3 is scene_56. With no branch stored, the next scene is simply position 4.
  book.cursor() = StoryCursor{0, 3, 0, 0, -1};
  EXPECT_EQ(GlobalVariables::GetNextScene(), 4) << "no branch stored";
  // The branch is stored under the current scene's key and holds the scene name without its
  // "scene_" prefix. "49" therefore resolves to scene_49 at position 2, which shows that a branch
  // may lead backwards.
  GlobalVariables::SetNextScene("49");
  EXPECT_EQ(PlayerPrefs::GetString("NextScene_scene_56"), "49");
  EXPECT_EQ(GlobalVariables::GetNextScene(), 2);
  // The chapter has no scene_12. The result is then 8, the number of its scenes, and the book
  // turns that position into a null scene, which callers must check for.
  GlobalVariables::SetNextScene("12");
  EXPECT_EQ(GlobalVariables::GetNextScene(), 8);
  EXPECT_EQ(book.GetNextScene(), nullptr) << "past the last scene: the chapter ends";
}

TEST_F(GlobalVariablesTest, TwoChaptersStartOnTheSecondSceneAfterThatAnswer) {
  testing::TempContent content;
  content.Write("TemplateStory/XML/StoryBook.xml", BranchBook());
  UseContent(content.root());
  ASSERT_TRUE(GlobalVariables::SetStoryBook());
  StoryBook& book = *GlobalVariables::storyBook;
  // The answer is put straight under the key of scene_47, a scene of chapter 1, although the
  // cursor is in chapter 11: the choice carries over between chapters.
  PlayerPrefs::SetString("NextScene_scene_47", "48-0");
  book.cursor() = StoryCursor{10, 0, 0, 0, -1};
  EXPECT_EQ(book.GetCurrentScene()->nameScene, "scene_100");
  PlayerPrefs::SetString("NextScene_scene_47", "48-1");
  EXPECT_EQ(book.GetCurrentScene()->nameScene, "scene_101");
  // GetCurrentScene is more than a getter here. It has moved the cursor from scene 0 to scene 1,
  // so whatever reads the cursor afterwards sees the new position.
  EXPECT_EQ(book.currentScene, 1);
  // The cursor is set afresh because the call above moved it. The answer is still 48-1, so the
  // chapter is the one thing that makes the difference.
  book.cursor() = StoryCursor{0, 0, 0, 0, -1};
  EXPECT_EQ(book.GetCurrentScene()->nameScene, "scene_62") << "chapter 1 is not one of them";
}

TEST_F(GlobalVariablesTest, ChoosingAChapterResetsTheCursorOnlyForAnotherChapter) {
  ASSERT_TRUE(GlobalVariables::SetStoryBook());
  StoryBook& book = *GlobalVariables::storyBook;
  // Scene, item, line and answer all differ from their start values, so any reset would be
  // visible. Choosing the same chapter must keep them, or the player would lose the place reached.
  book.cursor() = StoryCursor{0, 2, 1, 1, 0};
  GlobalVariables::SetChapterStory(0);
  EXPECT_EQ(book.cursor(), (StoryCursor{0, 2, 1, 1, 0}));
  GlobalVariables::SetChapterStory(1);
  EXPECT_EQ(book.cursor(), (StoryCursor{1, 0, 0, 0, -1}));
  EXPECT_EQ(PlayerPrefs::GetInt("currentChapter"), 1);
  EXPECT_EQ(PlayerPrefs::GetInt("currentAnswer"), -1);
}

// A stored value that is refused is replaced by "_usa" in memory and in the store alike, so the
// bad value is gone by the next start. "_usa/.." shows that the whole value has to match, not just
// its beginning.
TEST_F(GlobalVariablesTest, StoredLanguageIsCheckedBeforeItNamesAFolder) {
  const std::pair<const char*, const char*> cases[] = {
      {"_srb", "_srb"}, {"_el", "_usa"}, {"_hol", "_usa"}, {"../../etc", "_usa"}, {"", "_usa"}, {"_usa/..", "_usa"}};
  for (const auto& [stored, loaded] : cases) {
    PlayerPrefs::SetString("choosenLanguage", stored);
    GeneralGlobalVariables::SetStoryShop();
    EXPECT_EQ(GeneralGlobalVariables::strMyLanguage, loaded) << stored;
    EXPECT_EQ(PlayerPrefs::GetString("choosenLanguage"), loaded) << stored;
  }
}

TEST_F(GlobalVariablesTest, LanguageTestIsASubstringTest) {
  LogCapture log;
  // SetMyLanguge accepts "_hol", which the check at start-up in the test above replaces by "_usa".
  // The two checks differ, so a language set here need not survive a restart.
  GeneralGlobalVariables::SetMyLanguge("_hol");
  EXPECT_EQ(GeneralGlobalVariables::strMyLanguage, "_hol");
  // An unknown language is logged and changes nothing: "_hol" stays current and stored.
  GeneralGlobalVariables::SetMyLanguge("_xx");
  EXPECT_TRUE(log.Has(LogLevel::Error, "Jezik --_xx-- ne postoji u listi jezika!!!"));
  GeneralGlobalVariables::SetMyLanguge("");
  EXPECT_EQ(GeneralGlobalVariables::strMyLanguage, "_hol");
  EXPECT_EQ(PlayerPrefs::GetString("choosenLanguage"), "_hol");
}

TEST_F(GlobalVariablesTest, EmptyNamesAreRefused) {
  ASSERT_TRUE(GlobalVariables::SetStoryBook());
  int nameChecks = 0;
  // The hook is set after SetStoryBook, so the call made while restoring the name isn't counted.
  // The one call expected at the end comes from the accepted name; a refused one must not notify.
  GlobalVariables::onMyNameChanged = [&] { ++nameChecks; };
  LogCapture log;
  GlobalVariables::SetMyName("");
  GlobalVariables::SetMyClothes("");
  EXPECT_EQ(log.Count(LogLevel::Error), 2);
  EXPECT_TRUE(log.Has(LogLevel::Error, "Invalid Format - prazan string"));
  EXPECT_EQ(GlobalVariables::strMyName, "Player");
  EXPECT_EQ(PlayerPrefs::GetString("myclothes"), "Office");
  GlobalVariables::SetMyName("Qambrolv");
  EXPECT_EQ(PlayerPrefs::GetString("myname"), "Qambrolv");
  EXPECT_EQ(nameChecks, 1);
}

// The avatar getters also write: asking for an id that isn't stored yet stores "0" and returns it.
// The HasKey checks therefore have to come before the first getter call.
TEST_F(GlobalVariablesTest, AvatarIdsDefaultToZeroAndAreStored) {
  ASSERT_TRUE(GlobalVariables::SetStoryBook());
  EXPECT_FALSE(PlayerPrefs::HasKey("AvatartEyeColor"));
  EXPECT_EQ(GlobalVariables::GetAvatartEyeColorKey(), "0");
  EXPECT_EQ(PlayerPrefs::GetString("AvatartEyeColor"), "0");
  // The stored id is looked up in the avatar options on the call, so after id "3" is set the same
  // getter returns the bun.
  EXPECT_EQ(GlobalVariables::GetAvatartHairType()->back, "HairBack01");
  GlobalVariables::SetAvatartHairType("3");
  EXPECT_EQ(GlobalVariables::GetAvatartHairType()->back, "BunBack");
  // The setter stores an id without asking whether the options know it. The getter then returns
  // null, so callers must be ready for an id that has no entry.
  GlobalVariables::SetAvatartClothesType("8");
  EXPECT_EQ(GlobalVariables::GetAvatartClothesType(), nullptr);

  // The skin tone has its own key, read and stored the same way.
  EXPECT_FALSE(PlayerPrefs::HasKey("AvatarSkinTone"));
  ASSERT_NE(GlobalVariables::GetAvatarSkinTone(), nullptr);
  // The getter returns the entry of id "0", while GetAvatarSkinToneKey below returns the bare id,
  // which is there even when no entry matches it.
  EXPECT_EQ(GlobalVariables::GetAvatarSkinTone()->idCol, "0");
  EXPECT_EQ(PlayerPrefs::GetString("AvatarSkinTone"), "0");
  GlobalVariables::SetAvatarSkinTone("4");
  EXPECT_EQ(PlayerPrefs::GetString("AvatarSkinTone"), "4");
  EXPECT_EQ(GlobalVariables::GetAvatarSkinToneKey(), "4");
  EXPECT_EQ(GlobalVariables::GetAvatarSkinTone(), nullptr) << "the fixture has no tone 4";
  EXPECT_FALSE(PlayerPrefs::HasKey("AvatarSkinColor")) << "the hair colour keeps its own key";
}

// Three leading dots move to the end as a group and just once: "....x" loses three, leaving ".x",
// and becomes ".x...". A single leading "!" is dropped and a dot is put at the end, so "!hi"
// becomes "hi.".
TEST_F(GlobalVariablesTest, LeadingDotsMoveToTheEndForRightToLeft) {
  const std::pair<std::string, std::string> cases[] = {
      {"...abc", "abc..."}, {"....x", ".x..."}, {"!hi", "hi."}, {"abc.", "abc."}, {"", ""}, {".", "."}};
  // The pair is copied, not bound by const reference, because the function rewrites its argument
  // in place. The original is kept aside for the failure message.
  for (auto [text, expected] : cases) {
    std::string original = text;
    GlobalVariables::SetTackaForArabian(text);
    EXPECT_EQ(text, expected) << original;
  }
}

// The result is an index into the chapter list, found by walking from the start until a chapter
// that isn't open yet.
TEST_F(GlobalVariablesTest, LastUnlockedChapterForTheChapterList) {
  ASSERT_TRUE(GlobalVariables::SetStoryBook());
  auto& chapters = GlobalVariables::storyBook->listChapter;
  struct Case {
    std::vector<Status> states;
    int32_t index;
  };
  // Lock at index 2 gives 1, the chapter before it, and Lock at 0 gives 0 rather than -1.
  // FreeToUnlock gives its own index, a Promotion is passed over, and End at index 3 gives 2. If
  // all are open, the last index counts.
  const Case cases[] = {
      {{Status::Unlock, Status::Unlock, Status::Lock, Status::Unlock}, 1},
      {{Status::Lock, Status::Unlock, Status::Unlock, Status::Unlock}, 0},
      {{Status::Unlock, Status::FreeToUnlock, Status::Unlock, Status::Unlock}, 1},
      {{Status::Unlock, Status::Promotion, Status::Unlock, Status::End}, 2},
      {{Status::Unlock, Status::Unlock, Status::Unlock, Status::Unlock}, 3},
  };
  for (const auto& c : cases) {
    // Each case must list as many states as the book has chapters, which is four in the fixture.
    for (size_t i = 0; i < chapters.size(); ++i) chapters[i]->state = c.states[i];
    EXPECT_EQ(GlobalVariables::GetLastUnlockSceneIndex(), c.index);
  }
}

TEST_F(GlobalVariablesTest, ProgressWritesGoToTheirKeys) {
  ASSERT_TRUE(GlobalVariables::SetStoryBook());
  // Chapter index 1 and scene index 1 point to scene_4b, which is why the branch set below lands
  // under NextScene_scene_4b.
  GlobalVariables::storyBook->cursor() = StoryCursor{1, 1, 0, 2, -1};
  GlobalVariables::SaveCurrentProgress();
  EXPECT_EQ(PlayerPrefs::GetInt("currentChapter"), 1);
  EXPECT_EQ(PlayerPrefs::GetInt("currentLine"), 2);
  GlobalVariables::SetFinished("2");
  EXPECT_EQ(PlayerPrefs::GetString("Finished_2"), "End");
  GlobalVariables::SetNextScene("7");
  EXPECT_EQ(PlayerPrefs::GetString("NextScene_scene_4b"), "7");
  // With nothing stored the status reads as -1, which is no status, so it can be told from a
  // stored 0. FreeToUnlock is then stored as its number, 1.
  EXPECT_EQ(GlobalVariables::GetChapterStatus(3), -1);
  GlobalVariables::SetChapterStatus(3, Status::FreeToUnlock);
  EXPECT_EQ(GlobalVariables::GetChapterStatus(3), 1);
  // The topic ends in the current language and is built on request; reading it leaves no key
  // behind in the store.
  EXPECT_EQ(GeneralGlobalVariables::GetFireBaseTopic(), "Quillmere_gp_usa");
  EXPECT_FALSE(PlayerPrefs::HasKey("FirebaseQuillmereTopic"));
}

// Lookups give the resource path without its file extension, or nullopt if there is no such file.
TEST_F(GlobalVariablesTest, SpritesResolveToTheirResourcePaths) {
  testing::TempContent content;
  // The three letters are no real picture, so this shows that resolving a sprite asks for the file
  // and doesn't decode it.
  content.Write("TemplateStory/Texture/actor_1/Anna_Joy.png", "png");
  content.Write("TemplateStory/Thumbs/Mini_games/Thumb1.png", "png");
  content.Remove("TemplateStory/Thumbs/Ui_languages/Thumb1.svg");  // found only in the later sheet
  UseContent(content.root());
  ActorData anna;
  // The part after the underscore doesn't count in the file name: Anna_Phone with Joy finds
  // Anna_Joy. The error for a missing emotion still gives the full name, Anna_Phone_Sad.
  anna.name = "Anna_Phone";
  anna.texture = "actor_1";
  EXPECT_EQ(GlobalVariables::GetSpriteEmotion("Joy", anna), "TemplateStory/Texture/actor_1/Anna_Joy");
  LogCapture log;
  EXPECT_EQ(GlobalVariables::GetSpriteEmotion("Sad", anna), std::nullopt);
  EXPECT_TRUE(log.Has(LogLevel::Error, "ERROR: Ne postoji Emo sa imenom: Anna_Phone_Sad u tex actor_1"));
  ActorData narator;
  narator.name = "Narator";
  // The missing "Sad" has already logged an error. It is cleared here so that the count below
  // proves that the narrator, who has no picture, is passed over silently.
  log.Clear();
  EXPECT_EQ(GlobalVariables::GetSpriteEmotion("null", narator), std::nullopt);
  EXPECT_EQ(log.Count(LogLevel::Error), 0);

  EXPECT_EQ(GeneralGlobalVariables::GetSprite("Thumb1"), "TemplateStory/Thumbs/Mini_games/Thumb1");
  // Joined to a sheet's folder this would reach a file that exists, so nullopt shows that a sprite
  // name can't be used to leave the folder.
  EXPECT_EQ(GeneralGlobalVariables::GetSprite("../Mini_games/Thumb1"), std::nullopt);
  EXPECT_EQ(GeneralGlobalVariables::GetSpriteByNameFromResources("Thumb9", "TemplateStory/Thumbs/Mini_games"),
            std::nullopt);
  EXPECT_TRUE(log.Has(LogLevel::Error, "Ne postoji Sprite sa imenom: Thumb9 , u tex : TemplateStory/Thumbs/Mini_games"));
}

}  // namespace
}  // namespace TemplateStory

namespace TemplateStory {
namespace {

// chapter_0_old is the marker of another size and doesn't stop the pass for this book. With 5
// stars that pass would keep a locked chapter shut and show the pop-up, but a stored Unlock
// outweighs it.
TEST_F(GlobalVariablesTest, ABookThatGrowsNeverLocksAChapterThePlayerHadOpen) {
  int popUps = 0;
  GlobalVariables::showFinishPrevious = [&] { ++popUps; };
  // Chapter 2 was opened (by the chapter list) with few stars in chapter 1;
  // the pass of the book's new size must leave it open.
  PlayerPrefs::SetString("Finished_1", "End");
  PlayerPrefs::SetInt("FinishedHidden_1", 5);
  PlayerPrefs::SetInt("ChapterStatus_1", static_cast<int>(Status::Unlock));
  PlayerPrefs::SetInt("chapter_0_old", 1);  // the pass of the older, smaller book
  ASSERT_TRUE(GlobalVariables::SetStoryBook());
  EXPECT_EQ(PlayerPrefs::GetInt("chapter_1_old"), 1) << "the pass ran";
  EXPECT_EQ(PlayerPrefs::GetInt("ChapterStatus_1", -1), static_cast<int>(Status::Unlock));
  EXPECT_EQ(GlobalVariables::storyBook->listChapter[1]->state, Status::Unlock);
  EXPECT_EQ(popUps, 0);

  // Nor does the star rule, asked again later, store Lock over it.
  GlobalVariables::storyBook->SetChapterStatus(1, Status::Unlock);
  // The value asked for and the value kept are both Unlock; five stars alone would have given
  // Lock.
  EXPECT_EQ(PlayerPrefs::GetInt("ChapterStatus_1", -1), static_cast<int>(Status::Unlock));
}

}  // namespace
}  // namespace TemplateStory
