// The players of the shell's screens, each on its part of the screen in
// miniature: what they press, type and wait for, and where they give up.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "autoplay/autoplayer.h"
#include "autoplay/chapter_list_player.h"
#include "autoplay/choice_source.h"
#include "autoplay/end_menu_player.h"
#include "autoplay/main_menu_player.h"
#include "autoplay/map_player.h"
#include "autoplay/name_entry_player.h"
#include "platform/core/runtime.h"
#include "platform/core/time.h"
#include "platform/input/raw_input.h"
#include "platform/io/screen_loader.h"
#include "platform/render/backend.h"
#include "platform/render/renderer.h"
#include "shell_probe.h"

namespace autoplaytest {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

// A button at `x,y` that tells the probe its name, then runs `more` (a
// listener such as "Canvas/X:Node.SetActive(false)").
std::string ProbeButton(const std::string& name, const std::string& at, const std::string& more = "") {
  // Press is listed ahead of `more`, which may hide the very panel the button is on. The name goes
  // into the markup and into the call's brackets as it stands, so it must need no escaping in
  // either.
  return "<node name=\"" + name + "\" anchoredPos=\"" + at +
         "\" size=\"160,80\"><component type=\"Image\"/><component type=\"Button\"><field name=\"onClick\">"
         "<item value=\"Canvas:AutoplayTest.ShellProbe.Press(" + name + ")\"/>" +
         (more.empty() ? "" : "<item value=\"" + more + "\"/>") + "</field></component></node>";
}

// Nodes under one another: Nest({"Maps", "Maps", "1"}, inside).
std::string Nest(const std::vector<std::string>& names, const std::string& inside) {
  // Wraps from the inside out, which is why the names are walked backwards: {"A", "B"} gives A
  // around B around `inside`. Each wrapper stretches over its parent, so positions inside still
  // count from the centre of the screen. With no names `inside` comes back unchanged.
  std::string out = inside;
  for (auto it = names.rbegin(); it != names.rend(); ++it)
    out = "<node name=\"" + *it + "\" stretch=\"true\">" + out + "</node>";
  return out;
}

// The fields keep their order. ShellProbe::Start passes on events of two or three fields, so an
// event meant for it needs one of those lengths.
platform::PlayEvent Told(std::string kind, std::vector<std::pair<std::string, std::string>> fields) {
  return {std::move(kind), std::move(fields)};
}

class ShellPlayers : public ::testing::Test {
 protected:
  ShellPlayers() : loader([](std::string_view) -> std::optional<std::string> { return std::nullopt; }) {
    // Both lists are static and outlive a test, so what an earlier one left is cleared before this
    // one fills them.
    ShellProbe::Tells().clear();
    ShellProbe::Did().clear();
  }
  // Raw input is shared by the whole process; a key or pointer that the autoplayer left down must
  // not carry over into the next test.
  ~ShellPlayers() override { platform::RawInput::Reset(); }

  // Plays the screen `name` made of `canvas` with one player, on a clock of
  // its own, for `seconds` of play or until the goal.
  autoplay::AutoplayOutcome Play(const std::string& name, const std::string& canvas,
                                 std::unique_ptr<autoplay::ScreenPlayer> player, double seconds = 8,
                                 autoplay::Autoplayer::Goal goal = {}) {
    // The default goal answers only when it is asked without an event, and then by the clock. Play
    // therefore goes on for the whole time after the expected press, which is how a test notices a
    // second one. `seconds` counts only here: a goal passed in replaces it.
    if (!goal) goal = [seconds](const platform::PlayEvent* e) { return !e && platform::Time::unscaledTime() >= seconds; };
    // Declared ahead of the autoplayer, which refers to it, so that it is destroyed after it.
    platform::Runtime runtime;
    autoplay::Autoplayer autoplayer(runtime, {}, std::move(goal), [](const autoplay::TranscriptEntry&) {});
    // The player is in place before the screen loads, so it cannot miss the events the probe tells
    // when the screen starts.
    autoplayer.AddPlayer(std::move(player));
    std::string error;
    const std::string xml = R"(<screen><node name="EventSystem"><component type="EventSystem"/></node>
      <node name="Canvas"><component type="Canvas"/><component type="AutoplayTest.ShellProbe"/>)" +
                            canvas + "</node></screen>";
    // The name given here is the screen's own, "MainMenu" or "EndMenu" in these tests.
    EXPECT_TRUE(loader.LoadFromString(xml, error, name)) << error;
    return autoplayer.Run();
  }

