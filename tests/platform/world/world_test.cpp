#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "platform/core/behaviour.h"
#include "platform/core/log.h"
#include "platform/core/process_state.h"
#include "platform/core/registry.h"
#include "platform/core/runtime.h"
#include "platform/input/raw_input.h"
#include "platform/io/screen_loader.h"
#include "platform/render/renderer.h"
#include "platform/world/camera.h"
#include "platform/world/particle_system.h"
#include "platform/world/physics2d.h"
#include "platform/world/smooth_damp.h"
#include "platform/world/sprite_renderer.h"

using namespace platform;

namespace {

// A one-colour sprite of 4x4 pixels at 4 pixels per unit: one world unit square.
SpritePtr SolidSprite(uint8_t r, uint8_t g, uint8_t b) {
  PixelBuffer px;
  px.Resize(4, 4);
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 4; ++x) {
      uint8_t* p = px.At(x, y);
      p[0] = r, p[1] = g, p[2] = b, p[3] = 255;
    }
  auto s = std::make_shared<Sprite>();
  s->texture = std::make_shared<Texture>(std::move(px), "solid");
  s->rect = {0, 0, 4, 4};
  s->pixelsPerUnit = 4;
  return s;
}

class WorldTest : public ::testing::Test {
 protected:
  WorldTest() { ResetProcessState(); }
  ~WorldTest() override { ResetProcessState(); }
  Node* Add(const std::string& path, Vec3 position = {}) {
    // Creates the missing nodes along the path.
    Node* parent = nullptr;
    size_t start = 0;
    Node* n = nullptr;
    while (true) {
      const size_t slash = path.find('/', start);
      const std::string name = path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
      n = parent ? parent->Find(name) : SceneManager::ActiveScene()->FindRoot(name);
      if (!n) n = parent ? parent->CreateChild(name) : SceneManager::ActiveScene()->AddRoot(std::make_unique<Node>(name));
      if (slash == std::string::npos) break;
      parent = n;
      start = slash + 1;
    }
    n->localPosition = position;
    return n;
  }
  BoxCollider2D* Box(Node* n, Vec2 size, bool trigger = false) {
    auto* b = n->AddComponent<BoxCollider2D>();
    b->size = size;
    b->isTrigger = trigger;
    return b;
  }
  SpriteRenderer* Sprite(Node* n, int order, const std::string& layer = "Default") {
    auto* s = n->AddComponent<SpriteRenderer>();
    s->sortingOrder = order;
    s->sortingLayerName = layer;
    return s;
  }
  static std::vector<std::string> Names(const std::vector<BoxCollider2D*>& list) {
    std::vector<std::string> out;
    for (BoxCollider2D* c : list) out.push_back(c->node()->parent() ? c->node()->parent()->name() + "/" + c->node()->name() : c->node()->name());
    return out;
  }
  Runtime runtime;
};

TEST_F(WorldTest, APointQueryReturnsEveryColliderFrontMostFirst) {
  Sprite(Add("Background"), 0);
  Box(Add("Background"), {20, 20});
  // Two objects of the same order: the later in the tree is drawn on top.
  Node* cup = Add("Objects/Cup/ObjectSprite", {1, 0, 0});
  Sprite(cup, 5);
  Box(cup, {2, 2});
  Node* hat = Add("Objects/Hat/ObjectSprite", {1.5f, 0, 0});
  Sprite(hat, 5);
  Box(hat, {2, 2});
  // Nearer beats tree order; a higher sorting layer beats a higher order.
  Node* key = Add("Objects/Key/ObjectSprite", {0.5f, 0, -1});
  Sprite(key, 5);
  Box(key, {2, 2});
  Node* lamp = Add("Lamp", {1, 0, 0});
  Sprite(lamp, -10, "Foreground");
  Box(Add("Lamp/Shade"), {1, 1});  // takes its parent's place
  Box(Add("Zone"), {4, 4}, true);  // no renderer: behind everything drawn
  // Not found: switched off, hidden, outside the mask.
  Box(Add("Off"), {4, 4})->SetEnabled(false);
  Box(Add("Hidden"), {4, 4});
  SceneManager::Find("Hidden")->SetActive(false);
  Node* far = Add("OtherLayer");
  far->layer = 9;
  Box(far, {4, 4});

  const std::vector<std::string> expected = {"Lamp/Shade", "Key/ObjectSprite", "Hat/ObjectSprite",
                                             "Cup/ObjectSprite", "Background", "Zone"};
  EXPECT_EQ(Names(Physics2D::OverlapPointAll({1, 0}, ~(1 << 9))), expected);
  EXPECT_EQ(Physics2D::OverlapPoint({1, 0}, ~(1 << 9))->node()->name(), "Shade");
  EXPECT_EQ(Names(Physics2D::OverlapPointAll({-5, 5})), (std::vector<std::string>{"Background"}));
  EXPECT_TRUE(Physics2D::OverlapPointAll({50, 50}).empty());
  // A zero-direction ray is the same point query.
  const auto hits = Physics2D::RaycastAll({1, 0}, {0, 0}, Physics2D::kInfinity, ~(1 << 9));
  ASSERT_EQ(hits.size(), expected.size());
  EXPECT_EQ(hits[1].collider->node()->parent()->name(), "Key");

  Physics2D::queriesHitTriggers = false;
  EXPECT_EQ(Physics2D::OverlapPointAll({1, 0}, ~(1 << 9)).size(), expected.size() - 1);
}

