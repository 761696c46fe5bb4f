/*
 * Plays the advert plugin's part on desktop: it listens to the game's host calls, shows test
 * adverts from nodes of the scene and answers with messages to the bridge node. Calls are queued
 * with their frame number and answered from Update in a later frame. One overlay shows at a time;
 * opening it turns the player's input off through the bridge, and closing it turns the input on
 * again. The static active_ picks the one instance that does this work, and the others stay idle.
 */
#include "bridge/desktop_ad_plugin.h"

#include <algorithm>
#include <cmath>

#include "platform/core/log.h"
#include "platform/core/node.h"
#include "platform/core/registry.h"
#include "platform/core/runtime.h"
#include "platform/input/raw_input.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

using platform::Log;
using platform::Node;
using platform::RawInput;
using platform::Time;

platform::Ref<DesktopAdPlugin> DesktopAdPlugin::active_;

namespace {

// Absorbs rounding in time differences, so a countdown does not show a second too many or close a
// frame late.
constexpr double kTimeEpsilon = 1e-6;
constexpr const char* kBridgeName = "ParvaneCMS";

// The first active node of that name that is not on its way out, active
// screen first, at any depth: how a plugin's message finds its receiver.
Node* FindLive(Node& node, const std::string& name) {
  // An inactive or dying node rules out its whole subtree, so a bridge below one is not found.
  if (!node.activeSelf() || node.destroyPending()) return nullptr;
  if (node.name() == name) return &node;
  for (int i = 0; i < node.childCount(); ++i)
    if (Node* found = FindLive(*node.child(i), name)) return found;
  return nullptr;
}

Node* LiveBridge() {
  if (!platform::Runtime::Current()) return nullptr;
  for (Node* root : platform::SceneManager::Roots())
    if (Node* bridge = FindLive(*root, kBridgeName)) return bridge;
  return nullptr;
}

std::string ArgText(const platform::HostCall& call) {
  if (const auto* s = std::get_if<std::string>(&call.arg)) return *s;
  if (const auto* i = std::get_if<int>(&call.arg)) return std::to_string(*i);
  return "";
}

// Rounds up to whole seconds: 5 in total with 1.2 elapsed leaves 3.8 and gives 4. Never goes below
// 0.
int SecondsLeft(double total, double elapsed) {
  return std::max(0, static_cast<int>(std::ceil(total - elapsed - kTimeEpsilon)));
}

}  // namespace

// Copies the settings only. The listener id, queued calls and overlay state belong to the running
// instance, and a copy must not take them over.
DesktopAdPlugin::DesktopAdPlugin(const DesktopAdPlugin& other)
    : Component(other),
      interstitial(other.interstitial),
      rewarded(other.rewarded),
      banner(other.banner),
      countdown(other.countdown),
      placement(other.placement),
      rewardBar(other.rewardBar),
      rewardCountdown(other.rewardCountdown),
      interstitialSeconds(other.interstitialSeconds),
      rewardSeconds(other.rewardSeconds),
      rewardAmount(other.rewardAmount),
      nativeAdId(other.nativeAdId) {}

// True only when SendMessage returns a count above zero; the warning is for a missing bridge, not
// for a message nobody took.
bool DesktopAdPlugin::SendToBridge(const std::string& method, const std::string& message) {
  if (Node* bridge = LiveBridge()) return platform::SendMessage(*bridge, method, message, true) > 0;
  Log::Warning("The advert plugin has no \"" + std::string(kBridgeName) + "\" node to send " + method + " to");
  return false;
}

std::string DesktopAdPlugin::showing() const {
  switch (showing_) {
    case Overlay::Interstitial: return "interstitial";
    case Overlay::Rewarded: return "rewarded";
    case Overlay::None: break;
  }
  return "";
}

void DesktopAdPlugin::OnEnable() {
  // The idle instance adds no listener and does not take over when the active one goes; it has to
  // be enabled again for that.
  if (DesktopAdPlugin* other = active_.get(); other && other != this) {
    Log::Info("An advert plugin runs already on '" + other->node()->Path() + "'; the one on '" + node()->Path() +
              "' stays idle");
    return;
  }
  active_ = this;
  // The listener holds a Ref instead of the bare pointer, so a call that comes after this
  // component is gone is dropped.
  platform::Ref<DesktopAdPlugin> self(this);
  listenerId_ = platform::HostActivity::AddListener([self](const platform::HostCall& call) {
    if (DesktopAdPlugin* plugin = self.get()) plugin->pending_.push_back({call, Time::frameCount()});
  });
}

