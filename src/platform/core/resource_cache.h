#pragma once
// Loaded resources by key (a content path), shared by everyone who asks for
// the same one. A failure is remembered like a success, so a missing or
// broken file is looked up and reported once. The loader is the caller's
// (Resources::Load finds and parses content files through a cache).
//
// How long a cache keeps what it loaded:
//   - Always: until the cache is cleared;
//   - WhileUsed: until ReleaseUnusedResources() (after each screen change).
//     A resource still held elsewhere then stays known and is handed out
//     again; one nobody holds is freed, and loaded afresh if asked for again.
// Failures are kept either way. ClearResourceCaches() empties every cache
// (the process reset).
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace platform {

enum class CacheKeep { Always, WhileUsed };

// Empties every cache; resources held elsewhere live on, unknown to the caches.
void ClearResourceCaches();
// Lets every WhileUsed cache go of the resources it alone holds, and hands
// the freed memory back to the system.
void ReleaseUnusedResources();
// Hands the heap pages that were freed back to the system (glibc keeps them
// otherwise); a system whose allocator returns them itself needs nothing.
void ReturnFreedMemory();

namespace detail {
// Every cache is listed while it exists, so the functions above reach it.
class CacheBase {
 public:
  CacheBase(const CacheBase&) = delete;
  CacheBase& operator=(const CacheBase&) = delete;
  virtual void Clear() = 0;
  virtual void ReleaseUnused() = 0;

 protected:
  CacheBase();
  virtual ~CacheBase();
};
}  // namespace detail

template <class T>
class ResourceCache final : public detail::CacheBase {
 public:
  using Ptr = std::shared_ptr<T>;

  explicit ResourceCache(CacheKeep keep = CacheKeep::Always) : keep_(keep) {}

  // The resource known by key, else make() called now and its result kept;
  // null when make() failed then (or before: it is not called again).
  Ptr Get(std::string_view key, const std::function<Ptr()>& make) {
    if (auto it = entries_.find(key); it != entries_.end()) {
      Entry& e = it->second;
      if (e.failed) return nullptr;
      if (e.held) return e.held;
      if (Ptr live = e.live.lock()) return e.held = live;
    }
    Ptr made = make();
    // Looked up again: make() may have loaded other entries of this cache.
    Entry& e = entries_[std::string(key)];
    e.held = made;
    e.live = made;
    e.failed = !made;
    return made;
  }

  // Calls f(key, resource) for every resource the cache knows that is alive.
  template <class F>
  void ForEachLive(F&& f) const {
    for (const auto& [key, e] : entries_)
      if (Ptr live = e.live.lock()) f(key, live);
  }

  void Clear() override { entries_.clear(); }

  void ReleaseUnused() override {
    if (keep_ == CacheKeep::Always) return;
    for (auto it = entries_.begin(); it != entries_.end();) {
      Entry& e = it->second;
      e.held.reset();
      if (!e.failed && e.live.expired())
        it = entries_.erase(it);
      else
        ++it;
    }
  }

 private:
  struct Entry {
    Ptr held;              // kept by the cache
    std::weak_ptr<T> live;  // known while anyone holds it
    bool failed = false;
  };
  CacheKeep keep_;
  std::map<std::string, Entry, std::less<>> entries_;
};

}  // namespace platform