TEST_F(WorldTest, APointQueryFollowsTurnedAndScaledParents) {
  Node* parent = Add("Shelf", {10, 0, 0});
  parent->localEulerAngles.z = 90;
  parent->localScale = {2, 3, 1};
  // Local x runs along world y (scaled 2), local y along world -x (scaled 3).
  Node* box = Add("Shelf/Book", {1, 0, 0});  // at world (10, 2)
  Box(box, {1, 1});
  box->localScale = {1, 0.5f, 1};            // world 2 high, 1.5 wide
  struct Case {
    Vec2 point;
    bool inside;
  } cases[] = {{{10, 2}, true}, {{10, 2.9f}, true}, {{10, 3.1f}, false}, {{10.7f, 2}, true}, {{10.8f, 2}, false},
               {{9.3f, 1.1f}, true}, {{12, 0}, false}};
  for (const Case& c : cases)
    EXPECT_EQ(Physics2D::OverlapPoint(c.point) != nullptr, c.inside) << c.point.x << "," << c.point.y;
  // A parent scaled to nothing has no inverse: its colliders are hit nowhere.
  parent->localScale = {0, 3, 1};
  EXPECT_FALSE(Physics2D::OverlapPoint({10, 0}));
}

TEST_F(WorldTest, ARayHitsTheNearestBoxFirstAndAcceptsRotatedBoxes) {
  Node* a = Add("A", {5, 0, 0});
  Box(a, {2, 2});
  Node* b = Add("B", {10, 0, 0});
  b->localEulerAngles.z = 45;  // a diamond: its left corner is at x = 10 - sqrt(2)
  Box(b, {2, 2});
  const auto hits = Physics2D::RaycastAll({0, 0}, {3, 0});
  ASSERT_EQ(hits.size(), 2u);
  EXPECT_EQ(hits[0].collider->node()->name(), "A");
  EXPECT_NEAR(hits[0].distance, 4, 1e-4);
  EXPECT_NEAR(hits[0].point.x, 4, 1e-4);
  EXPECT_NEAR(hits[1].distance, 10 - std::sqrt(2.0f), 1e-4);
  EXPECT_FALSE(Physics2D::Raycast({0, 0}, {1, 0}, 3.5f));
  EXPECT_FALSE(Physics2D::Raycast({0, 5}, {1, 0}));
  // Corners of the diamond are outside its bounding square.
  EXPECT_FALSE(b->GetComponent<BoxCollider2D>()->OverlapPoint({9.2f, 0.8f}));
  EXPECT_TRUE(b->GetComponent<BoxCollider2D>()->OverlapPoint({9, 0}));
}

// A sprite cut from the right half of an 8x4 sheet whose left half is solid,
// 4 pixels per unit: in its own 4x4 the top-left quarter is opaque, the
// bottom-right pixel half opaque (alpha 128, counts), the top-right pixel
// just under half (alpha 127, does not), the rest clear.
SpritePtr QuarterSprite(Vec2 pivot = {0.5f, 0.5f}) {
  PixelBuffer px;
  px.Resize(8, 4);
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 8; ++x) {
      const int sx = x - 4;
      px.At(x, y)[3] = x < 4 || (sx < 2 && y < 2) ? 255 : sx == 3 && y == 3 ? 128 : sx == 3 && y == 0 ? 127 : 0;
    }
  auto s = std::make_shared<Sprite>();
  s->texture = std::make_shared<Texture>(std::move(px), "quarter");
  s->rect = {4, 0, 4, 4};
  s->pivot = pivot;
  s->pixelsPerUnit = 4;
  return s;
}

