#pragma once
// The options panel (and the first-start language panel, which uses the
// same component): the story sound toggle, one language button for each
// language the story package has, and the player's name.
//
// Language buttons are made from the holder's child "ButtonLanguage" (a
// hidden template): one copy per language, named by its code, showing the
// picture TemplateStory/UI/Languages/Lang<code> (or the code as its label
// when the package has no such picture). The current language's button
// shows its child "Selected".
#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/event.h"
#include "platform/core/object.h"
#include "platform/render/sprite_library.h"

namespace platform {
class Image;
class InputField;
class Node;
}  // namespace platform

class AplicationOptionController : public platform::Component {
 public:
  platform::Ref<platform::Image> soundButton;
  platform::Ref<platform::Image> curentlanguageImage;
  platform::Ref<platform::Node> btnLanguageHolder;
  platform::SpritePtr sprtSoundOn;
  platform::SpritePtr sprtSoundOff;
  platform::Ref<platform::InputField> inputName;
  // Runs after a language button was used (the first-start panel closes itself).
  platform::Event onLanguageChosen;

  void SetSound();
  void SetSoundOn();
  void SetSoundOff();
  // The language named by the button: its picture becomes the current one,
  // the interface texts change, and the scenes already read are dropped so
  // the next scene is read in the new language.
  void SetLanguage(platform::Node* button);
  // The player's and the avatar's name (an empty text is refused, logged).
  void SetName(const std::string& text);
  // Rating goes through the app object's store link.
  void RateApp() {}

  // The codes of the languages the package's story is written in: those
  // with a scene folder in any chapter, in the order of the known codes.
  static std::vector<std::string> PackageLanguages();

  // Makes the language buttons; the sound toggle and the buttons show the
  // current state.
  void Awake() override;
  void OnEnable() override;

 private:
  void MakeLanguageButtons();
  void ShowCurrentLanguage();
};
