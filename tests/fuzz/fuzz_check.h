#pragma once
// A check that holds in every build (no NDEBUG): a broken promise of the code
// under test is a crash the fuzzer keeps, with the reason on stderr.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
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

// A fresh, empty folder of this process under the system's temporary folder,
// removed when the process exits. One per target.
inline const std::filesystem::path& FuzzTempRoot(const std::string& name) {
  // Never destroyed, so the exit handler below can still read it.
  static const std::filesystem::path* root = [&] {
    auto* p = new std::filesystem::path(std::filesystem::temp_directory_path() /
                                        ("storyhunt_fuzz_" + name + "_" + std::to_string(::getpid())));
    std::filesystem::remove_all(*p);
    std::filesystem::create_directories(*p);
    std::atexit([] {
      std::error_code ec;
      std::filesystem::remove_all(FuzzTempRoot(""), ec);
    });
    return p;
  }();
  return *root;
}
