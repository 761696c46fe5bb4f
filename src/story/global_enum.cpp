/*
 * Looks a name up in an enumeration's name table; an unknown name is logged and gives the table's
 * size.
 */
#include "story/global_enum.h"

#include "platform/core/log.h"

namespace TemplateStory {

int32_t GlobalEnum::Find(std::string_view name, platform::EnumNameTable names) {
  const int i = platform::enum_names::Find(names, name);
  if (i >= 0) return i;
  platform::Log::Error("GetEnumType :" + std::string(name) + "_");
  return static_cast<int32_t>(names.size());
}

}  // namespace TemplateStory
