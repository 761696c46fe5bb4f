#pragma once
// Shared set-up of the story tests: a fresh in-memory store, story globals
// back at their start values, and content read from a fixture folder or
// from a temporary copy of one that a test may change.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace TemplateStory::testing {

// The folder of a fixture under tests/story/fixtures.
std::filesystem::path Fixture(const std::string& name);

// A temporary copy of a fixture; removed with the object.
class TempContent {
 public:
  explicit TempContent(const std::string& fixture = "sound");
  ~TempContent();
  TempContent(const TempContent&) = delete;
  TempContent& operator=(const TempContent&) = delete;

  const std::filesystem::path& root() const { return root_; }
  // Writes (or replaces) a file below the root; missing folders are made.
  void Write(const std::string& relativePath, const std::string& text) const;
  void Remove(const std::string& relativePath) const;

 private:
  std::filesystem::path root_;
};

// Fresh store, default globals, language "_usa", content root = the fixture.
class StoryTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;
  void UseContent(const std::filesystem::path& root);
};

}  // namespace TemplateStory::testing