  platform::Renderer renderer{std::make_unique<platform::NullBackend>()};
  platform::ScreenLoader loader;
  autoplay::ChoiceSource choices{{}, 1};
};

// The name entry: a field and OK under "InsertName/Panel".
std::string NameEntry(const std::string& shown, int limit) {
  // The raw strings end in )x" because the markup itself contains )" after Typed() and Named(),
  // which would close a plain one. The probe receives the field's text although those brackets are
  // empty. Pressing OK hides InsertName and so closes the panel.
  return Nest({"InsertName", "Panel"},
              R"x(<node name="Input" anchoredPos="0,100" size="500,90"><component type="Image"/>
        <component type="InputField"><field name="text" value=")x" + shown + R"x("/>
          <field name="characterLimit" value=")x" + std::to_string(limit) + R"x("/>
          <field name="onValueChanged" value="Canvas:AutoplayTest.ShellProbe.Typed()"/>
          <field name="onEndEdit" value="Canvas:AutoplayTest.ShellProbe.Named()"/></component></node>)x" +
                  ProbeButton("ButtonOk", "0,-150", "Canvas/InsertName:Node.SetActive(false)"));
}

TEST_F(ShellPlayers, TheNameIsTypedACharacterAtATimeThenEnteredThenOk) {
  struct Case {
    const char* name;
    const char* shown;  // in the field when the panel opens
    int limit;
    std::vector<std::string> did;
  };
  // The field reports each change, so "Xy" goes to "X" and to nothing before the three letters
  // arrive one by one. With a limit of 3, "Robin" stops at "Rob": the last two letters change
  // nothing and leave no entry. In both cases the edit ends before OK is pressed.
  const Case cases[] = {
      // What the field showed is deleted first; a letter of two bytes is one key.
      {"\u0410\u043B\u044F", "Xy", 0,
       {"typed:X", "typed:", "typed:\u0410", "typed:\u0410\u043B", "typed:\u0410\u043B\u044F",
        "named:\u0410\u043B\u044F", "ButtonOk"}},
      // A field that takes no more keeps what it took.
      {"Robin", "", 3, {"typed:R", "typed:Ro", "typed:Rob", "named:Rob", "ButtonOk"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The constructor clears the list once per test, not once per case.
    ShellProbe::Did().clear();
    // OK is the only button here that tells a "pressed" event, so the run ends with it and the
    // list is complete by then.
    const auto out = Play("MainMenu", NameEntry(c.shown, c.limit),
                          std::make_unique<autoplay::NameEntryPlayer>(choices, c.name), 20,
                          [](const platform::PlayEvent* e) { return e && e->kind == "pressed"; });
    ASSERT_TRUE(out.reached) << out.why;
    EXPECT_EQ(ShellProbe::Did(), c.did);
  }
}

// The first-start language panel and the title's chapter list button.
std::string LanguagePanelAndTitle() {
  // StartLanguage comes after MainMenu and so lies on top, and the Image on its stretched Buttons
  // node covers ButtonChapters. The title's button can be tapped only after a language button has
  // hidden the panel, which fixes the order of the two presses.
  return Nest({"MainMenu", "BgIntroHolder"}, ProbeButton("ButtonChapters", "-300,-300")) +
         Nest({"StartLanguage", "Panel", "Buttons"},
              "<component type=\"Image\"/>" +
                  ProbeButton("_usa", "0,100", "Canvas/StartLanguage:Node.SetActive(false)") +
                  ProbeButton("_ru", "0,-100", "Canvas/StartLanguage:Node.SetActive(false)"));
}

TEST_F(ShellPlayers, TheLanguageAskedForIsTakenThenTheChapterListOpensOnce) {
  const std::pair<std::string, std::vector<std::string>> cases[] = {
      {"", {"_usa", "ButtonChapters"}},
      {"_ru", {"_ru", "ButtonChapters"}},
  };
  for (const auto& [language, did] : cases) {
    SCOPED_TRACE(language);
    ShellProbe::Did().clear();
    const auto out =
        Play("MainMenu", LanguagePanelAndTitle(), std::make_unique<autoplay::MainMenuPlayer>(choices, language));
    ASSERT_TRUE(out.reached) << out.why;
    // The whole list is compared after the full time of play. ButtonChapters stays on the screen
    // after its press, so a second tap would show up as a third entry.
    EXPECT_EQ(ShellProbe::Did(), did);
  }
  // A language with no button makes the player give up with a reason that names the buttons on
  // offer; it does not settle for another one.
  const auto out =
      Play("MainMenu", LanguagePanelAndTitle(), std::make_unique<autoplay::MainMenuPlayer>(choices, "_ko"));
  EXPECT_FALSE(out.reached);
  EXPECT_EQ(out.why, "the language panel has no button for _ko (it offers _usa, _ru)");
}

// The chapter list's cards 1 to 3, the status of each told as shown.
std::string ChapterCards() {
  // Sets the probe's list as a side effect of building the markup. That is early enough, as
  // arguments are evaluated before Play loads the screen.
  ShellProbe::Tells() = {Told("chapter", {{"number", "1"}, {"status", "Unlock"}, {"card", "shown"}}),
                         Told("chapter", {{"number", "2"}, {"status", "Unlock"}, {"card", "shown"}}),
                         Told("chapter", {{"number", "3"}, {"status", "Lock"}, {"card", "shown"}})};
  // Each button carries the number used in its chapter's event, which ties the card on the screen
  // to its status.
  return Nest({"Chapters", "Holder_ChaptersNew", "ChapterScroll"},
              ProbeButton("1", "-400,0") + ProbeButton("2", "0,0") + ProbeButton("3", "400,0"));
}

TEST_F(ShellPlayers, TheChapterListTapsTheChapterToContinueUnlessItIsLocked) {
  // The player gets the chapter to continue through a callback, as text that matches a card's
  // number.
  auto out = Play("MainMenu", ChapterCards(),
                  std::make_unique<autoplay::ChapterListPlayer>(choices, [] { return std::string("2"); }));
  ASSERT_TRUE(out.reached) << out.why;
  EXPECT_THAT(ShellProbe::Did(), ElementsAre("2")) << "once, while the list stays open";

  // Card 3 has the same working button as the others, so nothing but the status "Lock" told by the
  // probe can stop the player.
  out = Play("MainMenu", ChapterCards(),
             std::make_unique<autoplay::ChapterListPlayer>(choices, [] { return std::string("3"); }));
  EXPECT_FALSE(out.reached);
  EXPECT_EQ(out.why, "chapter 3, the one to continue, is locked on the chapter list");
}

TEST_F(ShellPlayers, TheMapTapsItsCurrentLocationOnce) {
  // Locations are compared as text, as "2a" shows. One pin is passed and one is ahead, so the
  // player has to go by the state and not by the first or last pin.
  ShellProbe::Tells() = {Told("map", {{"location", "1"}, {"state", "passed"}}),
                         Told("map", {{"location", "2a"}, {"state", "current"}}),
                         Told("map", {{"location", "3"}, {"state", "ahead"}})};
  const std::string pins = ProbeButton("1", "-400,0") + ProbeButton("2a", "0,0") + ProbeButton("3", "400,0");
  // The pins stay on the screen and can be tapped for the rest of the run, so the single entry
  // below shows that the map is tapped once.
  const auto out = Play("MainMenu", Nest({"Maps", "Maps", "1"}, pins), std::make_unique<autoplay::MapPlayer>(choices));
  ASSERT_TRUE(out.reached) << out.why;
  EXPECT_THAT(ShellProbe::Did(), ElementsAre("2a"));
}

TEST_F(ShellPlayers, TheEndMenuTapsTheNextChapterUnlessItIsLocked) {
  // "FreeToUnlock" is treated like "Unlock": the button is tapped. Only "Lock" makes the player
  // give up.
  for (const char* status : {"Unlock", "FreeToUnlock", "Lock"}) {
    SCOPED_TRACE(status);
    ShellProbe::Did().clear();
    // A fresh list for each status; appended events would tell chapter 3 with several statuses at
    // once.
    ShellProbe::Tells() = {Told("chapter", {{"number", "3"}, {"status", status}, {"card", "shown"}})};
    const auto out = Play("EndMenu", Nest({"MainMenu"}, ProbeButton("3", "0,0")),
                          std::make_unique<autoplay::EndMenuPlayer>(choices));
    if (std::string(status) == "Lock") {
      EXPECT_FALSE(out.reached);
      EXPECT_EQ(out.why, "the next chapter, 3, is locked on the end menu");
    } else {
      ASSERT_TRUE(out.reached) << out.why;
      EXPECT_THAT(ShellProbe::Did(), ElementsAre("3"));
    }
  }
}

}  // namespace
}  // namespace autoplaytest
