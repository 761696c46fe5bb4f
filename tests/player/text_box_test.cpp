// The bubble: how a line is formatted (widths, names, wrap, thoughts, right
// to left) and how it types (timing, skip, the right-to-left reveal).
#include <gtest/gtest.h>

#include "platform/io/arabic_shaper.h"
#include "platform/io/prefs.h"
#include "platform/ui/text.h"
#include "player/story_manager.h"
#include "player/text_box.h"
#include "story/general_global_variables.h"
#include "story/global_variables.h"
#include "story_stage.h"

namespace TemplateStory {
namespace {

using Type = GlobalEnum::StoryItemType;

TEST(TextBoxFormat, LineWidthsByLanguageActorAndItem) {
  struct Case {
    const char* language;
    const char* actorNode;
    Type type;
    int width;
  };
  const Case cases[] = {
      {"_usa", "Me", Type::StoryLine, 70},       {"_ar", "Me", Type::StoryLine, 75},
      {"_ir", "Actor_Narator", Type::Narator, 75}, {"_usa", "Actor_SmsTheo", Type::StoryLine, 19},
      {"_ar", "Actor_note", Type::StoryLine, 19}, {"_usa", "Actor_Email", Type::Response, 19},
      {"_usa", "Actor_SMSTheo", Type::Choices, 35}, {"_ar", "Me", Type::Choices, 35},
      {"_usa", "Me", Type::ChoicesQuest, 70},
  };
  for (const Case& c : cases)
    EXPECT_EQ(TextBox::LineWidth(c.language, c.actorNode, c.type), c.width) << c.language << " " << c.actorNode;
}

TEST(TextBoxFormat, WrapBreaksBeforeTheWordThatWouldReachTheWidth) {
  const std::string hundred =
      "The ferry glides into the bay at dusk, trailing gulls and salt, and you step onto the quiet pier.";
  ASSERT_EQ(TextBox::Length(hundred), 97);
  const std::string wrapped = TextBox::Wrap(hundred, 70);
  const size_t cut = wrapped.find('\n');
  ASSERT_NE(cut, std::string::npos);
  EXPECT_EQ(wrapped.substr(0, cut), "The ferry glides into the bay at dusk, trailing gulls and salt, and");
  EXPECT_LT(cut, 70u);
  EXPECT_EQ(wrapped.substr(cut + 1), "you step onto the quiet pier.");
  // A line of exactly 69 letters stays one line; 70 would reach the width.
  EXPECT_EQ(TextBox::Wrap(std::string(34, 'a') + " " + std::string(34, 'b'), 70).find('\n'), std::string::npos);
  EXPECT_NE(TextBox::Wrap(std::string(34, 'a') + " " + std::string(35, 'b'), 70).find('\n'), std::string::npos);
  // A first word longer than a line gets no break before it.
  EXPECT_EQ(TextBox::Wrap(std::string(25, 'x') + " yes", 19), std::string(25, 'x') + "\nyes");
  // Letters, not bytes: Cyrillic takes two bytes a letter.
  EXPECT_EQ(TextBox::Wrap("Тётя Хейзел печёт", 12), "Тётя Хейзел\nпечёт");
}

TEST(TextBoxFormat, NamesGoInBeforeTheWrapAndAnExactWidthIsNotWrapped) {
  platform::PlayerPrefs::UseMemory();
  GlobalVariables::strMyName = "Alexandrina";
  GlobalVariables::strMyAvatarName = "Quill";
  EXPECT_EQ(TextBox::ReplaceNames("****, meet ++++. ****!"), "Alexandrina, meet Quill. Alexandrina!");
  // 20 letters with the name: as long as the width is not wrapped, one more is.
  EXPECT_EQ(TextBox::FormatText("Hi **** hello", 20, false), "Hi Alexandrina hello");
  EXPECT_EQ(TextBox::FormatText("Hi **** hello", 19, false), "Hi Alexandrina\nhello");
  EXPECT_EQ(TextBox::ShownText("#Where is ****?#"), "Where is Alexandrina?");
  EXPECT_EQ(TextBox::WithoutThoughtMarks("#Ja sam.#"), "Ja sam.");
  EXPECT_EQ(TextBox::WithoutThoughtMarks("#"), "");
  EXPECT_EQ(TextBox::WithoutThoughtMarks("No #marks#"), "No #marks#");
  GlobalVariables::ResetToDefaults();
}

TEST(TextBoxFormat, RightToLeftTextMovesItsLeadingDotsAndIsShaped) {
  const std::string arabic = "\xD9\x85\xD8\xB1\xD8\xAD\xD8\xA8\xD8\xA7";  // marhaba
  std::string fixed = "..." + arabic;
  GlobalVariables::SetTackaForArabian(fixed);
  EXPECT_EQ(TextBox::FormatText("..." + arabic, 75, true), platform::ArabicShaper::Shape(fixed));
  EXPECT_NE(TextBox::FormatText(arabic, 75, true), arabic);
}

class TextBoxTyping : public testing::StoryStageTest {
 protected:
  void SetUp() override {
    Open();
    box = Bubble();
    ASSERT_TRUE(box);
    // The first line has started typing; each test types its own.
    Run(20);
  }
  void Type(const std::string& text, const std::string& actor = "Anna") {
    Line line;
    line.actor = actor;
    line.textLine = text;
    box->ShowLine(&line);
    box->AnimScaleFinish();
  }
  TextBox* box = nullptr;
};

TEST_F(TextBoxTyping, TenLettersTakeTenStepsOfThreeHundredthsThenNextShows) {
  Type("abcdefghij");
  EXPECT_EQ(BubbleText(), "a");
  EXPECT_TRUE(Shown("Canvas/Panel/Talk/ButtonEOL"));
  // 0.3 s is 18 frames: the last letter shows in the 17th, Next once its step is over.
  Run(16);
  EXPECT_EQ(BubbleText(), "abcdefghi");
  Run(1);
  EXPECT_EQ(BubbleText(), "abcdefghij");
  EXPECT_FALSE(Shown("Canvas/Panel/Talk/ButtonNext"));
  Run(1);
  EXPECT_TRUE(Shown("Canvas/Panel/Talk/ButtonNext"));
  EXPECT_FALSE(Shown("Canvas/Panel/Talk/ButtonEOL"));
  EXPECT_EQ(box->GetText()->text, "abcdefghij") << "laid out once, whole";
}

TEST_F(TextBoxTyping, SkipShowsTheWholeLineAndTheNextButton) {
  Type("A long line that would take a good second to type out in full.");
  Run(3);
  Press("Canvas/Panel/Talk/ButtonEOL");
  EXPECT_EQ(BubbleText(), "A long line that would take a good second to type out in full.");
  EXPECT_TRUE(Shown("Canvas/Panel/Talk/ButtonNext"));
  EXPECT_FALSE(box->IsTyping());
}

TEST_F(TextBoxTyping, NarratorLinesAreItalicAndWhite) {
  Type("Later.", "Narator");
  EXPECT_EQ(box->GetText()->fontStyle, platform::FontStyle::Italic);
  EXPECT_EQ(box->GetText()->color, (platform::Color{1, 1, 1, 1}));
  Type("Hello.", "Anna");
  EXPECT_EQ(box->GetText()->fontStyle, platform::FontStyle::Normal);
  EXPECT_EQ(box->GetText()->color, box->colTextStart);
}

class RightToLeftTyping : public TextBoxTyping {
 protected:
  void SetUp() override {
    GeneralGlobalVariables::strMyLanguage = "_ar";
    TextBoxTyping::SetUp();
  }
};

TEST_F(RightToLeftTyping, EachLineAppearsFromItsEndAndTheTextIsRightAligned) {
  EXPECT_EQ(static_cast<int>(box->GetText()->alignment) % 3, 2);
  // Latin letters pass the shaper unchanged, so the steps read plainly.
  const std::string text = std::string(40, 'a') + " " + std::string(30, 'b') + " " + std::string(10, 'c');
  Type(text);
  const std::string shown = box->GetText()->text;
  const size_t cut = shown.find('\n');
  ASSERT_NE(cut, std::string::npos);
  EXPECT_EQ(BubbleText(), shown.substr(cut - 1, 1));  // the first line's last letter
  Run(2);
  EXPECT_EQ(BubbleText(), shown.substr(cut - 2, 2));
  // The first line, its break, then the second from its end.
  RunSeconds((static_cast<double>(cut) + 1) * 0.03);
  EXPECT_EQ(BubbleText().substr(0, cut + 1), shown.substr(0, cut + 1));
  box->EndOfLine();
  EXPECT_EQ(BubbleText(), shown);
}

}  // namespace
}  // namespace TemplateStory
