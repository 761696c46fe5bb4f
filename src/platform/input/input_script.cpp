/*
 * Turns a text script into a time-sorted command list and replays it as raw input events. Parse
 * splits the text into lines, and ParseLine fills one ScriptCommand from each or returns a fault
 * text. Feed is then called once per frame with a time that does not go backwards: next_ marks the
 * first command not yet started, and running_ holds the indices of holds, drags and pinches
 * waiting for their end. The list does not change while it is being fed, so those indices stay
 * valid.
 */
#include "platform/input/input_script.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace platform {
namespace {

// Touch 0 is the mouse, so a pinch can overlap a tap or drag without sharing a finger id.
constexpr int kPinchFingers[2] = {1, 2};
// Slack in seconds for start and end times: a clock built by adding 1/60 steps may land a hair
// under 1.0 and still has to trigger a command at 1.
constexpr double kEpsilon = 1e-6;

std::vector<std::string> Words(std::string_view line) {
  std::vector<std::string> out;
  size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && (line[i] == ' ' || line[i] == '\t' || line[i] == '\r')) ++i;
    size_t j = i;
    while (j < line.size() && line[j] != ' ' && line[j] != '\t' && line[j] != '\r') ++j;
    if (j > i) out.emplace_back(line.substr(i, j - i));
    i = j;
  }
  return out;
}

// The whole word must be a finite number. For "1.5s" from_chars stops at the s, so ptr differs
// from end and the word is refused; "inf" parses but fails isfinite.
bool Number(const std::string& word, double& out) {
  const char* end = word.data() + word.size();
  auto [ptr, ec] = std::from_chars(word.data(), end, out);
  return ec == std::errc() && ptr == end && std::isfinite(out);
}

// Takes the name by value so it can be lowercased in place; the table entries must therefore be
// lowercase. On an unknown name out is left as it was.
bool KeyByName(std::string name, Key& out) {
  for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  static const std::pair<const char*, Key> names[] = {
      {"back", Key::Back}, {"escape", Key::Back}, {"space", Key::Space}, {"enter", Key::Enter},
      {"left", Key::Left}, {"right", Key::Right}, {"up", Key::Up},       {"down", Key::Down},
      {"tab", Key::Tab},   {"f12", Key::F12},     {"1", Key::Digit1},    {"2", Key::Digit2},
      {"3", Key::Digit3},  {"4", Key::Digit4},    {"5", Key::Digit5},    {"6", Key::Digit6},
      {"7", Key::Digit7},  {"8", Key::Digit8},    {"9", Key::Digit9},
      {"pageup", Key::PageUp}, {"pagedown", Key::PageDown}, {"ctrl", Key::Ctrl}};
  for (const auto& [n, k] : names)
    if (name == n) {
      out = k;
      return true;
    }
  return false;
}

// A game controller's button by its script name; B is the back key, as on a pad.
bool PadByName(std::string name, Key& out) {
  for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  static const std::pair<const char*, Key> names[] = {{"a", Key::PadA},       {"b", Key::Back},
                                                      {"up", Key::PadUp},     {"down", Key::PadDown},
                                                      {"left", Key::PadLeft}, {"right", Key::PadRight}};
  for (const auto& [n, k] : names)
    if (name == n) {
      out = k;
      return true;
    }
  return false;
}

