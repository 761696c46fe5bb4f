#pragma once
// One action attached to a line or an answer: a function name and its
// parameters, written in the story files as "Name_p0_p1".
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace TemplateStory {

class ActionStory {
 public:
  ActionStory() = default;
  explicit ActionStory(std::optional<std::string_view> actionFormat) { SetAction(actionFormat); }

  // Splits at every "_": the first piece is the function, the rest are the
  // parameters. An empty text logs "Action prazana string." and leaves no
  // function; a text without parameters logs "Action bez parametara: " + text.
  void SetAction(std::optional<std::string_view> actionFormat);

  // The action as it is written in the files ("" when there is no function).
  std::string ToString() const;

  // Splits an attribute holding several actions separated by "#".
  static std::vector<ActionStory> ParseList(std::string_view text);

  std::optional<std::string> function;
  std::vector<std::string> listParameter;
};

}  // namespace TemplateStory
