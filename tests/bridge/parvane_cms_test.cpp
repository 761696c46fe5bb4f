/*
 * Exercises the ParvaneCMS component from both directions. Messages go in through
 * DesktopAdPlugin::SendToBridge and must show up as status text, log lines, static flags, stored
 * coins or pop-up hooks. Calls made on the component must reach the recording host as method names
 * with their arguments. Each test loads a screen carrying the component before it sends anything,
 * since a message needs a live bridge to receive it. The last two tests cover which instance
 * answers when there are several, and what is released when the only one goes.
 */
#include <gtest/gtest.h>

#include <optional>

#include "bridge_fixture.h"

using namespace platform;
using bridgetest::BridgeTest;

namespace {

// The node is deliberately not called ParvaneCMS: the component renames its node to the address
// the plugin sends to, so messages arrive whatever name the screen gave it.
const char* kBridgeScreen = R"xml(<screen>
  <node name="Bridge"><component type="ParvaneCMS"/></node>
</screen>)xml";

// Looks the instance up anew on each call and gives null once the bridge is gone, so callers that
// dereference it rely on a screen having been loaded.
ParvaneCMS* Bridge() { return ParvaneCMS::Instance(); }

}  // namespace

// One bridge takes all the rows in turn. Each row checks the status text, the same text in the log
// and both flags, so a message that touches a flag it should not is noticed as well.
TEST_F(BridgeTest, CallbacksWriteTheirStatusAndSetTheFlags) {
  ASSERT_TRUE(Load(kBridgeScreen));
  struct Case {
    const char* method;
    const char* message;
    const char* status;
    // An empty optional means that the message must leave the flag alone; a value is what the flag
    // must hold afterwards.
    std::optional<bool> cmsReady, bannerReady;
  };
  // Fields are split at '#', and the last one keeps what remains: "a#b#c#d" gives option a, field
  // b and value "c#d", while "a#b" has too few parts and is reported as unknown. Dates are checked
  // against the calendar, so 29.02.2024 passes in a leap year and 29.02.2023 does not. An unknown
  // message is quoted in full in the status.
  const Case cases[] = {
      {"onCMSReady", "true", "CMS je inicijalizovan :)", true, {}},
      {"onCMSReady", "false", "Doslo je do greske, CMS jos uvek nije inicijalizovan!", false, {}},
      {"BannerAlert", "Ready", "Banner ready!", {}, true},
      {"BannerAlert", "Unavailable", "Banner unavailable!", {}, false},
      {"BannerAlert", "Soon", "BannerAlert: unknown message \"Soon\"", {}, {}},
      {"VideoADAlert", "Ready", "VIDEO IS READY", {}, {}},
      {"VideoADAlert", "NotReady", "VIDEO IS NOT READY", {}, {}},
      {"VideoADAlert", "Started", "VIDEO AD STARTED", {}, {}},
      {"VideoADAlert", "Ended", "VIDEO AD ENDED", {}, {}},
      {"VideoADAlert", "Reward", "Dobio si nagradu od XXX coin-a", {}, {}},
      {"InterstitialStatus", "Ready#inter_7", "Interstitial sa ID-jem: inter_7 je dostupan", {}, {}},
      {"InterstitialStatus", "NotReady#inter_7", "Interstitial sa ID-jem: inter_7 nije dostupan", {}, {}},
      {"InterstitialStatus", "Ready", "InterstitialStatus: unknown message \"Ready\"", {}, {}},
      {"isActionLoadedResult", "Ready#Click", "Action sa imenom: Click je dostupan", {}, {}},
      {"isActionLoadedResult", "NotReady#Exit", "Action sa imenom: Exit nije dostupan", {}, {}},
      {"ValueFromServer", "shop#price#42", "Procitana vrednost za option:shop i field:price sa servera je: 42", {}, {}},
      {"ReturnedValueFromServer", "a#b#c#d", "Procitana vrednost za option:a i field:b sa servera je: c#d", {}, {}},
      {"ReturnedValueFromServer", "a#b", "ReturnedValueFromServer: unknown message \"a#b\"", {}, {}},
      {"CurrentTime", "29.02.2024 13:05:09", "Server time: 2024-02-29 13:05:09", {}, {}},
      {"CurrentTime", "29.02.2023 13:05:09", "CurrentTime: unknown message \"29.02.2023 13:05:09\"", {}, {}},
      {"CurrentTime", "2024-02-29 13:05", "CurrentTime: unknown message \"2024-02-29 13:05\"", {}, {}},
      {"NativeAdsResults", "native_7", "Native ad id: native_7", {}, {}},
      {"RewardFinished", "", "Reward finnished ", {}, {}},
  };
  for (const Case& c : cases) {
    // Each flag starts opposite to what the case expects (set when untouched).
    ParvaneCMS::cmsReady = c.cmsReady ? !*c.cmsReady : true;
    ParvaneCMS::bannerReady = c.bannerReady ? !*c.bannerReady : true;
    // Clearing here ties the log check below to this row's message and not to an earlier one.
    log.Clear();
    // Unknown messages count as delivered too: the result tells whether a bridge received the
    // call, not whether it understood the text.
    EXPECT_TRUE(DesktopAdPlugin::SendToBridge(c.method, c.message)) << c.method;
    EXPECT_EQ(Bridge()->statusText, c.status) << c.method << " " << c.message;
    EXPECT_TRUE(log.Has(LogLevel::Info, c.status)) << c.method << " " << c.message;
    // value_or(true) matches the starting value of an untouched flag. For a row expecting false
    // the flag starts at true, so only a real write makes this pass.
    EXPECT_EQ(ParvaneCMS::cmsReady, c.cmsReady.value_or(true)) << c.method << " " << c.message;
    EXPECT_EQ(ParvaneCMS::bannerReady, c.bannerReady.value_or(true)) << c.method << " " << c.message;
  }
  // None of them calls the host.
  EXPECT_TRUE(host.calls.empty());
}

