#pragma once
// A one-line text entry. Tapping it selects it for editing: typed text
// (RawInput::typedText) is appended, the back key removes the last
// character, Enter ends the edit. Ending the edit (Enter, or the selection
// moving elsewhere) calls onEndEdit with the text. textComponent shows the
// text with a caret while editing; placeholder is shown while it is empty.
#include <string>

#include "platform/core/event.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"

namespace platform {

class InputField : public Selectable, public IPointerClickHandler {
 public:
  std::string text;
  Ref<Text> textComponent;
  Ref<Node> placeholder;
  int characterLimit = 0;  // 0: no limit, else in characters
  Event onValueChanged;
  Event onEndEdit;

  void SetText(const std::string& value);
  const std::string& GetText() const { return text; }
  bool isFocused() const { return focused_; }
  // True while the selected control is an input field being edited: the
  // back key then deletes a character, and screens should not also take it
  // as "back".
  static bool AnyFocused();
  // Starts / ends editing by code.
  void ActivateInputField();
  void DeactivateInputField();

  void OnPointerClick(const PointerEventData& e) override;
  void OnSelect() override;
  void OnDeselect() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  void Show();
  void EndEdit();
  // Applies a frame's typed text and back key to the text.
  void EditWith(const std::string& typed, bool back);
  bool focused_ = false;
  float caretTime_ = 0;
};

}  // namespace platform
