/*
 * Routes each message to one place: the most recently opened LogCapture while one lives, otherwise
 * stderr, subject to a minimum level. Captures form a chain through previous_, with g_capture
 * pointing at its innermost link.
 */
#include "platform/core/log.h"

#include <algorithm>
#include <cstdio>

namespace platform {
namespace {
LogCapture* g_capture = nullptr;
LogLevel g_stderrLevel = LogLevel::Info;

const char* Prefix(LogLevel level) {
  switch (level) {
    case LogLevel::Info: return "info";
    case LogLevel::Warning: return "warning";
    case LogLevel::Error: return "error";
  }
  return "";
}
}  // namespace

void Log::Info(std::string_view text) { Write(LogLevel::Info, text); }
void Log::Warning(std::string_view text) { Write(LogLevel::Warning, text); }
void Log::Error(std::string_view text) { Write(LogLevel::Error, text); }

void Log::Write(LogLevel level, std::string_view text) {
  // The early return keeps captured text off stderr and away from outer captures, and it comes
  // before the level test, so a capture stores entries of every level.
  if (g_capture) {
    g_capture->entries_.push_back({level, std::string(text)});
    return;
  }
  // The comparison relies on LogLevel being declared from least to most severe.
  if (level >= g_stderrLevel)
    std::fprintf(stderr, "[%s] %.*s\n", Prefix(level), static_cast<int>(text.size()), text.data());
}

void Log::SetStderrLevel(LogLevel level) { g_stderrLevel = level; }

LogCapture::LogCapture() : previous_(g_capture) { g_capture = this; }
// Restoring previous_ is right only if captures end in reverse order of their creation, as nested
// scopes do.
LogCapture::~LogCapture() { g_capture = previous_; }

bool LogCapture::Has(LogLevel level, std::string_view text) const {
  return std::any_of(entries_.begin(), entries_.end(),
                     [&](const LogEntry& e) { return e.level == level && e.text == text; });
}

bool LogCapture::HasFragment(LogLevel level, std::string_view fragment) const {
  return std::any_of(entries_.begin(), entries_.end(), [&](const LogEntry& e) {
    return e.level == level && e.text.find(fragment) != std::string::npos;
  });
}

int LogCapture::Count(LogLevel level) const {
  return static_cast<int>(std::count_if(entries_.begin(), entries_.end(),
                                        [&](const LogEntry& e) { return e.level == level; }));
}

}  // namespace platform
