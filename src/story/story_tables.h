#pragma once
// The tables the story globals hold beside the book.
#include <cstdint>
#include <string>
#include <unordered_map>

#include "story/hidden_scene.h"

namespace TemplateStory {

// Language code -> display name.
using NamesByLanguage = std::unordered_map<std::string, std::string>;
// Actor name -> names by language.
using ActorNamesTable = std::unordered_map<std::string, NamesByLanguage>;
// Location id -> names by language.
using LocationNamesTable = std::unordered_map<int32_t, NamesByLanguage>;
// Hidden scene id -> hidden scene.
using HiddenScenesTable = std::unordered_map<int32_t, HiddenScene>;

}  // namespace TemplateStory
