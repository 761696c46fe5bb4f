/*
 * Connects the options panel's controls to the global sound, language and name settings. Awake
 * creates the missing language buttons, and OnEnable then brings the panel in line with the
 * current settings each time it is enabled. A button's node name is its language code, and
 * creating, marking and choosing buttons all rely on that. Choosing a language passes the code on,
 * drops the story items already read and refreshes the texts that do not follow the language by
 * themselves.
 */
#include "shell/aplication_option_controller.h"

#include "locale_sound/language_manager.h"
#include "locale_sound/sound_manager.h"
#include "platform/core/log.h"
#include "platform/core/node.h"
#include "platform/core/registry.h"
#include "platform/core/runtime.h"
#include "platform/io/resources.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/input_field.h"
#include "platform/ui/text.h"
#include "player/screen_nodes.h"
#include "shell/pop_up_manager.h"
#include "shell/scena_controler.h"
#include "story/general_global_variables.h"
#include "story/global_variables.h"
#include "story/language_codes.h"

using platform::Log;
using platform::Node;
using TemplateStory::GlobalVariables;
using TemplateStory::SoundManager;

namespace {
constexpr const char* kTemplate = "ButtonLanguage";
}  // namespace

// Walks the known codes on the outside and the chapters on the inside, which gives the result the
// order of the codes. Without a loaded story book the list is empty, and no buttons are made.
std::vector<std::string> AplicationOptionController::PackageLanguages() {
  std::vector<std::string> languages;
  auto& book = GlobalVariables::storyBook;
  if (!book) return languages;
  for (const std::string& code : TemplateStory::LanguageCodes::All())
    for (const auto& chapter : book->listChapter)
      if (platform::Resources::FindFolder(GlobalVariables::projectName + "/XML/" + chapter->name + "/" + code)) {
        languages.push_back(code);
        // One chapter with the folder is enough; going on would add the same code once per
        // chapter.
        break;
      }
  return languages;
}

void AplicationOptionController::Awake() { MakeLanguageButtons(); }

void AplicationOptionController::OnEnable() {
  // The sound may have been switched elsewhere while the panel was closed, so the picture is taken
  // from SoundManager on each opening.
  if (soundButton) soundButton->sprite = SoundManager::soundOn ? sprtSoundOn : sprtSoundOff;
  ShowCurrentLanguage();
  // The name now shows as the field's hint; typing starts a new one.
  if (inputName && inputName->placeholder)
    if (auto* hint = inputName->placeholder->GetComponent<platform::Text>()) hint->text = GlobalVariables::strMyName;
}

void AplicationOptionController::MakeLanguageButtons() {
  if (!btnLanguageHolder) return;
  Node* model = btnLanguageHolder->Find(kTemplate);
  if (model == nullptr) {
    Log::Error("AplicationOptionController: no " + btnLanguageHolder->Path() + "/" + kTemplate);
    return;
  }
  // The template is hidden before copying and stays hidden; each copy is switched on by itself
  // below.
  model->SetActive(false);
  // The click handlers hold references that they test before use, so a click after the panel or
  // the button has gone does nothing.
  platform::Ref<AplicationOptionController> self(this);
  for (const std::string& code : PackageLanguages()) {
    // Also prevents duplicates if the buttons are made again. A button found here is left
    // untouched, so it gets no click handler from this method.
    if (btnLanguageHolder->Find(code)) continue;  // drawn on the screen already
    Node* button = platform::Instantiate(*model, btnLanguageHolder.get());
    if (button == nullptr) continue;
    // The name is working data, not a label: SetLanguage reads the code from it and
    // ShowCurrentLanguage compares it with the current language.
    button->SetName(code);
    button->SetActive(true);
    const std::string picture = "TemplateStory/UI/Languages/Lang" + code;
    // Either file type will do. Only without a picture is the code written on the "Text" child.
    if (platform::Resources::Find(picture, {".png", ".svg"})) {
      if (auto* image = button->GetComponent<platform::Image>()) image->sprite = platform::SpriteLibrary::LoadSprite(picture);
    } else if (Node* label = button->Find("Text")) {
      if (auto* text = label->GetComponent<platform::Text>()) text->text = code;
    }
    platform::Ref<Node> pressed(button);
    if (auto* click = button->GetComponent<platform::Button>())
      click->onClick.AddListener([self, pressed] {
        if (self && pressed) self->SetLanguage(pressed.get());
      });
  }
}

