#pragma once
// The app object, on the top-level node "Aplikacija". Creating the main
// menu loads the story book and restores the progress; the main menu's
// start shows a pending update message. It carries the menu commands the
// screens' buttons call (store links, analytics, clicks, screens) and saves
// the progress whenever the game leaves the foreground.
#include <string>

#include "platform/core/component.h"
#include "platform/core/object.h"

namespace platform {
class Node;
}  // namespace platform

class Aplikacija : public platform::Component {
 public:
  // Store and social links, set on the screen (http or https only).
  std::string rateUrlGooglePlay;
  std::string rateUrlAppStore;
  std::string moreGamesUrlGooglePlay;
  std::string moreGamesUrlAppStore;
  std::string facebookUrl;

  // The app object of the current screens; null when there is none.
  static Aplikacija* Instance();
  // The game went to the background (true) or came back (false): going
  // away saves the story cursor.
  static void OnApplicationPause(bool paused);
  // In the foreground again, without a word (tests, a new run).
  static void ResetToDefaults() { inBackground = false; }

  // Saves the story cursor ("...Save progress..").
  void SaveProgress();
  // Forgets every finished hidden-game tutorial.
  void ResetTutorial();
  void Rate();
  void MoreGames();
  void LikeUsOnFacebook();
  void PlayVideo();
  void FlurryEvent(const std::string& logEvent);
  // The event followed by the current chapter's index.
  void FlurryEventFromEndMenu(const std::string& logEvent);
  void SoundClick();
  void SoundChoiceser();
  void SoundNext();
  // The rectangle's pivot to (0.5, 0.4).
  void SetPivotPanel(platform::Node* rect);
  void GoToStart();
  void GoToEditor();
  // The moments list of the main menu, for the chapter the story is in.
  void RefreshMoments();
  // Saves the picture the image on `image` shows (see Moments).
  void DownloadMoment(platform::Node* image);

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  static platform::Ref<Aplikacija> instance;
  // The game is in the background now (so a second notice is not a second save).
  static bool inBackground;
  static void OpenLink(const std::string& url, const char* what);
};