TEST_F(WorldTest, AnAlphaTestedColliderHoldsOnlyThePointsWhereItsPictureIsOpaque) {
  Node* n = Add("Object");
  auto* r = Sprite(n, 0);
  r->sprite = QuarterSprite();
  auto* box = Box(n, {1, 1});
  box->alphaTest = true;
  struct Case {
    const char* what;
    Vec2 point;
    bool hit;
  };
  auto check = [&](const char* setup, std::initializer_list<Case> cases) {
    for (const Case& c : cases) {
      EXPECT_EQ(Physics2D::OverlapPoint(c.point) == box, c.hit) << setup << ": " << c.what;
      EXPECT_EQ(box->OverlapPoint(c.point), c.hit) << setup << ": " << c.what;
    }
  };
  check("plain", {{"opaque quarter", {-0.25f, 0.25f}, true},
                  {"alpha 128", {0.375f, -0.375f}, true},
                  {"alpha 127", {0.375f, 0.375f}, false},
                  {"clear", {-0.25f, -0.25f}, false},
                  {"outside the box", {-0.75f, 0.25f}, false}});
  r->flipX = true;  // the opaque quarter is now at the top right
  check("flipped", {{"mirrored quarter", {0.25f, 0.25f}, true}, {"where it was", {-0.25f, 0.25f}, false}});
  r->flipX = false;
  n->localEulerAngles.z = 90;  // turned a quarter anticlockwise: top left goes to bottom left
  check("turned", {{"turned quarter", {-0.25f, -0.25f}, true}, {"where it was", {-0.25f, 0.25f}, false}});
  n->localEulerAngles.z = 0;
  // Pivot at the bottom left, twice the size: the picture covers (0,0)-(2,2).
  r->sprite = QuarterSprite({0, 0});
  n->localScale = {2, 2, 1};
  box->offset = {0.5f, 0.5f};
  check("pivot and scale", {{"opaque quarter", {0.5f, 1.5f}, true}, {"clear", {0.5f, 0.5f}, false}});
  // A picture painted again is picked by its new pixels.
  r->sprite->texture->mutablePixels().At(4, 3)[3] = 255;
  r->sprite->texture->MarkChanged();
  check("painted again", {{"newly opaque", {0.25f, 0.25f}, true}});
  // Without a picture to test the box alone counts; without alphaTest too.
  r->sprite = nullptr;
  check("no sprite", {{"clear part of the box", {1.5f, 0.5f}, true}});
  r->sprite = QuarterSprite({0, 0});
  box->alphaTest = false;
  check("box", {{"clear part of the box", {1.5f, 0.5f}, true}});
}

TEST_F(WorldTest, AnOpaqueOccluderInFrontHidesTheCollidersBehindItFromPointQueries) {
  Sprite(Add("Background"), 0);
  Box(Add("Background"), {20, 20});
  Node* cup = Add("Objects/Cup/ObjectSprite");
  Sprite(cup, 5)->sprite = SolidSprite(200, 0, 0);
  Box(cup, {1, 1})->alphaTest = true;
  Node* decoy = Add("Decoys/Jar");
  auto* jar = Sprite(decoy, 6);
  jar->sprite = QuarterSprite();  // opaque over the cup's top-left quarter
  jar->occludesPicks = true;
  Box(Add("Zone"), {4, 4}, true);  // no renderer: nothing is drawn over it
  const Vec2 covered{-0.25f, 0.25f}, shown{-0.25f, -0.25f};

  EXPECT_EQ(Names(Physics2D::OverlapPointAll(covered)), (std::vector<std::string>{"Zone"}));
  EXPECT_EQ(Names(Physics2D::OverlapPointAll(shown)),
            (std::vector<std::string>{"Cup/ObjectSprite", "Background", "Zone"}));
  // The occluder's own collider is not hidden by it, only what is behind it.
  Box(decoy, {1, 1});
  EXPECT_EQ(Names(Physics2D::OverlapPointAll(covered)), (std::vector<std::string>{"Decoys/Jar", "Zone"}));
  decoy->GetComponent<BoxCollider2D>()->SetEnabled(false);

  struct Case {
    const char* what;
    std::function<void()> change, undo;
  } cases[] = {
      {"drawn behind", [&] { jar->sortingOrder = 4; }, [&] { jar->sortingOrder = 6; }},
      {"not an occluder", [&] { jar->occludesPicks = false; }, [&] { jar->occludesPicks = true; }},
      {"faded out", [&] { jar->color.a = 0; }, [&] { jar->color.a = 1; }},
      {"switched off", [&] { jar->SetEnabled(false); }, [&] { jar->SetEnabled(true); }},
      {"outside the mask", [&] { decoy->layer = 9; }, [&] { decoy->layer = 0; }},
  };
  for (const Case& c : cases) {
    c.change();
    EXPECT_EQ(Physics2D::OverlapPoint(covered, ~(1 << 9))->node()->parent()->name(), "Cup") << c.what;
    c.undo();
  }
  EXPECT_EQ(Physics2D::OverlapPoint(covered)->node()->name(), "Zone");
}

