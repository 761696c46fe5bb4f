/*
 * Passes the game's calls on to the host activity and records each one as a "host" event with the
 * method and its argument as text. The event goes out before the call, so it is in the transcript
 * even when the host then returns false.
 */
#include "bridge/android_extension.h"

#include "platform/core/play_events.h"
#include "platform/io/host_activity.h"

// Every call the game makes to the host is also a transcript event.

bool AndroidExtension::CallMethod(const std::string& methodName) {
  platform::PlayEvents::Emit("host", {{"method", methodName}, {"arg", ""}});
  return platform::HostActivity::Call(methodName);
}

bool AndroidExtension::CallMethod(const std::string& methodName, const std::string& value) {
  platform::PlayEvents::Emit("host", {{"method", methodName}, {"arg", value}});
  return platform::HostActivity::Call(methodName, value);
}

bool AndroidExtension::CallMethod(const std::string& methodName, int value) {
  platform::PlayEvents::Emit("host", {{"method", methodName}, {"arg", std::to_string(value)}});
  return platform::HostActivity::Call(methodName, value);
}

bool AndroidExtension::CallMethod(const std::string& methodName, const std::vector<std::string>& values) {
  std::string joined;
  // Joined for the event only, so "a" and "b" are recorded as "a, b"; the host still gets the
  // separate texts.
  for (const std::string& v : values) joined += (joined.empty() ? "" : ", ") + v;
  platform::PlayEvents::Emit("host", {{"method", methodName}, {"arg", joined}});
  return platform::HostActivity::Call(methodName, values);
}
