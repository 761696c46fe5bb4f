#pragma once
// Calls a named method of the host activity with no argument, one, or several texts.
// Returns false, and logs nothing, when the host cannot be reached.
#include <string>
#include <vector>

class AndroidExtension {
 public:
  static bool CallMethod(const std::string& methodName);
  static bool CallMethod(const std::string& methodName, const std::string& value);
  static bool CallMethod(const std::string& methodName, int value);
  static bool CallMethod(const std::string& methodName, const std::vector<std::string>& values);
};