// Records the trigger callbacks it hears.
class TriggerLog : public Behaviour, public TriggerHandler2D {
 public:
  std::vector<std::string> calls;
  void OnTriggerEnter2D(BoxCollider2D& o) override { calls.push_back("Enter " + o.node()->name()); }
  void OnTriggerStay2D(BoxCollider2D& o) override { calls.push_back("Stay " + o.node()->name()); }
  void OnTriggerExit2D(BoxCollider2D& o) override { calls.push_back("Exit " + o.node()->name()); }
};

TEST_F(WorldTest, TriggersEnterStayAndExitWhenAColliderMovesOut) {
  Node* light = Add("Light");
  Box(light, {2, 2}, /*trigger=*/true);
  auto* lightLog = light->AddComponent<TriggerLog>();
  Node* cup = Add("Cup", {1.5f, 0, 0});  // overlaps the light's right half
  Box(cup, {2, 2});
  auto* cupLog = cup->AddComponent<TriggerLog>();
  Node* far = Add("Far", {10, 0, 0});
  Box(far, {2, 2});

  runtime.Step();
  runtime.Step();
  EXPECT_EQ(lightLog->calls, (std::vector<std::string>{"Enter Cup", "Stay Cup"}));
  EXPECT_EQ(cupLog->calls, (std::vector<std::string>{"Enter Light", "Stay Light"}));

  cup->localPosition.x = 2.5f;  // just outside
  lightLog->SetEnabled(false);  // a switched-off behaviour still hears its collider
  runtime.Step();
  runtime.Step();
  EXPECT_EQ(lightLog->calls.back(), "Exit Cup");
  EXPECT_EQ(cupLog->calls, (std::vector<std::string>{"Enter Light", "Stay Light", "Exit Light"}));

  // Switching a collider off ends its contacts too.
  cup->localPosition.x = 0;
  runtime.Step();
  cup->GetComponent<BoxCollider2D>()->SetEnabled(false);
  runtime.Step();
  EXPECT_EQ(lightLog->calls.back(), "Exit Cup");
  EXPECT_EQ(std::count(lightLog->calls.begin(), lightLog->calls.end(), "Enter Cup"), 2);
  EXPECT_EQ(std::count(lightLog->calls.begin(), lightLog->calls.end(), "Enter Far"), 0);
}

// Destroys a node when its collider's trigger is entered: its own, or the cup.
class Eater : public Behaviour, public TriggerHandler2D {
 public:
  bool eatSelf = false;
  void OnTriggerEnter2D(BoxCollider2D& o) override {
    if (eatSelf)
      Destroy(node());
    else if (o.node()->name() == "Cup")
      Destroy(o.node());
  }
};

TEST_F(WorldTest, AColliderDestroyedInATriggerCallbackEndsItsContactsWithTheOthers) {
  for (bool eatSelf : {false, true}) {
    Node* light = Add("Light");
    Box(light, {2, 2}, /*trigger=*/true);
    auto* lightLog = light->AddComponent<TriggerLog>();
    Node* cup = Add("Cup", {1, 0, 0});
    Box(cup, {2, 2});
    cup->AddComponent<TriggerLog>();
    (eatSelf ? cup : light)->AddComponent<Eater>()->eatSelf = eatSelf;
    Node* lamp = Add("Lamp", {-1, 0, 0});  // a third collider in contact with the light stays
    Box(lamp, {1, 1});
    runtime.Run(3);
    EXPECT_FALSE(SceneManager::Find("Cup")) << eatSelf;
    EXPECT_EQ(lightLog->calls, (std::vector<std::string>{"Enter Cup", "Enter Lamp", "Exit Cup", "Stay Lamp", "Stay Lamp"}))
        << eatSelf;
    Destroy(light);
    Destroy(lamp);
    runtime.Step();
  }
}

// Records the taps it hears.
class Card : public Behaviour, public MouseHandler2D {
 public:
  std::vector<std::string> calls;
  void OnMouseDown() override { calls.push_back("Down"); }
  void OnMouseDrag() override { calls.push_back("Drag"); }
  void OnMouseUp() override { calls.push_back("Up"); }
  void OnMouseUpAsButton() override { calls.push_back("Click"); }
};

