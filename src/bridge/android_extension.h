#pragma once
// Calls a named method of the host activity with no argument or one.
// Returns false, and logs nothing, when the host cannot be reached.
#include <string>

class AndroidExtension {
 public:
  static bool CallMethod(const std::string& methodName);
  static bool CallMethod(const std::string& methodName, const std::string& value);
  static bool CallMethod(const std::string& methodName, int value);
};
