#pragma once
// Passes a text to the app's own native layer on an iPhone ("_sendMessageFlurry");
// does nothing on every other platform.
#include <string>

class ParvaneFlurryBinding {
 public:
  static void sendMessage(const std::string& appSignature);
};
