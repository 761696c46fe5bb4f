#include "shell/menu_manager.h"

#include "platform/anim/animator.h"
#include "platform/core/log.h"
#include "platform/core/registry.h"

namespace {
constexpr const char* kIsOpen = "IsOpen";
}  // namespace

bool MenuManager::PlayOpenSingleAnimaton(platform::Animator* animator) {
  if (animator == nullptr) {
    platform::Log::Error("PlayOpenSingleAnimaton: no animator");
    return false;
  }
  if (animator->GetBool(kIsOpen)) return false;
  animator->SetBool(kIsOpen, true);
  return true;
}

void MenuManager::PlayStopSingleAnimaton(platform::Animator* animator) {
  if (animator == nullptr) {
    platform::Log::Error("PlayStopSingleAnimaton: no animator");
    return;
  }
  animator->SetBool(kIsOpen, false);
}

namespace {
const bool registered = platform::RegisterType<MenuManager>("MenuManager", [](platform::TypeBuilder<MenuManager>& t) {
  t.Method<bool, platform::Animator*>("PlayOpenSingleAnimaton", &MenuManager::PlayOpenSingleAnimaton);
  t.Method<void, platform::Animator*>("PlayStopSingleAnimaton", &MenuManager::PlayStopSingleAnimaton);
});
}  // namespace