TEST_F(BridgeTest, ARewardSendsItsEventAndStoresAHundredCoins) {
  ASSERT_TRUE(Load(kBridgeScreen));
  // With 2 stored here the expected event is RecivedReward3, one above the stored number.
  PlayerPrefs::SetInt("ChapterReward", 2);
  // The hook runs once the coins are stored.
  std::vector<int> hooked;
  // Reading the balance inside the hook, instead of counting calls, proves the order: a hook run
  // too early would record the old balance.
  ParvaneCMS::onRewardCoinsStored = [&] { hooked.push_back(PlayerPrefs::GetInt("Coins")); };
  // No balance yet: the hidden game's starting 100, plus the reward.
  DesktopAdPlugin::SendToBridge("RewardFinished", "100");
  // at() throws when the key is missing and std::get<int> throws when the value has another type,
  // so this also checks that the balance was saved as an integer.
  EXPECT_EQ(std::get<int>(saved->saved().at("Coins")), 200);
  EXPECT_TRUE(log.Has(LogLevel::Info, "Saljemo FLURRY EVENT: RecivedReward3"));
  EXPECT_EQ(Bridge()->statusText, "Reward finnished 100");
  // The amount named is only reported: a reward is always 100 coins.
  DesktopAdPlugin::SendToBridge("RewardFinished", "5");
  // 200 plus the fixed 100 gives 300; adding the amount in the message would have given 205.
  EXPECT_EQ(std::get<int>(saved->saved().at("Coins")), 300);
  EXPECT_EQ(hooked, (std::vector<int>{200, 300}));
  // ChapterReward has not changed between the two rewards, so both send the same event name.
  EXPECT_EQ(HostCalls(), (std::vector<std::string>{"flurryAnalytics(RecivedReward3)", "flurryAnalytics(RecivedReward3)"}));
}

