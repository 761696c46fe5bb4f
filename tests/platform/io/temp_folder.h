/*
 * Ties a directory's lifetime to an object, so a test holds it while using paths built with /.
 */
#pragma once
// A fresh folder under the system temp folder, removed with everything in it.
#include <atomic>
#include <filesystem>
#include <string>

#include <unistd.h>

namespace platform::testing {

class TempFolder {
 public:
  TempFolder() {
    static std::atomic<int> counter{0};
    // Process id separates concurrent runs; the counter separates folders within one, ending _0,
    // then _1.
    path_ = std::filesystem::temp_directory_path() /
            ("storyhunt_io_" + std::to_string(::getpid()) + "_" + std::to_string(counter++));
    // Process ids get reused, so a killed run's leftovers may sit here.
    std::filesystem::remove_all(path_);
    std::filesystem::create_directories(path_);
  }
  ~TempFolder() {
    std::error_code ec;
    // With ec, a failed delete doesn't throw out of the destructor.
    std::filesystem::remove_all(path_, ec);
  }
  // A copy's destructor would delete the folder still in use.
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  const std::filesystem::path& path() const { return path_; }
  std::filesystem::path operator/(const std::string& name) const { return path_ / name; }

 private:
  std::filesystem::path path_;
};

}  // namespace platform::testing
