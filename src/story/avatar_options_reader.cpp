/*
 * Fills the book's customisation tables from the groups of the options file. Read walks the groups
 * one after another; for each item a Get method builds a record from the attributes, and the
 * book's Add method takes it or returns false, which is reported as a duplicate id. Faults collect
 * in the reader and do not stop the reading, so one pass reports as many as it can.
 */
#include "story/avatar_options_reader.h"

namespace TemplateStory {

using platform::XmlReader;

namespace {
// Every `item` element under every `group` element directly under the root.
template <class Fn>
void ForEachItem(XmlReader& reader, const char* group, const char* item, Fn&& fn) {
  // A group element may occur more than once; the items of all of them are read, in document
  // order.
  for (pugi::xml_node groupNode : reader.doc().root().children(group)) {
    for (pugi::xml_node node : groupNode.children(item)) fn(node);
  }
}

void Duplicate(XmlReader& reader, pugi::xml_node node, const std::string& id) {
  reader.Fault(node, "id", "duplicate id \"" + id + "\"");
}

// Maps 0 to 255 onto 0 to 1, so 51 becomes 0.2. The range is checked only for a present attribute,
// so a missing one does not get a range fault on top. A value out of range is still converted; the
// recorded fault is what marks it as bad.
float Component(XmlReader& reader, pugi::xml_node node, const char* name) {
  bool present = reader.Optional(node, name).has_value();
  int value = reader.RequiredInt(node, name);
  if (present && (value < 0 || value > 255)) {
    reader.Fault(node, name, std::to_string(value) + " is outside 0 to 255");
  }
  return static_cast<float>(value) / 255.0f;
}
}  // namespace

MyColor AvatarOptionsReader::DefaultSkinTone() {
  MyColor tone;
  tone.idCol = "0";
  tone.col = {227 / 255.0f, 176 / 255.0f, 138 / 255.0f, 1.0f};
  return tone;
}

MyColor AvatarOptionsReader::GetMyColor(XmlReader& reader, pugi::xml_node node) {
  MyColor color;
  color.idCol = reader.Required(node, "id");
  color.col.r = Component(reader, node, "red");
  color.col.g = Component(reader, node, "green");
  color.col.b = Component(reader, node, "blue");
  color.col.a = 1.0f;
  // Without a shader attribute the color keeps the "null" that MyColor starts with.
  if (auto shader = reader.Optional(node, "shader")) color.shader = *shader;
  return color;
}

HairType AvatarOptionsReader::GetHairType(XmlReader& reader, pugi::xml_node node) {
  HairType hair;
  hair.idHairType = reader.Required(node, "id");
  hair.back = reader.Required(node, "back");
  hair.front = reader.Required(node, "front");
  // The file calls this piece "middle", while the record calls it side.
  hair.side = reader.Required(node, "middle");
  return hair;
}

ClothesType AvatarOptionsReader::GetClothesType(XmlReader& reader, pugi::xml_node node) {
  ClothesType clothes;
  clothes.idClothes = reader.Required(node, "id");
  clothes.name = reader.Required(node, "name");
  return clothes;
}

HairAccessories AvatarOptionsReader::GetHairAccessories(XmlReader& reader, pugi::xml_node node) {
  HairAccessories accessories;
  accessories.idAccessories = reader.Required(node, "id");
  accessories.name = reader.Required(node, "name");
  return accessories;
}

void AvatarOptionsReader::Read(XmlReader& reader, StoryBook& book) {
  ForEachItem(reader, "colorHair", "color", [&](pugi::xml_node n) {
    MyColor c = GetMyColor(reader, n);
    if (!book.AddSkinColor(c)) Duplicate(reader, n, c.idCol);
  });
  ForEachItem(reader, "colorEye", "color", [&](pugi::xml_node n) {
    MyColor c = GetMyColor(reader, n);
    if (!book.AddEyeColor(c)) Duplicate(reader, n, c.idCol);
  });
  ForEachItem(reader, "hairType", "hair", [&](pugi::xml_node n) {
    HairType h = GetHairType(reader, n);
    if (!book.AddHairType(h)) Duplicate(reader, n, h.idHairType);
  });
  ForEachItem(reader, "clothesType", "clothes", [&](pugi::xml_node n) {
    ClothesType c = GetClothesType(reader, n);
    if (!book.AddClothesType(c)) Duplicate(reader, n, c.idClothes);
  });
  ForEachItem(reader, "hairAccessories", "accessories", [&](pugi::xml_node n) {
    HairAccessories a = GetHairAccessories(reader, n);
    if (!book.AddHairAccessories(a)) Duplicate(reader, n, a.idAccessories);
  });
  ForEachItem(reader, "skinTone", "color", [&](pugi::xml_node n) {
    MyColor c = GetMyColor(reader, n);
    if (!book.AddSkinTone(c)) Duplicate(reader, n, c.idCol);
  });
  // This has to come after the skinTone group is read, since only then is it known that the file
  // gave no tone.
  if (book.dicSkinTone.empty()) book.AddSkinTone(DefaultSkinTone());
}

}  // namespace TemplateStory
