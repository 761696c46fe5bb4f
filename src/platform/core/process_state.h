#pragma once
// What the process keeps outside any runtime: the resource caches and the
// statics of the engine modules and of the game. ResetProcessState() puts
// all of it back as it was at start, so tests and every command begin on
// the same ground whatever ran before in the process.
//
// Settings the caller makes are its own and stay: the content root, the
// preference store, the random seed and the log level.
#include <functional>

namespace platform {

// Registers a reset to run with every ResetProcessState(). Returns true, so
// an owner registers next to its state at start-up:
//   const bool reset = AddProcessReset([] { Holder::values = {}; });
bool AddProcessReset(std::function<void()> reset);

// Empties every resource cache, then runs the registered resets in the order
// they were registered.
void ResetProcessState();

}  // namespace platform
