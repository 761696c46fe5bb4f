/*
 * Carries text between the game and the host's plugin in both directions. Operations go out
 * through AndroidExtension::CallMethod as a method name with at most one argument. Answers arrive
 * later, by the names registered at the end, and become status text, flags, stored coins or calls
 * to the installed hooks. A text that a parsing callback does not recognise goes to Unknown, which
 * changes only the status text. The flags, hooks and `instance` are static, so they do not go away
 * with the object, and Awake and OnDestroy decide which object `instance` refers to. The
 * interaction callbacks drive the gate in Input.
 */
#include "bridge/parvane_cms.h"

#include <climits>
#include <cstdio>
#include <vector>

#include "bridge/android_extension.h"
#include "bridge/input.h"
#include "platform/core/log.h"
#include "platform/core/node.h"
#include "platform/core/registry.h"
#include "platform/core/runtime.h"
#include "platform/io/prefs.h"
#include "story/global_variables.h"

using platform::Log;
using platform::PlayerPrefs;

bool ParvaneCMS::cmsReady = false;
bool ParvaneCMS::bannerReady = false;
// ResetToDefaults repeats this start value, so the two must be changed together.
std::string ParvaneCMS::nativePlacmentID = "chapter_list_native";
std::function<void()> ParvaneCMS::showWatchVideoPopUp;
std::function<void()> ParvaneCMS::showVideoNotAvailablePopUp;
std::function<void()> ParvaneCMS::onRewardCoinsStored;
platform::Ref<ParvaneCMS> ParvaneCMS::instance;

