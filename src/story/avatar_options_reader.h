#pragma once
// Reads the avatar options file into the book's five customisation tables.
#include "platform/io/xml.h"
#include "story/avatar_options.h"
#include "story/story_book.h"

namespace TemplateStory {

class AvatarOptionsReader {
 public:
  static void Read(platform::XmlReader& reader, StoryBook& book);

  static MyColor GetMyColor(platform::XmlReader& reader, pugi::xml_node node);
  static HairType GetHairType(platform::XmlReader& reader, pugi::xml_node node);
  static ClothesType GetClothesType(platform::XmlReader& reader, pugi::xml_node node);
  static HairAccessories GetHairAccessories(platform::XmlReader& reader, pugi::xml_node node);
};

}  // namespace TemplateStory
