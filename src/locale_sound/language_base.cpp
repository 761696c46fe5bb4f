/*
 * Keeps a binder's text elements in a list that is filled on demand: the first SetFont call runs
 * the subclass's SetList, which adds elements through Register, and later calls reuse that list.
 */
#include "locale_sound/language_base.h"

#include "platform/core/log.h"
#include "platform/core/node.h"
#include "platform/core/registry.h"

namespace TemplateStory {

// Only the Component part is copied. The list stays empty because its entries were built from the
// other binder's elements.
LanguageBase::LanguageBase(const LanguageBase& other) : Component(other) {}

void LanguageBase::Inicijalizacija() {
  if (!listTextStructura) listTextStructura.emplace();
}

void LanguageBase::SetFont() {
  if (!listTextStructura) SetList();
  // SetList belongs to the subclass, so the list is still absent if that override created none.
  if (!listTextStructura) return;
  for (TextSturuktua& element : *listTextStructura) element.SetFont();
}

void LanguageBase::Register(const platform::Ref<platform::Text>& text, const char* field) {
  Inicijalizacija();
  if (platform::Text* t = text.get()) {
    listTextStructura->emplace_back(t);
    return;
  }
  const platform::TypeInfo* info = type();
  platform::Log::Warning(std::string(info ? info->name : "A text binder") + " on '" +
                         (node() ? node()->Path() : std::string("?")) + "' has no text '" + field +
                         "': that text is not translated");
}

void LanguageBase::SetText(const platform::Ref<platform::Text>& text, const std::string& value) {
  if (platform::Text* t = text.get()) t->text = value;
}

}  // namespace TemplateStory
