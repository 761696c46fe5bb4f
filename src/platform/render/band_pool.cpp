/*
 * Spreads numbered bands of work over long-lived threads and the calling thread. Run publishes a
 * job under the mutex and wakes the workers; they and the caller then take band numbers from one
 * atomic counter until it runs out. Run returns from a shared job only after every worker has
 * checked in, so two jobs never overlap.
 */
#include "platform/render/band_pool.h"

#include <sched.h>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <cstdlib>
#include <mutex>
#include <thread>
#include <vector>

namespace platform {
namespace {

int CoresToUse() {
  if (const char* forced = std::getenv("STORYHUNT_RENDER_THREADS")) {
    const int n = std::atoi(forced);
    if (n >= 1) return std::min(n, 64);
  }
  int cores = static_cast<int>(std::thread::hardware_concurrency());
  // The cores this process may run on (a container or taskset limits them).
  cpu_set_t set;
  if (sched_getaffinity(0, sizeof set, &set) == 0) cores = CPU_COUNT(&set);
  // hardware_concurrency may return 0 when it cannot tell, so the lower bound keeps the caller's
  // own thread counted.
  return std::clamp(cores, 1, 16);
}

class BandPool {
 public:
  explicit BandPool(int threads) {
    for (int i = 1; i < threads; ++i) workers_.emplace_back([this] { Serve(); });
  }
  // Never destroyed: a frame drawn during the exit of the process still finds
  // its workers, which wait on a condition variable until the process ends.
  BandPool(const BandPool&) = delete;

  int threads() const { return static_cast<int>(workers_.size()) + 1; }

  void Run(int bands, const std::function<void(int)>& work) {
    // The exchange comes last, so busy_ is taken only when the job really goes to the workers; a
    // call that finds it taken must not clear it.
    if (workers_.empty() || bands <= 1 || busy_.exchange(true, std::memory_order_acquire)) {
      for (int b = 0; b < bands; ++b) work(b);
      return;
    }
    {
      std::lock_guard lock(mutex_);
      work_ = &work;
      bands_ = bands;
      next_.store(0, std::memory_order_relaxed);
      // Counts workers, not bands: one that wakes too late to get a band still uses the caller's
      // work object, which must live until then.
      pending_ = static_cast<int>(workers_.size());
      ++generation_;
    }
    wake_.notify_all();
    Drain(work, bands);
    {
      std::unique_lock lock(mutex_);
      finished_.wait(lock, [this] { return pending_ == 0; });
      work_ = nullptr;
    }
    busy_.store(false, std::memory_order_release);
  }

 private:
  void Drain(const std::function<void(int)>& work, int bands) {
    for (int b; (b = next_.fetch_add(1, std::memory_order_relaxed)) < bands;) work(b);
  }

  void Serve() {
    uint64_t seen = 0;
    for (;;) {
      const std::function<void(int)>* work;
      int bands;
      {
        std::unique_lock lock(mutex_);
        // Comparing generations means a worker that was not yet waiting when notified still picks
        // up the job.
        wake_.wait(lock, [&] { return generation_ != seen; });
        seen = generation_;
        work = work_;
        bands = bands_;
      }
      Drain(*work, bands);
      std::lock_guard lock(mutex_);
      if (--pending_ == 0) finished_.notify_one();
    }
  }

  std::vector<std::thread> workers_;
  std::atomic<bool> busy_{false};
  std::mutex mutex_;
  std::condition_variable wake_, finished_;
  uint64_t generation_ = 0;
  const std::function<void(int)>* work_ = nullptr;
  int bands_ = 0;
  int pending_ = 0;
  std::atomic<int> next_{0};
};

BandPool& Pool() {
  static BandPool* pool = new BandPool(CoresToUse());
  return *pool;
}

}  // namespace

void ForEachBand(int bands, const std::function<void(int)>& work) { Pool().Run(bands, work); }

int BandThreads() { return Pool().threads(); }

}  // namespace platform
