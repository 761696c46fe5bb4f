#pragma once
// EditorChapterManager runs the avatar editor screen "EditorCharacter": six
// paged pickers (hairstyle, hair colour, eye colour, outfit, accessory, skin
// tone) filled from the story book's avatar options, the avatar puppet "Me"
// wearing what the player browses, and the saving of the six choices when
// the player confirms. Nothing reaches the preference store before
// SetAllParamOK(); the avatar's name is saved as soon as it is entered.
//
// A picker's content is the node "List" (its ScrollRect's content, else its
// first child) holding item nodes; "List/Item_00" is the template that the
// further items copy. An item is named with its option id and labelled by the
// first text below it; its child "Icon", when present, shows the picture
// icon prefix + id. A colour page holds two swatches (children 0 and 1),
// each a button named with its colour id whose first child is tinted with
// the colour; a swatch's child "Selected", when present, marks the chosen one.
#include <string>

#include "platform/core/behaviour.h"
#include "platform/core/node.h"

namespace platform {
class Button;
class InputField;
class PagedScrollView;
class Text;
}  // namespace platform

namespace TemplateStory {

class ActorControl;

class EditorChapterManager : public platform::Behaviour {
 public:
  // Screen fields.
  platform::Ref<platform::PagedScrollView> snapHairType;
  platform::Ref<platform::PagedScrollView> snapHairColor;
  platform::Ref<platform::PagedScrollView> snapEyeColor;
  platform::Ref<platform::PagedScrollView> snapClothesType;
  platform::Ref<platform::PagedScrollView> snapHairAccessories;
  platform::Ref<platform::PagedScrollView> snapSkinTone;  // optional
  platform::Ref<ActorControl> actorMe;
  platform::Ref<platform::Button> btnReset;
  platform::Ref<platform::Text> textMyAvatarName;
  // The name entry; emptied once a name is taken so that its placeholder
  // (the name label) shows again. Optional.
  platform::Ref<platform::InputField> inputMyAvatarName;
  // Item pictures: prefix + option id ("TemplateStory/Editor/hair_" + "2").
  std::string iconHairType;
  std::string iconClothesType;
  std::string iconHairAccessories;

  // The choices being browsed: option ids.
  std::string chooseHairType = "0";
  std::string chooseSkinColor = "0";  // a hair colour, saved under the skin-colour key
  std::string chooseEyeColor = "0";
  std::string chooseClothesType = "0";
  std::string chooseHairAccessories = "0";
  std::string chooseSkinTone = "0";
  // The page last reported by each item picker.
  int pageHairType = 0;
  int pageClothes = 0;
  int pageAccessories = 0;

  // Hooks the page changes and fills the pickers. Without a loaded story
  // book (the screen opened on its own) the package is read first.
  void Awake() override;
  void Start() override;

  // Reads the saved choices, dresses the puppet in them, turns the colour
  // pickers to them at once and the item pickers 0.1 s later; hides the
  // reset button and shows the avatar's name.
  void SetStartParameter();
  // Page changes of the item pickers: the item at that position becomes the
  // choice and the puppet wears it. The page already reported does nothing.
  void OnScrollSnapHairType(int page);
  void OnScrollSnapClothesType(int page);
  void OnScrollSnapHairAccessories(int page);
  // Turn a picker to the position of its chosen item (none found: it stays).
  void StartSetHairType();
  void StartSetClothesType();
  void StartSetHairAccessories();
  // A colour swatch was tapped: its name becomes the chosen id and the
  // puppet shows the colour.
  void ColorPickerSkin(platform::Node* button);
  void ColorPickerEye(platform::Node* button);
  void ColorPickerSkinTone(platform::Node* button);
  // Saves the six choices (each setter saves the store).
  void SetAllParamOK();
  // Saves the avatar's name and shows it; an empty name is refused (logged)
  // and the old one stays.
  void SetMyAvatarName(const std::string& txtName);
  // The reset button: the browsing goes back to the saved choices.
  void ResetChoices();
  // The way out: back to the story scene under the saved cursor (the main
  // menu when there is none), behind the screen controller's cover.
  void LeaveEditor();

 private:
  struct Choices {
    std::string hairType, skinColor, eyeColor, clothesType, hairAccessories, skinTone;
    bool operator==(const Choices&) const = default;
  };
  Choices Current() const;
  void ReadSaved();
  void WearSaved();
  void ShowHairType(const std::string& id);
  void ShowClothesType(const std::string& id);
  void ShowHairAccessories(const std::string& id);
  // Shows the reset button exactly while the browsing differs from the saved choices.
  void RefreshReset();
  // Turns the colour pickers to the chosen colours and rings them.
  void ShowChosenSwatches(bool immediate);
  void MarkChosenSwatches();

  Choices saved_;
};

}  // namespace TemplateStory
