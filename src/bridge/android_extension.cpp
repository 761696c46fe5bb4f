#include "bridge/android_extension.h"

#include "platform/io/host_activity.h"

bool AndroidExtension::CallMethod(const std::string& methodName) { return platform::HostActivity::Call(methodName); }

bool AndroidExtension::CallMethod(const std::string& methodName, const std::string& value) {
  return platform::HostActivity::Call(methodName, value);
}

bool AndroidExtension::CallMethod(const std::string& methodName, int value) {
  return platform::HostActivity::Call(methodName, value);
}