void DesktopAdPlugin::OnDisable() {
  if (active_.get() != this) return;
  platform::HostActivity::RemoveListener(listenerId_);
  listenerId_ = 0;
  active_ = nullptr;
  pending_.clear();
  if (showing_ == Overlay::None) return;
  // Gone with its bridge (a screen change, the end of the run): the bridge
  // gives the input back itself. Gone alone: tell the bridge.
  HideOverlay();
  // Sent directly, because SendToBridge would log a warning when the bridge has gone too, which is
  // normal here.
  if (Node* bridge = LiveBridge()) platform::SendMessage(*bridge, "TurnOnUserInteraction");
}

void DesktopAdPlugin::Start() {
  if (active_.get() == this) SendToBridge("onCMSReady", "true");
}

void DesktopAdPlugin::Update() {
  if (active_.get() != this) return;
  // The overlay that showed before this frame first, so the frame that opens
  // one does not also count as its first tap.
  if (showing_ != Overlay::None && openedFrame_ < Time::frameCount()) {
    const double elapsed = Time::unscaledTime() - openedAt_;
    if (showing_ == Overlay::Interstitial)
      StepInterstitial(elapsed);
    else
      StepRewarded(elapsed);
  }
  // Calls made during an earlier frame are answered now; later ones wait.
  const uint64_t frame = Time::frameCount();
  // The due calls are moved out before any is answered: an answer can make the game call the host
  // again, and the listener would then add to pending_ in the middle of the loop.
  std::vector<Request> due;
  for (auto it = pending_.begin(); it != pending_.end();) {
    if (it->frame < frame) {
      due.push_back(std::move(*it));
      it = pending_.erase(it);
    } else {
      ++it;
    }
  }
  // Tells after each answer whether this component still exists; if not, the loop must leave
  // without touching a member, and the remaining calls go unanswered.
  const platform::Ref<DesktopAdPlugin> self(this);
  for (const Request& r : due) {
    Answer(r.call);
    if (!self || active_.get() != this) return;  // an answer may tear the screen down
  }
}

void DesktopAdPlugin::Answer(const platform::HostCall& call) {
  const std::string& method = call.method;
  const std::string arg = ArgText(call);
  if (method == "startAction") {
    // Any argument but "Reward" opens the interstitial. The text is kept as the action, since
    // Close treats "Exit" specially.
    Open(arg == "Reward" ? Overlay::Rewarded : Overlay::Interstitial, arg);
  } else if (method == "isActionLoaded") {
    // Always reports ready, with the asked action after the "#": "Reward" gives "Ready#Reward".
    SendToBridge("isActionLoadedResult", "Ready#" + arg);
  } else if (method == "showBanner") {
    Show(banner, true);
    SendToBridge("BannerAlert", "Ready");
  } else if (method == "hideBanner") {
    Show(banner, false);
  } else if (method == "getNativeId") {
    SendToBridge("NativeAdsResults", nativeAdId);
  } else if (method == "LoadFbVideo") {
    SendToBridge("VideoADAlert", "Ready");
  }
  // Analytics events and anything else only go to the host's log.
}

void DesktopAdPlugin::Show(const platform::Ref<Node>& node, bool show) {
  if (Node* n = node.get(); n && !n->destroyPending()) n->SetActive(show);
}

void DesktopAdPlugin::Open(Overlay overlay, const std::string& action) {
  // A second request is dropped, not queued for later.
  if (showing_ != Overlay::None) {
    Log::Info("An advert is showing already; \"" + action + "\" is not shown");
    return;
  }
  showing_ = overlay;
  action_ = action;
  openedAt_ = Time::unscaledTime();
  openedFrame_ = Time::frameCount();
  fingers_.clear();
  closeNextFrame_ = false;
  if (overlay == Overlay::Interstitial) {
    if (platform::Text* t = placement.get()) t->SetText("Test advert \xC2\xB7 " + action);
    Show(interstitial, true);
  } else {
    Show(rewarded, true);
  }
  // Must go out before the first step below: with a length of zero that step closes the advert and
  // turns the input on again, which has to come last.
  SendToBridge("TurnOffUserInteraction");
  if (overlay == Overlay::Rewarded) SendToBridge("VideoADAlert", "Started");
  // Draws the first frame's countdown (and closes at once when no time is set).
  if (overlay == Overlay::Interstitial)
    StepInterstitial(0);
  else
    StepRewarded(0);
}

