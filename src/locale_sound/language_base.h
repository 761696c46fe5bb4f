#pragma once
// Base of the text binders: a binder knows its screen's text elements and
// which interface text goes into each. The language manager calls
// OnLanguageChange on every binder it lists; the binder registers its
// elements on its first refresh (keeping their first fonts), then sets
// fonts and texts.
#include <optional>
#include <string>
#include <vector>

#include "locale_sound/text_sturuktua.h"
#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/ui/text.h"

namespace TemplateStory {

class LanguageBase : public platform::Component {
 public:
  // The registered elements; none until the first refresh.
  std::optional<std::vector<TextSturuktua>> listTextStructura;

  // Sets the fonts and texts of the binder's screen.
  virtual void OnLanguageChange() = 0;
  // Creates the list and registers the screen's text elements.
  virtual void SetList() = 0;

  // Creates the empty list when there is none.
  void Inicijalizacija();
  // Registers the elements when the list does not exist yet, then gives
  // every element its font for the current language.
  void SetFont();

  LanguageBase() = default;
  // A copy registers its own elements on its own first refresh.
  LanguageBase(const LanguageBase& other);

 protected:
  // Adds the text of a field to the list; a field the screen left unset is
  // logged (once, as registration runs once) and skipped.
  void Register(const platform::Ref<platform::Text>& text, const char* field);
  // Puts a text into an element; an element that is not there is skipped.
  static void SetText(const platform::Ref<platform::Text>& text, const std::string& value);
};

}  // namespace TemplateStory