TEST_F(WorldTest, ATapOnAColliderSeenByTheMainCameraReachesItsNode) {
  runtime.AddSystem(FramePhase::RawInput, [] { RawInput::BeginFrame(); });
  Node* camNode = Add("Main Camera", {0, 0, -10});
  camNode->tag = "MainCamera";
  camNode->AddComponent<Camera>();
  Node* node = Add("Card", {2, 1, 0});
  Box(node, {1, 1});
  auto* card = node->AddComponent<Card>();
  // World (2, 1) is screen (1176, 648), that is 432 from the top.
  const Vec2 onCard{1176, 432}, beside{1300, 432};

  RawInput::FingerDown(0, beside);  // a press beside it is not its own
  runtime.Step();
  RawInput::FingerUp(0, beside);
  runtime.Step();
  EXPECT_TRUE(card->calls.empty());

  RawInput::FingerDown(0, onCard);
  runtime.Step();
  EXPECT_EQ(Physics2D::pressedCollider(), node->GetComponent<BoxCollider2D>());
  runtime.Step();
  RawInput::FingerUp(0, onCard);
  runtime.Step();
  EXPECT_EQ(card->calls, (std::vector<std::string>{"Down", "Drag", "Up", "Click"}));

  card->calls.clear();  // released elsewhere: no click
  RawInput::FingerDown(0, onCard);
  runtime.Step();
  RawInput::FingerMove(0, beside);
  runtime.Step();
  RawInput::FingerUp(0, beside);
  runtime.Step();
  EXPECT_EQ(card->calls, (std::vector<std::string>{"Down", "Drag", "Up"}));

  card->calls.clear();
  Physics2D::pointerEventsEnabled = false;  // an advert covers the screen
  RawInput::FingerDown(0, onCard);
  runtime.Step();
  RawInput::FingerUp(0, onCard);
  runtime.Step();
  EXPECT_TRUE(card->calls.empty());
}

TEST_F(WorldTest, TheProcessResetRestoresInputPhysicsAndSortingLayers) {
  Physics2D::queriesHitTriggers = false;
  Physics2D::pointerEventsEnabled = false;
  SortingLayers::Define({"Sky", "Default", "Front"});
  RawInput::FingerDown(0, {10, 10});
  RawInput::BeginFrame();
  ASSERT_EQ(RawInput::touches().size(), 1u);
  ResetProcessState();
  EXPECT_TRUE(Physics2D::queriesHitTriggers);
  EXPECT_TRUE(Physics2D::pointerEventsEnabled);
  EXPECT_EQ(SortingLayers::names(), (std::vector<std::string>{"Background", "Default", "Foreground"}));
  EXPECT_TRUE(RawInput::touches().empty());
  LogCapture log;
  SortingLayers::IndexOf("Nowhere");
  ResetProcessState();
  SortingLayers::IndexOf("Nowhere");
  EXPECT_EQ(log.Count(LogLevel::Warning), 2) << "an unknown layer is reported again after a reset";
}

