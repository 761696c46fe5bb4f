/*
 * Checks when a resource cache loads, keeps and forgets its entries. A counting loader shows
 * whether each request was answered from the cache, and weak pointers show whether a resource was
 * freed without keeping it alive. The tests cover ordinary lookups, the release of unused
 * resources and the reset of the whole process state.
 */
#include "platform/core/resource_cache.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/process_state.h"

using namespace platform;

namespace {

// Counts its loads; "missing" fails.
struct Loader {
  // Failed attempts count too, which is how the tests see that a remembered failure is not tried
  // again.
  int loads = 0;
  std::shared_ptr<const std::string> operator()(const std::string& key) {
    ++loads;
    if (key == "missing") return nullptr;
    return std::make_shared<const std::string>("text of " + key);
  }
};

std::shared_ptr<const std::string> Get(ResourceCache<const std::string>& cache, Loader& loader, const std::string& key) {
  // The lambda refers to the caller's loader instead of copying it, so its count adds up across
  // calls and across caches.
  return cache.Get(key, [&] { return loader(key); });
}

TEST(ResourceCacheTest, EachKeyIsLoadedOnceAndAFailureIsRemembered) {
  ResourceCache<const std::string> cache;
  Loader loader;
  auto a = Get(cache, loader, "a");
  ASSERT_TRUE(a);
  EXPECT_EQ(*a, "text of a");
  EXPECT_EQ(Get(cache, loader, "a"), a);
  EXPECT_FALSE(Get(cache, loader, "missing"));
  EXPECT_FALSE(Get(cache, loader, "missing"));
  EXPECT_EQ(loader.loads, 2);
}

TEST(ResourceCacheTest, ReleasingFreesWhatOnlyAWhileUsedCacheHolds) {
  ResourceCache<const std::string> always;
  ResourceCache<const std::string> whileUsed(CacheKeep::WhileUsed);
  Loader loader;
  auto kept = Get(always, loader, "kept");
  auto held = Get(whileUsed, loader, "held");
  // The returned shared pointer is a temporary that dies with this statement, so from here on only
  // the cache holds the resource.
  std::weak_ptr<const std::string> dropped = Get(whileUsed, loader, "dropped");
  std::weak_ptr<const std::string> keptWeak = kept;
  kept.reset();
  EXPECT_FALSE(Get(whileUsed, loader, "missing"));
  EXPECT_EQ(loader.loads, 4);

  ReleaseUnusedResources();
  EXPECT_FALSE(keptWeak.expired()) << "an Always cache keeps its resources";
  EXPECT_TRUE(dropped.expired()) << "nobody held it";
  EXPECT_EQ(Get(whileUsed, loader, "held"), held) << "still in use, so still known";
  // The release keeps remembered failures: the count stays at 4, from one load each for kept,
  // held, dropped and missing.
  EXPECT_FALSE(Get(whileUsed, loader, "missing"));
  EXPECT_EQ(loader.loads, 4);
  EXPECT_TRUE(Get(whileUsed, loader, "dropped"));
  EXPECT_EQ(loader.loads, 5) << "a freed resource is loaded again";

  // Asked for again after the release, it is held until the next one.
  std::weak_ptr<const std::string> heldWeak = held;
  held.reset();
  EXPECT_FALSE(heldWeak.expired());
  ReleaseUnusedResources();
  EXPECT_TRUE(heldWeak.expired());
}

TEST(ResourceCacheTest, TheProcessResetEmptiesEveryCacheAndRunsTheRegisteredResets) {
  // The list and the registration are static because registered resets stay for the life of the
  // process. Running the test again in the same process must not add them twice, and the callbacks
  // must not refer to a dead local.
  static std::vector<std::string> resets;
  // The && evaluates left to right, which fixes the registration order that the check below
  // expects.
  static const bool registered = AddProcessReset([] { resets.push_back("first"); }) &&
                                 AddProcessReset([] { resets.push_back("second"); });
  ASSERT_TRUE(registered);
  resets.clear();
  ResourceCache<const std::string> cache;
  Loader loader;
  auto a = Get(cache, loader, "a");
  Get(cache, loader, "missing");
  ResetProcessState();
  EXPECT_EQ(resets, (std::vector<std::string>{"first", "second"}));
  EXPECT_EQ(*a, "text of a") << "a holder keeps its resource";
  // The first holder keeps its old object alive, so the reloaded one must have a different
  // address.
  EXPECT_NE(Get(cache, loader, "a"), a);
  Get(cache, loader, "missing");
  EXPECT_EQ(loader.loads, 4) << "both were forgotten";
}

}  // namespace
