// `storyhunt check`: the story author's tool. Reads the whole content package
// - the start-up files, every scene file of every language present, every
// screen, prefab and animator controller - and prints every fault as
// "file:line: message".
#include <CLI/CLI.hpp>

#include <filesystem>
#include <iostream>

#include "app/app_options.h"
#include "app/option_checks.h"
#include "app/screen_check.h"
#include "platform/core/log.h"
#include "platform/io/prefs.h"
#include "platform/io/resources.h"
#include "story/parser.h"

namespace {

using namespace TemplateStory;

int Check(const AppOptions& app) {
  // Usage faults, as in the other commands, not content faults.
  if (!ContentFolderIsUsable(app, "storyhunt check") || !LanguageOptionIsKnown(app, "storyhunt check")) return 2;
  platform::Log::SetStderrLevel(platform::LogLevel::Warning);
  platform::Resources::SetRoot(app.contentDir);
  // Chapter states must come from the files, not from anyone's progress.
  platform::PlayerPrefs::UseMemory();

  StoryPackage package = Parser::ReadPackage(PackageScope::EveryScene);
  const ScreenCheck screens = CheckScreensAndAnimations();
  std::vector<platform::ContentError> faults = package.faults;
  faults.insert(faults.end(), screens.faults.begin(), screens.faults.end());
  for (platform::ContentError fault : faults) {
    fault.file = (std::filesystem::path(app.contentDir) / fault.file).string();
    std::cout << fault.ToString() << "\n";
  }
  if (!faults.empty()) {
    std::cerr << "storyhunt check: " << faults.size() << " faults\n";
    return 1;
  }
  const StoryBook& book = *package.storyBook;
  std::string languages;
  for (const auto& code : package.languagesChecked) languages += (languages.empty() ? "" : " ") + code;
  std::cout << "content sound: " << book.listChapter.size() << " chapters (" << book.numberOfStoryChapter
            << " playable), " << package.sceneFilesChecked << " scene files in " << languages << ", "
            << book.dicActorsData.size() << " actors, " << package.dicOfHiddenScenes.size() << " hidden scenes, "
            << screens.screens << " screens, " << screens.prefabs << " prefabs, " << screens.controllers
            << " animator controllers\n";
  return 0;
}

}  // namespace

void RegisterCheckCommand(CLI::App& app, AppOptions& options) {
  CLI::App* cmd = app.add_subcommand("check", "check a content package; prints every fault as file:line: message");
  cmd->callback([&options] { options.run = [&options] { return Check(options); }; });
}
