// The story screen's own scenes as the autoplayer plays them: it shoots once
// the sight is on the target and waits for the shot, and it gives a strip
// panel and a message time to be looked at before the story goes on.
#include <gtest/gtest.h>

#include <string>

#include "autoplay/autoplayer.h"
#include "autoplay/mini_game_player.h"
#include "autoplay/phone_player.h"
#include "autoplay/strip_player.h"
#include "platform/core/runtime.h"
#include "platform/core/scene.h"
#include "platform/io/screen_loader.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"

namespace autoplaytest {
namespace {

using autoplay::Decision;
using autoplay::ScreenView;
using platform::Node;
using platform::SceneManager;

// Strip, MiniGame and Live start inactive, so a test can first look at a screen that gives its
// player nothing to do and then switch on its own part. Boar and Sight take no raycasts, which
// leaves the stretched MiniGame button behind them as the thing a tap hits.
const char* kScreen = R"(<screen>
  <node name="EventSystem"><component type="EventSystem"/></node>
  <node name="Canvas"><component type="Canvas"/><node name="Panel" stretch="true"><node name="Talk" stretch="true">
    <node name="Strip" stretch="true" active="false"><node name="Holder" size="1200,900">
      <node name="Panel1" size="1200,0" active="false"/><node name="Panel2" size="1200,0" active="false"/>
    </node></node>
    <node name="Actor_SMSTheo" stretch="true"><node name="Phone"><node name="Messages" size="370,548">
      <node name="Live" active="false"><node name="Bubble"><node name="Text"><component type="Text"/></node></node></node>
    </node></node></node>
    <node name="MiniGame" stretch="true" active="false">
      <component type="Image"><field name="color" value="0,0,0,0"/></component><component type="Button"/>
      <node name="Boar" size="300,200"><component type="Image"><field name="raycastTarget" value="false"/></component></node>
      <node name="Sight" size="200,200"><component type="Image"><field name="raycastTarget" value="false"/></component></node>
    </node>
  </node></node></node>
</screen>)";

class ScenePlayersTest : public ::testing::Test {
 protected:
  // The file callback finds nothing, so kScreen has to hold everything it needs. The load is
  // checked with EXPECT because an ASSERT returns from its function, which a constructor does not
  // allow.
  ScenePlayersTest() : loader([](std::string_view) -> std::optional<std::string> { return std::nullopt; }) {
    std::string error;
    EXPECT_TRUE(loader.LoadFromString(kScreen, error)) << error;
    runtime.Step();
  }
  // Paths start below Talk. The tests use the result without checking it, so a node renamed in
  // kScreen must be renamed in their paths too.
  static Node* Find(const std::string& path) { return SceneManager::Find("Canvas/Panel/Talk/" + path); }
  // Captures the screen anew on each call, so a node changed between two looks is seen without
  // stepping a frame. The time is whatever the test passes in, not the runtime's clock.
  static Decision::Kind Look(autoplay::ScreenPlayer& player, double now) {
    return player.Look(ScreenView::Capture(), now).kind;
  }

