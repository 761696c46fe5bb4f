#pragma once
// Passes a text to the app's own native layer on an iPhone ("_sendMessage");
// does nothing on every other platform.
#include <string>

class ParvaneCMSBinding {
 public:
  static void sendMessage(const std::string& appSignature);
};
