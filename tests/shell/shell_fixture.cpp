/*
 * Builds a small running shell for each test and gives the tests short ways to drive and question
 * it. The constructor resets the process-wide state, loads the story book and connects the
 * screens, the recording host and the event list; the destructor takes those connections down
 * again. A test then opens a screen, runs frames, and reads nodes, events or host calls.
 */
#include "shell_fixture.h"

#include <filesystem>

#include "platform/anim/animator.h"
#include "platform/core/process_state.h"
#include "platform/core/random.h"
#include "platform/input/raw_input.h"
#include "platform/io/prefs.h"
#include "platform/io/resources.h"
#include "shell/scena_controler.h"
#include "story/general_global_variables.h"
#include "story/global_variables.h"

using TemplateStory::GlobalVariables;

namespace shell_testing {

ShellTest::ShellTest() {
  platform::ResetProcessState();
  platform::PlayerPrefs::UseMemory();
  platform::Random::InitState(5);
  // The package root and the language are set before SetStoryBook, which needs them to find the
  // story.
  platform::Resources::SetRoot(std::filesystem::path(TEST_FIXTURES) / "fixtures" / "package");
  GeneralGlobalVariables::strMyLanguage = "_usa";
  // EXPECT is used because a fatal assertion cannot be used in a constructor.
  EXPECT_TRUE(GlobalVariables::SetStoryBook()) << GlobalVariables::ContentFaultMessage();
  loader.Install();
  host = &platform::HostActivity::UseRecorder();
  runtime.AddSystem(platform::FramePhase::RawInput, [] { platform::RawInput::BeginFrame(); });
  platform::PlayEvents::SetListener([this](const platform::PlayEvent& e) { events.push_back(e); });
}

ShellTest::~ShellTest() {
  // The listener captures this fixture and must not outlive it.
  platform::PlayEvents::SetListener({});
  platform::HostActivity::Use(nullptr);
  platform::ResetProcessState();
}

void ShellTest::Open(const std::string& screen) {
  // On failure this returns from Open only; the calling test goes on, without the frame below.
  ASSERT_TRUE(platform::SceneManager::LoadSceneNow(screen)) << screen;
  runtime.Step();
}

bool ShellTest::Shown(std::string_view path) {
  platform::Node* n = Find(path);
  return n != nullptr && n->activeInHierarchy();
}

bool ShellTest::IsOpen(std::string_view path) {
  auto* animator = Get<platform::Animator>(path);
  return animator != nullptr && animator->GetBool("IsOpen");
}

ScenaControler* ShellTest::Scena() { return Get<ScenaControler>("Canvas"); }

void ShellTest::PressBack() {
  platform::RawInput::KeyEvent(platform::Key::Back, true);
  runtime.Step();
  // Press and release are given a frame each, so the key is seen held for one frame.
  platform::RawInput::KeyEvent(platform::Key::Back, false);
  runtime.Step();
}

void ShellTest::PutCursor(int chapter, int scene) {
  // Changes the book in memory only; a test that needs the place stored calls SaveCurrentProgress
  // as well.
  GlobalVariables::storyBook->cursor() = TemplateStory::StoryCursor{chapter, scene, 0, 0, -1};
}

std::vector<std::string> ShellTest::Events(const std::string& kind) const {
  std::vector<std::string> out;
  for (const auto& e : events) {
    if (e.kind != kind) continue;
    std::string joined;
    // Field names are dropped, so a panel event reads "Chapters|open".
    for (size_t i = 0; i < e.fields.size(); ++i) joined += (i ? "|" : "") + e.fields[i].second;
    out.push_back(joined);
  }
  return out;
}

std::vector<std::string> ShellTest::HostCalls(const std::string& method) const {
  std::vector<std::string> out;
  for (const auto& call : host->calls) {
    if (call.method != method) continue;
    const auto* text = std::get_if<std::string>(&call.arg);
    // An argument that is not a string becomes an empty entry, so the number of calls stays right.
    out.push_back(text ? *text : "");
  }
  return out;
}

}  // namespace shell_testing