void AplicationOptionController::ShowCurrentLanguage() {
  if (!btnLanguageHolder) return;
  const std::string& current = GeneralGlobalVariables::strMyLanguage;
  for (int i = 0; i < btnLanguageHolder->childCount(); ++i) {
    Node* button = btnLanguageHolder->child(i);
    // The template is a child of the same holder but stands for no language.
    if (button->name() == kTemplate) continue;
    const bool chosen = button->name() == current;
    // Every button is set, not just the chosen one, so the previous language loses its mark.
    if (Node* mark = button->Find("Selected")) mark->SetActive(chosen);
    if (chosen && curentlanguageImage)
      if (auto* image = button->GetComponent<platform::Image>()) curentlanguageImage->sprite = image->sprite;
  }
}

void AplicationOptionController::SetSound() {
  if (SoundManager::soundOn)
    SetSoundOff();
  else
    SetSoundOn();
}

void AplicationOptionController::SetSoundOn() {
  SoundManager::SoundOn();
  if (soundButton) soundButton->sprite = sprtSoundOn;
}

void AplicationOptionController::SetSoundOff() {
  SoundManager::SoundOff();
  if (soundButton) soundButton->sprite = sprtSoundOff;
}

// The order matters: the language is set first, then the old story items are dropped, and only
// then are the marks, the chapter list and the pop-up refreshed, as they are to show the new
// language.
void AplicationOptionController::SetLanguage(Node* button) {
  if (button == nullptr) return;
  const std::string& code = button->name();
  Log::Info("Jezik za namestanje: " + code);
  if (curentlanguageImage)
    if (auto* image = button->GetComponent<platform::Image>()) curentlanguageImage->sprite = image->sprite;
  // With a LanguageManager the change goes through it; without one, only the global language
  // setting is changed.
  if (auto* languages = TemplateStory::LanguageManager::Instance())
    languages->SetChangeLanguageSceneMenu(code);
  else
    GeneralGlobalVariables::SetMyLanguge(code);
  if (GlobalVariables::storyBook) GlobalVariables::storyBook->ClearAllStoryItems();
  ShowCurrentLanguage();
  // Texts that code sets, not binders: the chapter list and the pop-up.
  if (auto* scena = TemplateStory::ScreenComponent<ScenaControler>(*this, "Canvas")) {
    // The flag is cleared before the call, so the refresh runs as if the chapter list had not been
    // refreshed yet.
    scena->refreshedChapterScroll = false;
    scena->RefreshChapterInterface();
  }
  if (PopUpManager* popUp = PopUpManager::OnScreen()) popUp->OnLanguageChange();
  // Comes last, so listeners find the new language and the refreshed screen already in place.
  onLanguageChosen.Invoke();
}

// One text serves both names; the two setters are called independently of each other.
void AplicationOptionController::SetName(const std::string& text) {
  GlobalVariables::SetMyName(text);
  GlobalVariables::SetMyAvatartName(text);
}

namespace {
// Registers the fields and methods under string names; renaming a C++ member leaves its string as
// it is, and whatever looks it up by name depends on that string.
const bool registered = platform::RegisterType<AplicationOptionController>(
    "AplicationOptionController", [](platform::TypeBuilder<AplicationOptionController>& t) {
      t.Field("soundButton", &AplicationOptionController::soundButton);
      t.Field("curentlanguageImage", &AplicationOptionController::curentlanguageImage);
      t.Field("btnLanguageHolder", &AplicationOptionController::btnLanguageHolder);
      t.Field("sprtSoundOn", &AplicationOptionController::sprtSoundOn);
      t.Field("sprtSoundOff", &AplicationOptionController::sprtSoundOff);
      t.Field("inputName", &AplicationOptionController::inputName);
      t.Field("onLanguageChosen", &AplicationOptionController::onLanguageChosen);
      t.Method("SetSound", &AplicationOptionController::SetSound);
      t.Method("SetSoundOn", &AplicationOptionController::SetSoundOn);
      t.Method("SetSoundOff", &AplicationOptionController::SetSoundOff);
      t.Method<void, Node*>("SetLanguage", &AplicationOptionController::SetLanguage);
      t.Method<void, const std::string&>("SetName", &AplicationOptionController::SetName);
      t.Method("RateApp", &AplicationOptionController::RateApp);
    });
}  // namespace