// Parses one non-empty line; an empty error means success.
std::string ParseLine(std::string_view line, ScriptCommand& c) {
  std::vector<std::string> w = Words(line);
  if (w.size() < 3 || w[0] != "at") return "expected 'at SECONDS COMMAND ...'";
  if (!Number(w[1], c.at) || c.at < 0) return "'" + w[1] + "' is not a time in seconds";
  const std::string& name = w[2];
  std::vector<double> n;
  // Checks the exact argument count, then converts the words from w[3] on into n. For "at 2 tap
  // 100 200" w has 5 words, 3 + 2, and n becomes {100, 200}. Branches may index n only after this
  // returns an empty text.
  auto numbers = [&](size_t count, const char* usage) -> std::string {
    if (w.size() != 3 + count) return std::string("usage: at SECONDS ") + usage;
    n.resize(count);
    for (size_t i = 0; i < count; ++i)
      if (!Number(w[3 + i], n[i])) return "'" + w[3 + i] + "' is not a number";
    return "";
  };
  std::string error;
  if (name == "tap") {
    c.kind = ScriptCommand::Kind::Tap;
    if (!(error = numbers(2, "tap X Y")).empty()) return error;
    c.from = {static_cast<float>(n[0]), static_cast<float>(n[1])};
  } else if (name == "hold") {
    c.kind = ScriptCommand::Kind::Hold;
    if (!(error = numbers(3, "hold X Y SECONDS")).empty()) return error;
    c.from = {static_cast<float>(n[0]), static_cast<float>(n[1])};
    c.duration = static_cast<float>(n[2]);
  } else if (name == "drag") {
    c.kind = ScriptCommand::Kind::Drag;
    if (!(error = numbers(5, "drag X0 Y0 X1 Y1 SECONDS")).empty()) return error;
    c.from = {static_cast<float>(n[0]), static_cast<float>(n[1])};
    c.to = {static_cast<float>(n[2]), static_cast<float>(n[3])};
    c.duration = static_cast<float>(n[4]);
  } else if (name == "pinch") {
    c.kind = ScriptCommand::Kind::Pinch;
    if (!(error = numbers(5, "pinch X Y FROM_DISTANCE TO_DISTANCE SECONDS")).empty()) return error;
    c.from = {static_cast<float>(n[0]), static_cast<float>(n[1])};
    c.distanceFrom = static_cast<float>(n[2]);
    c.distanceTo = static_cast<float>(n[3]);
    c.duration = static_cast<float>(n[4]);
    if (c.distanceFrom <= 0 || c.distanceTo <= 0) return "pinch distances must be above 0";
  } else if (name == "key") {
    c.kind = ScriptCommand::Kind::Key;
    if (w.size() != 4) return "usage: at SECONDS key NAME";
    if (!KeyByName(w[3], c.key))
      return "unknown key '" + w[3] + "' (back, space, enter, left, right, up, down, tab, f12, 1 to 9)";
  } else if (name == "pad") {
    // Pad buttons become Key commands too, so Feed needs no case of its own for them.
    c.kind = ScriptCommand::Kind::Key;
    if (w.size() != 4) return "usage: at SECONDS pad BUTTON";
    if (!PadByName(w[3], c.key)) return "unknown pad button '" + w[3] + "' (a, b, up, down, left, right)";
  } else if (name == "type") {
    c.kind = ScriptCommand::Kind::Type;
    // The rest of the line after "type " is the text, spaces included.
    const size_t at = line.find("type");
    // The words before the command are "at" and a number, so the first "type" in the line is the
    // command itself.
    std::string_view rest = line.substr(at + 4);
    // Just one separator goes: two blanks after type leave one leading blank in the text.
    if (!rest.empty() && (rest[0] == ' ' || rest[0] == '\t')) rest.remove_prefix(1);
    while (!rest.empty() && rest.back() == '\r') rest.remove_suffix(1);
    if (rest.empty()) return "usage: at SECONDS type TEXT";
    c.text = std::string(rest);
  } else if (name == "wheel") {
    c.kind = ScriptCommand::Kind::Wheel;
    if (!(error = numbers(1, "wheel NOTCHES")).empty()) return error;
    c.amount = static_cast<float>(n[0]);
  } else if (name == "quit") {
    c.kind = ScriptCommand::Kind::Quit;
    if (w.size() != 3) return "usage: at SECONDS quit";
  } else {
    return "unknown command '" + name + "' (tap, hold, drag, pinch, key, pad, type, wheel, quit)";
  }
  if (c.duration < 0) return "a duration cannot be negative";
  return "";
}

Vec2 LerpVec(Vec2 a, Vec2 b, float t) { return {Lerp(a.x, b.x, t), Lerp(a.y, b.y, t)}; }

// Sets the fingers side by side around the centre: centre (500, 300) and distance 200 give (400,
// 300) and (600, 300).
void PinchFingers(const ScriptCommand& c, float distance, Vec2& a, Vec2& b) {
  a = c.from - Vec2{distance / 2, 0};
  b = c.from + Vec2{distance / 2, 0};
}

}  // namespace

// A faulty line does not stop the parse, so one run reports them all. Commands from good lines are
// kept in out even when the result is false, so callers must check it.
bool InputScript::Parse(std::string_view text, const std::string& fileName, InputScript& out, std::string& error) {
  out = InputScript{};
  error.clear();
  int lineNumber = 0;
  size_t start = 0;
  while (start <= text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(start, end - start);
    ++lineNumber;
    start = end + 1;
    std::string_view code = line;
    // A line whose first word starts with '#' is a comment ("type" keeps '#' in its text).
    const std::vector<std::string> words = Words(code);
    if (words.empty() || words[0][0] == '#') {
      if (end == text.size()) break;
      continue;
    }
    ScriptCommand c;
    c.line = lineNumber;
    std::string fault = ParseLine(code, c);
    if (!fault.empty())
      error += fileName + ":" + std::to_string(lineNumber) + ": " + fault + "\n";
    else
      out.commands_.push_back(std::move(c));
    if (end == text.size()) break;
  }
  // Lines may be written out of time order, but Feed relies on that order. The stable sort keeps
  // script order for equal times, so two key commands at 1 fire as written.
  std::stable_sort(out.commands_.begin(), out.commands_.end(),
                   [](const ScriptCommand& a, const ScriptCommand& b) { return a.at < b.at; });
  if (!error.empty()) error.pop_back();
  return error.empty();
}

