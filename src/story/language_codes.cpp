/*
 * Tests and splits the codes joined in kList, where an underscore begins every code.
 */
#include "story/language_codes.h"

namespace TemplateStory {

bool LanguageCodes::IsKnown(std::string_view code) {
  return !code.empty() && kList.find(code) != std::string_view::npos;
}

bool LanguageCodes::IsRightToLeft(std::string_view code) { return code == "_ar" || code == "_ir"; }

std::vector<std::string> LanguageCodes::All() {
  std::vector<std::string> codes;
  // Dropping the first underscore avoids an empty first piece: "usa_eng..." cuts at 3 and gives
  // "_usa".
  std::string_view rest = kList.substr(1);
  while (!rest.empty()) {
    size_t cut = rest.find('_');
    codes.push_back("_" + std::string(rest.substr(0, cut)));
    if (cut == std::string_view::npos) break;
    rest.remove_prefix(cut + 1);
  }
  return codes;
}

}  // namespace TemplateStory
