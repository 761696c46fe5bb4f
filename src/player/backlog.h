#pragma once
// The lines the player has been shown, newest last, kept across the story
// screens of a run for the backlog panel: at most kCapacity, the oldest
// dropped first.
#include <cstddef>
#include <deque>
#include <string>

namespace TemplateStory {

struct BacklogEntry {
  std::string speaker;  // empty for the narrator
  std::string text;     // names put in, thought marks gone, not yet shaped
  bool thought = false;
  bool rightToLeft = false;
  friend bool operator==(const BacklogEntry&, const BacklogEntry&) = default;
};

class Backlog {
 public:
  static constexpr size_t kCapacity = 200;

  // Adds an entry; one equal to the newest is not added again (a screen
  // that opens on the line the player left shows it a second time).
  static void Add(BacklogEntry entry);
  static const std::deque<BacklogEntry>& Entries();
  static void Clear();
};

}  // namespace TemplateStory
