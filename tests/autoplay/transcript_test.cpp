// The transcript's two forms: a line of text for people, a JSON line for scripts.
#include <gtest/gtest.h>

#include "autoplay/transcript.h"

namespace autoplaytest {
namespace {

using autoplay::TranscriptEntry;

struct FormCase {
  platform::PlayEvent event;
  // What follows the time and the screen's name, which the test puts in front.
  const char* text;
  const char* json;  // after {"t":1.234,"frame":74,"screen":"scene_1",
};

TEST(Transcript, EachKindReadsAsOneLine) {
  // Quotes and line breaks are escaped in both forms, so an entry stays on one line. Empty action
  // params vanish from the text but stay in the JSON as "". A kind without a form of its own, such
  // as puzzle, lists its fields as name="value". A line event without actor or emotion leaves
  // their places empty. The lone byte E9 is kept in the text and becomes the replacement
  // character, EF BF BD, in the JSON.
  const FormCase cases[] = {
      {{"screen", {{"name", "scene_2"}}}, "screen scene_2", R"("event":"screen","name":"scene_2"})"},
      {{"line", {{"actor", "Hazel"}, {"emotion", "Happy"}, {"text", "Say \"hi\"\nto Theo"}}},
       R"(line Hazel (Happy): "Say \"hi\"\nto Theo")",
       R"("event":"line","actor":"Hazel","emotion":"Happy","text":"Say \"hi\"\nto Theo"})"},
      {{"choice", {{"kind", "Choices"}, {"question", "Help?"}, {"answers", "Yes | No"}}},
       R"(choice Choices: "Help?" [Yes | No])",
       R"("event":"choice","kind":"Choices","question":"Help?","answers":"Yes | No"})"},
      {{"answer", {{"index", "1"}, {"text", "No"}}}, R"(answer 1: "No")", R"("event":"answer","index":"1","text":"No"})"},
      {{"action", {{"name", "SoundOn"}, {"params", "MainTheme"}}}, "action SoundOn MainTheme",
       R"("event":"action","name":"SoundOn","params":"MainTheme"})"},
      {{"action", {{"name", "ShowChoiceser"}, {"params", ""}}}, "action ShowChoiceser",
       R"("event":"action","name":"ShowChoiceser","params":""})"},
      {{"music", {{"clip", "MainTheme"}}}, "music MainTheme", R"("event":"music","clip":"MainTheme"})"},
      {{"host", {{"method", "startAction"}, {"arg", "Click"}}}, "host startAction(Click)",
       R"("event":"host","method":"startAction","arg":"Click"})"},
      {{"menu", {{"panel", "Chapters"}, {"state", "open"}}}, "menu Chapters open",
       R"("event":"menu","panel":"Chapters","state":"open"})"},
      {{"chapter", {{"number", "2"}, {"status", "Lock"}, {"card", "tapped"}}}, "chapter 2 Lock (tapped)",
       R"("event":"chapter","number":"2","status":"Lock","card":"tapped"})"},
      {{"map", {{"location", "3a"}, {"state", "current"}}}, "map 3a current",
       R"("event":"map","location":"3a","state":"current"})"},
      // The hand-over's screen would clash with the entry's own screen.
      {{"handover", {{"screen", "EndMenu"}}}, "handover EndMenu", R"("event":"handover","handover_screen":"EndMenu"})"},
      {{"puzzle", {{"piece", "3"}, {"note", "a b"}}}, R"(puzzle piece="3" note="a b")",
       R"("event":"puzzle","piece":"3","note":"a b"})"},
      // Bytes that are no UTF-8 do not break the JSON line.
      {{"line", {{"text", "caf\xE9"}}}, "line  (): \"caf\xE9\"", "\"event\":\"line\",\"text\":\"caf\xEF\xBF\xBD\"}"},
  };
  for (const auto& c : cases) {
    // One time, frame and screen serve all cases, so only the event differs between them. The time
    // has a fourth decimal to show that both forms round it to three: 1.2344 gives 1.234.
    const TranscriptEntry entry{1.2344, 74, "scene_1", c.event};
    // The time is right-aligned in eight columns and the screen's name is filled up with spaces,
    // so that the events line up below each other. The frame number appears only in the JSON.
    EXPECT_EQ(autoplay::TranscriptText(entry), std::string("   1.234 scene_1      ") + c.text);
    EXPECT_EQ(autoplay::TranscriptJson(entry), std::string(R"({"t":1.234,"frame":74,"screen":"scene_1",)") + c.json);
  }
}

}  // namespace
}  // namespace autoplaytest
