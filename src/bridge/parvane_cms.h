#pragma once
// The game's one gateway to the advert, analytics and remote-value plugin of
// the host activity. Game code calls the operations; the plugin answers later
// by sending a text message by method name to the node named "ParvaneCMS"
// (the callbacks below, registered by name with one text argument).
//
// One object: when created it renames its node "ParvaneCMS" and, with
// transferObjectsBetweenScenes, keeps it across screen changes; a second
// copy destroys itself at once. Every callback writes statusText and logs it.
#include <functional>
#include <string>

#include "platform/core/component.h"
#include "platform/core/object.h"

class ParvaneCMS : public platform::Component {
 public:
  std::string statusText;
  std::string optionID;
  std::string fieldID;
  bool transferObjectsBetweenScenes = true;
  // Default push-notification topic.
  std::string topic = "storyhunt_news";

  static bool cmsReady;
  static bool bannerReady;
  // Placement of the native-ad unit shown in the chapter list.
  static std::string nativePlacmentID;

  // Hooks the hidden-object game installs; until then each request is only
  // logged. The level pop-ups are opened through the hidden game's menu manager.
  // Pauses the open level and opens its watch-video pop-up ("Ready#Reward" with getCoins).
  static std::function<void()> showWatchVideoPopUp;
  // Opens the open level's video-not-available pop-up ("NotReady#Reward").
  static std::function<void()> showVideoNotAvailablePopUp;
  // After a reward's coins were stored: refreshes the location card's coin
  // count and resumes the open level.
  static std::function<void()> onRewardCoinsStored;

  // The bridge object: the one created first, else the first found on the
  // screens; null when there is none.
  static ParvaneCMS* Instance();
  // Puts the static fields back to their start values (tests, a new run).
  static void ResetToDefaults();

  // Host calls. A host that cannot be reached is logged ("Error Contacting
  // Android!") by all but FlurryEvent and LoadFbVideo; it never has another effect.
  void StartCMSAction(const std::string& actionName);
  void ShowAd(const std::string& actionName);
  void IsActionLoaded(const std::string& actionName);
  void ShowBanner(const std::string& actionName);
  void HideBanner();
  void GetNativeAdID();
  void FlurryEvent(const std::string& logEvent);
  // The scene name is only logged; the host gets no argument.
  void LoadFbVideo(const std::string& logEvent);
  void SetOptionID(const std::string& id) { optionID = id; }
  void SetFieldID(const std::string& id) { fieldID = id; }

  // Callbacks from the plugin.
  void onCMSReady(const std::string& message);
  void BannerAlert(const std::string& message);
  void VideoADAlert(const std::string& message);
  void InterstitialStatus(const std::string& message);
  void isActionLoadedResult(const std::string& fullMessage);
  void RewardFinished(const std::string& amount);
  void ValueFromServer(const std::string& message);
  void ReturnedValueFromServer(const std::string& message);
  void CurrentTime(const std::string& message);
  void NativeAdsResults(const std::string& message);
  void TurnOffUserInteraction();
  void TurnOnUserInteraction();

  void Awake() override;
  void OnDestroy() override;

 private:
  void SetStatus(const std::string& text);
  void Unknown(const std::string& callback, const std::string& message);
  void ServerValue(const std::string& callback, const std::string& message);
  void CallHost(const std::string& method, const std::string& argument);
  static platform::Ref<ParvaneCMS> instance;
};
