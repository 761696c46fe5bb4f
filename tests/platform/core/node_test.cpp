/*
 * Drives node trees through a live Runtime: searches, sibling order, lifecycle, destruction,
 * copying, world positions and bound events. Probe components append their lifecycle calls to one
 * shared list, which tests clear at chosen points and compare with the exact order expected.
 * Destroy only marks a node, so tests step the runtime before they expect refs to read empty.
 */
#include <gtest/gtest.h>

#include "platform/core/log.h"
#include "platform/core/runtime.h"
#include "probe.h"

using namespace platform;
using probe::Calls;
using probe::Probe;

namespace {

// The runtime is declared before the scene reference because members are initialised in that
// order, and the active scene is looked up while the fixture is being built.
class NodeTest : public ::testing::Test {
 protected:
  // The call list is static and outlives each test, so entries left by an earlier one would break
  // the exact comparisons.
  void SetUp() override { Calls().clear(); }
  Runtime runtime;
  Scene& scene = *SceneManager::ActiveScene();
};

TEST_F(NodeTest, FindWalksSlashPathsAndRootsAreFoundByName) {
  Node* canvas = scene.AddRoot(std::make_unique<Node>("Canvas"));
  Node* panel = canvas->CreateChild("Panel");
  Node* button = panel->CreateChild("Button");
  EXPECT_EQ(canvas->Find("Panel/Button"), button);
  EXPECT_EQ(canvas->Find("Panel/Missing"), nullptr);
  EXPECT_EQ(scene.FindRoot("Canvas"), canvas);
  EXPECT_EQ(SceneManager::Find("Canvas/Panel/Button"), button);
  EXPECT_EQ(button->Path(), "Canvas/Panel/Button");
  EXPECT_EQ(canvas->parent(), nullptr);
}

TEST_F(NodeTest, SiblingOrder) {
  Node* root = scene.AddRoot(std::make_unique<Node>("R"));
  Node* a = root->CreateChild("a");
  Node* b = root->CreateChild("b");
  Node* c = root->CreateChild("c");
  // The order starts as a, b, c and becomes b, c, a here. Moving c to index 0 gives c, b, a, and
  // moving b to 99 gives c, a, b.
  a->SetAsLastSibling();
  EXPECT_EQ(root->child(0), b);
  EXPECT_EQ(root->child(2), a);
  c->SetSiblingIndex(0);
  EXPECT_EQ(root->child(0), c);
  EXPECT_EQ(root->child(1), b);
  EXPECT_EQ(a->GetSiblingIndex(), 2);
  b->SetSiblingIndex(99);  // clamped
  EXPECT_EQ(root->child(2), b);
}

TEST_F(NodeTest, ChangingAChildListDuringItsOwnWalkIsRefusedLoudly) {
  Node* root = scene.AddRoot(std::make_unique<Node>("R"));
  root->CreateChild("a");
  root->CreateChild("b");
  LogCapture log;
  int visited = 0;
  // Each of the two visits tries to add a child and to reorder the list. Both changes are refused,
  // so the walk sees just the original two children and the count stays at 2.
  root->ForEachChild([&](Node& child) {
    ++visited;
    root->CreateChild("late");
    child.SetAsFirstSibling();
  });
  EXPECT_EQ(visited, 2);
  EXPECT_EQ(root->childCount(), 2);
  EXPECT_GE(log.Count(LogLevel::Error), 2);
}

TEST_F(NodeTest, LifecycleRunsInOrderAndFollowsActivation) {
  Node* root = scene.AddRoot(std::make_unique<Node>("R"));
  auto* p = root->AddComponent<Probe>();
  EXPECT_EQ(Calls(), (std::vector<std::string>{"p:Awake", "p:OnEnable"}));
  // Awake and OnEnable ran inside AddComponent, but Start waits for the first Step, where it comes
  // just before the first Update. The second Step adds only an Update.
  runtime.Step();
  runtime.Step();
  EXPECT_EQ(Calls(), (std::vector<std::string>{"p:Awake", "p:OnEnable", "p:Start", "p:Update", "p:Update"}));
  Calls().clear();
  root->SetActive(false);
  // Steps taken while the node is inactive or the component is disabled add no Update. Turning
  // either back on repeats OnEnable but neither Awake nor Start.
  runtime.Step();
  root->SetActive(true);
  p->SetEnabled(false);
  runtime.Step();
  p->SetEnabled(true);
  EXPECT_EQ(Calls(), (std::vector<std::string>{"p:OnDisable", "p:OnEnable", "p:OnDisable", "p:OnEnable"}));
}

TEST_F(NodeTest, ADetachedTreeWakesOnlyWhenItJoinsAnActiveScene) {
  auto tree = std::make_unique<Node>("T");
  Node* inner = tree->CreateChild("Inner");
  // The label can still be set after AddComponent because Awake has not run: the tree belongs to
  // no scene yet. On a live node, Awake would already have recorded the default label.
  inner->AddComponent<Probe>()->label = "inner";
  inner->SetActive(false);
  EXPECT_TRUE(Calls().empty());
  Node* live = scene.AddRoot(std::move(tree));
  EXPECT_TRUE(Calls().empty());  // the inner node is inactive
  live->Find("Inner")->SetActive(true);
  EXPECT_EQ(Calls(), (std::vector<std::string>{"inner:Awake", "inner:OnEnable"}));
}

TEST_F(NodeTest, RefsReadEmptyOnceTheTargetIsDestroyedAtTheEndOfTheFrame) {
  Node* root = scene.AddRoot(std::make_unique<Node>("R"));
  Node* child = root->CreateChild("child");
  auto* p = child->AddComponent<Probe>();
  Ref<Node> nodeRef = child;
  Ref<Probe> probeRef = p;
  Destroy(child);
  EXPECT_TRUE(nodeRef);  // deferred: still there during the frame
  EXPECT_TRUE(child->destroyPending());
  runtime.Step();
  EXPECT_FALSE(nodeRef);
  // Destroying a node also empties refs to its components, not just refs to the node itself.
  EXPECT_FALSE(probeRef);
  EXPECT_EQ(probeRef.get(), nullptr);
  EXPECT_EQ(root->childCount(), 0);
  // A new object reusing the slot is not reachable through the stale ref.
  Node* fresh = root->CreateChild("fresh");
  EXPECT_NE(nodeRef.get(), fresh);
  EXPECT_FALSE(nodeRef);
}

TEST_F(NodeTest, DestroyDuringUpdateSkipsTheVictimAndTearsItDownOnce) {
  Node* root = scene.AddRoot(std::make_unique<Node>("R"));
  auto* killer = root->CreateChild("k")->AddComponent<Probe>();
  killer->label = "k";
  auto* victim = root->CreateChild("v")->AddComponent<Probe>();
  victim->label = "v";
  // This step gets Start and the first Update out of the way, so the list below holds only what
  // the destroying frame causes.
  runtime.Step();
  Calls().clear();
  Ref<Node> victimNode = victim->node();
  // The killer's node was created first and updates first, so the victim is marked before its own
  // turn and gets no Update in that frame. The ref still resolves on the second Destroy because
  // removal waits for the end of the frame, and the teardown hooks still run once.
  killer->onUpdate = [&](Probe&) {
    if (victimNode) Destroy(victimNode.get());
    Destroy(victimNode.get());  // twice in one frame is harmless
  };
  runtime.Step();
  EXPECT_EQ(Calls(), (std::vector<std::string>{"k:Update", "v:OnDisable", "v:OnDestroy"}));
  EXPECT_FALSE(victimNode);
}

TEST_F(NodeTest, DelayedDestroyWaitsItsSeconds) {
  Node* n = scene.AddRoot(std::make_unique<Node>("N"));
  Ref<Node> ref = n;
  // Half a second is 30 steps of a sixtieth: after 29 the node is still there, and the next step
  // removes it.
  Destroy(n, 0.5);
  runtime.Run(29);
  EXPECT_TRUE(ref);
  runtime.Step();
  EXPECT_FALSE(ref);
}

TEST_F(NodeTest, InstantiateCopiesDeeplyAndPointsInnerReferencesIntoTheCopy) {
  Node* outside = scene.AddRoot(std::make_unique<Node>("Outside"));
  Node* original = scene.AddRoot(std::make_unique<Node>("Card"));
  Node* label = original->CreateChild("Label");
  auto* p = original->AddComponent<Probe>();
  p->label = "orig";
  p->count = 7;
  p->target = label;
  // One entry lies inside the subtree to be copied and one outside it, so a single list shows both
  // the redirected and the unchanged case.
  p->items = {label, outside};
  auto* labelProbe = label->AddComponent<Probe>();
  labelProbe->label = "lbl";
  p->partner = labelProbe;
  label->localPosition = {3, 4, 0};
  label->SetActive(false);

  // The new parent is also the target of the second item. Being the parent does not make it part
  // of the copied subtree, so that reference must stay as it is.
  Node* copy = Instantiate(*original, outside);
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->parent(), outside);
  auto* cp = copy->GetComponent<Probe>();
  ASSERT_NE(cp, nullptr);
  EXPECT_NE(cp, p);
  EXPECT_EQ(cp->count, 7);
  Node* copiedLabel = copy->Find("Label");
  ASSERT_NE(copiedLabel, nullptr);
  EXPECT_NE(copiedLabel, label);
  EXPECT_EQ(cp->target.get(), copiedLabel);
  EXPECT_EQ(cp->partner.get(), copiedLabel->GetComponent<Probe>());
  EXPECT_EQ(cp->items[0].get(), copiedLabel);
  EXPECT_EQ(cp->items[1].get(), outside);  // outside the copied subtree: unchanged
  EXPECT_FALSE(copiedLabel->activeSelf());
  EXPECT_EQ(copiedLabel->localPosition, (Vec3{3, 4, 0}));
  // The original is untouched.
  EXPECT_EQ(p->target.get(), label);
}

