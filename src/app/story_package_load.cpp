/*
 * Prepares the process for tools that only read a package, and holds back the developer log for as
 * long as a ToolLog exists.
 */
#include "app/story_package_load.h"

#include "platform/core/process_state.h"
#include "platform/io/prefs.h"
#include "platform/io/resources.h"
#include "story/general_global_variables.h"
#include "story/global_variables.h"

bool LoadPackageInMemory(const AppOptions& app, std::string& fault) {
  // The reset comes first so it cannot undo the settings below; root, store and language must be
  // in place before SetStoryBook reads the package.
  platform::ResetProcessState();
  platform::Resources::SetRoot(app.contentDir);
  platform::PlayerPrefs::UseMemory();
  GeneralGlobalVariables::SetStoryShop();
  if (!app.lang.empty()) GeneralGlobalVariables::SetMyLanguge(app.lang);
  if (TemplateStory::GlobalVariables::SetStoryBook()) return true;
  fault = TemplateStory::GlobalVariables::ContentFaultMessage();
  return false;
}

ToolLog::ToolLog(bool verbose) {
  if (verbose)
    platform::Log::SetStderrLevel(platform::LogLevel::Info);
  else
    swallowed_ = std::make_unique<platform::LogCapture>();
}
