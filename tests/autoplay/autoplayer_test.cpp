// The autoplayer on the mini story screen: what it taps, what it hears, and
// how a run ends.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "autoplay_fixture.h"
#include "platform/core/play_events.h"

namespace autoplaytest {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

// Covers each panel kind once, with a line before, between and after them. The text before the
// first bar is the question, so answer 0 of the first panel is "Of course".
const std::vector<std::string> kStory = {"line:Welcome to the bay.",
                                         "choice:Help me?|Of course|No|Maybe",
                                         "line:Thank you!",
                                         "hair:Your hair?|Wavy|Bun",
                                         "line:Lovely.",
                                         "end"};

// The given answers are used up in order across both kinds of panel: 2 picks "Maybe" on the first,
// 1 picks "Bun" on the hair panel.
TEST_F(AutoplayTest, PlaysTheStoryWithTheGivenAnswersAndHearsEveryEvent) {
  const auto out = Play(kStory, {2, 1});
  ASSERT_TRUE(out.reached) << out.why;
  EXPECT_THAT(Events("line"), ElementsAre("actor=Hazel emotion=Happy text=Welcome to the bay.",
                                          "actor=Hazel emotion=Happy text=Thank you!",
                                          "actor=Hazel emotion=Happy text=Lovely."));
  EXPECT_THAT(Events("answer"), ElementsAre("index=2 text=Maybe", "index=1 text=Bun"));
  EXPECT_THAT(Events("choice"), ElementsAre("kind=Choiceser question=Help me? answers=Of course | No | Maybe",
                                            "kind=ChoiceserHairClothes question=Your hair? answers=Wavy | Bun"));
  // The hair/clothes panel: an answer, then its OK; each Next after its line.
  std::vector<std::string> presses = MiniStory::Presses();
  // Some lines are cut short and others typed out, so skips are dropped before the order of the
  // other presses is compared.
  std::erase(presses, "skip");
  EXPECT_THAT(presses, ElementsAre("next", "answer 2", "next", "hair 1", "ok", "next"));
  EXPECT_THAT(out.why, HasSubstr("handover EndMenu"));
  // Entries carry the screen, the frame and the time of the fixed clock.
  ASSERT_FALSE(entries.empty());
  // MiniStory emits "screen" in Start before it shows the first step, so that event has to lead
  // the transcript.
  EXPECT_EQ(entries.front().screen, "Mini");
  EXPECT_EQ(entries.front().event.kind, "screen");
  for (size_t i = 1; i < entries.size(); ++i) {
    EXPECT_GE(entries[i].frame, entries[i - 1].frame);
    // The clock advances a sixtieth of a second a frame, whatever the real speed: frame 90 is at
    // 1.5 s.
    EXPECT_NEAR(entries[i].t, static_cast<double>(entries[i].frame) / 60.0, 1e-6);
  }
}

// Only the first of four answers is given, so it is "B" in every run, while the other three are
// drawn from the seed.
TEST_F(AutoplayTest, AnswersPastTheGivenOnesComeFromTheSeed) {
  const std::vector<std::string> choices = {"choice:Q1|A|B|C", "choice:Q2|A|B|C", "choice:Q3|A|B|C",
                                            "choice:Q4|A|B|C", "end"};
  std::vector<std::vector<std::string>> runs;
  // Seed 1 comes twice to compare a run with its repeat. All runs use one fixture, so entries and
  // presses are emptied each time; otherwise Events would return the answers of earlier runs as
  // well.
  for (uint64_t seed : {1u, 1u, 2u, 3u, 4u}) {
    entries.clear();
    MiniStory::Presses().clear();
    const auto out = Play(choices, {1}, seed);
    ASSERT_TRUE(out.reached) << out.why;
    const auto answers = Events("answer");
    ASSERT_EQ(answers.size(), 4u);
    EXPECT_EQ(answers[0], "index=1 text=B");
    runs.push_back(answers);
  }
  EXPECT_EQ(runs[0], runs[1]) << "one seed, one play";
  // Two seeds can happen to draw the same three answers, so it is enough that one of seeds 2, 3
  // and 4 differs from seed 1.
  EXPECT_TRUE(runs[2] != runs[0] || runs[3] != runs[0] || runs[4] != runs[0]) << "the seed picks the answers";
}

// The line has 68 letters and types for 68 * 0.03 = 2.04 s, which leaves time to tap the skip
// button. Each line needs exactly one Next, skipped or not, while the number of skips must lie
// strictly between none and all 24.
TEST_F(AutoplayTest, SkipsTheTypingOfSomeLinesAndWaitsForOthers) {
  std::vector<std::string> script;
  for (int i = 0; i < 24; ++i) script.push_back("line:A rather long line that takes a while to type out, letter by letter.");
  script.push_back("end");
  const auto out = Play(script);
  ASSERT_TRUE(out.reached) << out.why;
  const auto& presses = MiniStory::Presses();
  const auto skips = std::count(presses.begin(), presses.end(), "skip");
  EXPECT_EQ(std::count(presses.begin(), presses.end(), "next"), 24);
  EXPECT_GT(skips, 0);
  EXPECT_LT(skips, 24);
}

// The holder has four answer buttons, but a step with two answers leaves Answer2 and Answer3
// hidden. Answer 3 therefore exists on the screen without being offered, and the run has to stop
// with a reason instead of picking another.
TEST_F(AutoplayTest, AnAnswerThatIsNotOfferedEndsTheRun) {
  const auto out = Play({"choice:Q|A|B", "end"}, {3});
  EXPECT_FALSE(out.reached);
  EXPECT_THAT(out.why, HasSubstr("answer 3 is not offered on Canvas/Panel/Talk/Choiceser/AnswerHolder"));
  EXPECT_THAT(out.why, HasSubstr("answers 0, 1"));
}

// The answers appear 0.15 s apart, so C comes about 0.3 s after A. A player that chose as soon as
// the panel opened would not find answer 2 there yet.
TEST_F(AutoplayTest, WaitsForEveryAnswerOfAPanelToShowBeforeChoosing) {
  const auto out = Play({"slow:Q|A|B|C", "end"}, {2});
  ASSERT_TRUE(out.reached) << out.why;
  EXPECT_THAT(Events("answer"), ElementsAre("index=2 text=C"));
}

// The "stuck" step matches no case in MiniStory::Show, which has already hidden both buttons. No
// event can follow and there is nothing to tap, and the message has to say both.
TEST_F(AutoplayTest, NothingNewForThirtySecondsIsAStall) {
  const auto out = Play({"line:Hello.", "stuck"});
  EXPECT_FALSE(out.reached);
  EXPECT_THAT(out.why, HasSubstr("stalled: nothing new for 30 s on screen Mini"));
  EXPECT_THAT(out.why, HasSubstr("the last event: line Hazel (Happy): \"Hello.\""));
  EXPECT_THAT(out.why, HasSubstr("nothing on the screen can be tapped"));
  // Thirty seconds after the last event, which came right after Next.
  EXPECT_NEAR(out.seconds - entries.back().t, 30, 0.05);
}

// Dead is a button without an onClick, stretched over the canvas and drawn on top. It counts as
// tappable, yet tapping it brings no event, so the run still stalls and the message gives its
// path.
TEST_F(AutoplayTest, AStallNamesTheButtonsThatDidNothing) {
  // Next is on the screen but covered by a dead button: taps go nowhere.
  const auto out = Play({"stuck"}, {}, 1, MiniScreen(R"(<node name="Dead" stretch="true">
        <component type="Image"/><component type="Button"/></node>)"));
  EXPECT_FALSE(out.reached);
  EXPECT_THAT(out.why, HasSubstr("buttons a player could tap: Canvas/Dead"));
}

// The script holds two different errors. Without ignored prefixes the first ends the run; with its
// prefix ignored the play goes on through both lines, and the second error, which matches no
// prefix, ends it.
TEST_F(AutoplayTest, AnErrorInTheLogEndsTheRunUnlessItIsAKnownNote) {
  const std::vector<std::string> script = {"line:One.", "error:Action bez parametara: ShowChoiceser",
                                           "line:Two.", "error:Screen 'x' cannot be loaded", "end"};
  auto out = Play(script);
  EXPECT_FALSE(out.reached);
  EXPECT_THAT(out.why, HasSubstr("an error was logged on screen Mini: Action bez parametara: ShowChoiceser"));
  // Play appends to entries, so without this the count of lines below would include those of the
  // first run.
  entries.clear();
  out = Play(script, {}, 1, MiniScreen(), {}, HandedOver, {"Action bez parametara: "});
  EXPECT_FALSE(out.reached);
  EXPECT_THAT(out.why, HasSubstr("Screen 'x' cannot be loaded"));
  EXPECT_EQ(Events("line").size(), 2u);
}

// Each line has 16 letters and types for 0.48 s, so 40 of them typed in full take 19.2 s, well
// past the limit of 5.
TEST_F(AutoplayTest, TheTimeLimitEndsALongPlay) {
  std::vector<std::string> script(40, "line:Again and again.");
  script.push_back("end");
  autoplay::AutoplayLimits limits;
  limits.maxSeconds = 5;
  const auto out = Play(script, {}, 1, MiniScreen(), limits);
  EXPECT_FALSE(out.reached);
  EXPECT_EQ(out.why, "the time limit of 5 s ran out");
  // The limit may be overshot by about one frame, 1/60 s or 0.017 s, hence the tolerance of 0.02.
  EXPECT_NEAR(out.seconds, 5, 0.02);
}

TEST_F(AutoplayTest, AGoalCheckedAfterEachFrameEndsTheRun) {
  int frames = 0;
  // The goal is called with each event and, after each frame, with null. Only the null calls are
  // counted, so the run ends at exactly frame 10. The first line, 0.57 s long, is still being
  // typed then, which is why the reason quotes it.
  const auto out = Play(kStory, {}, 1, MiniScreen(), {}, [&frames](const platform::PlayEvent* e) {
    return !e && ++frames == 10;
  });
  EXPECT_TRUE(out.reached);
  EXPECT_EQ(out.frames, 10u);
  EXPECT_THAT(out.why, HasSubstr("line Hazel (Happy): \"Welcome to the bay.\""));
}

TEST_F(AutoplayTest, TheSimulatedAdvertIsClosedOrWaitedOut) {
  // An overlay over everything until its close mark is tapped; it also
  // closes itself after three seconds, as the desktop advert does.
  const std::string advert = R"(<node name="Advert" stretch="true"><component type="AutoplayTest.FakeAdvert"/>
    <node name="Interstitial" stretch="true"><component type="Canvas"><field name="sortingOrder" value="100"/></component>
      <node name="Backdrop" stretch="true"><component type="Image"/></node>
      <node name="Card" size="800,600"><component type="Image"/>
        <node name="Close" anchorMin="1,1" anchorMax="1,1" anchoredPos="-60,-60" size="80,80">
          <component type="Image"/></node></node></node></node>)";
  // One seed shows only one ending. Collecting them over eight seeds and comparing the whole set
  // checks that both endings occur and that there is no third.
  std::set<std::string> endings;
  for (uint64_t seed = 1; seed <= 8; ++seed) {
    entries.clear();
    MiniStory::Presses().clear();
    const auto out = Play({"line:Behind the advert.", "end"}, {}, seed, MiniScreen(advert));
    ASSERT_TRUE(out.reached) << out.why;
    const auto closed = Events("advert");
    ASSERT_EQ(closed.size(), 1u);
    endings.insert(closed[0]);
    // The story goes on only once the advert is gone.
    std::vector<std::string> presses = MiniStory::Presses();
    std::erase(presses, "skip");
    // The line goes on typing behind the overlay, but Next must not be pressed until the advert is
    // out of the way, so "advert" has to come first.
    EXPECT_THAT(presses, ElementsAre("advert", "next"));
  }
  EXPECT_EQ(endings, (std::set<std::string>{"closed=tapped", "closed=timed out"}));
}

// With random input mixed in, a player that gives up hands over to the
// monkey instead of ending the run, and the story still gets to its end.
TEST_F(AutoplayTest, WithAMonkeyAPlayerThatGivesUpHandsOverAndThePlayGoesOn) {
  // Four lines, the choice, four more lines, then the end. The given answer 3 does not exist on a
  // panel with A and B, so the story player gives up half way and the second half is reached only
  // if the play goes on.
  std::vector<std::string> script(8, "line:On and on.");
  script.insert(script.begin() + 4, "choice:Q|A|B");
  script.push_back("end");
  autoplay::Monkey monkey(2);
  const auto out = Play(script, {3}, 1, MiniScreen(), {}, HandedOver, {}, &monkey);
  ASSERT_TRUE(out.reached) << out.why;
  ASSERT_EQ(givenUp.size(), 1u);
  EXPECT_THAT(givenUp[0].first, HasSubstr("answer 3 is not offered"));
  EXPECT_GT(monkey.count(autoplay::MonkeyInput::Tap), 0u);
  // Answering closes the panel and moves to the next step, so however many taps the monkey makes,
  // the choice is answered once.
  EXPECT_EQ(Events("answer").size(), 1u);
}

// With a monkey mixed in, the stall limit is 600 s instead of 30. On the "stuck" step no story
// button is showing, so random input cannot bring a new event either.
TEST_F(AutoplayTest, WithAMonkeyOnlyTenMinutesOfNothingNewIsAStall) {
  autoplay::Monkey monkey(4);
  const auto out = Play({"line:Hello.", "stuck"}, {}, 1, MiniScreen(), {}, HandedOver, {}, &monkey);
  EXPECT_FALSE(out.reached);
  EXPECT_THAT(out.why, HasSubstr("stalled: nothing new for 600 s on screen Mini"));
  EXPECT_NEAR(out.seconds - entries.back().t, 600, 0.05);
}

}  // namespace
}  // namespace autoplaytest
