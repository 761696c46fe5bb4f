#include "platform/ui/input_field.h"

#include "platform/core/node.h"
#include "platform/core/registry.h"
#include "platform/core/runtime.h"
#include "platform/core/time.h"
#include "platform/input/raw_input.h"
#include "platform/ui/event_system.h"

namespace platform {

namespace {
bool IsContinuation(unsigned char c) { return (c & 0xC0) == 0x80; }

size_t CountCharacters(const std::string& s) {
  size_t n = 0;
  for (unsigned char c : s)
    if (!IsContinuation(c)) ++n;
  return n;
}

void RemoveLastCharacter(std::string& s) {
  while (!s.empty() && IsContinuation(static_cast<unsigned char>(s.back()))) s.pop_back();
  if (!s.empty()) s.pop_back();
}

constexpr float kCaretBlink = 0.5f;
}  // namespace

void InputField::SetText(const std::string& value) {
  std::string v = value;
  if (characterLimit > 0)
    while (CountCharacters(v) > static_cast<size_t>(characterLimit)) RemoveLastCharacter(v);
  if (v == text) {
    Show();
    return;
  }
  text = v;
  Show();
  onValueChanged.Invoke(Value{text});
}

void InputField::Show() {
  if (Text* t = textComponent.get()) {
    t->text = text;
    // The caret blinks: on for half a second, off for half a second.
    t->drawCaret = focused_ && static_cast<int>(caretTime_ / kCaretBlink) % 2 == 0;
  }
  if (Node* p = placeholder.get()) p->SetActive(text.empty());
}

bool InputField::AnyFocused() {
  const EventSystem* es = EventSystem::current();
  const Node* selected = es ? es->currentSelectedGameObject() : nullptr;
  const InputField* field = selected ? selected->GetComponent<InputField>() : nullptr;
  return field && field->isFocused();
}

void InputField::ActivateInputField() {
  if (!IsInteractable() || !isActiveAndEnabled()) return;
  if (EventSystem* es = EventSystem::current(); es && es->currentSelectedGameObject() != node())
    es->SetSelectedGameObject(node());
  focused_ = true;
  caretTime_ = 0;
  Show();
}

void InputField::DeactivateInputField() {
  if (!focused_) return;
  EndEdit();
}

void InputField::EndEdit() {
  focused_ = false;
  Show();
  onEndEdit.Invoke(Value{text});
}

void InputField::OnPointerClick(const PointerEventData&) { ActivateInputField(); }

void InputField::OnSelect() {
  Selectable::OnSelect();
  ActivateInputField();
}

void InputField::OnDeselect() {
  Selectable::OnDeselect();
  if (focused_) EndEdit();
}

void InputField::OnEnable() {
  Selectable::OnEnable();
  Show();
}

void InputField::OnDisable() {
  Selectable::OnDisable();
  focused_ = false;
  Show();
}

void InputField::Update() {
  Selectable::Update();
  if (!focused_) return;
  if (!IsInteractable()) {
    EndEdit();
    return;
  }
  caretTime_ += Runtime::Current() ? Time::unscaledDeltaTime() : 0;
  std::string value = text;
  for (char c : RawInput::typedText()) {
    if (c == '\n' || c == '\r') continue;  // Enter is handled as a key
    if (c == '\b') {
      RemoveLastCharacter(value);
      continue;
    }
    if (static_cast<unsigned char>(c) < 0x20) continue;
    value += c;
  }
  // Escape and Backspace both arrive as the back key; while typing it deletes.
  if (RawInput::GetKeyDown(Key::Back)) RemoveLastCharacter(value);
  SetText(value);
  if (RawInput::GetKeyDown(Key::Enter)) {
    EndEdit();
    if (EventSystem* es = EventSystem::current(); es && es->currentSelectedGameObject() == node())
      es->SetSelectedGameObject(nullptr);
  }
}

namespace {
const bool registered = RegisterType<InputField>("InputField", [](TypeBuilder<InputField>& t) {
  RegisterSelectableFields(t);
  t.Field("text", &InputField::text);
  t.Field("textComponent", &InputField::textComponent);
  t.Field("placeholder", &InputField::placeholder);
  t.Field("characterLimit", &InputField::characterLimit);
  t.Field("onValueChanged", &InputField::onValueChanged);
  t.Field("onEndEdit", &InputField::onEndEdit);
  t.Method("SetText", &InputField::SetText);
  t.Method("ActivateInputField", &InputField::ActivateInputField);
  t.Method("DeactivateInputField", &InputField::DeactivateInputField);
});
}  // namespace

}  // namespace platform
