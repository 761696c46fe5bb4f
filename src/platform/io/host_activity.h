#pragma once
// The host activity: the native side of the program that the game reaches by
// method name (adverts, analytics, store links). Phones have a real one; here
// a backend stands in for it. HostActivity is the static facade the game
// calls; it uses whichever backend was installed last (none at start: every
// call then fails).
//
// The desktop backend appends each call as one JSON line to host-calls.jsonl
// in the data folder:
//   {"t":12.5,"method":"startAction","arg":"Click"}
// "t" is the game clock (unscaled seconds since the run began, 0 before the
// first frame), so headless runs write the same lines every time; "arg" is a
// text, a whole number, a list of texts (a call with several), or null for a
// call without argument.
//
// The desktop backend also does what the phone's gallery would: "SaveToSD"
// (file, gallery) copies the file, which must lie in the data folder, into
// <data folder>/Moments/.
//
// Links open only with the http and https schemes, in the desktop browser
// (xdg-open, started without a shell); anything else is refused and logged.
#include <functional>
#include <memory>
#include <string>
#include <variant>
#include <vector>

namespace platform {

// One call of a host method and its argument(s), if any.
struct HostCall {
  double t = 0;
  std::string method;
  std::variant<std::monostate, std::string, int, std::vector<std::string>> arg;

  // The call as one JSON object on one line (no line break at the end).
  std::string ToJsonLine() const;
};

// Where host calls go. Deliver returns false when the call could not be
// delivered; OpenLink gets only links that passed the scheme check.
class HostBackend {
 public:
  virtual ~HostBackend() = default;
  virtual bool Deliver(const HostCall& call) = 0;
  virtual bool OpenLink(const std::string& url) = 0;
};

// Appends calls to <folder>/host-calls.jsonl (the folder is made when
// missing) and opens links with `opener` (a program found on PATH; empty:
// links are only written down, as headless runs want). A failure
// to write is logged once and reported as false; later calls try again.
class DesktopHost : public HostBackend {
 public:
  explicit DesktopHost(std::string folder, std::string opener = "xdg-open");
  ~DesktopHost() override;
  DesktopHost(const DesktopHost&) = delete;
  DesktopHost& operator=(const DesktopHost&) = delete;

  // Writes the call's line; "SaveToSD" then copies its file into Moments/
  // (false, logged, when the file is outside the data folder or the copy fails).
  bool Deliver(const HostCall& call) override;
  // Writes an "openUrl" line, then starts the opener; false when it could not be started.
  bool OpenLink(const std::string& url) override;
  const std::string& logPath() const { return path_; }

 private:
  bool Append(const std::string& line);
  bool SaveToGallery(const std::string& file);
  std::string folder_;
  std::string path_;
  std::string opener_;
  int fd_ = -1;
  bool failureLogged_ = false;
};

// Keeps calls and opened links in memory (tests). With `failing` set every
// call and link is refused.
class RecordingHost : public HostBackend {
 public:
  bool Deliver(const HostCall& call) override;
  bool OpenLink(const std::string& url) override;

  std::vector<HostCall> calls;
  std::vector<std::string> openedLinks;
  bool failing = false;
};

class HostActivity {
 public:
  // Installs a backend; null means no host (every call fails).
  static void Use(std::unique_ptr<HostBackend> backend);
  // The desktop backend writing into this data folder.
  static void UseDesktop(const std::string& folder);
  // A fresh recorder; the reference is valid until the next Use*.
  static RecordingHost& UseRecorder();

  // Calls a host method with no argument or one; false when no host is
  // installed or the backend could not deliver it.
  static bool Call(const std::string& method);
  static bool Call(const std::string& method, const std::string& value);
  static bool Call(const std::string& method, int value);
  static bool Call(const std::string& method, std::vector<std::string> values);

  // Opens an http:// or https:// link (scheme in any case, no spaces or
  // control characters). Anything else is refused with a warning: false.
  static bool OpenUrl(const std::string& url);
  // Whether OpenUrl would pass the link on.
  static bool IsOpenableUrl(const std::string& url);

  // Listeners hear every call the backend delivered, after it was delivered
  // (the desktop advert plugin is one). Returns an id for removal.
  static int AddListener(std::function<void(const HostCall&)> listener);
  static void RemoveListener(int id);
};

}  // namespace platform
