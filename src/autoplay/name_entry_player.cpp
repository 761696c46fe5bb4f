/*
 * Fills in the name field and confirms it, one decision per look. Look goes from focusing the
 * field to Typing and, once Enter was given, to the OK button; Done records what was really given.
 * Progress is read back from the field's own text, so a lost focus just leads to another tap on
 * it.
 */
#include "autoplay/name_entry_player.h"

#include "platform/core/scene.h"
#include "platform/ui/input_field.h"

namespace autoplay {

using namespace platform;

namespace {

constexpr const char* kField = "Canvas/InsertName/Panel/Input";
constexpr const char* kOk = "Canvas/InsertName/Panel/ButtonOk";

// The UTF-8 bytes of the character that starts at `at`.
std::string CharacterAt(const std::string& text, size_t at) {
  // Continuation bytes have the form 10xxxxxx, so a two-byte letter such as é is typed whole.
  size_t end = at + 1;
  while (end < text.size() && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) ++end;
  return text.substr(at, end - at);
}

}  // namespace

Decision NameEntryPlayer::Look(const ScreenView& view, double now) {
  const TapTarget* ok = view.ButtonAt(kOk);
  Node* fieldNode = ok ? SceneManager::Find(kField) : nullptr;
  auto* field = fieldNode ? fieldNode->GetComponent<InputField>() : nullptr;
  if (!field) {
    // Closed (or not there): the next opening starts afresh.
    reading_.Forget();
    entered_ = false;
    beforeTyping_.reset();
    return Decision::Wait();
  }
  if (!reading_.Over(choices_, now)) return Decision::Wait();
  if (entered_) return Decision::Tap(*ok);
  std::optional<TapTarget> target = ScreenView::Reach(*fieldNode);
  if (!target) return Decision::Wait();
  if (!field->isFocused()) return Decision::Tap(*target);
  return Typing(*target, field->GetText());
}

Decision NameEntryPlayer::Typing(const TapTarget& field, const std::string& shown) const {
  // Text unchanged since the last typed character means a full field: "Ann" still showing after a
  // fourth letter leads to Enter.
  const bool full = beforeTyping_ && *beforeTyping_ == shown;
  if (shown == name_ || (full && !shown.empty())) return Decision::Press(field, Key::Enter);
  if (!name_.starts_with(shown)) return Decision::Press(field, Key::Back);
  return Decision::Type(field, CharacterAt(name_, shown.size()));
}

void NameEntryPlayer::Done(const Decision& done, double) {
  // Only a typed character may leave a record, so the text after a deletion is never taken for a
  // full field.
  beforeTyping_.reset();
  if (done.kind == Decision::Kind::Type) {
    if (auto* field = done.target.node ? done.target.node->GetComponent<InputField>() : nullptr)
      beforeTyping_ = field->GetText();
  } else if (done.kind == Decision::Kind::Press && done.key == Key::Enter) {
    entered_ = true;
  } else if (done.target.path == kOk) {
    entered_ = false;
  }
}

}  // namespace autoplay
