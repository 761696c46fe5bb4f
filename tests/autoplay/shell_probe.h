#pragma once
// The game's side of the shell's screens in miniature, for the tests of the
// menu, list, map and end-menu players: it tells the play events set by the
// test when the screen starts (the chapter cards and map pins it "shows"),
// and keeps what the buttons and the text field it is bound to did:
//   Press(name)   a button was pressed: "name"; told as a "pressed" event
//   Typed(text)   the field's text changed: "typed:text"
//   Named(text)   the field's edit ended: "named:text"
#include <string>
#include <vector>

#include "platform/core/behaviour.h"
#include "platform/core/play_events.h"

namespace autoplaytest {

class ShellProbe : public platform::Behaviour {
 public:
  static std::vector<platform::PlayEvent>& Tells();
  static std::vector<std::string>& Did();

  void Start() override;
  void Press(const std::string& name);
  void Typed(const std::string& text);
  void Named(const std::string& text);
};

}  // namespace autoplaytest