bool InputScript::Load(const std::string& path, InputScript& out, std::string& error) {
  // A folder opens as a stream on Linux and would read as an empty script.
  std::error_code ec;
  if (std::filesystem::is_directory(path, ec)) {
    error = path + ": is a folder, not a script file";
    return false;
  }
  // Binary mode keeps any carriage returns; Words treats them as blanks and the type branch trims
  // them from the end.
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    error = path + ": cannot open the script";
    return false;
  }
  std::stringstream text;
  text << in.rdbuf();
  return Parse(text.str(), path, out, error);
}

bool InputScript::Feed(double now) {
  // Commands that start now.
  const size_t firstNew = next_;
  // A late frame starts several commands in one call: with times 1.0, 1.01 and 1.5, a call at 1.02
  // starts the first two.
  while (next_ < commands_.size() && commands_[next_].at <= now + kEpsilon) {
    const size_t index = next_++;
    const ScriptCommand& c = commands_[index];
    switch (c.kind) {
      case ScriptCommand::Kind::Tap:
        // The release waits for the next frame inside RawInput.
        RawInput::MouseMove(c.from);
        RawInput::MouseButton(0, true, c.from);
        RawInput::MouseButton(0, false, c.from);
        break;
      case ScriptCommand::Kind::Hold:
      case ScriptCommand::Kind::Drag:
        RawInput::MouseMove(c.from);
        RawInput::MouseButton(0, true, c.from);
        running_.push_back(index);
        break;
      case ScriptCommand::Kind::Pinch: {
        Vec2 a, b;
        PinchFingers(c, c.distanceFrom, a, b);
        RawInput::FingerDown(kPinchFingers[0], a);
        RawInput::FingerDown(kPinchFingers[1], b);
        running_.push_back(index);
        break;
      }
      case ScriptCommand::Kind::Key:
        RawInput::KeyEvent(c.key, true);
        RawInput::KeyEvent(c.key, false);
        break;
      case ScriptCommand::Kind::Type:
        RawInput::TextTyped(c.text);
        break;
      case ScriptCommand::Kind::Wheel:
        RawInput::Wheel(c.amount);
        break;
      case ScriptCommand::Kind::Quit:
        // The loop goes on, so other commands due now are still fed.
        quit_ = true;
        break;
    }
  }
  // Commands that last: move along, and release at their end. One that
  // started this very frame only touches down now.
  std::erase_if(running_, [&](size_t index) {
    const ScriptCommand* c = &commands_[index];
    // A zero duration falls through, so such a command is pressed and released in the same call.
    if (index >= firstNew && c->duration > 0) return false;
    // A drag at 2 lasting 0.5 has t = 0.5 when now is 2.25. The cap at 1 keeps a late frame from
    // overshooting, and the zero test avoids a division by 0.
    const float t = c->duration > 0 ? static_cast<float>(std::min(1.0, (now - c->at) / c->duration)) : 1.0f;
    const bool done = now + kEpsilon >= c->at + c->duration;
    switch (c->kind) {
      case ScriptCommand::Kind::Hold:
        if (done) RawInput::MouseButton(0, false, c->from);
        break;
      case ScriptCommand::Kind::Drag: {
        // At the end the exact target is used, because now may still be a hair short and t below
        // 1.
        const Vec2 p = done ? c->to : LerpVec(c->from, c->to, t);
        RawInput::MouseMove(p);
        if (done) RawInput::MouseButton(0, false, p);
        break;
      }
      case ScriptCommand::Kind::Pinch: {
        Vec2 a, b;
        PinchFingers(*c, done ? c->distanceTo : Lerp(c->distanceFrom, c->distanceTo, t), a, b);
        RawInput::FingerMove(kPinchFingers[0], a);
        RawInput::FingerMove(kPinchFingers[1], b);
        if (done) {
          RawInput::FingerUp(kPinchFingers[0], a);
          RawInput::FingerUp(kPinchFingers[1], b);
        }
        break;
      }
      default:
        break;
    }
    return done;
  });
  return quit_;
}

// Covers only what this class has fed: after a final tap it is true while RawInput still holds the
// release for the next frame.
bool InputScript::finished() const { return next_ >= commands_.size() && running_.empty(); }

}  // namespace platform
