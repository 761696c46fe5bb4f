/*
 * Drives the desktop advert plugin through the bridge and checks when it takes the input from the
 * game and gives it back. A request goes from ParvaneCMS to the recording host at once, while the
 * plugin acts on it in a later frame, so the tests step the runtime between asking and checking.
 * Times are counted in frames of 1/60 s. A button over the whole game screen counts the taps that
 * get through.
 */
#include <gtest/gtest.h>

#include "bridge_fixture.h"
#include "platform/ui/button.h"
#include "platform/ui/event_system.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

using namespace platform;
using bridgetest::BridgeTest;

namespace {

// A game screen under the shipped bridge prefab, with a button over the whole screen.
const char* kGameScreen = R"xml(<screen>
  <node name="EventSystem"><component type="EventSystem"/></node>
  <instance prefab="Screens/Prefabs/ParvaneCMS"/>
  <node name="Canvas"><component type="Canvas"/>
    <node name="Next" stretch="true"><component type="Image"/><component type="Button"/></node>
  </node>
</screen>)xml";

// The middle of a 1920 by 1080 screen.
const Vec2 kCentre{960, 540};

class AdvertTest : public BridgeTest {
 protected:
  void SetUp() override {
    // A failed ASSERT here also keeps the test body from running, so the tests can use the
    // pointers below without checking them.
    ASSERT_TRUE(Load(kGameScreen));
    Find("Canvas/Next")->GetComponent<Button>()->onClick.AddListener([this] { ++clicks; });
    es = Find("EventSystem")->GetComponent<EventSystem>();
    Step();  // the plugin starts
    cms = ParvaneCMS::Instance();
    ASSERT_NE(cms, nullptr);
    // The plugin's node lies below the bridge's, so destroying the bridge takes the plugin with
    // it.
    plugin = cms->node()->Find("DesktopAdvert")->GetComponent<DesktopAdPlugin>();
    ASSERT_NE(plugin, nullptr);
  }
  // Asks for the overlay's own switch, whatever the state of its parents.
  bool Shown(const char* overlay) const { return plugin->node()->Find(overlay)->activeSelf(); }
  std::string TextOf(const char* path) const { return plugin->node()->Find(path)->GetComponent<Text>()->text; }

  int clicks = 0;
  EventSystem* es = nullptr;
  ParvaneCMS* cms = nullptr;
  DesktopAdPlugin* plugin = nullptr;
};

}  // namespace

TEST_F(AdvertTest, ThePluginReportsReadyAtStartAndTheScreenLoadsCleanly) {
  EXPECT_TRUE(ParvaneCMS::cmsReady);
  EXPECT_EQ(cms->statusText, "CMS je inicijalizovan :)");
  EXPECT_EQ(log.Count(LogLevel::Warning) + log.Count(LogLevel::Error), 0);
  EXPECT_FALSE(Shown("Interstitial") || Shown("Rewarded") || Shown("Banner"));
}

TEST_F(AdvertTest, TheInterstitialShutsTheGameOutAndClosesAfterTwoSeconds) {
  Time::SetTimeScale(0);  // a paused game does not hold the advert
  cms->ShowAd("Click");
  EXPECT_EQ(HostCalls(), std::vector<std::string>{"startAction(Click)"});
  EXPECT_EQ(plugin->showing(), "");  // the plugin answers on a later frame
  // The advert opens in this frame, and its 120 frames are counted from here.
  Step();
  ASSERT_EQ(plugin->showing(), "interstitial");
  EXPECT_TRUE(Shown("Interstitial"));
  EXPECT_TRUE(Input::overRideNeeded());
  EXPECT_FALSE(es->enabled());
  EXPECT_EQ(TextOf("Interstitial/Card/Countdown"), "Closes in 2");
  EXPECT_EQ(TextOf("Interstitial/Card/Placement"), "Test advert \xC2\xB7 Click");
  // A second advert asked for meanwhile is not stacked on it.
  cms->ShowAd("Exit");
  Step(60);
  EXPECT_EQ(TextOf("Interstitial/Card/Countdown"), "Closes in 1");
  Step(59);  // 119 frames of 1/60 s since it opened
  EXPECT_EQ(plugin->showing(), "interstitial");
  // Frame 120 makes the two seconds full: the advert closes and gives the input back in the same
  // step.
  Step();
  EXPECT_EQ(plugin->showing(), "");
  EXPECT_FALSE(Shown("Interstitial"));
  EXPECT_FALSE(Input::overRideNeeded());
  EXPECT_TRUE(es->enabled());
  EXPECT_EQ(cms->statusText, "User interaction on");
  // The same tap that an advert would have kept now reaches the button.
  Tap(kCentre);
  EXPECT_EQ(clicks, 1);
}

