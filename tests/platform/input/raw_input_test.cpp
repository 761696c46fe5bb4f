/*
 * Drives the static RawInput state the way a game loop would and checks what one frame can see.
 * Events are queued between frames, BeginFrame turns them into touch phases, key and button edges,
 * wheel and text, and the getters then read that frame. The first tests feed RawInput directly;
 * the later ones feed it through WheelPinch and SdlInput, whose Step must run before BeginFrame
 * for a pinch to advance. RawInput is shared by the whole process, so the fixture resets it around
 * each test.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include "platform/input/raw_input.h"
#include "platform/input/sdl_input.h"

using namespace platform;

namespace {

// Resets in both the constructor and the destructor, so a test neither inherits held fingers or
// keys nor leaves them to tests that use RawInput without this fixture.
class RawInputTest : public ::testing::Test {
 protected:
  RawInputTest() { RawInput::Reset(); }
  ~RawInputTest() override { RawInput::Reset(); }

  // The phases of every touch this frame, as "id:phase".
  static std::vector<std::string> Phases() {
    // Indexed by the numeric value of TouchPhase, so the order here must follow the enumeration. A
    // phase added or moved there would print a wrong name or read past the array.
    static const char* names[] = {"Began", "Moved", "Stationary", "Ended", "Canceled"};
    std::vector<std::string> out;
    for (const Touch& t : RawInput::touches())
      out.push_back(std::to_string(t.fingerId) + ":" + names[static_cast<int>(t.phase)]);
    return out;
  }
  using Phases_t = std::vector<std::string>;
};

}  // namespace

TEST_F(RawInputTest, TheMouseIsTouchZeroThroughItsPhasesWithOneFrameEdges) {
  RawInput::MouseButton(0, true, {100, 200});
  RawInput::BeginFrame();
  EXPECT_EQ(Phases(), (Phases_t{"0:Began"}));
  EXPECT_TRUE(RawInput::GetMouseButtonDown(0));
  EXPECT_TRUE(RawInput::GetMouseButton(0));
  EXPECT_EQ(RawInput::mousePosition(), (Vec2{100, 200}));

  // No event arrived since the last frame: the held button goes from Began to Stationary and the
  // down edge is gone, while GetMouseButton stays true.
  RawInput::BeginFrame();
  EXPECT_EQ(Phases(), (Phases_t{"0:Stationary"}));
  EXPECT_FALSE(RawInput::GetMouseButtonDown(0));
  EXPECT_TRUE(RawInput::GetMouseButton(0));

  RawInput::MouseMove({110, 190});
  RawInput::MouseMove({130, 180});
  RawInput::BeginFrame();
  EXPECT_EQ(Phases(), (Phases_t{"0:Moved"}));
  EXPECT_EQ(RawInput::touches()[0].position, (Vec2{130, 180}));
  // Both moves fold into one step measured from the position of the previous frame: from (100,
  // 200) to (130, 180) gives (30, -20). The point (110, 190) in between is not seen.
  EXPECT_EQ(RawInput::touches()[0].deltaPosition, (Vec2{30, -20}));

  RawInput::MouseButton(0, false, {130, 180});
  RawInput::BeginFrame();
  EXPECT_EQ(Phases(), (Phases_t{"0:Ended"}));
  EXPECT_TRUE(RawInput::GetMouseButtonUp(0));
  EXPECT_FALSE(RawInput::GetMouseButton(0));

  // An ended touch is listed for one frame, then leaves the list together with the up edge.
  RawInput::BeginFrame();
  EXPECT_TRUE(Phases().empty());
  EXPECT_FALSE(RawInput::GetMouseButtonUp(0));

  // The right button is no touch.
  RawInput::MouseButton(1, true, {5, 5});
  RawInput::BeginFrame();
  EXPECT_TRUE(RawInput::GetMouseButtonDown(1));
  EXPECT_TRUE(Phases().empty());
}

TEST_F(RawInputTest, ChangesBetweenTwoFramesAreEachSeenForAFrame) {
  // A tap faster than a frame: Began, then Ended.
  RawInput::FingerDown(1, {10, 10});
  RawInput::FingerUp(1, {12, 10});
  RawInput::KeyEvent(Key::Back, true);
  RawInput::KeyEvent(Key::Back, false);
  // Down and up are both waiting here, but a frame takes only one change of the same finger or
  // key, so the lift is held over until the next BeginFrame.
  RawInput::BeginFrame();
  EXPECT_EQ(Phases(), (Phases_t{"1:Began"}));
  EXPECT_TRUE(RawInput::GetKeyDown(Key::Back));
  EXPECT_FALSE(RawInput::GetKeyUp(Key::Back));
  RawInput::BeginFrame();
  EXPECT_EQ(Phases(), (Phases_t{"1:Ended"}));
  EXPECT_EQ(RawInput::touches()[0].position, (Vec2{12, 10}));
  EXPECT_TRUE(RawInput::GetKeyUp(Key::Back));
  EXPECT_FALSE(RawInput::GetKey(Key::Back));

  // The same finger down again right after lifting is a new touch next frame.
  RawInput::FingerDown(1, {20, 20});
  // With the down before it and the down after it, this makes three changes of finger 1, which
  // take three frames to come out: Began, Ended, Began. The last one starts at (30, 30), the
  // position of the second press.
  RawInput::FingerUp(1, {20, 20});
  RawInput::FingerDown(1, {30, 30});
  RawInput::BeginFrame();
  EXPECT_EQ(Phases(), (Phases_t{"1:Began"}));
  RawInput::BeginFrame();
  EXPECT_EQ(Phases(), (Phases_t{"1:Ended"}));
  RawInput::BeginFrame();
  EXPECT_EQ(Phases(), (Phases_t{"1:Began"}));
  EXPECT_EQ(RawInput::touches()[0].position, (Vec2{30, 30}));
}

TEST_F(RawInputTest, TouchesKeepTheOrderTheyBeganInAndCancelEndsThemAll) {
  RawInput::FingerDown(3, {1, 1});
  RawInput::BeginFrame();
  RawInput::FingerDown(1, {2, 2});
  RawInput::BeginFrame();
  EXPECT_EQ(Phases(), (Phases_t{"3:Stationary", "1:Began"}));
  // Finger 3 is listed first although its id is higher, because it began first. Its lift and the
  // move of finger 1 belong to different touches, so one frame shows both.
  RawInput::FingerUp(3, {1, 1});
  RawInput::FingerMove(1, {4, 2});
  RawInput::BeginFrame();
  EXPECT_EQ(Phases(), (Phases_t{"3:Ended", "1:Moved"}));
  RawInput::FingerDown(2, {9, 9});
  RawInput::BeginFrame();
  EXPECT_EQ(Phases(), (Phases_t{"1:Stationary", "2:Began"}));
  RawInput::CancelTouches();
  RawInput::BeginFrame();
  EXPECT_EQ(Phases(), (Phases_t{"1:Canceled", "2:Canceled"}));
  RawInput::BeginFrame();
  EXPECT_TRUE(Phases().empty());

  // Wheel and typed text are summed over the frame and gone the next.
  RawInput::Wheel(1);
  RawInput::Wheel(0.5f);
  RawInput::TextTyped("a");
  RawInput::TextTyped("б");
  RawInput::BeginFrame();
  EXPECT_EQ(RawInput::wheelDelta(), 1.5f);
  EXPECT_EQ(RawInput::typedText(), "aб");
  RawInput::BeginFrame();
  // Zero again without any call to clear it: BeginFrame starts each frame's sums afresh.
  EXPECT_EQ(RawInput::wheelDelta(), 0);
  EXPECT_EQ(RawInput::typedText(), "");
}

TEST_F(RawInputTest, ACancelThatWaitsKeepsLaterTouchesBehindItAndStrayKeysAreIgnored) {
  // Finger 1 must show Began before the cancel ends it; finger 2 touched down
  // after the cancel, so it is not canceled with it.
  RawInput::FingerDown(1, {1, 1});
  RawInput::CancelTouches();
  RawInput::FingerDown(2, {2, 2});
  RawInput::BeginFrame();
  EXPECT_EQ(Phases(), (Phases_t{"1:Began"}));
  RawInput::BeginFrame();
  EXPECT_EQ(Phases(), (Phases_t{"1:Canceled", "2:Began"}));
  RawInput::BeginFrame();
  EXPECT_EQ(Phases(), (Phases_t{"2:Stationary"}));

  // A key value outside the enumeration changes nothing and reads as up.
  const Key stray = static_cast<Key>(200);
  // 200 is far beyond the enumerators, so using it unchecked as an index would touch foreign
  // memory. The Space press after it shows that the stray event does not hold up the queue.
  RawInput::KeyEvent(stray, true);
  RawInput::KeyEvent(Key::Space, true);
  RawInput::BeginFrame();
  EXPECT_FALSE(RawInput::GetKey(stray));
  EXPECT_FALSE(RawInput::GetKeyDown(stray));
  EXPECT_TRUE(RawInput::GetKeyDown(Key::Space));
}

TEST_F(RawInputTest, WheelPinchIsTwoTouchesMovingApartThenLifting) {
  for (float notches : {2.0f, -2.0f}) {
    // Both directions run in one test, so the second must not see touches left over from the
    // first.
    RawInput::Reset();
    WheelPinch pinch(7, 8);
    pinch.Wheel(notches, {900, 500});
    std::vector<float> distances;
    bool began = false, ended = false;
    // The bound of 30 frames keeps a pinch that never ends from hanging the test; the check of
    // ended below then fails instead.
    for (int frame = 0; frame < 30 && !ended; ++frame) {
      pinch.Step();
      RawInput::BeginFrame();
      const auto& t = RawInput::touches();
      // Frames without touches add no distance, so the list holds only frames in which both
      // fingers are present.
      if (t.empty()) continue;
      ASSERT_EQ(t.size(), 2u);
      EXPECT_EQ(t[0].fingerId, 7);
      EXPECT_EQ(t[1].fingerId, 8);
      // Centred on the pointer.
      EXPECT_FLOAT_EQ((t[0].position.x + t[1].position.x) / 2, 900);
      EXPECT_FLOAT_EQ(t[0].position.y, 500);
      if (t[0].phase == TouchPhase::Began) began = true;
      if (t[0].phase == TouchPhase::Ended) ended = true;
      distances.push_back(t[1].position.x - t[0].position.x);
    }
    EXPECT_TRUE(began);
    EXPECT_TRUE(ended);
    EXPECT_FALSE(pinch.active());
    ASSERT_GE(distances.size(), 4u);
    EXPECT_EQ(distances.front(), WheelPinch::kStartDistance);
    // Two notches end at the start distance plus twice kNotchDistance, and minus two notches at
    // the start distance minus the same amount.
    EXPECT_EQ(distances.back(), WheelPinch::kStartDistance + notches * WheelPinch::kNotchDistance);
    for (size_t i = 1; i < distances.size(); ++i)
      EXPECT_TRUE(notches > 0 ? distances[i] >= distances[i - 1] : distances[i] <= distances[i - 1]);
  }
}

TEST_F(RawInputTest, SdlEventsMapToTouchesKeysAndAPinch) {
  // Window coordinates are halved into reference pixels; touch events are 0..1.
  SdlInput input([](Vec2 p) { return Vec2{p.x / 2, p.y / 2}; }, [](Vec2 n) { return Vec2{n.x * 1920, n.y * 1080}; });
  SDL_Event e{};
  e.type = SDL_MOUSEBUTTONDOWN;
  e.button.button = SDL_BUTTON_LEFT;
  e.button.x = 200;
  e.button.y = 100;
  input.Handle(e);
  // The rest of the event is unchanged, so if it were not ignored it would press the left button
  // again at x = 0 and disturb touch 0, which is expected at (100, 50).
  e.button.which = SDL_TOUCH_MOUSEID;  // SDL's copy of a finger: ignored
  e.button.x = 0;
  input.Handle(e);
  SDL_Event f{};
  f.type = SDL_FINGERDOWN;
  f.tfinger.fingerId = 987654;
  f.tfinger.x = 0.5f;
  f.tfinger.y = 0.25f;
  input.Handle(f);
  RawInput::BeginFrame();
  ASSERT_EQ(RawInput::touchCount(), 2);
  EXPECT_EQ(RawInput::touches()[0].fingerId, 0);
  EXPECT_EQ(RawInput::touches()[0].position, (Vec2{100, 50}));
  // SDL's large finger id becomes the small id 1, since 0 belongs to the mouse. The position is
  // 0.5 * 1920 = 960 and 0.25 * 1080 = 270.
  EXPECT_EQ(RawInput::touches()[1].fingerId, 1);
  EXPECT_EQ(RawInput::touches()[1].position, (Vec2{960, 270}));

  for (auto [sym, key] : std::vector<std::pair<SDL_Keycode, Key>>{
           {SDLK_ESCAPE, Key::Back}, {SDLK_BACKSPACE, Key::Back}, {SDLK_SPACE, Key::Space}, {SDLK_RETURN, Key::Enter}}) {
    SDL_Event k{};
    k.type = SDL_KEYDOWN;
    k.key.keysym.sym = sym;
    input.Handle(k);
    RawInput::BeginFrame();
    EXPECT_TRUE(RawInput::GetKeyDown(key)) << sym;
    // The release matters because Escape and Backspace share Key::Back: if it were still held, the
    // second press would give no new down edge.
    k.type = SDL_KEYUP;
    input.Handle(k);
    RawInput::BeginFrame();
  }

  // An SDL wheel event carries no modifier keys, so Ctrl has to be set in SDL's global keyboard
  // state while the event is handled, and cleared again afterwards.
  SDL_SetModState(KMOD_LCTRL);
  SDL_Event w{};
  w.type = SDL_MOUSEWHEEL;
  w.wheel.preciseY = 1;
  w.wheel.mouseX = 400;
  w.wheel.mouseY = 600;
  input.Handle(w);
  SDL_SetModState(KMOD_NONE);
  input.Step();
  RawInput::BeginFrame();
  EXPECT_EQ(RawInput::wheelDelta(), 0);  // became a pinch
  // The mouse button and the finger from above were never lifted, so they still hold places 0 and
  // 1 and the pinch adds places 2 and 3.
  ASSERT_EQ(RawInput::touchCount(), 4);
  EXPECT_EQ(RawInput::touches()[2].phase, TouchPhase::Began);
  // The pinch is centred on the pointer in reference pixels: window x 400 halved is 200.
  EXPECT_FLOAT_EQ((RawInput::touches()[2].position.x + RawInput::touches()[3].position.x) / 2, 200);
}
