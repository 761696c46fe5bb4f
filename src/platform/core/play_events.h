#pragma once
// What the game tells an observer as it plays: a screen opened, a line shown,
// an answer taken, a sound started. The autoplayer writes them as its
// transcript; in a normal run nobody listens and an event costs one test.
// Each event has a kind and named text fields, in the order given.
#include <functional>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

namespace platform {

struct PlayEvent {
  std::string kind;
  std::vector<std::pair<std::string, std::string>> fields;
  // The value of a field, empty when absent.
  const std::string& Field(const std::string& name) const;
};

class PlayEvents {
 public:
  using Listener = std::function<void(const PlayEvent&)>;
  // One listener at a time; an empty function stops listening.
  static void SetListener(Listener listener);
  static bool Listening();
  // Sends the event to the listener, if any.
  static void Emit(std::string kind, std::initializer_list<std::pair<std::string, std::string>> fields = {});
};

}  // namespace platform
