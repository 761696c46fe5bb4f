// `storyhunt check`: the story author's tool. Reads the whole content package
// - the start-up files, every scene file of every language present, every
// screen, prefab and animator controller, the hidden game's language files -
// and prints every fault as
// "file:line: message", then every warning (what the
// game plays on without, such as a missing picture) as
// "file:line: warning: message". Only faults make it exit 1.
#include <CLI/CLI.hpp>

#include <filesystem>
#include <iostream>
#include <string>

#include "app/app_options.h"
#include "app/counted.h"
#include "app/hidden_scene_check.h"
#include "app/option_checks.h"
#include "app/screen_check.h"
#include "hidden_modes/hidden_language_check.h"
#include "platform/core/log.h"
#include "platform/core/process_state.h"
#include "platform/io/prefs.h"
#include "platform/io/resources.h"
#include "story/parser.h"

namespace {

using namespace TemplateStory;

int Check(const AppOptions& app) {
  // Usage faults, as in the other commands, not content faults.
  if (!ContentFolderIsUsable(app, "storyhunt check") || !LanguageOptionIsKnown(app, "storyhunt check")) return 2;
  platform::Log::SetStderrLevel(platform::LogLevel::Warning);
  platform::ResetProcessState();
  platform::Resources::SetRoot(app.contentDir);
  // Chapter states must come from the files, not from anyone's progress.
  platform::PlayerPrefs::UseMemory();

  StoryPackage package = Parser::ReadPackage(PackageScope::EveryScene);
  auto print = [&](platform::ContentError fault, const char* kind) {
    fault.file = (std::filesystem::path(app.contentDir) / fault.file).string();
    fault.message = kind + fault.message;
    std::cout << fault.ToString() << "\n";
  };
  const ScreenCheck screens = CheckScreensAndAnimations();
  const HiddenSceneCheck levels = CheckHiddenScenesAgainstLevels();
  const Hidden::HiddenLanguageReport hiddenTexts = Hidden::HiddenLanguageCheck::Run(package.languagesChecked);
  std::vector<platform::ContentError> faults = package.faults;
  faults.insert(faults.end(), screens.faults.begin(), screens.faults.end());
  faults.insert(faults.end(), levels.faults.begin(), levels.faults.end());
  faults.insert(faults.end(), hiddenTexts.faults.begin(), hiddenTexts.faults.end());
  std::vector<platform::ContentError> warned = package.warnings;
  warned.insert(warned.end(), screens.warnings.begin(), screens.warnings.end());
  warned.insert(warned.end(), levels.warnings.begin(), levels.warnings.end());
  warned.insert(warned.end(), hiddenTexts.warnings.begin(), hiddenTexts.warnings.end());
  for (const auto& fault : faults) print(fault, "");
  for (const auto& warning : warned) print(warning, "warning: ");
  const std::string warnings = warned.empty() ? "" : ", " + Counted(warned.size(), "warning");
  if (!faults.empty()) {
    std::cerr << "storyhunt check: " << Counted(faults.size(), "fault") << warnings << "\n";
    return 1;
  }
  const StoryBook& book = *package.storyBook;
  std::string languages;
  for (const auto& code : package.languagesChecked) languages += (languages.empty() ? "" : " ") + code;
  std::cout << "content sound: " << Counted(book.listChapter.size(), "chapter") << " (" << book.numberOfStoryChapter
            << " playable), " << Counted(static_cast<size_t>(package.sceneFilesChecked), "scene file") << " in "
            << languages << ", " << Counted(book.dicActorsData.size(), "actor") << ", "
            << Counted(package.dicOfHiddenScenes.size(), "hidden scene") << ", " << Counted(screens.screens, "screen")
            << ", " << Counted(screens.prefabs, "prefab") << ", " << Counted(screens.controllers, "animator controller")
            << warnings << "\n";
  return 0;
}

}  // namespace

void RegisterCheckCommand(CLI::App& app, AppOptions& options) {
  CLI::App* cmd = app.add_subcommand("check", "check a content package; prints every fault as file:line: message");
  cmd->callback([&options] { options.run = [&options] { return Check(options); }; });
}
