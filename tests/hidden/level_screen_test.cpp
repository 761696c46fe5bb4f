// The demo's level screen and level templates as the game finds them: every
// node the level holder names is there, the pools are full, and each
// template has the layout the level plays (objects with their touch areas
// off, pictures in drawing order, decoys without touch areas).
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "hidden/hidden_object_manager.h"
#include "hidden/level_controler.h"
#include "hidden/object_properties.h"
#include "platform/anim/animator.h"
#include "platform/core/process_state.h"
#include "platform/io/resources.h"
#include "platform/io/screen_loader.h"
#include "platform/world/physics2d.h"
#include "platform/world/sprite_renderer.h"

namespace {

using Hidden::LevelControler;
using platform::Node;

// Inspects the screen and the templates as they are built from the content. There is no runtime
// here and no frame is run, so the checks see the starting state of the nodes, before play could
// change it.
class LevelScreenTest : public ::testing::Test {
 protected:
  LevelScreenTest() {
    // The content root is set after the reset, so the reset cannot take it away again.
    platform::ResetProcessState();
    platform::Resources::SetRoot(STORYHUNT_CONTENT_DIR);
  }
  ~LevelScreenTest() override { platform::ResetProcessState(); }

  template <class T>
  static T* Find(const std::vector<std::unique_ptr<Node>>& roots) {
    // Roots are searched in order and the first match wins. The pointer is borrowed from the node
    // tree, so it is valid while the caller keeps the roots alive.
    for (const auto& root : roots)
      if (T* found = root->GetComponentInChildren<T>(true)) return found;
    // Null means that no root holds the component, and callers assert on that before they use the
    // result.
    return nullptr;
  }

