#pragma once
// The avatar's customisation options: colours, hairstyles, outfits, accessories.
#include <string>

#include "platform/core/math.h"

namespace TemplateStory {

struct MyColor {
  std::string idCol = "0";
  std::string shader = "null";
  platform::Color col;  // opaque white
};

struct HairType {
  std::string idHairType = "0";
  std::string back = "HairBack01";
  std::string front = "HairFront1";
  std::string side = "null";
};

struct ClothesType {
  std::string idClothes = "0";
  std::string name = "Casual";
};

struct HairAccessories {
  std::string idAccessories = "0";
  std::string name = "Crimson";
};

}  // namespace TemplateStory
