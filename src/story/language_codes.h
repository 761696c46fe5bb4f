#pragma once
// The story language codes ("_usa", "_ar" ...). A code is also the name of
// a scene folder, so only a code that passes IsKnown may become a path.
#include <string>
#include <string_view>
#include <vector>

namespace TemplateStory {

class LanguageCodes {
 public:
  // Every known code, written one after the other.
  static constexpr std::string_view kList = "_usa_eng_srb_ru_fr_de_es_pt_ita_tr_pl_el_hols_br_ar_ir_ja_id_ko_ch";

  // The language test: the code occurs anywhere inside kList (so "_hol" passes
  // as well as "_hols"). The empty text names no language and fails.
  static bool IsKnown(std::string_view code);
  // "_ar" and "_ir": shaped and right-aligned.
  static bool IsRightToLeft(std::string_view code);
  // The twenty codes of kList.
  static std::vector<std::string> All();
};

}  // namespace TemplateStory