TEST_F(AdvertTest, ATapOrTheBackKeyClosesTheInterstitialWithoutReachingTheGame) {
  cms->ShowAd("Click");
  Step();
  RawInput::MouseButton(0, true, kCentre);
  Step();
  RawInput::MouseButton(0, false, kCentre);
  Step();
  // The release frame: the game does not see it, and the advert goes next frame.
  EXPECT_FALSE(Input::GetMouseButtonUp(0));
  EXPECT_EQ(plugin->showing(), "interstitial");
  // Closing one frame after the release keeps the input shut while the release is being handled,
  // so the button underneath gets no click from it.
  Step();
  EXPECT_EQ(plugin->showing(), "");
  EXPECT_FALSE(Input::overRideNeeded());
  EXPECT_EQ(clicks, 0);

  cms->ShowAd("Exit");
  Step();
  RawInput::KeyEvent(Key::Back, true);
  // The key is hidden from the game in the frame it goes down, though it is what closes the
  // advert.
  Step();
  EXPECT_FALSE(Input::GetKeyDown(Key::Back));
  RawInput::KeyEvent(Key::Back, false);
  Step();
  EXPECT_EQ(plugin->showing(), "");
  EXPECT_FALSE(Input::overRideNeeded());
}

TEST_F(AdvertTest, TheExitAdvertEndsTheGameWhenItCloses) {
  cms->ShowAd("Click");
  // One frame to open and 120 to show fit into 130, so this advert has come and gone before the
  // check.
  Step(130);
  EXPECT_FALSE(runtime.quitRequested()) << "only the exit advert leaves";
  cms->ShowAd("Exit");
  Step();
  ASSERT_EQ(plugin->showing(), "interstitial");
  // Half of the two seconds: the game must not be asked to quit while the advert still shows.
  Step(60);
  EXPECT_FALSE(runtime.quitRequested());
  Step(60);
  EXPECT_EQ(plugin->showing(), "");
  EXPECT_TRUE(runtime.quitRequested());
}

TEST_F(AdvertTest, ATouchThatBeganBeforeTheAdvertDoesNotCloseIt) {
  // The finger goes down a frame before the advert is asked for, so only its release falls within
  // the advert.
  RawInput::FingerDown(1, kCentre);
  Step();
  cms->ShowAd("Click");
  Step();
  RawInput::FingerUp(1, kCentre);
  // Two frames, because an advert closes in the frame after the release; after one frame a wrong
  // close would not show yet.
  Step(2);
  EXPECT_EQ(plugin->showing(), "interstitial");
}

