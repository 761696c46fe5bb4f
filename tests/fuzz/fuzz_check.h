#pragma once
// A check that holds in every build (no NDEBUG): a broken promise of the code
// under test is a crash the fuzzer keeps, with the reason on stderr.
#include <cstdio>
#include <cstdlib>
#include <string>

#define FUZZ_CHECK(condition, what)                                                   \
  do {                                                                                \
    if (!(condition)) {                                                               \
      std::fprintf(stderr, "%s:%d: check failed: %s (%s)\n", __FILE__, __LINE__, what, \
                   #condition);                                                       \
      std::abort();                                                                   \
    }                                                                                 \
  } while (0)

// With STORYHUNT_FUZZ_VERBOSE set, targets print why an input was refused
// (handy when writing seed inputs; silent while fuzzing).
inline void FuzzNote(const std::string& text) {
  static const bool verbose = std::getenv("STORYHUNT_FUZZ_VERBOSE") != nullptr;
  if (verbose) std::fprintf(stderr, "%s\n", text.c_str());
}