  platform::ScreenLoader loader;
};

TEST_F(LevelScreenTest, TheHolderHoldsEveryNodeOfTheScreen) {
  // This vector owns the built nodes. The holder found below points into it, so the vector must
  // stay alive to the end of the test.
  std::vector<std::unique_ptr<Node>> roots;
  std::string error;
  // Fatal, because the rest of the test has nothing to look at without a built screen; the
  // loader's error text goes into the failure message.
  ASSERT_TRUE(loader.Build("Level", roots, error)) << error;
  const LevelControler* level = Find<LevelControler>(roots);
  ASSERT_NE(level, nullptr);
  using Ref = LevelControler::NodeRef LevelControler::*;
  // Pairs each field's name with a pointer to the member, so that a single loop can check them all
  // and still say which one is missing. The names are plain text that the compiler does not
  // compare with the members, so a renamed field needs both halves of its row changed. A new
  // single node in the holder is checked once it has a row here; lists do not fit the table and
  // are checked further down.
  const std::pair<const char*, Ref> single[] = {
      {"bonusPointsTimeBar", &LevelControler::bonusPointsTimeBar},
      {"bonusProgressHolder", &LevelControler::bonusProgressHolder},
      {"findTheDifferenceBonusProgressImage", &LevelControler::findTheDifferenceBonusProgressImage},
      {"pausePanel", &LevelControler::pausePanel},
      {"pauseCounterText", &LevelControler::pauseCounterText},
      {"pauseButtonsHolder", &LevelControler::pauseButtonsHolder},
      {"continueButtonHolder", &LevelControler::continueButtonHolder},
      {"soundOffIcon", &LevelControler::soundOffIcon},
      {"musicOffIcon", &LevelControler::musicOffIcon},
      {"hintButton", &LevelControler::hintButton},
      {"hintButtonIcon", &LevelControler::hintButtonIcon},
      {"hintProgressImage", &LevelControler::hintProgressImage},
      {"hintHolder", &LevelControler::hintHolder},
      {"findTheDifferenceHintHolder", &LevelControler::findTheDifferenceHintHolder},
      {"plusCoinsHolder", &LevelControler::plusCoinsHolder},
      {"minusCoinsHolder", &LevelControler::minusCoinsHolder},
      {"watchVideoPanel", &LevelControler::watchVideoPanel},
      {"videoNotAvailablePanel", &LevelControler::videoNotAvailablePanel},
      {"gameOverPanel", &LevelControler::gameOverPanel},
      {"gameOverScoreText", &LevelControler::gameOverScoreText},
      {"gameOverStarsCollectedText", &LevelControler::gameOverStarsCollectedText},
      {"collectedCoinsText", &LevelControler::collectedCoinsText},
      {"pointsLeftForNextStar", &LevelControler::pointsLeftForNextStar},
      {"pointsToNextStarHolder", &LevelControler::pointsToNextStarHolder},
      {"allStarsCollectedHolder", &LevelControler::allStarsCollectedHolder},
      {"finishContinueButton", &LevelControler::finishContinueButton},
      {"finishReplayButton", &LevelControler::finishReplayButton},
      {"finishHomeButton", &LevelControler::finishHomeButton},
      {"loadingHolder", &LevelControler::loadingHolder},
      {"stiklaHitGraphicsPool", &LevelControler::stiklaHitGraphicsPool},
      {"hiddenObjectsHolderInterface", &LevelControler::hiddenObjectsHolderInterface},
      {"hiddenObjectSlotTemplate", &LevelControler::hiddenObjectSlotTemplate},
      {"scenePartTemplate", &LevelControler::scenePartTemplate},
      {"timeAttackTimerHolder", &LevelControler::timeAttackTimerHolder},
      {"findTheDifferenceFrameHolder", &LevelControler::findTheDifferenceFrameHolder},
      {"findTheDifferenceText", &LevelControler::findTheDifferenceText},
      {"mosaicGamePanelHolder", &LevelControler::mosaicGamePanelHolder},
      {"memoryGameInterfaceHolder", &LevelControler::memoryGameInterfaceHolder},
      {"cardGamePanelHolder", &LevelControler::cardGamePanelHolder},
      {"pauseText", &LevelControler::pauseText},
      {"pauseContinueText", &LevelControler::pauseContinueText},
      {"pauseResumeText", &LevelControler::pauseResumeText},
      {"pauseQuitText", &LevelControler::pauseQuitText},
      {"levelFinishedPointsWonText", &LevelControler::levelFinishedPointsWonText},
      {"levelFinishedCoinsRewardText", &LevelControler::levelFinishedCoinsRewardText},
      {"levelFinishedPointsToNextStarText", &LevelControler::levelFinishedPointsToNextStarText},
      {"levelFinishedContinueText", &LevelControler::levelFinishedContinueText},
      {"levelFinishedDoubleCoinsText", &LevelControler::levelFinishedDoubleCoinsText},
      {"videoAvailableWatchVideoToGetMoreCoinsText", &LevelControler::videoAvailableWatchVideoToGetMoreCoinsText},
      {"videoAvailableWatchVideoText", &LevelControler::videoAvailableWatchVideoText},
      {"videoUnavailableWatchVideoText", &LevelControler::videoUnavailableWatchVideoText},
      {"videoAvailableNoText", &LevelControler::videoAvailableNoText},
      {"videoAvailableYesText", &LevelControler::videoAvailableYesText},
      {"videoUnavailableVideoNotAvailableText", &LevelControler::videoUnavailableVideoNotAvailableText},
      {"videoUnavailableOkText", &LevelControler::videoUnavailableOkText},
      {"downloadingText", &LevelControler::downloadingText},
      {"downloadingContentText", &LevelControler::downloadingContentText},
      {"rateHeaderText", &LevelControler::rateHeaderText},
      {"rateButtonText", &LevelControler::rateButtonText},
      {"rateTakeMomentToReviewText", &LevelControler::rateTakeMomentToReviewText},
      {"rateLaterButtonText", &LevelControler::rateLaterButtonText},
  };
  // The member pointer is applied to the holder found above. The check is not fatal, so one run
  // reports all the missing nodes instead of stopping at the first.
  for (const auto& [name, field] : single) EXPECT_TRUE((level->*field).get()) << name;
  EXPECT_TRUE(level->hintButtonAnimator.get());
  EXPECT_TRUE(level->mosaicGameHintIcon);
  // The stars and their particle effects must come in equal number: a sixth star fails here even
  // if a sixth effect is added with it, until both counts are changed.
  EXPECT_EQ(level->levelFinishedStars.size(), 5u);
  EXPECT_EQ(level->levelStarFinishParticles.size(), 5u);
  // Lower bounds, unlike the exact counts around them: a pool of four passes and a pool of two
  // fails.
  EXPECT_GE(level->hitGraphicsPool.size(), 3u);
  EXPECT_GE(level->missGraphicsPool.size(), 3u);
  // Used in pairs, and kept: two markers for each of the up to ten differences.
  EXPECT_EQ(level->findTheDifferencePool.size(), 20u);
  // One set serves all three pools, so a marker listed in two different pools is caught just like
  // one listed twice in the same pool.
  std::set<const Node*> distinct;
  for (const auto* pool : {&level->hitGraphicsPool, &level->missGraphicsPool, &level->findTheDifferencePool})
    for (const auto& ref : *pool) {
      // Must be fatal, since the next checks go through the reference.
      ASSERT_TRUE(ref.get());
      // An inactive marker is a free one, so a marker that starts active would look taken from the
      // beginning.
      EXPECT_FALSE(ref->activeSelf()) << ref->name() << " starts free";
      // The insert reports false when the node is already in the set, which is how a repeated
      // entry shows up.
      EXPECT_TRUE(distinct.insert(ref.get()).second) << ref->name() << " is listed twice";
    }
}

TEST_F(LevelScreenTest, EachTemplateHasTheLayoutTheLevelPlays) {
  std::string error;
  // The templates are reached through the manager's prefab and read in place, without opening a
  // level.
  const Node* prefab = loader.Prefab("Screens/Prefabs/Hidden/HiddenObjectManager", error);
  ASSERT_NE(prefab, nullptr) << error;
  const auto* manager = prefab->GetComponent<Hidden::HiddenObjectManager>();
  ASSERT_NE(manager, nullptr);
  // Fatal and placed before the loop: with an empty list the loop would check nothing and the test
  // would pass.
  ASSERT_GE(manager->levelTemplates.size(), 6u);
  for (const auto& ref : manager->levelTemplates) {
    const Node* level = ref.get();
    ASSERT_NE(level, nullptr);
    // Adds the template's name to each failure reported during this pass of the loop, including
    // those from the lambdas below, whose own messages name just the object or the decoy.
    SCOPED_TRACE(level->name());
    const Node* background = level->Find("BackgroundHolder/BackgroundImage");
    ASSERT_NE(background, nullptr);
    // The background holds drawing order 0, and the last check of the loop makes sure that no
    // object or decoy shares it.
    EXPECT_EQ(background->GetComponent<platform::SpriteRenderer>()->sortingOrder, 0);
    // Collects the drawing orders of this one template. It is made anew for each template, so two
    // templates may use the same numbers.
    std::set<int> orders;
    const Node* objects = level->Find("ObjectsHolder");
    ASSERT_NE(objects, nullptr);
    EXPECT_GE(objects->childCount(), 14);
    // A fatal assertion inside the lambda leaves the lambda alone: the rest of that object's
    // checks are skipped, while its siblings and the later templates are still checked. The checks
    // that would otherwise go through a null pointer are the fatal ones.
    objects->ForEachChild([&](Node& object) {
      const auto* props = object.GetComponent<Hidden::ObjectProperties>();
      ASSERT_NE(props, nullptr) << object.name();
      // The name is kept twice, in the component and on the node, and the two must agree; renaming
      // an object means changing both.
      EXPECT_EQ(props->objectName, object.name());
      EXPECT_TRUE(props->objectSprite) << object.name();
      // These paths start at the object itself, so each object must carry its own copy of the
      // three nodes.
      for (const char* part : {"AnimationHolder/Pivot", "AnimationHolder/AudioHolder", "AnimationHolder/ParticlesHolder"})
        EXPECT_NE(object.Find(part), nullptr) << object.name() << " " << part;
      // The same node carries the picture and the touch area, so both the collider and the drawing
      // order are read from it.
      const Node* sprite = object.Find("AnimationHolder/ObjectSprite");
      ASSERT_NE(sprite, nullptr) << object.name();
      const auto* collider = sprite->GetComponent<platform::BoxCollider2D>();
      ASSERT_NE(collider, nullptr) << object.name();
      // The touch area has to exist but start switched off, so an object that is merely lying in
      // the scene does not react to a touch.
      EXPECT_FALSE(collider->enabled()) << object.name() << ": only offered objects can be touched";
      // Two overlapping pictures with equal orders would have no defined front and back. If one
      // object has order 7 and a later one has 7 too, the second insert reports false and the
      // later object is named.
      EXPECT_TRUE(orders.insert(sprite->GetComponent<platform::SpriteRenderer>()->sortingOrder).second)
          << object.name() << " shares its drawing order";
    });
    // Decoys are optional, and a template without that node passes.
    if (const Node* decoys = level->Find("Decoys"))
      decoys->ForEachChild([&](Node& decoy) {
        // Looks through the decoy's whole subtree, because a touch area on a nested child would
        // make the decoy touchable as well.
        EXPECT_EQ(decoy.GetComponentInChildren<platform::BoxCollider2D>(true), nullptr) << decoy.name();
        // Goes into the same set as the objects, so a decoy may share its order neither with
        // another decoy nor with an object.
        EXPECT_TRUE(orders.insert(decoy.GetComponent<platform::SpriteRenderer>()->sortingOrder).second) << decoy.name();
      });
    // An object or a decoy at 0 would tie with the background and might end up hidden behind it.
    EXPECT_EQ(orders.count(0), 0u) << "only the background is drawn first";
  }
}

}  // namespace