TEST_F(WorldTest, CameraConversionsRoundTrip) {
  struct Case {
    Vec3 position;
    float size;
    Rect viewport;
    Vec2 textureSize;  // 0: the screen
    Vec3 world;        // a world point and where it lands on the screen
    Vec2 screen;
  } cases[] = {
      {{0, 0, -10}, 5, {0, 0, 1, 1}, {}, {0, 0, 0}, {960, 540}},
      {{0, 0, -10}, 5, {0, 0, 1, 1}, {}, {5 * 16.0f / 9, 5, 0}, {1920, 1080}},
      {{2, -1, -10}, 2.5f, {0, 0, 1, 1}, {}, {2, 1.5f, 0}, {960, 1080}},
      {{0, 0, -10}, 5, {0.5f, 0, 0.5f, 1}, {}, {0, 0, 0}, {1440, 540}},     // right half of the screen
      {{0, 0, -10}, 5, {0.5f, 0, 0.5f, 1}, {}, {-40.0f / 9, -5, 0}, {960, 0}},
      {{3, 3, -10}, 1, {0, 0, 1, 1}, {256, 128}, {3, 3, 0}, {128, 64}},      // into a texture
      {{3, 3, -10}, 1, {0, 0, 1, 1}, {256, 128}, {5, 4, 0}, {256, 128}},
  };
  for (const Case& c : cases) {
    Node* n = Add("Camera", c.position);
    auto* cam = n->AddComponent<Camera>();
    cam->orthographicSize = c.size;
    cam->rect = c.viewport;
    if (c.textureSize.x > 0) cam->targetTexture = std::make_shared<Texture>(int(c.textureSize.x), int(c.textureSize.y));
    const Vec3 s = cam->WorldToScreenPoint(c.world);
    EXPECT_NEAR(s.x, c.screen.x, 1e-3) << c.world.x;
    EXPECT_NEAR(s.y, c.screen.y, 1e-3) << c.world.y;
    EXPECT_NEAR(s.z, c.world.z - c.position.z, 1e-5);
    for (Vec3 p : {c.world, Vec3{1.25f, -3.5f, 2}, Vec3{-7, 0.5f, -10}}) {
      const Vec3 back = cam->ScreenToWorldPoint(cam->WorldToScreenPoint(p));
      EXPECT_NEAR(back.x, p.x, 1e-4);
      EXPECT_NEAR(back.y, p.y, 1e-4);
      EXPECT_NEAR(back.z, p.z, 1e-4);
      const Vec3 v = cam->ViewportToWorldPoint(cam->WorldToViewportPoint(p));
      EXPECT_NEAR(v.x, p.x, 1e-4);
      EXPECT_NEAR(v.y, p.y, 1e-4);
    }
    Destroy(n);
    runtime.Step();
  }
  EXPECT_EQ(Camera::ScreenFromTopLeft({100, 80}), (Vec2{100, 1000}));

  // From a screen file: the viewport rectangle and the main camera.
  ScreenLoader loader;
  std::string error;
  ASSERT_TRUE(loader.LoadFromString(R"xml(<screen><node name="Main Camera" tag="MainCamera" pos="0,0,-10">
      <component type="Camera"><field name="orthographicSize" value="5.1"/><field name="rect" value="0,0,0.5,1"/>
        <field name="clearFlags" value="Depth"/></component>
    </node></screen>)xml", error)) << error;
  Camera* main = Camera::main();
  ASSERT_NE(main, nullptr);
  // A texture size beyond any screen is cut to the largest texture a camera makes.
  {
    LogCapture log;
    Node* n = Add("Huge");
    n->SetActive(false);
    auto* cam = n->AddComponent<Camera>();
    cam->targetTextureSize = {1e9f, 300};
    n->SetActive(true);
    ASSERT_TRUE(cam->targetTexture);
    EXPECT_EQ(cam->targetTexture->width(), Camera::kMaxTextureSide);
    EXPECT_EQ(cam->targetTexture->height(), 300);
    EXPECT_TRUE(log.HasFragment(LogLevel::Warning, "target texture"));
  }
  // A camera that sees nothing (zero size, an empty viewport) gives finite points.
  for (auto setup : {+[](Camera& c) { c.orthographicSize = 0; }, +[](Camera& c) { c.rect = {0.2f, 0.2f, 0, 0}; },
                     +[](Camera& c) { c.rect = {0, 0, 1, 0}; c.aspect = 0; }}) {
    Camera probe;
    setup(probe);
    for (Vec3 p : {probe.WorldToScreenPoint({3, 4, 1}), probe.ScreenToWorldPoint({100, 200, 1}),
                   probe.ViewportToWorldPoint({0.5f, 1, 0}), probe.WorldToViewportPoint({-2, 5, 0})})
      EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z));
  }
  EXPECT_EQ(main->rect, (Rect{0, 0, 0.5f, 1}));
  EXPECT_EQ(main->clearFlags, CameraClearFlags::Depth);
  EXPECT_NEAR(main->GetAspect(), 960.0f / 1080, 1e-6);
}

const uint8_t* PixelAt(const PixelBuffer& px, int x, int y) { return px.At(x, y); }

TEST_F(WorldTest, ACameraDrawsItsLayersInSortingOrderOnTheScreenAndIntoATexture) {
  Renderer renderer(std::make_unique<OffscreenBackend>(192, 108));
  // The left half of the screen, 10 world units high: 1 unit = 10.8 output pixels.
  Node* camNode = Add("Camera", {0, 0, -10});
  auto* cam = camNode->AddComponent<Camera>();
  cam->rect = {0, 0, 0.5f, 1};
  cam->backgroundColor = {0, 0, 1, 1};
  cam->cullingMask = ~(1 << 9);
  Node* red = Add("Red");
  red->AddComponent<SpriteRenderer>()->sprite = SolidSprite(255, 0, 0);
  red->localScale = {2, 2, 1};
  Node* green = Add("Green", {1, 0, 0});  // over red by its sorting order
  auto* g = green->AddComponent<SpriteRenderer>();
  g->sprite = SolidSprite(0, 255, 0);
  g->sortingOrder = 1;
  Node* hidden = Add("OnLayer9", {-1, 0, 0});
  hidden->layer = 9;
  hidden->AddComponent<SpriteRenderer>()->sprite = SolidSprite(255, 255, 255);

  // A second camera draws the same world into a texture.
  Node* texNode = Add("TextureCamera", {0, 0, -10});
  auto* texCam = texNode->AddComponent<Camera>();
  texCam->orthographicSize = 1;
  texCam->targetTexture = std::make_shared<Texture>(64, 32);
  texCam->backgroundColor = {1, 1, 0, 1};

  runtime.Step();
  const PixelBuffer* frame = renderer.backend().LastFrame();
  ASSERT_NE(frame, nullptr);
  auto rgb = [](const uint8_t* p) { return std::vector<int>{p[0], p[1], p[2]}; };
  // Screen: the view's centre is pixel (48, 54).
  // Screen: 10.8 pixels a unit; red spans x 37..59, green 53..64, the culled white 32..43.
  EXPECT_EQ(rgb(PixelAt(*frame, 41, 54)), (std::vector<int>{255, 0, 0}));   // red; the white is culled
  EXPECT_EQ(rgb(PixelAt(*frame, 55, 54)), (std::vector<int>{0, 255, 0}));   // green on top of red
  EXPECT_EQ(rgb(PixelAt(*frame, 34, 54)), (std::vector<int>{0, 0, 255}));   // background
  EXPECT_EQ(rgb(PixelAt(*frame, 150, 54)), (std::vector<int>{0, 0, 0}));    // outside the viewport
  // The texture: 16 pixels a unit; red spans x 16..48, green 40..56, white 8..24 (drawn after red).
  const PixelBuffer& tex = texCam->targetTexture->pixels();
  EXPECT_EQ(rgb(PixelAt(tex, 30, 16)), (std::vector<int>{255, 0, 0}));
  EXPECT_EQ(rgb(PixelAt(tex, 44, 16)), (std::vector<int>{0, 255, 0}));
  EXPECT_EQ(rgb(PixelAt(tex, 12, 16)), (std::vector<int>{255, 255, 255}));  // this camera draws layer 9
  EXPECT_EQ(rgb(PixelAt(tex, 2, 2)), (std::vector<int>{255, 255, 0}));
}

