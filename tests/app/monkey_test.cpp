// `storyhunt autoplay --monkey`: a short seeded soak repeats exactly, and
// says what it reached.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include <unistd.h>

#include "run_storyhunt.h"

namespace {

namespace fs = std::filesystem;

// Gives each test its own folder, named from the process id and the test name so that test
// processes running side by side do not share one. Leftovers are removed first, since process ids
// come round again.
class MonkeyCommand : public ::testing::Test {
 protected:
  void SetUp() override {
    scratch_ = fs::temp_directory_path() / ("storyhunt_monkey_" + std::to_string(getpid()) + "_" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(scratch_);
    fs::create_directories(scratch_);
  }
  void TearDown() override { fs::remove_all(scratch_); }
  fs::path scratch_;
};

TEST_F(MonkeyCommand, AShortSeededSoakRepeatsExactlyAndSumsUpWhatItReached) {
  const std::vector<std::string> args = {"--seed", "5", "autoplay", "--monkey", "--frames", "3000"};
  const auto first = apptest::RunStoryhunt(args, scratch_, {}, 300);
  ASSERT_EQ(first.code, 0) << first.err;
  EXPECT_NE(first.out.find("monkey: 3000 frames in 1 start of the game"), std::string::npos) << first.out;
  EXPECT_NE(first.out.find(" screens: MainMenu ("), std::string::npos) << first.out;
  EXPECT_NE(first.out.find("monkey: inputs: tap "), std::string::npos) << first.out;
  EXPECT_NE(first.out.find("the monkey soak ran 3000 frames with no fault"), std::string::npos) << first.out;
  // This run shares the first one's scratch folder, so it starts with whatever that run left under
  // xdg and overwrites its stdout and stderr files. The first texts are already held in `first`.
  const auto again = apptest::RunStoryhunt(args, scratch_, {}, 300);
  EXPECT_EQ(again.out, first.out);
  const auto other = apptest::RunStoryhunt({"--seed", "6", "autoplay", "--monkey", "--frames", "3000"}, scratch_, {}, 300);
  EXPECT_EQ(other.code, 0) << other.err;
  // Another seed has to change the text, or the equality above could hold without the seed having
  // any effect.
  EXPECT_NE(other.out, first.out);
}

}  // namespace
