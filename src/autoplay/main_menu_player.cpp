/*
 * Takes the main menu from the language panel to the chapter list, tapping only after a drawn look
 * at what is up. The language panel comes first while its buttons show; chaptersOpened_, set in
 * Done and cleared by a screen event, stops a second tap on the chapter list.
 */
#include "autoplay/main_menu_player.h"

#include "platform/core/scene.h"

namespace autoplay {

namespace {
constexpr const char* kLanguageButtons = "Canvas/StartLanguage/Panel/Buttons/";
constexpr const char* kChapterList = "Canvas/MainMenu/BgIntroHolder/ButtonChapters";
}  // namespace

Decision MainMenuPlayer::Look(const ScreenView& view, double now) {
  if (platform::SceneManager::ActiveSceneName() != "MainMenu") return Decision::Wait();
  const std::vector<const TapTarget*> languages = view.ButtonsUnder(kLanguageButtons);
  if (!languages.empty()) return LookAtLanguages(languages, now);
  languages_.Forget();
  const TapTarget* chapters = chaptersOpened_ ? nullptr : view.ButtonAt(kChapterList);
  if (!chapters) {
    // Forgetting here makes the look start over when the button comes back.
    title_.Forget();
    return Decision::Wait();
  }
  return title_.Over(choices_, now) ? Decision::Tap(*chapters) : Decision::Wait();
}

Decision MainMenuPlayer::LookAtLanguages(const std::vector<const TapTarget*>& buttons, double now) {
  // Stays null when a language was asked for, so a panel lacking it ends in a failure and not in a
  // wrong choice.
  const TapTarget* chosen = language_.empty() ? buttons.front() : nullptr;
  std::string offered;
  for (const TapTarget* b : buttons) {
    const std::string name = b->node ? b->node->name() : "";
    if (name == language_) chosen = b;
    offered += (offered.empty() ? "" : ", ") + name;
  }
  if (!chosen)
    return Decision::Fail("the language panel has no button for " + language_ + " (it offers " + offered + ")");
  return languages_.Over(choices_, now) ? Decision::Tap(*chosen) : Decision::Wait();
}

void MainMenuPlayer::Done(const Decision& done, double) {
  if (done.target.path == kChapterList) chaptersOpened_ = true;
}

void MainMenuPlayer::Heard(const platform::PlayEvent& event, double) {
  if (event.kind == "screen") chaptersOpened_ = false;
}

}  // namespace autoplay
