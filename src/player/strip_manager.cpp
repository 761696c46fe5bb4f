#include "player/strip_manager.h"

#include "platform/core/log.h"
#include "platform/core/registry.h"
#include "platform/core/time.h"
#include "platform/ui/layout.h"
#include "player/scene_effect.h"

namespace TemplateStory {

void StripManager::Awake() {
  root = node()->Find("Holder");
  if (!root) platform::Log::Error("StripManager: no Holder under " + node()->Path());
}

void StripManager::ShowNextImage(bool show) {
  platform::Node& strip = *node();
  const bool wasShown = strip.activeSelf();
  // Shown for the walk even when it is hidden again at once, as then the
  // panel opened stops growing at height 0.
  strip.SetActive(true);
  if (!wasShown && show) SceneEffect::Tell(strip, true);
  if (root) {
    for (int i = 0; i < root->childCount(); ++i) {
      platform::Node* panel = root->child(i);
      if (panel->activeSelf()) continue;
      SceneEffect::Set(*panel, true);
      StartRoutine("Grow", Grow(panel));
      break;
    }
  }
  if (!show) {
    strip.SetActive(false);
    if (wasShown) SceneEffect::Tell(strip, false);
  }
}

void StripManager::Disable() { SceneEffect::Set(*node(), false); }

platform::Routine StripManager::Grow(platform::Ref<platform::Node> panel) {
  auto* layout = panel ? panel->GetComponent<platform::LayoutElement>() : nullptr;
  if (layout == nullptr) co_return;
  const double start = platform::Time::time();
  // The last frame before the end writes the last height; it is not snapped to the full one.
  for (double t = 0; t < kGrowSeconds - 1e-6; t = platform::Time::time() - start) {
    if (!panel) co_return;
    layout->preferredHeight = kPanelHeight * static_cast<float>(t / kGrowSeconds);
    co_await platform::NextFrame();
  }
}

namespace {
const bool registered =
    platform::RegisterType<StripManager>("TemplateStory.StripManager", [](platform::TypeBuilder<StripManager>& t) {
      t.Method<void, bool>("ShowNextImage", &StripManager::ShowNextImage);
      t.Method("Disable", &StripManager::Disable);
    });
}  // namespace

}  // namespace TemplateStory
