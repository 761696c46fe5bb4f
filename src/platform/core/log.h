#pragma once
// Developer log with three levels. Messages go to every installed sink; the
// default sink writes to stderr. Tests install a LogCapture to read them.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

enum class LogLevel { Info, Warning, Error };

struct LogEntry {
  LogLevel level;
  std::string text;
};

class Log {
 public:
  static void Info(std::string_view text);
  static void Warning(std::string_view text);
  static void Error(std::string_view text);
  static void Write(LogLevel level, std::string_view text);

  // Entries below this level are not written to stderr (captures see all).
  static void SetStderrLevel(LogLevel level);
};

// Collects every entry written while it lives; nests.
class LogCapture {
 public:
  LogCapture();
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  const std::vector<LogEntry>& entries() const { return entries_; }
  // True when an entry of this level has exactly this text.
  bool Has(LogLevel level, std::string_view text) const;
  // True when an entry of this level contains the fragment.
  bool HasFragment(LogLevel level, std::string_view fragment) const;
  int Count(LogLevel level) const;
  void Clear() { entries_.clear(); }

 private:
  friend class Log;
  std::vector<LogEntry> entries_;
  LogCapture* previous_ = nullptr;
};

}  // namespace platform
