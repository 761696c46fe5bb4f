#pragma once
// Reads the avatar options file into the book's customisation tables. The
// skin-tone group came later than the others: a file without it (or with no
// tone in it) gives the book the one tone the avatar is drawn in.
#include "platform/io/xml.h"
#include "story/avatar_options.h"
#include "story/story_book.h"

namespace TemplateStory {

class AvatarOptionsReader {
 public:
  static void Read(platform::XmlReader& reader, StoryBook& book);

  // The tone "0" the avatar's pictures are drawn in.
  static MyColor DefaultSkinTone();

  static MyColor GetMyColor(platform::XmlReader& reader, pugi::xml_node node);
  static HairType GetHairType(platform::XmlReader& reader, pugi::xml_node node);
  static ClothesType GetClothesType(platform::XmlReader& reader, pugi::xml_node node);
  static HairAccessories GetHairAccessories(platform::XmlReader& reader, pugi::xml_node node);
};

}  // namespace TemplateStory