TEST_F(NodeTest, WorldPositionFollowsParentTransforms) {
  Node* parent = scene.AddRoot(std::make_unique<Node>("P"));
  parent->localPosition = {10, 0, 0};
  parent->localEulerAngles = {0, 0, 90};
  parent->localScale = {2, 2, 1};
  Node* child = parent->CreateChild("C");
  child->localPosition = {1, 0, 0};
  // The child's (1, 0, 0) is scaled by 2 to (2, 0, 0), turned 90 degrees about z to (0, 2, 0),
  // then moved by the parent's position to (10, 2, 0). Another order of these steps would give
  // another result.
  const Vec3 world = child->position();
  EXPECT_NEAR(world.x, 10, 1e-4);
  EXPECT_NEAR(world.y, 2, 1e-4);
  // SetPosition takes a world position and must undo the parent's transform: the offset (-10, 0,
  // 0) turned back is (0, 10, 0), and divided by the scale it gives a local position of (0, 5, 0).
  child->SetPosition({0, 0, 0});
  EXPECT_NEAR(child->position().x, 0, 1e-4);
  EXPECT_NEAR(child->position().y, 0, 1e-4);
}

}  // namespace

namespace {

// Switches another component off and on again from its own teardown hooks.
class Reviver : public Component {
 public:
  // Must be set before the node is torn down, since the hooks use it without a null check.
  Component* other = nullptr;
  void OnDisable() override { Toggle(); }
  void OnDestroy() override { Toggle(); }

