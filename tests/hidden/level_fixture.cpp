/*
 * Drives a real level screen from test code: the constructor replaces process-wide services with
 * controlled ones, OpenLevel picks a hidden scene and starts play, and the helpers then act on the
 * level through raw input or by direct calls. Most state lives in statics and singletons shared by
 * the process, so Level, Controls and Manager need a level opened first. Time passes when the
 * runtime runs frames, and a helper that runs none leaves its effects for the caller to advance.
 * Play events reach the fixture through a listener and pile up in one list, which Events and Last
 * read back.
 */
#include "level_fixture.h"

#include <algorithm>

#include "hidden_modes/tutorial_steps.h"
#include "hidden/gameplay_manager.h"
#include "hidden/hidden_object_manager.h"
#include "hidden/level_controler.h"
#include "hidden/object_properties.h"
#include "platform/audio/mixer.h"
#include "platform/core/node.h"
#include "platform/core/process_state.h"
#include "platform/core/random.h"
#include "platform/core/scene.h"
#include "platform/input/raw_input.h"
#include "platform/io/prefs.h"
#include "platform/io/resources.h"
#include "platform/ui/button.h"
#include "platform/world/camera.h"
#include "platform/world/sprite_renderer.h"
#include "story/general_global_variables.h"
#include "story/global_variables.h"

using platform::Node;
using platform::SceneManager;
using TemplateStory::GlobalVariables;

