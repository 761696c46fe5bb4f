#pragma once
// The name entry ("Canvas/InsertName"), opened after the first-start
// language: a tap on the text field, the name typed a character at a time
// as a keyboard gives it (what the field shows that is not the name is
// first deleted with the back key), Enter, then OK. A field that takes no
// more characters keeps what it took.
#include <optional>
#include <string>

#include "autoplay/choice_source.h"
#include "autoplay/look_moment.h"
#include "autoplay/screen_player.h"

namespace autoplay {

class NameEntryPlayer : public ScreenPlayer {
 public:
  NameEntryPlayer(ChoiceSource& choices, std::string name) : choices_(choices), name_(std::move(name)) {}
  Decision Look(const ScreenView& view, double now) override;
  void Done(const Decision& done, double now) override;

 private:
  Decision Typing(const TapTarget& field, const std::string& shown) const;

  ChoiceSource& choices_;
  std::string name_;
  LookMoment reading_{0.5, 1.2};
  bool entered_ = false;  // Enter was pressed: OK comes next
  // What the field showed when the last character was typed; a field that
  // still shows it after the character takes no more.
  std::optional<std::string> beforeTyping_;
};

}  // namespace autoplay