void DesktopAdPlugin::StepInterstitial(double elapsed) {
  // The tap (or back key) that closes the advert belongs to it: the advert
  // goes a frame later, so the game never sees that release.
  if (closeNextFrame_) return Close();
  // Skipped on the opening frame, when the tap that led to the advert may still be among the
  // touches.
  if (openedFrame_ < Time::frameCount()) {
    for (const platform::Touch& t : RawInput::touches()) {
      // Only a finger that went down while the advert showed can close it; lifting one held since
      // before does nothing.
      if (t.phase == platform::TouchPhase::Began) fingers_.insert(t.fingerId);
      if (t.phase == platform::TouchPhase::Canceled) fingers_.erase(t.fingerId);
      if (t.phase == platform::TouchPhase::Ended && fingers_.count(t.fingerId)) closeNextFrame_ = true;
    }
    if (RawInput::GetKeyDown(platform::Key::Back)) closeNextFrame_ = true;
  }
  if (elapsed + kTimeEpsilon >= interstitialSeconds) return Close();
  if (platform::Text* t = countdown.get())
    t->SetText("Closes in " + std::to_string(std::max(1, SecondsLeft(interstitialSeconds, elapsed))));
}

void DesktopAdPlugin::StepRewarded(double elapsed) {
  // A negative length counts as zero: the bar is full and the reward comes on the first step.
  const double length = std::max(0.0f, rewardSeconds);
  if (platform::Image* bar = rewardBar.get())
    bar->SetFillAmount(length > 0 ? static_cast<float>(std::min(1.0, elapsed / length)) : 1.0f);
  // Runs before the end check, so on the last step SecondsLeft can be 0; the text stays at 1 until
  // the advert goes.
  if (platform::Text* t = rewardCountdown.get())
    t->SetText("Reward in " + std::to_string(std::max(1, SecondsLeft(length, elapsed))) + " s");
  if (elapsed + kTimeEpsilon < length) return;
  // Reached only after the full length, as no tap or key is read here. The bridge hears of the end
  // and the reward before Close gives the input back.
  SendToBridge("VideoADAlert", "Ended");
  SendToBridge("RewardFinished", rewardAmount);
  Close();
}

void DesktopAdPlugin::HideOverlay() {
  // Picks the node by showing_, so it must run before the reset and only while an overlay shows.
  Show(showing_ == Overlay::Interstitial ? interstitial : rewarded, false);
  showing_ = Overlay::None;
  closeNextFrame_ = false;
  fingers_.clear();
}

void DesktopAdPlugin::Close() {
  // Read first, because HideOverlay clears showing_.
  const bool leaving = showing_ == Overlay::Interstitial && action_ == "Exit";
  HideOverlay();
  SendToBridge("TurnOnUserInteraction");
  // The exit advert is the plugin's way out of the game, as on a phone.
  if (leaving) {
    Log::Info("The exit advert closed: the game ends");
    if (platform::Runtime* runtime = platform::Runtime::Current()) runtime->Quit();
  }
}

namespace {
// Registration happens while this constant is initialised. The fields are the same ones the copy
// constructor carries over, so a new setting belongs in both places.
const bool registered =
    platform::RegisterType<DesktopAdPlugin>("DesktopAdPlugin", [](platform::TypeBuilder<DesktopAdPlugin>& t) {
      t.Field("interstitial", &DesktopAdPlugin::interstitial);
      t.Field("rewarded", &DesktopAdPlugin::rewarded);
      t.Field("banner", &DesktopAdPlugin::banner);
      t.Field("countdown", &DesktopAdPlugin::countdown);
      t.Field("placement", &DesktopAdPlugin::placement);
      t.Field("rewardBar", &DesktopAdPlugin::rewardBar);
      t.Field("rewardCountdown", &DesktopAdPlugin::rewardCountdown);
      t.Field("interstitialSeconds", &DesktopAdPlugin::interstitialSeconds);
      t.Field("rewardSeconds", &DesktopAdPlugin::rewardSeconds);
      t.Field("rewardAmount", &DesktopAdPlugin::rewardAmount);
      t.Field("nativeAdId", &DesktopAdPlugin::nativeAdId);
    });
}  // namespace
