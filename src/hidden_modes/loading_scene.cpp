/*
 * Runs a timed loading screen: it places the words and a tip, fills a bar in steps and then opens
 * the next screen. Start sets the texts and launches Timeline, which runs FillBar beside itself
 * and decides when it ends. The bar shows steps of time and not loading work, since LoadScene is
 * called only after both waits. Progress is kept nowhere but in the bar's own fill amount.
 */
#include "hidden_modes/loading_scene.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "hidden_modes/hidden_language_manager.h"
#include "platform/anim/animator.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/core/registry.h"
#include "platform/core/scene.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace Hidden {

namespace {

const char* const kArriving = "LoadingTransitionTipsArriving";
const char* const kDeparting = "LoadingTransitionTipsDeparting";
const char* const kBarRoutine = "FillBar";
const char* const kFallbackScreen = "MainMenu";

// Sums of 0.02 fall a little short of whole hundredths; this much counts as reached.
constexpr float kSlack = 1e-4f;

void Play(platform::Animator* animator, const char* state) {
  if (animator) animator->Play(state);
}

}  // namespace

// The slack adds 0.01 of a percent before rounding down, so a sum that lands on 0.57999998 shows
// 58% and not 57%, while 0.575 still shows 57%. Clamping keeps the label between 0% and 100%.
std::string LoadingScene::PercentLabel(float fillAmount) {
  const float clamped = std::clamp(fillAmount, 0.0f, 1.0f);
  return std::to_string(static_cast<int>(std::floor(clamped * 100 + kSlack * 100))) + "%";
}

void LoadingScene::ShowFill(float amount) {
  if (platform::Image* bar = fakeLoadingProgressBar.get()) bar->SetFillAmount(amount);
  if (platform::Text* label = percentageText.get()) label->text = PercentLabel(amount);
}

void LoadingScene::PutWords() {
  LanguageManager* languages = LanguageManager::Instance();
  // Entered from the map, no level may have loaded the texts yet.
  if (languages) languages->LoadIfStale();
  const InterfaceWords& words = LanguageManager::texts;
  const std::string* tips[] = {&words.findAllHiddenObjects, &words.oneHintEquals50Coins};
  // Each text is optional and handled by itself. Without a language manager both still get their
  // words, but their fonts are left alone.
  for (auto [text, word] : {std::pair{loadingText.get(), &words.loading},
                            std::pair{tipsTextHolder.get(), tips[platform::Random::Range(0, 2)]}}) {
    if (!text) continue;
    text->text = *word;
    if (languages) languages->SetFont(*text);
  }
}

void LoadingScene::Start() {
  if (!loadingAnimator)
    platform::Log::Warning("Hidden.LoadingScene on '" + node()->Path() + "' has no loadingAnimator");
  if (!fakeLoadingProgressBar)
    platform::Log::Warning("Hidden.LoadingScene on '" + node()->Path() + "' has no fakeLoadingProgressBar");
  PutWords();
  StartRoutine("Timeline", Timeline());
}

platform::Routine LoadingScene::Timeline() {
  Play(loadingAnimator.get(), kArriving);
  StartRoutine(kBarRoutine, FillBar());
  co_await platform::Seconds(kFullAt);
  // Stopped before the bar is set to full, so that no later step can draw a lower amount over it.
  StopRoutine(kBarRoutine);
  ShowFill(1);
  Play(loadingAnimator.get(), kDeparting);
  co_await platform::Seconds(kReleaseAfter);
  activationAllowed_ = true;
  platform::SceneManager::LoadScene(sceneToLoad);
  // The screen is replaced at the end of this frame; still here two frames
  // on, it could not be built (the loader has logged why).
  co_await platform::NextFrame();
  co_await platform::NextFrame();
  platform::Log::Error("Screen '" + sceneToLoad + "' did not open after the loading screen: the " + kFallbackScreen +
                       " opens instead");
  platform::SceneManager::LoadScene(kFallbackScreen);
}

platform::Routine LoadingScene::FillBar() {
  for (;;) {
    platform::Image* bar = fakeLoadingProgressBar.get();
    // Without a bar each pass counts from 0 again, and the loop lasts until Timeline stops it.
    const float amount = (bar ? bar->fillAmount : 0) + kStep;
    if (amount >= 1 - kSlack) {
      ShowFill(1);
      co_return;
    }
    ShowFill(amount);
    co_await platform::Seconds(kStepSeconds);
  }
}

namespace {
// The constant exists for its initialiser, which registers the type and its fields during static
// initialisation.
const bool registered =
    platform::RegisterType<LoadingScene>("Hidden.LoadingScene", [](platform::TypeBuilder<LoadingScene>& t) {
      t.Field("loadingAnimator", &LoadingScene::loadingAnimator);
      t.Field("fakeLoadingProgressBar", &LoadingScene::fakeLoadingProgressBar);
      t.Field("percentageText", &LoadingScene::percentageText);
      t.Field("loadingText", &LoadingScene::loadingText);
      t.Field("tipsTextHolder", &LoadingScene::tipsTextHolder);
      t.Field("sceneToLoad", &LoadingScene::sceneToLoad);
    });
}  // namespace

}  // namespace Hidden