// A picture that paints a soft dot on a large transparent canvas.
std::shared_ptr<Texture> DotOnCanvas() {
  PixelBuffer px;
  px.Resize(60, 40);
  for (int y = 8; y < 20; ++y)
    for (int x = 30; x < 44; ++x) {
      uint8_t* p = px.At(x, y);
      const float d = std::hypot(x - 36.5f, y - 13.5f);
      p[0] = 200, p[1] = 120, p[2] = 40;
      p[3] = static_cast<uint8_t>(std::clamp(255.0f - d * 40, 0.0f, 255.0f));
    }
  return std::make_shared<Texture>(std::move(px), "dot");
}

float QuadArea(const DrawQuad& q) {
  float a = 0;
  for (int i = 0; i < 4; ++i) a += q.corners[i].x * q.corners[(i + 1) % 4].y - q.corners[(i + 1) % 4].x * q.corners[i].y;
  return std::fabs(a) / 2;
}

TEST_F(WorldTest, ASpriteDrawsOnlyThePartOfItsPictureThatPaints) {
  Renderer renderer(std::make_unique<OffscreenBackend>(192, 108));
  Add("Camera", {0, 0, -10})->AddComponent<Camera>()->orthographicSize = 2;
  Node* node = Add("Dot", {0.3f, -0.2f, 0});
  node->localEulerAngles = {0, 0, 33};
  node->localScale = {2.3f, 1.7f, 1};
  auto picture = std::make_shared<platform::Sprite>();
  const std::shared_ptr<Texture> texture = picture->texture = DotOnCanvas();
  picture->rect = {0, 0, 60, 40};
  picture->pixelsPerUnit = 20;
  auto* dot = node->AddComponent<SpriteRenderer>();
  dot->sprite = picture;
  dot->flipX = true;
  runtime.Step();
  const PixelBuffer trimmed = *renderer.backend().LastFrame();
  ASSERT_EQ(renderer.lastList().size(), 2u);  // the camera's background, then the dot
  const float trimmedArea = QuadArea(renderer.lastList().quads()[1]);

  // Specks in two corners make the whole canvas paint, and change no pixel by more than their 1/255.
  texture->mutablePixels().At(0, 0)[3] = 1;
  texture->mutablePixels().At(59, 39)[3] = 1;
  texture->MarkChanged();
  runtime.Step();
  const PixelBuffer& whole = *renderer.backend().LastFrame();
  EXPECT_GT(QuadArea(renderer.lastList().quads()[1]), trimmedArea * 8);
  int worst = 0;
  for (int y = 0; y < whole.height; ++y)
    for (int x = 0; x < whole.width; ++x)
      for (int c = 0; c < 3; ++c) {
        const int d = std::abs(int(whole.At(x, y)[c]) - int(trimmed.At(x, y)[c]));
        worst = std::max(worst, d);
      }
  EXPECT_LE(worst, 1);
  EXPECT_GT(std::count_if(trimmed.rgba.begin(), trimmed.rgba.end(), [](uint8_t v) { return v > 100; }), 0)
      << "the dot is in view";

  // Mirrored about the pivot: the dot, right of the picture's centre, moves to its left.
  node->localEulerAngles = {};
  node->localScale = {1, 1, 1};
  node->localPosition = {};
  auto dotColumn = [&] {
    runtime.Step();
    const PixelBuffer& f = *renderer.backend().LastFrame();
    float sum = 0, weight = 0;
    for (int y = 0; y < f.height; ++y)
      for (int x = 0; x < f.width; ++x)
        if (f.At(x, y)[0] > 100) sum += x, weight += 1;
    return weight > 0 ? sum / weight : -1;
  };
  EXPECT_NEAR(dotColumn(), 96 - 6.5f / 20 * 27, 1.5f);  // 27 output pixels a unit
  dot->flipX = false;
  EXPECT_NEAR(dotColumn(), 96 + 6.5f / 20 * 27, 1.5f);

  // A picture that paints nothing draws nothing.
  texture->mutablePixels().rgba.assign(texture->pixels().rgba.size(), 0);
  texture->MarkChanged();
  runtime.Step();
  EXPECT_EQ(renderer.lastList().size(), 1u);
}