namespace {

constexpr const char* kHostError = "Error Contacting Android!";
// A reward always brings this many coins, whatever amount the plugin names.
constexpr int kRewardCoins = 100;
// The hidden game's balance before it first stored one (a fresh install).
constexpr int kStartingCoins = 100;

// The result has at least one part: an empty text gives one empty string, so parts[0] can be read
// without a check. Separators are not merged, so "Ready#" gives "Ready" and "".
std::vector<std::string> Split(const std::string& text, char separator) {
  std::vector<std::string> parts;
  size_t from = 0;
  for (size_t at = text.find(separator); at != std::string::npos; at = text.find(separator, from)) {
    parts.push_back(text.substr(from, at - from));
    from = at + 1;
  }
  parts.push_back(text.substr(from));
  return parts;
}

// Runs a copy: the hook may be replaced or cleared while it runs.
void RunHook(const std::function<void()>& hook, const char* missing) {
  // Calling an empty std::function would throw, so a hook nobody installed is logged with the
  // caller's text instead.
  if (!hook) {
    Log::Info(missing);
    return;
  }
  std::function<void()> run = hook;
  run();
}

bool IsLeapYear(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

// "dd.MM.yyyy HH:mm:ss" as "yyyy-MM-dd HH:mm:ss"; empty when it is not a real time.
std::string ReadServerTime(const std::string& text) {
  int day = 0, month = 0, year = 0, hour = 0, minute = 0, second = 0;
  char extra = 0;
  // The trailing %c catches leftover text: a clean time fills six values, anything after the
  // seconds makes it seven. "5.3.2024 14:07:09xx" also has 19 characters, but is refused for that
  // reason.
  if (text.size() != 19 ||
      std::sscanf(text.c_str(), "%2d.%2d.%4d %2d:%2d:%2d%c", &day, &month, &year, &hour, &minute, &second, &extra) !=
          6)
    return "";
  static const int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  if (month < 1 || month > 12 || hour > 23 || minute > 59 || second > 59 || year < 1) return "";
  // February gains a day in a leap year, so 29.02.2024 passes and 29.02.2023 does not. The month
  // has to be checked before this line because it indexes kDays.
  const int days = kDays[month - 1] + (month == 2 && IsLeapYear(year) ? 1 : 0);
  if (day < 1 || day > days) return "";
  char out[64];
  // "05.03.2024 14:07:09" comes out as "2024-03-05 14:07:09".
  std::snprintf(out, sizeof out, "%04d-%02d-%02d %02d:%02d:%02d", year, month, day, hour, minute, second);
  return out;
}

}  // namespace

// Uses the remembered object while it is live and not waiting to be destroyed, and otherwise
// searches the nodes under each scene root. Callers must be ready for null.
ParvaneCMS* ParvaneCMS::Instance() {
  if (ParvaneCMS* live = instance.get(); live && !live->destroyPending()) return live;
  if (!platform::Runtime::Current()) return nullptr;
  for (platform::Node* root : platform::SceneManager::Roots()) {
    std::vector<ParvaneCMS*> found;
    root->GetComponentsInChildren(found, true);
    for (ParvaneCMS* c : found)
      if (!c->destroyPending()) {
        // Remembering the find spares later calls the search. It also makes this object the first
        // one in the eyes of Awake, so another copy waking afterwards removes itself.
        instance = c;
        return c;
      }
  }
  return nullptr;
}

// Only the static fields change here; live objects keep their texts and the input gate stays as it
// is.
void ParvaneCMS::ResetToDefaults() {
  cmsReady = false;
  bannerReady = false;
  nativePlacmentID = "chapter_list_native";
  showWatchVideoPopUp = nullptr;
  showVideoNotAvailablePopUp = nullptr;
  onRewardCoinsStored = nullptr;
  instance = nullptr;
}

// Instance() may have remembered this very object before its Awake ran, so finding itself in
// `instance` does not make it a copy. A first object that is already waiting to be destroyed does
// not count either, and this one takes its place.
void ParvaneCMS::Awake() {
  // The first one stays; a later copy goes before the plugin can address it.
  if (ParvaneCMS* first = instance.get(); first && first != this && !first->destroyPending()) {
    Log::Info("ParvaneCMS already exists on '" + first->node()->Path() + "'; the copy on '" + node()->Path() +
              "' removes itself");
    // The whole node goes, with everything else on it. Returning here keeps the copy from taking
    // over `instance` or the node name the plugin addresses.
    platform::Destroy(node());
    return;
  }
  instance = this;
  // The plugin addresses its callbacks to this name.
  node()->SetName("ParvaneCMS");
  if (!transferObjectsBetweenScenes) return;
  if (node()->parent())
    Log::Warning("ParvaneCMS on '" + node()->Path() + "' is not a top-level node and cannot outlive its screen");
  else
    platform::SceneManager::DontDestroyOnLoad(node());
}

void ParvaneCMS::OnDestroy() {
  // A copy removed by Awake also ends up here. Without this check it would clear the reference to
  // the surviving object and open the gate under a running advert.
  if (instance.get() != this) return;
  instance = nullptr;
  // Nobody is left to answer an advert that is still showing: never leave
  // the game without input.
  Input::OpenGate();
}

void ParvaneCMS::SetStatus(const std::string& text) {
  statusText = text;
  Log::Info(statusText);
}

void ParvaneCMS::Unknown(const std::string& callback, const std::string& message) {
  SetStatus(callback + ": unknown message \"" + message + "\"");
}

// A failed call ends in a warning and the caller is not told, so game code cannot wait for an
// answer as if one were certain.
void ParvaneCMS::CallHost(const std::string& method, const std::string& argument) {
  if (!AndroidExtension::CallMethod(method, argument)) Log::Warning(kHostError);
}

// Host calls.

void ParvaneCMS::StartCMSAction(const std::string& actionName) { CallHost("startAction", actionName); }

void ParvaneCMS::ShowAd(const std::string& actionName) { StartCMSAction(actionName); }

void ParvaneCMS::IsActionLoaded(const std::string& actionName) { CallHost("isActionLoaded", actionName); }

void ParvaneCMS::ShowBanner(const std::string& actionName) { CallHost("showBanner", actionName); }

void ParvaneCMS::HideBanner() {
  if (!AndroidExtension::CallMethod("hideBanner")) Log::Warning(kHostError);
}

void ParvaneCMS::GetNativeAdID() {
  if (!AndroidExtension::CallMethod("getNativeId")) Log::Warning(kHostError);
}

void ParvaneCMS::FlurryEvent(const std::string& logEvent) {
  Log::Info("Saljemo FLURRY EVENT: " + logEvent);
  AndroidExtension::CallMethod("flurryAnalytics", logEvent);
}

void ParvaneCMS::LoadFbVideo(const std::string& logEvent) {
  Log::Info("Saljemo Zahtev da se ucita FB VIDEO iz scene: " + logEvent);
  AndroidExtension::CallMethod("LoadFbVideo");
}

// Callbacks.

void ParvaneCMS::onCMSReady(const std::string& message) {
  // The match is exact: any other text, "True" included, sets the flag back to false.
  cmsReady = message == "true";
  SetStatus(cmsReady ? "CMS je inicijalizovan :)" : "Doslo je do greske, CMS jos uvek nije inicijalizovan!");
}

// An unknown message leaves bannerReady as it was.
void ParvaneCMS::BannerAlert(const std::string& message) {
  if (message == "Ready") {
    bannerReady = true;
    SetStatus("Banner ready!");
  } else if (message == "Unavailable") {
    bannerReady = false;
    SetStatus("Banner unavailable!");
  } else {
    Unknown("BannerAlert", message);
  }
}

// Only the status text follows from these messages. Even "Reward" adds no coins; RewardFinished
// does that.
void ParvaneCMS::VideoADAlert(const std::string& message) {
  if (message == "Ready")
    SetStatus("VIDEO IS READY");
  else if (message == "NotReady")
    SetStatus("VIDEO IS NOT READY");
  else if (message == "Started")
    SetStatus("VIDEO AD STARTED");
  else if (message == "Ended")
    SetStatus("VIDEO AD ENDED");
  else if (message == "Reward")
    SetStatus("Dobio si nagradu od XXX coin-a");
  else
    Unknown("VideoADAlert", message);
}

void ParvaneCMS::InterstitialStatus(const std::string& message) {
  // Only the first two parts count, so "Ready#a#b" is reported as "a". A text without "#" is
  // unknown.
  const auto parts = Split(message, '#');
  if (parts.size() < 2) return Unknown("InterstitialStatus", message);
  if (parts[0] == "Ready")
    SetStatus("Interstitial sa ID-jem: " + parts[1] + " je dostupan");
  else if (parts[0] == "NotReady")
    SetStatus("Interstitial sa ID-jem: " + parts[1] + " nije dostupan");
  else
    Unknown("InterstitialStatus", message);
}

// "Ready#Reward" splits into the status "Ready" and the action "Reward". Other actions only change
// the status text; the reward action may also run a hook.
void ParvaneCMS::isActionLoadedResult(const std::string& fullMessage) {
  const auto parts = Split(fullMessage, '#');
  if (parts.size() < 2) return Unknown("isActionLoadedResult", fullMessage);
  const std::string& status = parts[0];
  const std::string& action = parts[1];
  if (status == "Ready") {
    SetStatus("Action sa imenom: " + action + " je dostupan");
    // Only the hint button's request (getCoins) pauses the level for a video.
    if (action == "Reward" && TemplateStory::GlobalVariables::getCoins)
      RunHook(showWatchVideoPopUp, "No hidden-object level is open to offer the reward video");
  } else if (status == "NotReady") {
    // Unlike the "Ready" case, this one runs its hook without looking at getCoins.
    SetStatus("Action sa imenom: " + action + " nije dostupan");
    if (action == "Reward")
      RunHook(showVideoNotAvailablePopUp, "No hidden-object level is open to say the video is not available");
  } else {
    Unknown("isActionLoadedResult", fullMessage);
  }
}

// The amount is only tested for being empty. An empty one stores nothing and runs no hook, but
// still sets the status.
void ParvaneCMS::RewardFinished(const std::string& amount) {
  if (!amount.empty()) {
    // The event number is the stored ChapterReward plus one, so 4 is logged as "RecivedReward5".
    // The stored value itself is not changed here.
    FlurryEvent("RecivedReward" + std::to_string(PlayerPrefs::GetInt("ChapterReward") + 1));
    const int coins = PlayerPrefs::GetInt("Coins", kStartingCoins);
    // With no stored balance the first reward gives 100 + 100 = 200. The comparison subtracts on
    // the limit's side because adding first could overflow; a balance within 100 of INT_MAX stops
    // at INT_MAX.
    PlayerPrefs::SetInt("Coins", coins > INT_MAX - kRewardCoins ? INT_MAX : coins + kRewardCoins);
    PlayerPrefs::Save();
    // The coins are stored before the hook runs, so a hook that reads the balance gets the new
    // one.
    RunHook(onRewardCoinsStored, "No location card or hidden-object level is open to take the reward coins");
  }
  SetStatus("Reward finnished " + amount);
}

void ParvaneCMS::ServerValue(const std::string& callback, const std::string& message) {
  // The value is everything after the second "#", so a value may hold one.
  const size_t first = message.find('#');
  // Without a first "#" this is npos as well, so the one check below refuses both none and a
  // single "#". In "opt#field#a#b" the marks are at 3 and 9, which gives "opt", "field" and the
  // value "a#b".
  const size_t second = first == std::string::npos ? first : message.find('#', first + 1);
  if (second == std::string::npos) return Unknown(callback, message);
  SetStatus("Procitana vrednost za option:" + message.substr(0, first) +
            " i field:" + message.substr(first + 1, second - first - 1) +
            " sa servera je: " + message.substr(second + 1));
}

void ParvaneCMS::ValueFromServer(const std::string& message) { ServerValue("ValueFromServer", message); }

void ParvaneCMS::ReturnedValueFromServer(const std::string& message) {
  ServerValue("ReturnedValueFromServer", message);
}

void ParvaneCMS::CurrentTime(const std::string& message) {
  const std::string time = ReadServerTime(message);
  if (time.empty()) return Unknown("CurrentTime", message);
  SetStatus("Server time: " + time);
}

void ParvaneCMS::NativeAdsResults(const std::string& message) { SetStatus("Native ad id: " + message); }

void ParvaneCMS::TurnOffUserInteraction() {
  Input::CloseGate();
  SetStatus("User interaction off");
}

void ParvaneCMS::TurnOnUserInteraction() {
  Input::OpenGate();
  SetStatus("User interaction on");
}

namespace {
// Initialising this constant performs the registration during static initialisation. The strings
// are what messages are matched against, so a method may be renamed in C++ but its string has to
// stay as the plugin sends it.
const bool registered = platform::RegisterType<ParvaneCMS>("ParvaneCMS", [](platform::TypeBuilder<ParvaneCMS>& t) {
  t.Field("transferObjectsBetweenScenes", &ParvaneCMS::transferObjectsBetweenScenes);
  t.Field("topic", &ParvaneCMS::topic);
  t.Method("StartCMSAction", &ParvaneCMS::StartCMSAction);
  t.Method("ShowAd", &ParvaneCMS::ShowAd);
  t.Method("IsActionLoaded", &ParvaneCMS::IsActionLoaded);
  t.Method("ShowBanner", &ParvaneCMS::ShowBanner);
  t.Method("HideBanner", &ParvaneCMS::HideBanner);
  t.Method("GetNativeAdID", &ParvaneCMS::GetNativeAdID);
  t.Method("FlurryEvent", &ParvaneCMS::FlurryEvent);
  t.Method("LoadFbVideo", &ParvaneCMS::LoadFbVideo);
  t.Method("SetOptionID", &ParvaneCMS::SetOptionID);
  t.Method("SetFieldID", &ParvaneCMS::SetFieldID);
  t.Method("onCMSReady", &ParvaneCMS::onCMSReady);
  t.Method("BannerAlert", &ParvaneCMS::BannerAlert);
  t.Method("VideoADAlert", &ParvaneCMS::VideoADAlert);
  t.Method("InterstitialStatus", &ParvaneCMS::InterstitialStatus);
  t.Method("isActionLoadedResult", &ParvaneCMS::isActionLoadedResult);
  t.Method("RewardFinished", &ParvaneCMS::RewardFinished);
  t.Method("ValueFromServer", &ParvaneCMS::ValueFromServer);
  t.Method("ReturnedValueFromServer", &ParvaneCMS::ReturnedValueFromServer);
  t.Method("CurrentTime", &ParvaneCMS::CurrentTime);
  t.Method("NativeAdsResults", &ParvaneCMS::NativeAdsResults);
  t.Method("TurnOffUserInteraction", &ParvaneCMS::TurnOffUserInteraction);
  t.Method("TurnOnUserInteraction", &ParvaneCMS::TurnOnUserInteraction);
});
}  // namespace