namespace level_testing {

LevelTest::LevelTest() {
  // The reset goes first, so nothing set up below is undone by it.
  platform::ResetProcessState();
  platform::PlayerPrefs::UseMemory();
  MarkTutorialsSeen();
  platform::Random::InitState(5);
  platform::Resources::SetRoot(STORYHUNT_CONTENT_DIR);
  platform::Audio::Init(false);
  GeneralGlobalVariables::strMyLanguage = "_usa";
  // A non-fatal check, because googletest's fatal assertions return from the function and cannot
  // be used in a constructor.
  EXPECT_TRUE(GlobalVariables::SetStoryBook()) << GlobalVariables::ContentFaultMessage();
  GlobalVariables::isFirstSceneLoaded = true;
  loader.Install();
  host = &platform::HostActivity::UseRecorder();
  runtime.AddSystem(platform::FramePhase::RawInput, [] { platform::RawInput::BeginFrame(); });
  // The listener captures this fixture, so the destructor has to replace it before the event list
  // is destroyed.
  platform::PlayEvents::SetListener([this](const platform::PlayEvent& e) { events.push_back(e); });
}

LevelTest::~LevelTest() {
  // Members are destroyed after this body ends, so from here on no play event can reach a list
  // that is going away.
  platform::PlayEvents::SetListener({});
  platform::HostActivity::Use(nullptr);
  platform::Audio::Shutdown();
  platform::ResetProcessState();
}

void LevelTest::MarkTutorialsSeen() {
  for (int mode = 0; mode < Hidden::TutorialSteps::kModes; ++mode)
    platform::PlayerPrefs::SetInt(Hidden::TutorialSteps::CompletionKey(mode), 1);
}

void LevelTest::OpenLevel(int hiddenScene, bool replay) {
  const auto& record = GlobalVariables::dicOfHiddenScenes.at(hiddenScene);
  auto& book = *GlobalVariables::storyBook;
  // Chapters and scenes are matched by scene id, and the cursor takes their indexes: a match in
  // the second chapter's third scene gives chapter 1, scene 2. The loops do not stop at a match,
  // so the last one wins, and with no match the cursor stays where it was.
  for (int c = 0; c < static_cast<int>(book.listChapter.size()); ++c)
    for (int s = 0; s < static_cast<int>(book.listChapter[c]->listStoryScene.size()); ++s)
      if (book.listChapter[c]->listStoryScene[s].SceneId() == record.storySceneId)
        book.cursor() = TemplateStory::StoryCursor{c, s, 0, 0, -1};
  // The scene id and the replay flag are set before the load, so the screen already finds them
  // when it starts up.
  GlobalVariables::idOfHiddenScene = hiddenScene;
  GeneralGlobalVariables::playOnlyHidden = replay;
  // A failure here leaves OpenLevel but not the test that called it.
  ASSERT_TRUE(SceneManager::LoadSceneNow("Level"));
  if (replay)
    Manager().SetGameForId(0);
  else
    Manager().SetGame();
  // The count-in, and a frame for play to start.
  RunSeconds(1.1);
}


Hidden::GameplayManager& LevelTest::Level() {
  Hidden::GameplayManager* level = Hidden::GameplayManager::gameplayManager.get();
  EXPECT_NE(level, nullptr);
  return *level;
}

Hidden::LevelControler& LevelTest::Controls() { return *Hidden::LevelControler::Instance(); }

Hidden::HiddenObjectManager& LevelTest::Manager() { return *Hidden::HiddenObjectManager::Instance(); }

// The index counts the objects on offer at this moment, so the same index can mean another object
// after a find. The touch area sits on a different child in the scene parts mode than in the other
// modes.
Node& LevelTest::OfferedArea(int i) {
  auto& offered = Level().currentHiddenObjects;
  EXPECT_LT(i, static_cast<int>(offered.size()));
  Node* object = offered.at(static_cast<size_t>(i))->node();
  Node* area = object->Find(Level().gameMode == Hidden::GameplayManager::kModeSceneParts ? "AnimationHolder/ScenePartImage"
                                                                                          : "AnimationHolder/ObjectSprite");
  EXPECT_NE(area, nullptr);
  return *area;
}

// Hands the touch area straight to the level, with no pointer position or camera involved, and
// runs no frame.
void LevelTest::Find(int i) { Level().ElementHitFunction(OfferedArea(i)); }

void LevelTest::FindAll() {
  // Index 0 is used each time because a found object is expected to leave the list. The guard ends
  // the loop after 100 finds, so a level that never empties its list cannot hang the test.
  for (int guard = 0; guard < 100 && Hidden::GameplayManager::gameStarted && !Level().currentHiddenObjects.empty();
       ++guard) {
    Find(0);
    Run(1);
  }
}

platform::Vec2 LevelTest::VisiblePoint(const Hidden::ObjectProperties& object) {
  const auto* picture = object.node()->Find("AnimationHolder/ObjectSprite")->GetComponent<platform::SpriteRenderer>();
  const platform::Bounds2D box = picture->bounds();
  const platform::Camera* cam = platform::Camera::main();
  // Samples a 9 by 9 grid inside the picture's box, leaving out its edges. With a left edge at 2
  // and a width of 5, the columns run from 2.5 to 6.5 in steps of 0.5.
  for (int i = 1; i < 10; ++i)
    for (int j = 1; j < 10; ++j) {
      const platform::Vec2 p{box.min().x + box.size.x * static_cast<float>(i) / 10,
                             box.min().y + box.size.y * static_cast<float>(j) / 10};
      // The box also covers transparent parts of the picture, and a point there would not show the
      // object.
      if (!picture->OpaqueAt(p)) continue;
      const platform::Vec3 screen = cam->WorldToScreenPoint({p.x, p.y, 0});
      return platform::Camera::TopLeftFromScreen({screen.x, screen.y});
    }
  // Reached when all 81 samples are transparent; the test is marked failed and goes on with a
  // default point.
  ADD_FAILURE() << object.objectName << " shows nowhere";
  return {};
}

void LevelTest::Tap(platform::Vec2 topLeft) {
  platform::RawInput::MouseButton(0, true, topLeft);
  platform::RawInput::MouseButton(0, false, topLeft);
  // Both button events are given before a frame runs, so two frames are needed to play out the
  // press and the release.
  Run(2);
}

void LevelTest::PressBack() {
  platform::RawInput::KeyEvent(platform::Key::Back, true);
  // Here a frame runs between press and release, so the key is held for one whole frame.
  Run(1);
  platform::RawInput::KeyEvent(platform::Key::Back, false);
  Run(1);
}

void LevelTest::Press(const std::string& path) {
  Node* node = SceneManager::Find(path);
  ASSERT_NE(node, nullptr) << path;
  node->GetComponent<platform::Button>()->Press();
}

bool LevelTest::Shown(const std::string& path) {
  Node* node = SceneManager::Find(path);
  // A missing node counts as not shown, and so does an active node under an inactive parent.
  return node && node->activeInHierarchy();
}

std::vector<std::string> LevelTest::Events(const std::string& kind) const {
  std::vector<std::string> out;
  for (const auto& e : events) {
    if (e.kind != kind) continue;
    std::string joined;
    // Field names are dropped and the separator goes before every value but the first, so the
    // values 3 and 7 become "3|7". An event without fields gives an empty string.
    for (size_t i = 0; i < e.fields.size(); ++i) joined += (i ? "|" : "") + e.fields[i].second;
    out.push_back(joined);
  }
  return out;
}

std::string LevelTest::Last(const std::string& kind, const std::string& field) const {
  // Walks back from the newest event. With no event of the kind the result is an empty string, the
  // same as for a field whose value is empty.
  for (auto it = events.rbegin(); it != events.rend(); ++it)
    if (it->kind == kind) return it->Field(field);
  return "";
}

}  // namespace level_testing
