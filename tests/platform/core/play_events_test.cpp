/*
 * Checks that emitted play events reach the listener in order with their fields, and are dropped
 * while none is set.
 */
#include "platform/core/play_events.h"

#include <gtest/gtest.h>

namespace platform {
namespace {

TEST(PlayEventsTest, ReachesTheListenerInOrderAndStopsWhenCleared) {
  std::vector<PlayEvent> seen;
  EXPECT_FALSE(PlayEvents::Listening());
  PlayEvents::Emit("line", {{"text", "lost"}});  // nobody listens yet
  PlayEvents::SetListener([&](const PlayEvent& e) { seen.push_back(e); });
  PlayEvents::Emit("line", {{"actor", "Me"}, {"text", "Hello"}});
  PlayEvents::Emit("screen", {{"name", "scene_1"}});
  // An empty function removes the listener. It must go before the test ends, because it writes to
  // the local list and PlayEvents would otherwise keep it.
  PlayEvents::SetListener({});
  PlayEvents::Emit("line", {{"text", "after"}});

  ASSERT_EQ(seen.size(), 2u);
  EXPECT_EQ(seen[0].kind, "line");
  EXPECT_EQ(seen[0].Field("actor"), "Me");
  EXPECT_EQ(seen[0].Field("text"), "Hello");
  EXPECT_EQ(seen[0].Field("missing"), "");
  EXPECT_EQ(seen[1].fields.front().first, "name");
  EXPECT_FALSE(PlayEvents::Listening());
}

}  // namespace
}  // namespace platform