 private:
  void Toggle() {
    // Switching off first makes the following switch to on a real change, even if the other
    // component was still enabled when the hook ran.
    other->SetEnabled(false);
    other->SetEnabled(true);
  }
};

TEST_F(NodeTest, ComponentsBeingTornDownAreNeverWokenAgain) {
  for (bool byRuntime : {false, true}) {
    Calls().clear();
    auto owned = std::make_unique<Runtime>();
    // The active scene is asked for again instead of using the fixture's, because the node has to
    // belong to the runtime made in this pass to be torn down with it.
    Node* n = SceneManager::ActiveScene()->AddRoot(std::make_unique<Node>("N"));
    auto* p = n->AddComponent<Probe>();
    n->AddComponent<Reviver>()->other = p;
    Calls().clear();
    if (byRuntime) {
      owned.reset();
    } else {
      Destroy(n);
      owned->Step();
    }
    // The same two calls are expected whether the node dies at the end of a frame or with its
    // runtime. A revived Probe would add an extra OnEnable and OnDisable.
    EXPECT_EQ(Calls(), (std::vector<std::string>{"p:OnDisable", "p:OnDestroy"})) << "by runtime: " << byRuntime;
  }
}

TEST_F(NodeTest, TheHiddenHolderOfAScreenCannotBeDestroyed) {
  Node* n = scene.AddRoot(std::make_unique<Node>("N"));
  n->AddComponent<Probe>();
  runtime.Step();
  LogCapture log;
  Destroy(&scene.root());
  EXPECT_TRUE(log.HasFragment(LogLevel::Error, "cannot be destroyed"));
  // The refusal must also spare the nodes below the holder: the child is not marked, and the next
  // step updates it as usual.
  EXPECT_FALSE(n->destroyPending());
  Calls().clear();
  runtime.Step();
  EXPECT_EQ(Calls(), (std::vector<std::string>{"p:Update"}));
}

TEST_F(NodeTest, ACopyKeepsBoundListenersButNotTheOriginalsCodeCallbacks) {
  Node* original = scene.AddRoot(std::make_unique<Node>("Card"));
  auto* p = original->AddComponent<Probe>();
  ListenerBinding bump;
  // A binding describes its receiver by node, type name and method name, so a copy can point the
  // same description at its own node. The listener added below is plain code and is not carried
  // over.
  bump.target = original;
  bump.type = "Test.Probe";
  bump.method = "Bump";
  p->onFire.AddBinding(bump);
  int originalHeard = 0;
  p->onFire.AddListener([&] { ++originalHeard; });

  Node* copy = Instantiate(*original, nullptr);
  auto* cp = copy->GetComponent<Probe>();
  cp->onFire.Invoke();
  EXPECT_EQ(originalHeard, 0);  // the callback belongs to the original's owner
  EXPECT_EQ(cp->count, 1);      // the binding points into the copy
  EXPECT_EQ(p->count, 0);
  EXPECT_EQ(cp->onFire.listenerCount(), 1u);
}

}  // namespace

