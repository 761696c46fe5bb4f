/*
 * Puts shared state (the preference store, the story globals, the random seed and the resource
 * root) into a known condition before each test and resets the story globals after it. Screens are
 * built from strings by the loader, and nodes are then looked up by path in the current scene, so
 * Load has to come before Puppet or Alpha.
 */
#include "puppet_fixture.h"

#include "platform/core/random.h"
#include "platform/core/scene.h"
#include "platform/io/prefs.h"
#include "platform/io/resources.h"
#include "platform/render/sprite_library.h"
#include "platform/world/sprite_renderer.h"
#include "story/global_variables.h"

namespace TemplateStory::testing {

std::filesystem::path ContentRoot() { return std::filesystem::path(TEST_FIXTURES) / ".." / ".." / "content"; }

PuppetTest::PuppetTest() {
  platform::PlayerPrefs::UseMemory();
  GlobalVariables::ResetToDefaults();
  platform::Random::InitState(7);
  platform::Resources::SetRoot(ContentRoot());
  loader.Install();
}

PuppetTest::~PuppetTest() { GlobalVariables::ResetToDefaults(); }

void PuppetTest::Load(const std::string& screenXml, const std::string& screenName) {
  std::string error;
  ASSERT_TRUE(loader.LoadFromString(screenXml, error, screenName)) << error;
}

ActorControl* PuppetTest::Puppet(const std::string& path, const std::string& controllerXml) {
  platform::Node* node = platform::SceneManager::Find(path);
  EXPECT_TRUE(node) << path;
  // EXPECT_TRUE records the failure but carries on, so the null has to be returned by hand before
  // the node is used.
  if (!node) return nullptr;
  if (!controllerXml.empty()) {
    std::string error;
    auto controller = platform::AnimatorController::Parse(controllerXml, "Puppet.xml", error);
    EXPECT_TRUE(controller) << error;
    node->GetComponent<platform::Animator>()->SetController(controller);
  }
  return node->GetComponent<ActorControl>();
}

float PuppetTest::Alpha(const std::string& partPath) const {
  platform::Node* node = platform::SceneManager::Find(partPath);
  EXPECT_TRUE(node) << partPath;
  auto* sprite = node ? node->GetComponent<platform::SpriteRenderer>() : nullptr;
  // No opacity is -1, so a missing node or sprite fails the caller's comparison with 0 or 1.
  return sprite ? sprite->color.a : -1;
}

}  // namespace TemplateStory::testing
