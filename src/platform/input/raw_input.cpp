/*
 * Queues input events and folds them once per frame into a state that callers poll. The feed
 * functions only append to the queue. BeginFrame clears the last frame's edges, applies the queued
 * events in order through ApplyTouch and ApplyButton, and puts back those that would hide an edge
 * of this frame. Everything sits in the single State returned by S(), without a lock, so feeding,
 * BeginFrame and reading must not run at the same time on different threads.
 */
#include "platform/input/raw_input.h"

#include <algorithm>
#include <array>

#include "platform/core/process_state.h"

namespace platform {
namespace {

constexpr int kMouseTouch = 0;
constexpr int kButtons = 3;
// Other must stay the last Key, since the arrays indexed by key take their size from it.
constexpr int kKeys = static_cast<int>(Key::Other) + 1;

bool KnownKey(Key key) { return static_cast<int>(key) >= 0 && static_cast<int>(key) < kKeys; }

enum class EventType { Down, Move, Up, CancelAll, Button, MouseMove, Wheel, KeyChange, Text };

struct Event {
  EventType type;
  int id = 0;  // finger, button or key
  Vec2 position;
  bool down = false;
  float amount = 0;
  std::string text;
};

Event Make(EventType type, int id = 0, Vec2 position = {}) {
  Event e{};
  e.type = type;
  e.id = id;
  e.position = position;
  return e;
}

struct TouchState {
  Touch touch;
  // Position at the end of the last frame; deltaPosition is measured from it.
  Vec2 previous;
  bool began = false;  // this frame
  bool ended = false;  // this frame (Ended or Canceled)
};

// held lasts across frames, while down and up are edges that BeginFrame clears. The mouse shares
// the type and uses just the first kButtons slots.
struct Buttons {
  std::array<bool, kKeys> held{}, down{}, up{};
};

struct State {
  std::vector<Event> queue;
  // BeginFrame's work lists, kept so a frame allocates nothing once warmed up.
  std::vector<Event> processing, waiting;
  std::vector<int> waitingTouches;
  std::vector<TouchState> touches;
  std::vector<Touch> frameTouches;
  Buttons mouse, keys;
  Vec2 mousePosition;
  float wheel = 0;
  std::string text;
};

State& S() {
  static State state;
  return state;
}

// The pointer goes into touches, so it must not be used after a push_back there.
TouchState* FindTouch(int id) {
  for (TouchState& t : S().touches)
    if (t.touch.fingerId == id) return &t;
  return nullptr;
}

// A button or key change; false when it must wait for the next frame
// because the opposite edge already happened this frame.
bool ApplyButton(Buttons& b, int i, bool down) {
  // True here means the event is used up, not kept for later.
  if (i < 0 || i >= kKeys) return true;
  if (down) {
    // A repeated press while held makes no new edge.
    if (b.held[i]) return true;
    // Press, release, press between two frames therefore gives down, up, down over three frames.
    if (b.up[i]) return false;
    b.held[i] = b.down[i] = true;
  } else {
    if (!b.held[i]) return true;
    if (b.down[i]) return false;
    b.held[i] = false;
    b.up[i] = true;
  }
  return true;
}

// A touch event; false when it must wait for the next frame.
bool ApplyTouch(const Event& e) {
  State& s = S();
  TouchState* t = FindTouch(e.id);
  switch (e.type) {
    case EventType::Down:
      if (t && t->ended) return false;  // the same finger again: a new touch next frame
      if (t) {
        t->touch.position = e.position;
        return true;
      }
      s.touches.push_back({Touch{e.id, e.position, {}, TouchPhase::Began}, e.position, true, false});
      return true;
    case EventType::Move:
      // Mouse moves with no button pressed arrive here without a touch and are dropped.
      if (t && !t->ended) t->touch.position = e.position;
      return true;
    case EventType::Up:
      if (!t || t->ended) return true;
      // The Began phase needs a frame of its own, so the lift waits.
      if (t->began) return false;
      t->touch.position = e.position;
      t->touch.phase = TouchPhase::Ended;
      t->ended = true;
      return true;
    default:
      return true;
  }
}

}  // namespace

void RawInput::FingerDown(int fingerId, Vec2 position) { S().queue.push_back(Make(EventType::Down, fingerId, position)); }
void RawInput::FingerMove(int fingerId, Vec2 position) { S().queue.push_back(Make(EventType::Move, fingerId, position)); }
void RawInput::FingerUp(int fingerId, Vec2 position) { S().queue.push_back(Make(EventType::Up, fingerId, position)); }

void RawInput::MouseButton(int button, bool down, Vec2 position) {
  if (button < 0 || button >= kButtons) return;
  Event e = Make(EventType::Button, button, position);
  e.down = down;
  S().queue.push_back(e);
  if (button == 0) S().queue.push_back(Make(down ? EventType::Down : EventType::Up, kMouseTouch, position));
}

void RawInput::MouseMove(Vec2 position) {
  S().queue.push_back(Make(EventType::MouseMove, 0, position));
  S().queue.push_back(Make(EventType::Move, kMouseTouch, position));
}

void RawInput::Wheel(float delta) {
  Event e = Make(EventType::Wheel);
  e.amount = delta;
  S().queue.push_back(e);
}

void RawInput::KeyEvent(Key key, bool down) {
  if (!KnownKey(key)) return;
  Event e = Make(EventType::KeyChange, static_cast<int>(key));
  e.down = down;
  S().queue.push_back(e);
}

void RawInput::TextTyped(const std::string& utf8) {
  Event e = Make(EventType::Text);
  e.text = utf8;
  S().queue.push_back(e);
}

void RawInput::CancelTouches() { S().queue.push_back(Make(EventType::CancelAll)); }

void RawInput::BeginFrame() {
  State& s = S();
  // Ended touches were shown for one frame; removing them first lets a waiting Down of the same
  // finger begin a new touch now.
  std::erase_if(s.touches, [](const TouchState& t) { return t.ended; });
  for (TouchState& t : s.touches) {
    t.previous = t.touch.position;
    t.began = false;
  }
  s.mouse.down.fill(false);
  s.mouse.up.fill(false);
  s.keys.down.fill(false);
  s.keys.up.fill(false);
  s.wheel = 0;
  s.text.clear();

  // Once an event of a finger, button or key waits, the later ones of the
  // same source wait behind it so their order is kept; behind a waiting
  // cancel, every later touch event waits.
  std::vector<Event>& waiting = s.waiting;
  std::vector<int>& waitingTouches = s.waitingTouches;
  waiting.clear();
  waitingTouches.clear();
  bool allTouchesWait = false;
  auto touchWaits = [&](int id) {
    return allTouchesWait || std::find(waitingTouches.begin(), waitingTouches.end(), id) != waitingTouches.end();
  };
  std::array<bool, kButtons> waitingButtons{};
  std::array<bool, kKeys> waitingKeys{};
  std::vector<Event>& queue = s.processing;
  queue.clear();
  // Swapping takes the queued events and hands back an empty buffer, so both keep their capacity.
  queue.swap(s.queue);
  for (Event& e : queue) {
    switch (e.type) {
      case EventType::Down:
      case EventType::Move:
      case EventType::Up:
        // A finger already waiting is not tried, or a later Move or Up would overtake its held
        // event.
        if (touchWaits(e.id) || !ApplyTouch(e)) {
          if (!touchWaits(e.id)) waitingTouches.push_back(e.id);
          waiting.push_back(std::move(e));
        }
        break;
      case EventType::CancelAll: {
        bool wait = allTouchesWait;
        // A live touch that began this frame must show Began first, and one with a held event must
        // get that first. Finger 1 down, then a cancel, between two frames gives Began, then
        // Canceled in the next frame; a finger 2 down fed after the cancel waits too and begins in
        // that next frame.
        for (TouchState& t : s.touches) {
          if (wait) break;
          if (!t.ended && (t.began || touchWaits(t.touch.fingerId))) wait = true;
        }
        if (wait) {
          // Nothing is canceled before every touch can be: the cancel is one moment.
          allTouchesWait = true;
          waiting.push_back(std::move(e));
          break;
        }
        for (TouchState& t : s.touches) {
          // A touch lifted this frame keeps its Ended phase.
          if (t.ended) continue;
          t.touch.phase = TouchPhase::Canceled;
          t.ended = true;
        }
        break;
      }
      case EventType::Button:
        s.mousePosition = e.position;
        // MouseButton has checked the id, so it fits this smaller array.
        if (waitingButtons[e.id] || !ApplyButton(s.mouse, e.id, e.down)) {
          waitingButtons[e.id] = true;
          waiting.push_back(std::move(e));
        }
        break;
      case EventType::MouseMove:
        s.mousePosition = e.position;
        break;
      case EventType::Wheel:
        s.wheel += e.amount;
        break;
      case EventType::KeyChange:
        if (waitingKeys[e.id] || !ApplyButton(s.keys, e.id, e.down)) {
          waitingKeys[e.id] = true;
          waiting.push_back(std::move(e));
        }
        break;
      case EventType::Text:
        s.text += e.text;
        break;
    }
  }
  // Events fed while this frame was being built (none today) stay behind the waiting ones.
  waiting.insert(waiting.end(), std::make_move_iterator(s.queue.begin()), std::make_move_iterator(s.queue.end()));
  // The waiting events now stand at the front of the next frame's queue, ahead of what is fed
  // later.
  s.queue.swap(waiting);

  s.frameTouches.clear();
  // Moving from (100, 100) to (110, 100) gives delta (10, 0) and Moved; no change gives
  // Stationary. Ended and Canceled touches skip the phase choice but still report their last
  // delta.
  for (TouchState& t : s.touches) {
    Touch touch = t.touch;
    touch.deltaPosition = t.began ? Vec2{} : touch.position - t.previous;
    if (t.began)
      touch.phase = TouchPhase::Began;
    else if (!t.ended)
      touch.phase = touch.deltaPosition == Vec2{} ? TouchPhase::Stationary : TouchPhase::Moved;
    t.touch.phase = touch.phase;
    s.frameTouches.push_back(touch);
  }
}

const std::vector<Touch>& RawInput::touches() { return S().frameTouches; }

bool RawInput::GetMouseButton(int button) { return button >= 0 && button < kButtons && S().mouse.held[button]; }
bool RawInput::GetMouseButtonDown(int button) { return button >= 0 && button < kButtons && S().mouse.down[button]; }
bool RawInput::GetMouseButtonUp(int button) { return button >= 0 && button < kButtons && S().mouse.up[button]; }
Vec2 RawInput::mousePosition() { return S().mousePosition; }
float RawInput::wheelDelta() { return S().wheel; }
bool RawInput::GetKey(Key key) { return KnownKey(key) && S().keys.held[static_cast<int>(key)]; }
bool RawInput::GetKeyDown(Key key) { return KnownKey(key) && S().keys.down[static_cast<int>(key)]; }
bool RawInput::GetKeyUp(Key key) { return KnownKey(key) && S().keys.up[static_cast<int>(key)]; }
const std::string& RawInput::typedText() { return S().text; }

// Queued and waiting events go as well as held keys and touches.
void RawInput::Reset() { S() = State{}; }

namespace {
// Its initialiser registers the reset; the value itself is not read.
const bool reset = AddProcessReset(&RawInput::Reset);
}  // namespace

}  // namespace platform
