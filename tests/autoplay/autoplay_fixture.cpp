/*
 * Builds the mini story's screen as markup text and plays it with an autoplayer made afresh for
 * each call of Play. The buttons' onClick texts name MiniStory's methods, so a tap drives the
 * story, and the events it emits come back through the transcript callback into `entries`. Script
 * and presses are static in MiniStory and outlive a test, so the constructor clears them. Play
 * itself clears neither entries nor presses: a test that plays twice does that between the runs.
 */
#include "autoplay_fixture.h"

#include "autoplay/advert_player.h"
#include "autoplay/editor_screen_player.h"
#include "autoplay/story_screen_player.h"
#include "platform/input/raw_input.h"

namespace autoplaytest {

namespace {

// The listener text is the path of the Talk node, then the component type and the method, with an
// argument where it takes one, such as "ChoseAnswer(2)". Moving Talk in MiniScreen or renaming a
// method means changing this text too.
std::string ButtonNode(const std::string& name, const std::string& pos, const std::string& listener,
                       bool active = true) {
  return "<node name=\"" + name + "\" anchoredPos=\"" + pos + "\" size=\"400,90\"" +
         (active ? "" : " active=\"false\"") +
         "><component type=\"Image\"/><component type=\"Button\"><field name=\"onClick\" "
         "value=\"Canvas/Panel/Talk:AutoplayTest.MiniStory." +
         listener + "\"/></component></node>\n";
}

// Leaves its node open so that the caller can add more buttons, such as the OK of the hair panel,
// and then close it. Answers sit 130 apart from y = 300 down: 300, 170, 40 and -90 for four of
// them, which leaves gaps of 40 between buttons 90 high.
std::string AnswerHolder(const std::string& method, int answers) {
  std::string out = "<node name=\"AnswerHolder\" stretch=\"true\">\n";
  for (int i = 0; i < answers; ++i)
    out += ButtonNode("Answer" + std::to_string(i), "0," + std::to_string(300 - 130 * i),
                      method + "(" + std::to_string(i) + ")");
  return out;
}

}  // namespace

std::string MiniScreen(const std::string& extra) {
  // Both panels start inactive and are opened by MiniStory. ButtonEOL and ButtonNext share one
  // position, so the story must show only one of them at a time.
  return R"(<screen name="Mini">
  <node name="EventSystem"><component type="EventSystem"/></node>
  <node name="Canvas">
    <component type="Canvas"/>
    <node name="Panel" stretch="true">
      <node name="Talk" stretch="true">
        <component type="AutoplayTest.MiniStory"/>
)" + ButtonNode("ButtonEOL", "600,-420", "EndOfLine") +
         ButtonNode("ButtonNext", "600,-420", "Next") +
         "<node name=\"Choiceser\" stretch=\"true\" active=\"false\">\n" + AnswerHolder("ChoseAnswer", 4) +
         "</node></node>\n<node name=\"ChoiceserHairClothes\" stretch=\"true\" active=\"false\">\n" +
         AnswerHolder("SelectHair", 3) + ButtonNode("ButtonOkClose", "0,-300", "ConfirmHair") +
         "</node></node>\n</node></node>\n" + extra + "</node>\n</screen>\n";
}

// The goal is also asked with a null event after a frame, hence the check before the fields are
// read.
bool HandedOver(const platform::PlayEvent* event) {
  return event && event->kind == "handover" && event->Field("screen") == "EndMenu";
}

// The loader's callback finds nothing for any name, so the screen comes only from the text given
// to LoadFromString.
AutoplayTest::AutoplayTest() : loader([](std::string_view) -> std::optional<std::string> { return std::nullopt; }) {
  MiniStory::Script().clear();
  MiniStory::Presses().clear();
}

// Raw input is shared by the whole process, so a touch still held at the end of one test would
// otherwise reach the next.
AutoplayTest::~AutoplayTest() { platform::RawInput::Reset(); }

autoplay::AutoplayOutcome AutoplayTest::Play(const std::vector<std::string>& script, std::vector<int> answers,
                                             uint64_t seed, const std::string& screen, autoplay::AutoplayLimits limits,
                                             autoplay::Autoplayer::Goal goal,
                                             const std::vector<std::string>& ignoredErrors,
                                             autoplay::Monkey* monkey) {
  // The script must be in place before the screen loads, because MiniStory reads its first step in
  // Start.
  MiniStory::Script() = script;
  autoplay::ChoiceSource choices(std::move(answers), seed);
  autoplay::Autoplayer player(runtime, limits, std::move(goal),
                              [this](const autoplay::TranscriptEntry& e) { entries.push_back(e); });
  for (const auto& prefix : ignoredErrors) player.IgnoreErrorsStartingWith(prefix);
  player.AddPlayer(std::make_unique<autoplay::AdvertPlayer>(choices));
  player.AddPlayer(std::make_unique<autoplay::StoryScreenPlayer>(choices));
  player.AddPlayer(std::make_unique<autoplay::EditorScreenPlayer>(choices));
  if (monkey) player.MixIn(*monkey, {});
  std::string error;
  EXPECT_TRUE(loader.LoadFromString(screen, error, "Mini")) << error;
  const autoplay::AutoplayOutcome out = player.Run();
  // The player is local to this call, so what it gave up on is kept in the fixture for the test to
  // check.
  givenUp = player.givenUp();
  return out;
}

// Joins the fields in the order they were emitted, so expected texts depend on that order: an
// answer reads "index=2 text=Maybe".
std::vector<std::string> AutoplayTest::Events(const std::string& kind) const {
  std::vector<std::string> out;
  for (const auto& e : entries) {
    if (e.event.kind != kind) continue;
    std::string text;
    for (const auto& [name, value] : e.event.fields) text += (text.empty() ? "" : " ") + name + "=" + value;
    out.push_back(text);
  }
  return out;
}

}  // namespace autoplaytest
