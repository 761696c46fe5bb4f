/*
 * Converts between the written form of actions and their parts: ParseList cuts a text at each "#"
 * and builds an ActionStory from each piece, whose SetAction cuts at "_", and ToString joins the
 * parts again.
 */
#include "story/action_story.h"

#include "platform/core/log.h"

namespace TemplateStory {

// Clears the old action first, so a reused object keeps nothing from it. Empty pieces count as
// parameters: "A__b" gives the function "A" with "" and "b", and "A_" gives one empty parameter.
void ActionStory::SetAction(std::optional<std::string_view> actionFormat) {
  function.reset();
  listParameter.clear();
  if (!actionFormat || actionFormat->empty()) {
    platform::Log::Error("Action prazana string.");
    return;
  }
  std::string_view rest = *actionFormat;
  size_t cut = rest.find('_');
  function = std::string(rest.substr(0, cut));
  if (cut == std::string_view::npos) {
    platform::Log::Error("Action bez parametara: " + std::string(*actionFormat));
    return;
  }
  rest.remove_prefix(cut + 1);
  while (true) {
    cut = rest.find('_');
    listParameter.emplace_back(rest.substr(0, cut));
    if (cut == std::string_view::npos) break;
    rest.remove_prefix(cut + 1);
  }
}

std::string ActionStory::ToString() const {
  if (!function) return "";
  std::string text = *function;
  for (const auto& p : listParameter) text += "_" + p;
  return text;
}

// The result has at least one entry: an empty text, or the piece after a trailing "#", becomes an
// action without a function, with its error logged.
std::vector<ActionStory> ActionStory::ParseList(std::string_view text) {
  std::vector<ActionStory> actions;
  while (true) {
    size_t cut = text.find('#');
    actions.emplace_back(text.substr(0, cut));
    if (cut == std::string_view::npos) break;
    text.remove_prefix(cut + 1);
  }
  return actions;
}

}  // namespace TemplateStory
