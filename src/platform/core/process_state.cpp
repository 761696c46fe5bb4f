#include "platform/core/process_state.h"

#include <vector>

#include "platform/core/resource_cache.h"

namespace platform {
namespace {
std::vector<std::function<void()>>& Resets() {
  static std::vector<std::function<void()>> resets;
  return resets;
}
}  // namespace

bool AddProcessReset(std::function<void()> reset) {
  Resets().push_back(std::move(reset));
  return true;
}

void ResetProcessState() {
  ClearResourceCaches();
  // By index: a reset may register another, which then runs too.
  for (size_t i = 0; i < Resets().size(); ++i) {
    const std::function<void()> reset = Resets()[i];
    reset();
  }
}

}  // namespace platform