TEST_F(AdvertTest, TheRewardedVideoFillsItsBarThenPaysOut) {
  cms->ShowAd("Reward");
  Step();
  ASSERT_EQ(plugin->showing(), "rewarded");
  EXPECT_TRUE(Input::overRideNeeded());
  EXPECT_TRUE(log.Has(LogLevel::Info, "VIDEO AD STARTED"));
  auto* bar = plugin->node()->Find("Rewarded/Card/Bar/Fill")->GetComponent<Image>();
  EXPECT_FLOAT_EQ(bar->fillAmount, 0);
  // A tap does not skip a rewarded video.
  Tap(kCentre);
  Step(88);  // 90 frames: half of three seconds
  EXPECT_NEAR(bar->fillAmount, 0.5f, 1e-4);
  // 1.5 s are left and the countdown shows 2, so it rounds up.
  EXPECT_EQ(TextOf("Rewarded/Card/Countdown"), "Reward in 2 s");
  // Nothing is stored halfway through; the coins come only when the video ends.
  EXPECT_FALSE(PlayerPrefs::HasKey("Coins"));
  Step(90);
  EXPECT_EQ(plugin->showing(), "");
  EXPECT_TRUE(log.Has(LogLevel::Info, "VIDEO AD ENDED"));
  EXPECT_TRUE(log.Has(LogLevel::Info, "Reward finnished 100"));
  EXPECT_EQ(std::get<int>(saved->saved().at("Coins")), 200);
  EXPECT_FALSE(Input::overRideNeeded());
  EXPECT_TRUE(es->enabled());
  EXPECT_EQ(clicks, 0);
}

TEST_F(AdvertTest, QuestionsAreAnsweredOnTheNextFrame) {
  int watch = 0;
  ParvaneCMS::showWatchVideoPopUp = [&] { ++watch; };
  TemplateStory::GlobalVariables::getCoins = true;
  // Asked during a frame (by a button, before any Update): answered in the next one.
  Find("Canvas/Next")->GetComponent<Button>()->onClick.AddListener([this] {
    cms->IsActionLoaded("Reward");
    cms->GetNativeAdID();
  });
  // The click comes with the release, in the second of the tap's two frames, and both questions
  // are asked then. No answer may have arrived by the end of that frame.
  Tap(kCentre);
  EXPECT_EQ(watch, 0);
  EXPECT_EQ(cms->statusText, "CMS je inicijalizovan :)");
  Step();
  EXPECT_EQ(watch, 1);
  EXPECT_TRUE(log.Has(LogLevel::Info, "Action sa imenom: Reward je dostupan"));
  EXPECT_EQ(cms->statusText, "Native ad id: desktop_native_1");

  cms->ShowBanner("banner");
  Step();
  EXPECT_TRUE(Shown("Banner"));
  EXPECT_TRUE(ParvaneCMS::bannerReady);
  EXPECT_FALSE(Input::overRideNeeded());  // a banner leaves the game playable
  cms->HideBanner();
  Step();
  EXPECT_FALSE(Shown("Banner"));
  // The host has each call in the order it was made.
  EXPECT_EQ(HostCalls(), (std::vector<std::string>{"isActionLoaded(Reward)", "getNativeId()", "showBanner(banner)",
                                                   "hideBanner()"}));
}

TEST_F(AdvertTest, AnAdvertShowingWhenItsBridgeGoesAwayGivesTheInputBack) {
  cms->ShowAd("Click");
  Step();
  ASSERT_TRUE(Input::overRideNeeded());
  // Takes the bridge and the plugin below it away in mid-advert; no later frame could close the
  // advert and free the input.
  Destroy(cms->node());
  Step();
  EXPECT_FALSE(Input::overRideNeeded());
  EXPECT_TRUE(es->enabled());
}

TEST_F(AdvertTest, AnAdvertWhosePluginGoesAwayGivesTheInputBack) {
  cms->ShowAd("Reward");
  Step();
  ASSERT_TRUE(Input::overRideNeeded());
  // Only the plugin goes this time. The bridge stays, so its status text can still be checked for
  // the input coming back.
  Destroy(plugin->node());
  Step();
  EXPECT_FALSE(Input::overRideNeeded());
  EXPECT_EQ(cms->statusText, "User interaction on");
  EXPECT_FALSE(PlayerPrefs::HasKey("Coins"));  // the video did not end
}