namespace {

TEST_F(NodeTest, ChildSearchesSkipInactiveNodesAlikeForOneOrAll) {
  Node* top = scene.AddRoot(std::make_unique<Node>("Top"));
  Node* mid = top->CreateChild("Mid");
  // Deep and Off each hold one Probe. Only Off is switched off itself, so the plain search must
  // return Deep alone, in both the list form and the single form.
  auto* deep = mid->CreateChild("Deep")->AddComponent<Probe>();
  auto* off = top->CreateChild("Off")->AddComponent<Probe>();
  off->node()->SetActive(false);
  std::vector<Probe*> all;
  top->GetComponentsInChildren(all);
  EXPECT_EQ(all, (std::vector<Probe*>{deep}));
  EXPECT_EQ(top->GetComponentInChildren<Probe>(), deep);

  mid->SetActive(false);  // Deep is still active itself, but not in its hierarchy
  Node* inner = deep->node();
  std::vector<Probe*> fromInner;
  inner->GetComponentsInChildren(fromInner);
  EXPECT_TRUE(fromInner.empty());
  EXPECT_EQ(inner->GetComponentInChildren<Probe>(), nullptr);
  // The search includes the node it starts from, since the Probe found here sits on inner itself.
  // Passing true also lifts the activity check for that starting node.
  inner->GetComponentsInChildren(fromInner, true);
  EXPECT_EQ(fromInner, (std::vector<Probe*>{deep}));
  std::vector<Probe*> everything;
  top->GetComponentsInChildren(everything, true);
  EXPECT_EQ(everything.size(), 2u);
}

}  // namespace
