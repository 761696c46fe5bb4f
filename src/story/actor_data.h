#pragma once
// One actor of the story book.
#include <string>
#include <unordered_map>
#include <vector>

namespace TemplateStory {

struct ActorData {
  std::string name = "Me";
  std::string texture = "actor_0";
  bool isRigged = false;
  bool isTextOnMe = false;
  // Emotion name -> the animation layers that make up that emotion, in order.
  std::unordered_map<std::string, std::vector<std::string>> dicEmoParameter;
};

}  // namespace TemplateStory
