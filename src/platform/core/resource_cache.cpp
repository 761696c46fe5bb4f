#include "platform/core/resource_cache.h"

#include <algorithm>
#include <vector>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace platform {
namespace {
// Made by the first cache, so it outlives every cache at exit.
std::vector<detail::CacheBase*>& Caches() {
  static std::vector<detail::CacheBase*> caches;
  return caches;
}
}  // namespace

namespace detail {
CacheBase::CacheBase() { Caches().push_back(this); }
CacheBase::~CacheBase() { std::erase(Caches(), this); }
}  // namespace detail

void ClearResourceCaches() {
  // A copy: freeing a resource may make or drop a cache.
  const std::vector<detail::CacheBase*> caches = Caches();
  for (detail::CacheBase* c : caches)
    if (std::ranges::find(Caches(), c) != Caches().end()) c->Clear();
}

void ReleaseUnusedResources() {
  const std::vector<detail::CacheBase*> caches = Caches();
  for (detail::CacheBase* c : caches)
    if (std::ranges::find(Caches(), c) != Caches().end()) c->ReleaseUnused();
  // What the screen that was left freed goes back to the system: a play's
  // churn of pictures grows the heap otherwise.
  ReturnFreedMemory();
}

void ReturnFreedMemory() {
#if defined(__GLIBC__)
  malloc_trim(0);
#endif
}

}  // namespace platform