TEST_F(BridgeTest, ARewardWithoutAmountChangesNothing) {
  ASSERT_TRUE(Load(kBridgeScreen));
  int hooked = 0;
  ParvaneCMS::onRewardCoinsStored = [&] { ++hooked; };
  DesktopAdPlugin::SendToBridge("RewardFinished", "");
  EXPECT_FALSE(PlayerPrefs::HasKey("Coins"));
  // Not even the starting balance of 100 may be written.
  EXPECT_TRUE(saved->saved().empty());
  EXPECT_TRUE(host.calls.empty());
  EXPECT_EQ(hooked, 0);
  // The trailing space is where the amount would stand.
  EXPECT_TRUE(log.Has(LogLevel::Info, "Reward finnished "));
}

TEST_F(BridgeTest, ActionResultsForTheRewardOpenTheLevelPopUps) {
  ASSERT_TRUE(Load(kBridgeScreen));
  int watch = 0, notAvailable = 0;
  ParvaneCMS::showWatchVideoPopUp = [&] { ++watch; };
  ParvaneCMS::showVideoNotAvailablePopUp = [&] { ++notAvailable; };
  struct Case {
    const char* message;
    bool getCoins;
    // How many times each hook must run for this single message.
    int watch, notAvailable;
  };
  // The watch pop-up needs all three: Ready, the action Reward and getCoins. The other pop-up
  // needs only NotReady and Reward. A first part that is neither word, or a message without '#',
  // opens nothing.
  const Case cases[] = {
      {"Ready#Reward", false, 0, 0},    // only logs
      {"Ready#Reward", true, 1, 0},     // the hint button asked
      {"NotReady#Reward", false, 0, 1},  // whatever getCoins holds
      {"NotReady#Reward", true, 0, 1},
      {"Ready#Click", true, 0, 0},
      {"NotReady#Exit", true, 0, 0},
      {"Loading#Reward", true, 0, 0},
      {"Reward", true, 0, 0},
  };
  for (const Case& c : cases) {
    // The hooks add to these shared counters, so they start again from zero for each row.
    watch = notAvailable = 0;
    TemplateStory::GlobalVariables::getCoins = c.getCoins;
    DesktopAdPlugin::SendToBridge("isActionLoadedResult", c.message);
    EXPECT_EQ(watch, c.watch) << c.message << " getCoins " << c.getCoins;
    EXPECT_EQ(notAvailable, c.notAvailable) << c.message << " getCoins " << c.getCoins;
  }
  // Without the hidden game's hooks the request is logged.
  ParvaneCMS::showWatchVideoPopUp = nullptr;
  // getCoins is still true from the last row, so this message gets as far as the hook that has
  // just been removed.
  DesktopAdPlugin::SendToBridge("isActionLoadedResult", "Ready#Reward");
  EXPECT_TRUE(log.HasFragment(LogLevel::Info, "No hidden-object level is open"));
}

TEST_F(BridgeTest, OperationsCallTheHostByMethodName) {
  ASSERT_TRUE(Load(kBridgeScreen));
  ParvaneCMS* cms = Bridge();
  cms->ShowAd("Click");
  cms->StartCMSAction("Exit");
  cms->IsActionLoaded("Reward");
  cms->ShowBanner("banner");
  cms->HideBanner();
  cms->GetNativeAdID();
  cms->FlurryEvent("GetReward3");
  cms->LoadFbVideo("scene_4");
  // ShowAd and StartCMSAction both arrive as startAction. The scene given to LoadFbVideo goes only
  // to the log, so the host call has no argument.
  EXPECT_EQ(HostCalls(), (std::vector<std::string>{"startAction(Click)", "startAction(Exit)", "isActionLoaded(Reward)",
                                                   "showBanner(banner)", "hideBanner()", "getNativeId()",
                                                   "flurryAnalytics(GetReward3)", "LoadFbVideo()"}));
  EXPECT_TRUE(log.Has(LogLevel::Info, "Saljemo FLURRY EVENT: GetReward3"));
  EXPECT_TRUE(log.Has(LogLevel::Info, "Saljemo Zahtev da se ucita FB VIDEO iz scene: scene_4"));
  EXPECT_EQ(log.Count(LogLevel::Warning), 0);

  // A host that cannot be reached: the direct calls say so, the analytics
  // ones stay silent, and nothing else happens.
  host.failing = true;
  log.Clear();
  cms->ShowAd("Click");
  cms->StartCMSAction("Exit");
  cms->IsActionLoaded("Reward");
  cms->ShowBanner("banner");
  cms->HideBanner();
  cms->GetNativeAdID();
  cms->FlurryEvent("GetReward3");
  cms->LoadFbVideo("scene_4");
  int errors = 0;
  // The comparison adds 1 for each matching entry. Six of the eight operations log this error;
  // FlurryEvent and LoadFbVideo do not.
  for (const auto& e : log.entries()) errors += e.text == "Error Contacting Android!";
  EXPECT_EQ(errors, 6);
  // The list was not cleared, so these are the eight calls from before the host failed; the
  // failing ones add nothing.
  EXPECT_EQ(host.calls.size(), 8u);
}

