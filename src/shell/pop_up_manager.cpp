/*
 * Drives one pop-up node that can carry three different messages. Each Show method hides both
 * button and panel pairs, turns on the ones it needs, opens the node through ShowPopUpMenu and
 * records the message in shown_. OnLanguageChange reads shown_, and promoted_ for a promotion, to
 * set the text again in the new language. ShowPromotion also stores the link that
 * ConfirmFinishPrevios opens later.
 */
#include "shell/pop_up_manager.h"

#include "locale_sound/language_manager.h"
#include "platform/anim/animator.h"
#include "platform/core/log.h"
#include "platform/core/node.h"
#include "platform/core/registry.h"
#include "platform/core/runtime.h"
#include "platform/core/scene.h"
#include "platform/io/arabic_shaper.h"
#include "platform/io/host_activity.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "player/text_box.h"
#include "shell/menu.h"
#include "shell/scroll_manager.h"
#include "story/general_global_variables.h"
#include "story/global_variables.h"

using platform::Log;
using TemplateStory::GlobalVariables;
using TemplateStory::LanguageManager;

namespace {
void Show(const platform::Ref<platform::Node>& node, bool shown) {
  if (node) node->SetActive(shown);
}
void Show(const platform::Ref<platform::Button>& button, bool shown) {
  if (button) button->node()->SetActive(shown);
}
void SetText(const platform::Ref<platform::Text>& text, const std::string& value) {
  if (text) text->text = value;
}
}  // namespace

// Null without a running runtime, without the node, or when the node lacks this component, so
// callers must check the result.
PopUpManager* PopUpManager::OnScreen() {
  if (!platform::Runtime::Current()) return nullptr;
  platform::Node* popUp = platform::SceneManager::Find("Canvas/PopUp");
  return popUp ? popUp->GetComponent<PopUpManager>() : nullptr;
}

void PopUpManager::ShowPopUpMenu() {
  // Read before SetActive(true), which would make it true every time; without an animator,
  // TellPanel then runs only when the pop-up really goes from hidden to shown.
  const bool shown = node()->activeSelf();
  node()->SetActive(true);
  if (auto* animator = node()->GetComponent<platform::Animator>())
    SetPanelOpen(*animator, true);
  else if (!shown)
    TellPanel(*node(), true);
}

void PopUpManager::ClosePopUp() {
  if (auto* animator = node()->GetComponent<platform::Animator>()) {
    // With an animator the node is not deactivated here, only told to close; without one it is
    // hidden directly, and a pop-up that is already hidden tells nobody.
    SetPanelOpen(*animator, false);
  } else if (node()->activeSelf()) {
    node()->SetActive(false);
    TellPanel(*node(), false);
  }
}

// Leaves the pop-up node itself as it is, so a Show method can call it first and then turn on just
// its own parts.
void PopUpManager::DisableAll() {
  Show(btnUpdate, false);
  Show(btnPromotion, false);
  Show(panelPromotion, false);
  Show(panelUpdate, false);
}

void PopUpManager::ShowUpdate() {
  DisableAll();
  Show(btnUpdate, true);
  Show(panelUpdate, true);
  ShowPopUpMenu();
  shown_ = Message::Update;
  SetText(textMessageUpdate, LanguageManager::texts.updatePopUp);
}

void PopUpManager::ShowFinishPrevious() {
  // This message shares panelUpdate and textMessageUpdate with ShowUpdate; the button and shown_
  // tell the two apart.
  DisableAll();
  Show(btnPromotion, true);
  Show(panelUpdate, true);
  ShowPopUpMenu();
  shown_ = Message::FinishPrevious;
  SetText(textMessageUpdate, LanguageManager::texts.completPrevious);
}

void PopUpManager::ShowPromotion(const std::string& appName) {
  ShowPopUpMenu();
  // The chapter list's own pictures: it is a sibling of the pop-up.
  if (promotionImage)
    if (platform::Node* list = node()->parent() ? node()->parent()->Find("Chapters/Holder_ChaptersNew/ChapterScroll") : nullptr)
      if (auto* scroll = list->GetComponent<ScrollManager>()) promotionImage->sprite = scroll->ReturnSprite("chapter_" + appName);
  if (auto& book = GlobalVariables::storyBook)
    for (const auto& chapter : book->listChapter) {
      // The loop runs on after a match, so if two chapters had the same name the last one would
      // set the link and text.
      if (chapter->name != appName) continue;
      link = chapter->linkgp;
      const auto title = chapter->dicNameLanguages.find(GeneralGlobalVariables::strMyLanguage);
      // A chapter without a title in the current language shows its plain name instead.
      std::string text = title != chapter->dicNameLanguages.end() ? title->second : chapter->name;
      // Shaping comes last, on the text finally chosen, so the fallback name is shaped too.
      if (TemplateStory::TextBox::IsRightToLeft(GeneralGlobalVariables::strMyLanguage))
        text = platform::ArabicShaper::Shape(text);
      SetText(textMessagePromotion, text);
    }
  DisableAll();
  Show(btnPromotion, true);
  Show(panelPromotion, true);
  shown_ = Message::Promotion;
  // OnLanguageChange passes promoted_ itself as appName; it must stay unchanged until here, and
  // assigning the string to itself is harmless.
  promoted_ = appName;
}

void PopUpManager::ConfirmFinishPrevios() {
  if (!platform::HostActivity::OpenUrl(link)) Log::Warning("PopUpManager: the store link \"" + link + "\" was not opened");
}

void PopUpManager::OnLanguageChange() {
  switch (shown_) {
    case Message::Update: SetText(textMessageUpdate, LanguageManager::texts.updatePopUp); return;
    case Message::FinishPrevious: SetText(textMessageUpdate, LanguageManager::texts.completPrevious); return;
    // The title depends on the language, so the whole promotion is built again rather than one
    // text being set.
    case Message::Promotion: ShowPromotion(promoted_); return;
    case Message::None: return;
  }
}

namespace {
// The constant exists so that its initializer registers the type. The strings are the names other
// parts look members up by, so renaming a C++ member must not change its string.
const bool registered = platform::RegisterType<PopUpManager>("PopUpManager", [](platform::TypeBuilder<PopUpManager>& t) {
  t.Field("textMessageUpdate", &PopUpManager::textMessageUpdate);
  t.Field("textMessagePromotion", &PopUpManager::textMessagePromotion);
  t.Field("btnUpdate", &PopUpManager::btnUpdate);
  t.Field("btnPromotion", &PopUpManager::btnPromotion);
  t.Field("btnPlay", &PopUpManager::btnPlay);
  t.Field("promotionImage", &PopUpManager::promotionImage);
  t.Field("panelPromotion", &PopUpManager::panelPromotion);
  t.Field("panelUpdate", &PopUpManager::panelUpdate);
  t.Field("link", &PopUpManager::link);
  t.Method("ShowPopUpMenu", &PopUpManager::ShowPopUpMenu);
  t.Method("ClosePopUp", &PopUpManager::ClosePopUp);
  t.Method("DisableAll", &PopUpManager::DisableAll);
  t.Method("ShowUpdate", &PopUpManager::ShowUpdate);
  t.Method("ShowFinishPrevious", &PopUpManager::ShowFinishPrevious);
  t.Method<void, const std::string&>("ShowPromotion", &PopUpManager::ShowPromotion);
  t.Method("ConfirmFinishPrevios", &PopUpManager::ConfirmFinishPrevios);
  t.Method("OnLanguageChange", &PopUpManager::OnLanguageChange);
});
}  // namespace
