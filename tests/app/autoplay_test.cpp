// `storyhunt autoplay` run as an author runs it.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include <unistd.h>

#include "run_storyhunt.h"

namespace {

namespace fs = std::filesystem;

class AutoplayCommand : public ::testing::Test {
 protected:
  void SetUp() override {
    scratch_ = fs::temp_directory_path() /
               ("storyhunt_autoplay_" + std::to_string(getpid()) + "_" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(scratch_);
    fs::create_directories(scratch_ / "tmp");
  }
  void TearDown() override { fs::remove_all(scratch_); }
  fs::path scratch_;
};

TEST_F(AutoplayCommand, PlaysOnAFreshStoreThatItRemovesAfterwards) {
  const auto run = apptest::RunStoryhunt({"autoplay", "--from", "Demo", "--max-seconds", "1"}, scratch_,
                                         {{"TMPDIR", (scratch_ / "tmp").string()}});
  EXPECT_EQ(run.code, 1) << run.err;
  EXPECT_NE(run.err.find("the time limit of 1 s ran out"), std::string::npos) << run.err;
  // Nobody's progress: neither the player's data folder nor a leftover.
  EXPECT_FALSE(fs::exists(scratch_ / "xdg" / "storyhunt"));
  EXPECT_TRUE(fs::is_empty(scratch_ / "tmp"));
}

TEST_F(AutoplayCommand, KeepsTheProgressInTheDataFolderItIsGiven) {
  const auto run = apptest::RunStoryhunt(
      {"--data", (scratch_ / "data").string(), "autoplay", "--from", "Demo", "--max-seconds", "1"}, scratch_);
  EXPECT_EQ(run.code, 1) << run.err;
  EXPECT_TRUE(fs::exists(scratch_ / "data" / "progress.sqlite"));
}

}  // namespace
