/*
 * Keeps the backlog in one function-local static deque that the static methods share and the
 * process reset empties.
 */
#include "player/backlog.h"

#include "platform/core/process_state.h"

namespace TemplateStory {

namespace {
std::deque<BacklogEntry>& Store() {
  static std::deque<BacklogEntry> entries;
  return entries;
}
const bool reset = platform::AddProcessReset(&Backlog::Clear);
}  // namespace

void Backlog::Add(BacklogEntry entry) {
  auto& entries = Store();
  // Only the newest entry is compared, so A, B, A keeps all three.
  if (!entries.empty() && entries.back() == entry) return;
  entries.push_back(std::move(entry));
  while (entries.size() > kCapacity) entries.pop_front();
}

const std::deque<BacklogEntry>& Backlog::Entries() { return Store(); }

void Backlog::Clear() { Store().clear(); }

}  // namespace TemplateStory