TEST_F(WorldTest, AParticleSystemEmitsForItsDurationAndStopsWhenItsParticlesDie) {
  Node* n = Add("Sparks");
  n->SetActive(false);
  auto* ps = n->AddComponent<ParticleSystem>();
  ps->looping = false;
  ps->duration = 0.5f;
  ps->rateOverTime = 20;
  ps->startLifetime = 0.25f;
  ps->startSpeed = 4;
  ps->gravityModifier = 1;
  ps->randomSeed = 7;
  n->SetActive(true);  // plays on awake
  EXPECT_TRUE(ps->isPlaying());
  EXPECT_TRUE(ps->isEmitting());
  runtime.Run(15);
  EXPECT_TRUE(ps->isEmitting());
  EXPECT_GT(ps->particleCount(), 0);
  // Every particle flew off upwards within the cone.
  for (const auto& p : ps->particles()) {
    if (p.age > 0) {
      EXPECT_GT(p.position.y, 0);
    }
  }
  runtime.Run(15);  // 0.5 s: the cycle is over
  EXPECT_FALSE(ps->isEmitting());
  EXPECT_TRUE(ps->isPlaying());  // particles still fly
  runtime.Run(20);
  EXPECT_FALSE(ps->isPlaying());
  EXPECT_TRUE(ps->isStopped());

  // Stop, then Play again restarts the cycle; the same seed gives the same particles.
  ps->Play();
  runtime.Run(6);
  const auto first = ps->particles();
  ps->Stop();
  EXPECT_FALSE(ps->isEmitting());
  runtime.Run(30);
  EXPECT_EQ(ps->particleCount(), 0);
  ps->Play();
  runtime.Run(6);
  ASSERT_EQ(ps->particles().size(), first.size());
  for (size_t i = 0; i < first.size(); ++i) EXPECT_EQ(ps->particles()[i].position, first[i].position);
  EXPECT_GE(first.size(), 1u);
}

TEST_F(WorldTest, ParticleRatesFromNoneToHugeStayWithinTheSystemsSize) {
  struct Case {
    float rate;
    int burst;
    float duration;
    int expected;  // particles after half a second
  } cases[] = {{0, 0, 5, 0}, {1e12f, 0, 5, 40}, {Physics2D::kInfinity, 0, 5, 40}, {0, 2000000000, 5, 40}, {0, 3, 0, 40}};
  for (const Case& c : cases) {
    Node* n = Add("Sparks");
    n->SetActive(false);
    auto* ps = n->AddComponent<ParticleSystem>();
    ps->rateOverTime = c.rate;
    ps->burstCount = c.burst;
    ps->duration = c.duration;  // 0: a burst every cycle of the shortest length
    ps->maxParticles = 40;
    ps->startLifetime = 10;
    ps->randomSeed = 3;
    n->SetActive(true);
    runtime.Run(30);
    EXPECT_EQ(ps->particleCount(), c.expected) << c.rate << " " << c.burst;
    EXPECT_TRUE(ps->isEmitting());
    Destroy(n);
    runtime.Step();
  }
}

TEST(SmoothDampTest, ReachesTheTargetInAboutTheSmoothingTimeWithoutOvershoot) {
  for (float smoothTime : {0.1f, 0.3f, 1.0f}) {
    Vec3 at{0, 0, -10}, velocity{};
    const Vec3 target{4, -2, -10};
    float lastDistance = 1e9f;
    for (int frame = 0; frame < 60 * 5 * smoothTime; ++frame) {
      at = SmoothDamp(at, target, velocity, smoothTime, 1.0f / 60);
      const float d = (target - at).xy().Length();
      EXPECT_LE(d, lastDistance + 1e-6f) << smoothTime;  // always closer, never past
      EXPECT_LE(at.x, 4.0f + 1e-5f);
      lastDistance = d;
    }
    EXPECT_LT(lastDistance, 0.01f) << smoothTime;
    EXPECT_FLOAT_EQ(at.z, -10);
  }
}

}  // namespace
