/*
 * Names the path prefixes reserved for the story's own package and hands them to Resources
 * together with the fallback root.
 */
#include "story/built_in_package.h"

#include "platform/io/resources.h"
#include "story/global_variables.h"

namespace TemplateStory {

std::vector<std::string> BuiltInPackage::PackageOnlyPaths() {
  return {GlobalVariables::projectName + "/XML/", "Screens/scene_"};
}

void BuiltInPackage::Use(const std::filesystem::path& root) {
  platform::Resources::SetFallback(root, PackageOnlyPaths());
}

}  // namespace TemplateStory
