/*
 * Turns play events into text in two separate ways. For people, TranscriptText puts a time and a
 * padded screen name before the wording EventText picks by the event's kind. For scripts,
 * TranscriptJson skips that wording and writes the kind and every field by name, so a change to
 * the readable form leaves the JSON alone.
 */
#include "autoplay/transcript.h"

#include <cmath>
#include <cstdio>

#include <nlohmann/json.hpp>

#include "platform/core/quoted_text.h"

namespace autoplay {

std::string EventText(const platform::PlayEvent& e) {
  auto f = [&e](const char* name) -> const std::string& { return e.Field(name); };
  const std::string& k = e.kind;
  if (k == "screen" || k == "handover") return k + " " + f(k == "screen" ? "name" : "screen");
  if (k == "line") return "line " + f("actor") + " (" + f("emotion") + "): " + platform::QuotedText(f("text"));
  if (k == "choice") return "choice " + f("kind") + ": " + platform::QuotedText(f("question")) + " [" + f("answers") + "]";
  if (k == "answer") return "answer " + f("index") + ": " + platform::QuotedText(f("text"));
  if (k == "action") return "action " + f("name") + (f("params").empty() ? "" : " " + f("params"));
  if (k == "sound" || k == "music") return k + " " + f("clip");
  if (k == "host") return "host " + f("method") + "(" + f("arg") + ")";
  if (k == "menu") return "menu " + f("panel") + " " + f("state");
  if (k == "chapter") return "chapter " + f("number") + " " + f("status") + " (" + f("card") + ")";
  if (k == "map") return "map " + f("location") + " " + f("state");
  std::string out = k;
  for (const auto& [name, value] : e.fields) out += " " + name + "=" + platform::QuotedText(value);
  return out;
}

std::string TranscriptText(const TranscriptEntry& entry) {
  char time[32];
  // Right-aligned in eight characters, so 12.35 becomes "  12.350"; from 10000 seconds on the
  // column grows wider.
  std::snprintf(time, sizeof time, "%8.3f", entry.t);
  std::string screen = entry.screen;
  // Only short names are padded: "scene_1" gets five spaces, while a name of twelve or more
  // characters stays whole and pushes the event to the right.
  if (screen.size() < 12) screen.resize(12, ' ');
  return std::string(time) + " " + screen + " " + EventText(entry.event);
}

std::string TranscriptJson(const TranscriptEntry& entry) {
  // The ordered variant keeps the keys as inserted, so the entry's own four come before the
  // event's fields.
  nlohmann::ordered_json j;
  // Milliseconds are enough to follow a run and keep the numbers short.
  j["t"] = std::round(entry.t * 1000) / 1000;
  j["frame"] = entry.frame;
  j["screen"] = entry.screen;
  j["event"] = entry.event.kind;
  for (const auto& [name, value] : entry.event.fields) {
    // A field named like one of the entry's own keys (the handover's
    // "screen") keeps its value under the event's kind: "handover_screen".
    const bool taken = name == "t" || name == "frame" || name == "screen" || name == "event";
    j[taken ? entry.event.kind + "_" + name : name] = value;
  }
  // With the library's default error handler, dump throws on text that is not valid UTF-8.
  return j.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

}  // namespace autoplay
