/*
 * Edits a text while its field has the focus and reports changes and the end of editing. Selecting
 * the node starts an edit, and losing the selection ends it. In between, Update feeds the frame's
 * typed text through EditWith to SetText, which limits, stores and announces it, while Show copies
 * the state to the text component and placeholder.
 */
#include "platform/ui/input_field.h"

#include "platform/core/node.h"
#include "platform/core/registry.h"
#include "platform/core/runtime.h"
#include "platform/core/time.h"
#include "platform/input/raw_input.h"
#include "platform/ui/event_system.h"

namespace platform {

namespace {
// UTF-8 bytes after a character's first have the form 10xxxxxx.
bool IsContinuation(unsigned char c) { return (c & 0xC0) == 0x80; }

// The byte length of the first `limit` characters, in one pass however long the text.
size_t PrefixBytes(const std::string& s, size_t limit) {
  // Counts first bytes: "éa" with limit 1 returns 2, the whole two-byte letter.
  size_t n = 0;
  for (size_t i = 0; i < s.size(); ++i)
    if (!IsContinuation(static_cast<unsigned char>(s[i])) && n++ == limit) return i;
  return s.size();
}

// Drops the trailing continuation bytes, then the first byte, so no broken character is left.
// Empty text stays empty.
void RemoveLastCharacter(std::string& s) {
  while (!s.empty() && IsContinuation(static_cast<unsigned char>(s.back()))) s.pop_back();
  if (!s.empty()) s.pop_back();
}

constexpr float kCaretBlink = 0.5f;
}  // namespace

void InputField::SetText(const std::string& value) {
  std::string v = value;
  if (characterLimit > 0) v.resize(PrefixBytes(v, static_cast<size_t>(characterLimit)));
  // Compared after cutting, so typing past the limit announces no change.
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

// A field already selected skips the selection step; the call then just focuses it and restarts
// the caret in its visible half.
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
  // Cleared before the event, so a handler that deselects or deactivates the field does not end
  // the edit twice.
  focused_ = false;
  Show();
  onEndEdit.Invoke(Value{text});
}

// Needed beside OnSelect: after DeactivateInputField the node may still be selected, and a click
// must resume editing.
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

// Drops the focus without onEndEdit; the text typed so far stays.
void InputField::OnDisable() {
  Selectable::OnDisable();
  focused_ = false;
  Show();
}

void InputField::EditWith(const std::string& typed, bool back) {
  // Works on a copy and stores once, so a frame's typing announces at most one change: "ab\bc" on
  // an empty field gives "ac".
  std::string value = text;
  for (char c : typed) {
    if (c == '\n' || c == '\r') continue;  // Enter is handled as a key
    if (c == '\b') {
      RemoveLastCharacter(value);
      continue;
    }
    // The cast matters: where char is signed, UTF-8 bytes from 0x80 up are negative and would be
    // dropped.
    if (static_cast<unsigned char>(c) < 0x20) continue;
    value += c;
  }
  if (back) RemoveLastCharacter(value);
  SetText(value);
}

void InputField::Update() {
  Selectable::Update();
  if (!focused_) return;
  if (!IsInteractable()) {
    EndEdit();
    return;
  }
  caretTime_ += Runtime::Current() ? Time::unscaledDeltaTime() : 0;
  const std::string& typed = RawInput::typedText();
  // Escape and Backspace both arrive as the back key; while typing it deletes.
  const bool back = RawInput::GetKeyDown(Key::Back);
  if (typed.empty() && !back) {
    Show();  // the caret blinks on
  } else {
    EditWith(typed, back);
  }
  // Checked after the typing, so text from the same frame is in what onEndEdit reports. Ending
  // before deselecting leaves OnDeselect nothing to end again.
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
