#pragma once
// Ends the program when the frame loop stops advancing: a frame (or a screen
// being built) that has not finished after `limit` seconds of wall time.
// Beat() after every frame; a thread of its own watches.
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <string>
#include <thread>

class FrameWatchdog {
 public:
  FrameWatchdog(std::chrono::seconds limit, std::string who) : limit_(limit), who_(std::move(who)) {
    thread_ = std::thread([this] { Watch(); });
  }
  ~FrameWatchdog() {
    {
      std::lock_guard lock(mutex_);
      done_ = true;
    }
    wake_.notify_all();
    thread_.join();
  }
  FrameWatchdog(const FrameWatchdog&) = delete;
  FrameWatchdog& operator=(const FrameWatchdog&) = delete;

  void Beat() { beats_.fetch_add(1, std::memory_order_relaxed); }

 private:
  void Watch() {
    std::unique_lock lock(mutex_);
    uint64_t seen = beats_.load();
    auto since = std::chrono::steady_clock::now();
    while (!wake_.wait_for(lock, std::chrono::seconds(1), [this] { return done_; })) {
      const uint64_t now = beats_.load();
      if (now != seen) {
        seen = now;
        since = std::chrono::steady_clock::now();
      } else if (std::chrono::steady_clock::now() - since >= limit_) {
        std::fprintf(stderr, "%s: stalled: the frame loop did not advance for %lld s (after frame %llu)\n",
                     who_.c_str(), static_cast<long long>(limit_.count()), static_cast<unsigned long long>(now));
        std::fflush(stderr);
        std::_Exit(1);
      }
    }
  }

  std::chrono::seconds limit_;
  std::string who_;
  std::atomic<uint64_t> beats_{0};
  std::mutex mutex_;
  std::condition_variable wake_;
  bool done_ = false;
  std::thread thread_;
};
