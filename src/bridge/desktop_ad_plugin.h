#pragma once
// The advert plugin of the desktop host, standing in for the native one of
// the phone builds. It hears the host calls (platform::HostActivity) and
// answers, one frame later as a real plugin would, by sending text messages
// by method name to the "ParvaneCMS" node:
//   start-up            onCMSReady("true")
//   startAction(Reward) a rewarded-video overlay: VideoADAlert("Started"),
//                       and when its bar is full VideoADAlert("Ended") and
//                       RewardFinished(rewardAmount)
//   startAction(other)  an interstitial overlay that closes itself after
//                       interstitialSeconds, or on a tap or the back key;
//                       after "Exit" (the back key on the title) the game ends
//   isActionLoaded(a)   isActionLoadedResult("Ready#" + a)
//   showBanner          the banner strip, BannerAlert("Ready"); hideBanner hides it
//   getNativeId         NativeAdsResults(nativeAdId)
//   LoadFbVideo         VideoADAlert("Ready")
// Each overlay sends TurnOffUserInteraction when it opens and
// TurnOnUserInteraction when it closes. The overlays read the raw input
// themselves: the game's input is shut while they show, theirs is not.
// Timers run on unscaled time, so a paused game does not hold an advert.
// Only the first live plugin answers; another copy stays idle.
#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/io/host_activity.h"

namespace platform {
class Node;
class Image;
class Text;
}  // namespace platform

class DesktopAdPlugin : public platform::Component {
 public:
  DesktopAdPlugin() = default;
  // A copy starts idle, with nothing showing.
  DesktopAdPlugin(const DesktopAdPlugin& other);

  // Overlay roots (each with its own canvas), inactive while hidden.
  platform::Ref<platform::Node> interstitial;
  platform::Ref<platform::Node> rewarded;
  platform::Ref<platform::Node> banner;
  // "Closes in N" on the interstitial; the video's bar and its "Reward in N s".
  platform::Ref<platform::Text> countdown;
  platform::Ref<platform::Text> placement;
  platform::Ref<platform::Image> rewardBar;
  platform::Ref<platform::Text> rewardCountdown;
  float interstitialSeconds = 2;
  float rewardSeconds = 3;
  std::string rewardAmount = "100";
  std::string nativeAdId = "desktop_native_1";

  // Sends a message by method name to the live node named "ParvaneCMS", as
  // the plugin does; false when there is no such node or nothing on it has
  // the method.
  static bool SendToBridge(const std::string& method, const std::string& message = "");

  // What is showing now: "", "interstitial" or "rewarded".
  std::string showing() const;

  void OnEnable() override;
  void OnDisable() override;
  void Start() override;
  void Update() override;

 private:
  enum class Overlay { None, Interstitial, Rewarded };
  struct Request {
    platform::HostCall call;
    uint64_t frame;
  };
  void Answer(const platform::HostCall& call);
  void Open(Overlay overlay, const std::string& action);
  void StepInterstitial(double elapsed);
  void StepRewarded(double elapsed);
  void HideOverlay();
  void Close();
  static void Show(const platform::Ref<platform::Node>& node, bool show);

  std::vector<Request> pending_;
  int listenerId_ = 0;
  Overlay showing_ = Overlay::None;
  double openedAt_ = 0;
  uint64_t openedFrame_ = 0;
  // Fingers that went down while the interstitial showed: lifting one closes it.
  std::set<int> fingers_;
  bool closeNextFrame_ = false;
  // The action of the interstitial showing ("Click", "Exit" ...).
  std::string action_;
  static platform::Ref<DesktopAdPlugin> active_;
};
