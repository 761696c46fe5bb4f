/*
 * Gives each story test a known start and content it may change. The store and the process state
 * are reset before the language and content root are set, so the reset cannot undo them.
 * TempContent copies a fixture into a folder of its own, which leaves the shared fixture
 * unchanged.
 */
#include "story_test_support.h"

#include <fstream>
#include <random>

#include "platform/core/process_state.h"
#include "platform/io/prefs.h"
#include "platform/io/resources.h"
#include "story/general_global_variables.h"
#include "story/global_variables.h"

namespace TemplateStory::testing {

namespace fs = std::filesystem;

fs::path Fixture(const std::string& name) { return fs::path(TEST_FIXTURES) / "fixtures" / name; }

TempContent::TempContent(const std::string& fixture) {
  // A fixed-seed name would collide between test programs run in parallel.
  std::random_device device;
  root_ = fs::temp_directory_path() / ("story_test_" + std::to_string(device()) + std::to_string(device()));
  fs::create_directories(root_);
  fs::copy(Fixture(fixture), root_, fs::copy_options::recursive);
}

TempContent::~TempContent() {
  // With an error code remove_all reports a failure without throwing, which would end the program
  // from a destructor.
  std::error_code ec;
  fs::remove_all(root_, ec);
}

void TempContent::Write(const std::string& relativePath, const std::string& text) const {
  fs::path file = root_ / relativePath;
  // Opening an ofstream does not create missing folders.
  fs::create_directories(file.parent_path());
  std::ofstream(file, std::ios::binary) << text;
}

void TempContent::Remove(const std::string& relativePath) const { fs::remove_all(root_ / relativePath); }

void StoryTest::SetUp() {
  platform::PlayerPrefs::UseMemory();
  platform::ResetProcessState();
  GeneralGlobalVariables::strMyLanguage = "_usa";
  UseContent(Fixture("sound"));
}

void StoryTest::TearDown() {
  platform::ResetProcessState();
}

void StoryTest::UseContent(const fs::path& root) { platform::Resources::SetRoot(root); }

}  // namespace TemplateStory::testing