  platform::Runtime runtime;
  platform::ScreenLoader loader;
};

// The boar is 300 wide, 150 to either side of its centre. A sight 260 away has its centre off the
// boar and one 40 away has it on the boar, so only the second position may bring the tap.
TEST_F(ScenePlayersTest, TheShotWaitsForTheSightAndThePlayerWaitsForTheShot) {
  autoplay::MiniGamePlayer player;
  EXPECT_EQ(Look(player, 0), Decision::Kind::Wait);  // no mini game on the screen
  Find("MiniGame")->SetActive(true);
  Find("MiniGame/Sight")->rect.anchoredPosition = {260, 0};
  EXPECT_EQ(Look(player, 0.1), Decision::Kind::Hold);  // aiming
  Find("MiniGame/Sight")->rect.anchoredPosition = {40, 0};
  // Kept whole rather than through the Look helper, since the target is checked and Done needs the
  // same decision back.
  const Decision shot = player.Look(ScreenView::Capture(), 0.2);
  ASSERT_EQ(shot.kind, Decision::Kind::Tap);
  EXPECT_EQ(shot.target.node.get(), Find("MiniGame"));
  // No autoplayer runs here, so the test itself reports the tap as carried out. The sight is still
  // on the boar at the next look, and yet the player must hold instead of shooting again.
  player.Done(shot, 0.2);
  EXPECT_EQ(Look(player, 0.3), Decision::Kind::Hold);  // the shot plays out: nothing else is tapped
  // The hold lasts as long as the mini game is on the screen; once it has gone the player has
  // nothing left to wait for.
  Find("MiniGame")->SetActive(false);
  EXPECT_EQ(Look(player, 0.4), Decision::Kind::Wait);
}

TEST_F(ScenePlayersTest, ANewStripPanelIsLookedAtOnceItHasGrown) {
  autoplay::StripPlayer player;
  EXPECT_EQ(Look(player, 0), Decision::Kind::Wait);
  Find("Strip")->SetActive(true);
  Node* panel = Find("Strip/Holder/Panel1");
  panel->SetActive(true);
  // The looks at 0.05, 0.10, 0.15 and 0.20 s see heights of 70, 140, 210 and 280, so each one
  // finds the panel changed since the last.
  for (int k = 1; k <= 4; ++k) {
    panel->rect.sizeDelta.y = 70.0f * k;  // growing
    EXPECT_EQ(Look(player, 0.05 * k), Decision::Kind::Hold);
  }
  // The height is still the 280 seen at 0.2, so this is the first look that finds the panel at
  // rest. By 1.3, 0.8 s later, the time for looking at it is over.
  EXPECT_EQ(Look(player, 0.5), Decision::Kind::Hold);  // grown; looked at
  EXPECT_EQ(Look(player, 1.3), Decision::Kind::Wait);  // looked at long enough
  // A panel that has been looked at does not start a second hold while it stays on the screen.
  EXPECT_EQ(Look(player, 1.4), Decision::Kind::Wait);
  // Panel1 stays active beside it, so the new hold comes from Panel2 alone.
  Find("Strip/Holder/Panel2")->SetActive(true);
  EXPECT_EQ(Look(player, 1.5), Decision::Kind::Hold);  // the next one
}

TEST_F(ScenePlayersTest, AMessageIsReadOnceItShowsWhole) {
  autoplay::PhonePlayer player;
  EXPECT_EQ(Look(player, 0), Decision::Kind::Wait);
  Find("Actor_SMSTheo/Phone/Messages/Live")->SetActive(true);
  auto* text = Find("Actor_SMSTheo/Phone/Messages/Live/Bubble/Text")->GetComponent<platform::Text>();
  text->text = "Meet me outside the museum?";  // 27 letters: 0.81 s of reading
  // Five of the 27 letters show; -1 further down shows them all. Reading is timed from the look
  // that first finds the text whole, at 0.2, so it ends at 0.2 + 0.81 = 1.01: the look at 0.9
  // still holds and the one at 1.05 does not.
  text->visibleCharacters = 5;
  EXPECT_EQ(Look(player, 0.1), Decision::Kind::Wait);  // still typing: the story's skip may come
  text->visibleCharacters = -1;
  EXPECT_EQ(Look(player, 0.2), Decision::Kind::Hold);
  EXPECT_EQ(Look(player, 0.9), Decision::Kind::Hold);
  EXPECT_EQ(Look(player, 1.05), Decision::Kind::Wait);
}

// A player that holds while `holding` is set, and one that taps the mini game.
struct Holder : autoplay::ScreenPlayer {
  // Points at the test's own variable, read afresh on each look, so the test can release the hold
  // between two runs. The variable has to outlive the autoplayer.
  bool* holding;
  explicit Holder(bool* h) : holding(h) {}
  Decision Look(const ScreenView&, double) override { return *holding ? Decision::Hold() : Decision::Wait(); }
};
// Keeps no memory of its taps: it asks for another one at each look that finds the button, so just
// the hold of another player can keep the count at zero.
struct Tapper : autoplay::ScreenPlayer {
  Decision Look(const ScreenView& view, double) override {
    const autoplay::TapTarget* game = view.Button("MiniGame");
    return game ? Decision::Tap(*game) : Decision::Wait();
  }
};

TEST_F(ScenePlayersTest, WhileAPlayerHoldsNoOtherOneTaps) {
  Find("MiniGame")->SetActive(true);
  int taps = 0;
  // Counts clicks that arrive at the button itself, not decisions to tap.
  Find("MiniGame")->GetComponent<platform::Button>()->onClick.AddListener([&taps] { ++taps; });
  bool holding = true;
  double until = 2;
  // The goal looks at the clock alone and reads `until` by reference, so one autoplayer can be run
  // twice with a later end.
  autoplay::Autoplayer autoplayer(runtime, {}, [&](const platform::PlayEvent*) { return platform::Time::unscaledTime() >= until; },
                                  {});
  autoplayer.AddPlayer(std::make_unique<Holder>(&holding));
  autoplayer.AddPlayer(std::make_unique<Tapper>());
  EXPECT_TRUE(autoplayer.Run().reached);
  EXPECT_EQ(taps, 0);
  holding = false;
  // The first run ended with the clock at 2 or later. With the old end the goal would be met at
  // once, and Tapper would have no time to tap.
  until = 3;
  EXPECT_TRUE(autoplayer.Run().reached);
  EXPECT_GT(taps, 0);
}

}  // namespace
}  // namespace autoplaytest