TEST_F(BridgeTest, ASecondBridgeRemovesItselfAndTheFirstKeepsAnswering) {
  // Both carry the plugin's address already, as copies of the prefab do.
  ASSERT_TRUE(Load(R"xml(<screen>
    <node name="ParvaneCMS"><component type="ParvaneCMS"/></node>
    <node name="Menu"/>
    <node name="ParvaneCMS"><component type="ParvaneCMS"/><node name="Child"/></node>
  </screen>)xml"));
  ParvaneCMS* first = Bridge();
  ASSERT_NE(first, nullptr);
  // The first bridge is moved to the persistent scene, which is why it outlives the second Load
  // below.
  EXPECT_EQ(first->node()->scene(), &SceneManager::PersistentScene());
  // The copy is still there this frame, but the plugin's messages pass it by.
  DesktopAdPlugin::SendToBridge("BannerAlert", "Ready");
  EXPECT_EQ(first->statusText, "Banner ready!");
  // Removal takes effect with the step, so the copies can be counted only after it.
  Step();
  int copies = 0;
  for (Node* root : SceneManager::Roots()) copies += root->GetComponent<ParvaneCMS>() != nullptr;
  EXPECT_EQ(copies, 1);

  // Another screen with its own copy: the first one stays the bridge.
  ASSERT_TRUE(Load(R"xml(<screen><node name="Bridge"><component type="ParvaneCMS"/></node></screen>)xml"));
  Step();
  // Compares addresses: the same object must still be registered, not an equal replacement.
  EXPECT_EQ(Bridge(), first);
  EXPECT_EQ(SceneManager::Find("Bridge"), nullptr);
  DesktopAdPlugin::SendToBridge("NativeAdsResults", "n1");
  EXPECT_EQ(first->statusText, "Native ad id: n1");
}

TEST_F(BridgeTest, ABridgeThatDoesNotTravelGoesWithItsScreen) {
  ASSERT_TRUE(Load(R"xml(<screen>
    <node name="Bridge"><component type="ParvaneCMS"><field name="transferObjectsBetweenScenes" value="false"/></component></node>
  </screen>)xml"));
  ASSERT_NE(Find("ParvaneCMS"), nullptr);  // renamed for the plugin
  // With the transfer field off, the bridge stays in the loaded screen's scene and is destroyed
  // with it.
  EXPECT_EQ(Bridge()->node()->scene(), SceneManager::ActiveScene());
  // Its screen goes while it holds the gate shut: the game gets its input back.
  DesktopAdPlugin::SendToBridge("TurnOffUserInteraction");
  EXPECT_TRUE(Input::overRideNeeded());
  ASSERT_TRUE(Load("<screen/>"));
  EXPECT_EQ(Bridge(), nullptr);
  EXPECT_FALSE(Input::overRideNeeded());
  // With no bridge left to receive the message, the send reports false.
  EXPECT_FALSE(DesktopAdPlugin::SendToBridge("onCMSReady", "true"));
}
